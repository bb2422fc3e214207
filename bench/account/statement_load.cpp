// A statement of 10,000 movements: the "Cari Ekstre" tab from its show to the end of the first
// paint of its rows (background load, running balance, grid attached and painted) against the
// bare `CariEkstreVer` call the load makes. Prints both medians and their ratio.
//
// Run: build/bench/statement_load [movements] [rounds]   (QT_QPA_PLATFORM=offscreen without a
// display)
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "client/account/statement_page.h"
#include "client/app/theme.h"
#include "client/server/baglanti_kur.h"
#include "client/server/row_reader.h"
#include "client/server/server_methods_client.h"
#include "client/ui/grid/data_grid.h"
#include "support/demo_login.h"
#include "support/demo_server.h"
#include "wire/large_buffer.h"

namespace {

double median(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

/// A new account with `count` movements of alternating debit and credit, one day apart.
int accountWithMovements(DemoServer& server, int count) {
    server.execSql(QStringLiteral(
        "INSERT INTO accounts (carikod, cariadi) VALUES ('BENCH-EKSTRE', 'EKSTRE ÖLÇÜM A.Ş.')"));
    const int carino = server
                           .queryValue(QStringLiteral("SELECT carino FROM accounts WHERE carikod = "
                                                      "'BENCH-EKSTRE'"))
                           .toInt();
    const bool ok = server.execSql(
        QStringLiteral(
            "INSERT INTO movements (carino, tarih, turadi, evrakno, borc, alacak, aciklama, "
            "vade_gun, saticiadi, belge_turu) "
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
            "SELECT %1, date('2020-01-01', '+' || (i / 4) || ' days') || 'T10:00:00', "
            "CASE WHEN i % 3 <> 2 THEN 'Satış Faturası' ELSE 'Tahsilat' END, 'BNC-' || i, "
            "CASE WHEN i % 3 <> 2 THEN 12345 + i ELSE 0 END, "
            "CASE WHEN i % 3 <> 2 THEN 0 ELSE 20000 + i END, 'Ölçüm hareketi', 30, 'Ayşe Demir', 1 "
            "FROM n")
            .arg(carino)
            .arg(count - 1));
    return ok ? carino : 0;
}

/// Notes the end of the first paint of a grid's rows once `ready` holds.
class PaintWatch : public QObject {
public:
    PaintWatch(ui::DataGrid* grid, std::function<bool()> ready)
        : grid_(grid), ready_(std::move(ready)) {
        grid->view()->viewport()->installEventFilter(this);
    }
    void arm() {
        armed_ = true;
        painted = false;
    }
    bool painted = false;
    std::function<void()> onPainted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (armed_ && event->type() == QEvent::Paint && grid_->isAttached() &&
            grid_->model()->rowCount() > 0 && ready_()) {
            armed_ = false;
            // Runs once the paint that is about to happen has finished.
            QTimer::singleShot(0, this, [this] {
                painted = true;
                if (onPainted) {
                    onPainted();
                }
            });
        }
        return false;
    }

private:
    ui::DataGrid* grid_;
    std::function<bool()> ready_;
    bool armed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    wire::keepFreedBuffersForReuse();  // as the desktop client and varlenta-call do
    QApplication app(argc, argv);
    const int movements = argc > 1 ? std::max(10, atoi(argv[1])) : 10000;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 7;
    app::initResources();
    app::applyTheme(app);
    setConnectionRetryPause([](int) {});

    DemoServer server;
    if (!server.started()) {
        std::fprintf(stderr, "server: %s\n", qPrintable(server.error()));
        return 1;
    }
    const int carino = accountWithMovements(server, movements);
    if (carino == 0) {
        std::fprintf(stderr, "could not add the movements\n");
        return 1;
    }
    // A representative may open any account's statement; a customer only the own one.
    auto form = testsupport::loggedInWindow(server.address(), QStringLiteral("DEMO-1"));
    if (!form) {
        std::fprintf(stderr, "login failed\n");
        return 1;
    }
    form->resize(1400, 800);
    form->show();
    // The start-up load (advertisements, banners) is over before anything is timed.
    if (!QTest::qWaitFor([&] { return form->startupFinished(); }, 30000)) {
        std::fprintf(stderr, "the start-up load did not finish\n");
        return 1;
    }
    form->sbilgi.SetCARINO(carino);

    auto* page = form->page<account::StatementPage>();
    auto* grid = form->findChild<ui::DataGrid*>(QStringLiteral("cxGrid5"));
    PaintWatch watch(grid, [page] { return !page->loading(); });
    int rows = 0;
    // The bare call, on a connection of its own like the tab's load.
    auto bareCall = [&]() -> double {
        QElapsedTimer t;
        t.start();
        form->bagc.open();
        {
            TServerMethods1Client proxy(form->bagc);
            rows = proxy.CariEkstreVer(carino)->rows().rowCount();
        }
        form->bagc.close();
        return t.nsecsElapsed() / 1e6;
    };
    // The tab shown to its painted rows; -1 when they were not painted.
    auto tabShown = [&]() -> double {
        form->sPageControl1->setCurrentWidget(form->sstoklistesi);
        app.processEvents();
        watch.arm();
        QElapsedTimer t;
        t.start();
        form->sPageControl1->setCurrentWidget(form->sccariekstre);
        // The program's own event loop, asleep until the load's completion and the paint arrive
        // (a loop polling the events would take the processor the load and the server need).
        if (!watch.painted) {
            QEventLoop loop;
            watch.onPainted = [&loop] { loop.quit(); };
            QTimer::singleShot(60000, &loop, &QEventLoop::quit);
            loop.exec();
            watch.onPainted = nullptr;
        }
        return watch.painted ? t.nsecsElapsed() / 1e6 : -1;
    };

    // The two sides take turns, the first of each round alternating, so a change in the machine's
    // load falls on both.
    QList<double> bare, shown;
    for (int i = 0; i < rounds; ++i) {
        double tab = 0;
        if (i % 2 == 0) {
            bare << bareCall();
            tab = tabShown();
        } else {
            tab = tabShown();
            bare << bareCall();
        }
        if (tab < 0) {
            std::fprintf(stderr, "the statement's rows were not painted\n");
            return 1;
        }
        shown << tab;
    }

    const double b = median(bare), s = median(shown);
    std::printf("statement of %d movements (%d rows in the tab), %d rounds\n", movements,
                page->statement().rowCount(), rounds);
    std::printf("bare CariEkstreVer (%d rows): median %.1f ms\n", rows, b);
    std::printf("tab shown to the first painted rows: median %.1f ms\n", s);
    std::printf("ratio: %.2f (target at most 1.30)\n", b > 0 ? s / b : 0);
    return page->statement().rowCount() == movements ? 0 : 1;
}
