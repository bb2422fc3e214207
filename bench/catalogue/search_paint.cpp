// search_paint: Enter in the search box of a logged-in main window until the result rows are
// painted, against the bare proxy call StokAraGetirVarlenta for a text of the same kind, on a
// varlenta-server with a demo catalogue started for the run. Every text is searched once only,
// so the server's search cache carries no figure. Prints the medians and a last line
// "RESULT key=value ...".
//
// usage: search_paint [--items N] [--rounds N]
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "../../tests/app/support/modal.h"
#include "client/app/configuration.h"
#include "client/app/main_window.h"
#include "client/app/theme.h"
#include "client/login/giris_form.h"
#include "client/promo/opening_ads_dialog.h"
#include "client/server/server_connection.h"
#include "client/server/server_methods_client.h"
#include "client/ui/grid/data_grid.h"
#include "own_home.h"
#include "server_fixture.h"
#include "wire/large_buffer.h"

namespace {

// Words of the demo catalogue's part names (as the search box sends them, plain Latin capitals).
const char* const kWords[] = {
    "FREN BALATASI",     "FREN DISKI",    "FREN KALIPERI",    "FREN HORTUMU",
    "ABS SENSORU",       "YAG FILTRESI",  "HAVA FILTRESI",    "POLEN FILTRESI",
    "YAKIT FILTRESI",    "DEBRIYAJ SETI", "DEBRIYAJ RULMANI", "VITES HALATI",
    "AKS KORUGU",        "AKS MILI",      "AMORTISOR TAKOZU", "ROTIL",
    "ROT BASI",          "SALINCAK",      "HELEZON YAY",      "TEKER RULMANI",
    "TRIGER SETI",       "TRIGER KAYISI", "V KAYISI",         "GERGI RULMANI",
    "DEVIRDAIM POMPASI", "RADYATOR",      "TERMOSTAT"};

/// Distinct pieces of three and four letters of the catalogue's words, in a fixed random order.
QStringList candidateTexts() {
    QStringList texts;
    for (const char* phrase : kWords) {
        for (const QString& word : QString::fromLatin1(phrase).split(u' ')) {
            for (int length : {3, 4}) {
                for (int at = 0; at + length <= word.size(); ++at) {
                    texts << word.mid(at, length);
                }
            }
        }
    }
    texts.removeDuplicates();
    std::shuffle(texts.begin(), texts.end(), *QRandomGenerator::global());
    return texts;
}

double median(QList<double> values) {
    if (values.isEmpty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/// Waits for the first paint of the list's rows after a search and notes when it has finished.
class PaintWatch : public QObject {
public:
    PaintWatch(ui::DataGrid* grid, QElapsedTimer* clock) : grid_(grid), clock_(clock) {
        grid->view()->viewport()->installEventFilter(this);
    }
    void arm() {
        armed_ = true;
        paintedNs = -1;
        restoredNs = -1;
    }
    /// Also notes when `input` is enabled again (the search's completion has run).
    void watchInput(QWidget* input) {
        input_ = input;
        input->installEventFilter(this);
    }
    qint64 restoredNs = -1;
    qint64 paintedNs = -1;
    std::function<void()> onPainted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == input_ && event->type() == QEvent::EnabledChange && input_->isEnabled() &&
            restoredNs < 0) {
            restoredNs = clock_->nsecsElapsed();
        }
        if (armed_ && event->type() == QEvent::Paint && grid_->isAttached() &&
            grid_->model()->rowCount() > 0) {
            armed_ = false;
            // Runs once the paint that is about to happen has finished.
            QTimer::singleShot(0, this, [this] {
                paintedNs = clock_->nsecsElapsed();
                if (onPainted) {
                    onPainted();
                }
            });
        }
        return false;
    }

private:
    ui::DataGrid* grid_;
    QElapsedTimer* clock_;
    QWidget* input_ = nullptr;
    bool armed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    wire::keepFreedBuffersForReuse();  // as the desktop client and varlenta-call do
    QApplication application(argc, argv);
    const OwnHome home;  // the login remembers its user
    int items = 50000;
    int rounds = 40;
    const QStringList args = application.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == u"--items") {
            items = args[i + 1].toInt();
        } else if (args[i] == u"--rounds") {
            rounds = args[i + 1].toInt();
        }
    }
    app::initResources();
    app::applyTheme(application);

    ServerFixture::Options options;
    options.demoItems = items;
    ServerFixture server(options);
    if (!server.start()) {
        std::fprintf(stderr, "search_paint: server did not start: %s\n",
                     qPrintable(server.error()));
        return 1;
    }
    auto config = app::Configuration::fromOverrides(
        {QStringLiteral("--server"), server.host() + u':' + QString::number(server.port())}, {});
    config.computerId = QStringLiteral("DEMO-3");
    app::setConfiguration(config);

    app::TForm1 form;
    testsupport::whenModalOpens<login::Tgirisform>([](login::Tgirisform* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("adi"))->setText(QStringLiteral("MUSTERI"));
        dialog->findChild<QLineEdit*>(QStringLiteral("sifre"))->setText(QStringLiteral("MUSTERI3"));
        dialog->Button1Click();
    });
    // The opening advertisements come after the start-up load; they are closed unread.
    testsupport::whenModalOpens<promo::Tacilisreklam>(
        [](promo::Tacilisreklam* dialog) { dialog->reject(); });
    if (!form.FormCreate()) {
        std::fprintf(stderr, "search_paint: login failed\n");
        return 1;
    }
    form.resize(1366, 768);
    form.show();
    if (!QTest::qWaitFor([&] { return !form.kullanicilbl->text().isEmpty(); }, 10000)) {
        std::fprintf(stderr, "search_paint: the start-up load did not finish\n");
        return 1;
    }
    // The start-up load (advertisements, banners) is over before anything is timed.
    if (!QTest::qWaitFor([&] { return form.startupFinished(); }, 30000)) {
        std::fprintf(stderr, "search_paint: the start-up load did not finish\n");
        return 1;
    }
    QTest::qWait(500);  // what it started settles

    auto* grid = form.findChild<ui::DataGrid*>(QStringLiteral("cxGrid1"));
    QElapsedTimer clock;
    clock.start();
    PaintWatch watch(grid, &clock);
    watch.watchInput(form.araedit);

    ServerConnection bare;
    bare.HostName = server.host();
    bare.Port = QString::number(server.port());

    QList<double> untilRestored;  // Enter to the completion (the box enabled again)
    // Enter in the box to the rows painted; -1 when the text did not give a full page.
    auto guiSearch = [&](const QString& text) -> double {
        form.araedit->setText(text);
        watch.arm();
        const qint64 start = clock.nsecsElapsed();
        QTest::keyClick(form.araedit, Qt::Key_Return);
        // A real event loop: it wakes when the completion and the paint arrive (QTest's waits
        // sleep between looks, which would add their sleeps to the figure).
        if (watch.paintedNs < 0) {
            QEventLoop loop;
            watch.onPainted = [&loop] { loop.quit(); };
            QTimer::singleShot(30000, &loop, &QEventLoop::quit);
            loop.exec();
            watch.onPainted = nullptr;
        }
        if (watch.paintedNs < 0) {
            return -1;
        }
        const double ms = (watch.paintedNs - start) / 1e6;
        if (grid->model()->rowCount() != 200) {
            return -1;
        }
        untilRestored << (watch.restoredNs - start) / 1e6;
        return ms;
    };
    // The bare call as the program makes it: a connection opened for it, one proxy, closed.
    auto bareSearch = [&](const QString& text, bool withConnect) -> double {
        if (!withConnect) {
            bare.open();
        }
        const qint64 start = clock.nsecsElapsed();
        if (withConnect) {
            bare.open();
        }
        int rows = 0;
        {
            TServerMethods1Client proxy(bare);
            auto* copy = new TSonucBilgisi;
            copy->Kopyala(form.sbilgi);
            rows = proxy.StokAraGetirVarlenta(text, copy)->rowCount();
        }
        const double ms = (clock.nsecsElapsed() - start) / 1e6;
        bare.close();
        return rows == 200 ? ms : -1;
    };

    const QStringList texts = candidateTexts();
    QList<double> gui, call, callOnOpen;
    int next = 0;
    for (int round = 0; round < rounds && next + 3 <= texts.size(); ++round) {
        // Three fresh texts a round, the order turning so no side always goes first.
        const QString a = texts[next++], b = texts[next++], c = texts[next++];
        QList<std::function<void()>> steps = {[&] {
                                                  if (double ms = guiSearch(a); ms >= 0)
                                                      gui << ms;
                                              },
                                              [&] {
                                                  if (double ms = bareSearch(b, true); ms >= 0)
                                                      call << ms;
                                              },
                                              [&] {
                                                  if (double ms = bareSearch(c, false); ms >= 0)
                                                      callOnOpen << ms;
                                              }};
        std::rotate(steps.begin(), steps.begin() + round % 3, steps.end());
        for (auto& step : steps) {
            step();
        }
    }
    const double g = median(gui), b = median(call), o = median(callOnOpen);
    std::printf("items %d, texts of 200 rows: gui %lld, bare %lld, bare on open %lld\n", items,
                qlonglong(gui.size()), qlonglong(call.size()), qlonglong(callOnOpen.size()));
    std::printf(
        "median ms: Enter to painted %.2f (to the completion %.2f), bare call with connect "
        "%.2f, bare call %.2f\n",
        g, median(untilRestored), b, o);
    std::printf(
        "RESULT items=%d gui_ms=%.2f bare_ms=%.2f bare_open_ms=%.2f ratio=%.2f "
        "ratio_call_only=%.2f\n",
        items, g, b, o, b > 0 ? g / b : 0, o > 0 ? g / o : 0);
    return 0;
}
