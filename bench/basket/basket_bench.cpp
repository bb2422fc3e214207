// The basket against a real varlenta-server on loopback (2,000 demo items, SQLite):
//   ShowBasket/Page     reload of a 500-line basket by the basket tab: the call, the table, the
//                       totals and the window's next paint (the rows and whatever else the load
//                       changed), against
//   ShowBasket/Bare     the same SepetVer2 call alone (connection opened, call, closed);
//   QuickOrder/Dialog   "Hızlı Sipariş" with 200 pasted codes: looked up, added, basket reloaded,
//                       against
//   QuickOrder/Bare     200 StokAraGetirVarlenta calls and 200 SepetEkle2 calls on one connection.
// The ratios are printed at the end of the run; the basket's also from the bare call and the tab
// measured round by round.
//
// Run: build/bench/basket_bench (offscreen by default).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <memory>

#include "client/app/shared_state.h"
#include "client/basket/basket_page.h"
#include "client/basket/quick_order_dialog.h"
#include "client/server/baglanti_kur.h"
#include "client/server/server_connection.h"
#include "client/server/server_methods_client.h"
#include "client/ui/grid/data_grid.h"
#include "client/ui/wrapping_tab_bar.h"
#include "scripted_messages.h"
#include "server_fixture.h"
#include "wire/large_buffer.h"

namespace {

constexpr int kBasketLines = 500;
constexpr int kQuickCodes = 200;

struct World {
    ServerFixture server{ServerFixture::Options{ServerFixture::Backend::Sqlite, 2000, {}}};
    ServerConnection bagc;
    TSonucBilgisi sbilgi;
    QWidget window;
    QTabWidget* tabs = nullptr;
    QLineEdit* araedit = nullptr;
    std::unique_ptr<app::SharedState> shared;
    basket::BasketPage* page = nullptr;
    QList<int> items;
    QStringList codes;

    bool start() {
        if (!server.start()) {
            return false;
        }
        bagc.HostName = server.host();
        bagc.Port = QString::number(server.port());
        bagc.open();
        {
            TServerMethods1Client proxy(bagc);
            sbilgi.Kopyala(*proxy.BuyukGetir(QStringLiteral("DEMO-3")));
            ServerConnection::setSessionToken(QByteArray::fromHex(
                proxy.OturumAc(QStringLiteral("MUSTERI"), QStringLiteral("MUSTERI3")).toLatin1()));
            const auto stock = proxy.StokAraGetirVarlenta(QStringLiteral("a"), copy());
            Q_UNUSED(stock);
        }
        bagc.close();

        auto* layout = new QVBoxLayout(&window);
        tabs = new ui::WrappingTabWidget(&window);
        araedit = new QLineEdit(&window);
        layout->addWidget(araedit);
        layout->addWidget(tabs);
        auto* sheet = new QWidget;
        sheet->setLayout(new QVBoxLayout);
        tabs->addTab(sheet, QStringLiteral("Sepet"));
        shared.reset(new app::SharedState{bagc, sbilgi, &window});
        shared->tabs = tabs;
        shared->araedit = araedit;
        page = new basket::BasketPage(*shared, sheet);
        window.resize(1330, 900);
        window.show();

        // Items with their codes, from the server's own database.
        QSqlDatabase db = server.openDatabase(QStringLiteral("bench"));
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT stokno, barkod FROM stock WHERE kamp_fiyat = 0 ORDER BY "
                              "stokno LIMIT %1")
                   .arg(kBasketLines));
        while (q.next()) {
            items << q.value(0).toInt();
            codes << q.value(1).toString();
        }
        return items.size() == kBasketLines;
    }

    TSonucBilgisi* copy() const {
        auto* c = new TSonucBilgisi;
        c->Kopyala(sbilgi);
        return c;
    }

    void clearBasket() {
        bagc.open();
        {
            TServerMethods1Client proxy(bagc);
            proxy.SepetHepsiniSil(copy());
        }
        bagc.close();
    }

    void fillBasket(int lines) {
        clearBasket();
        bagc.open();
        {
            TServerMethods1Client proxy(bagc);
            for (int i = 0; i < lines; ++i) {
                proxy.SepetEkle2(copy(), sbilgi.CARINO(), items[i], codes[i], QString(), 1 + i % 5,
                                 20, 0, 0, sbilgi.Sirano(), 0, 0, 0, 0);
            }
        }
        bagc.close();
    }
};

World* world = nullptr;

/// The bare SepetVer2 call: a connection opened for it, the call, closed.
void showBare() {
    ServerConnection connection;
    connection.HostName = world->bagc.HostName;
    connection.Port = world->bagc.Port;
    connection.open();
    TServerMethods1Client proxy(connection);
    auto table = proxy.SepetVer2(world->sbilgi.CARINO());
    benchmark::DoNotOptimize(table);
    connection.close();
}

void ShowBasketBare(benchmark::State& state) {
    world->fillBasket(kBasketLines);
    for (auto _ : state) {
        showBare();
    }
}

/// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

/// The basket tab's reload until the window has painted what it changed, as the program's event
/// loop does: the rows, the totals, the caption. False when the rows were not painted.
bool showPage(const PaintCounter& painted) {
    const int before = painted.paints;
    world->page->SepetiYukle();
    QElapsedTimer waited;
    waited.start();
    while (painted.paints == before && waited.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return painted.paints != before;
}

ui::DataGrid* basketGrid() {
    return world->window.findChild<ui::DataGrid*>(QStringLiteral("cxGrid2"));
}

void ShowBasketPage(benchmark::State& state) {
    world->fillBasket(kBasketLines);
    PaintCounter painted;
    basketGrid()->view()->viewport()->installEventFilter(&painted);
    for (auto _ : state) {
        if (!showPage(painted)) {
            state.SkipWithError("the basket's rows were not painted");
            break;
        }
    }
    basketGrid()->view()->viewport()->removeEventFilter(&painted);
    state.counters["rows"] = world->page->table().rowCount();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

/// The bare call and the tab's reload round by round, the order turning, so that a change in the
/// machine's load falls on both sides: the medians in milliseconds.
std::pair<double, double> showBasketSideBySide(int rounds) {
    world->fillBasket(kBasketLines);
    PaintCounter painted;
    basketGrid()->view()->viewport()->installEventFilter(&painted);
    std::vector<double> bare, page;
    QElapsedTimer clock;
    for (int round = 0; round < rounds; ++round) {
        for (int side = 0; side < 2; ++side) {
            clock.start();
            if ((round + side) % 2 == 0) {
                showBare();
                bare.push_back(clock.nsecsElapsed() / 1e6);
            } else if (showPage(painted)) {
                page.push_back(clock.nsecsElapsed() / 1e6);
            }
        }
    }
    basketGrid()->view()->viewport()->removeEventFilter(&painted);
    return {median(bare), median(page)};
}

void QuickOrderBare(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        world->clearBasket();
        state.ResumeTiming();
        world->bagc.open();
        TServerMethods1Client proxy(world->bagc);
        QList<std::shared_ptr<const wire::ClientTable>> found;
        for (int i = 0; i < kQuickCodes; ++i) {
            found << proxy.StokAraGetirVarlenta(world->codes[i], world->copy());
        }
        for (int i = 0; i < kQuickCodes; ++i) {
            proxy.SepetEkle2(world->copy(), world->sbilgi.CARINO(), world->items[i],
                             world->codes[i], QString(), 2, 20, 0, 0, world->sbilgi.Sirano(), 0, 0,
                             0, 0);
        }
        world->bagc.close();
    }
}

void QuickOrderWindow(benchmark::State& state) {
    QString text;
    for (int i = 0; i < kQuickCodes; ++i) {
        text += world->codes[i] + u"\t2\n"_qs;
    }
    int added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world->clearBasket();
        ui::ScriptedMessages messages;
        basket::QuickOrderDialog dialog(*world->shared, &world->window);
        dialog.show();
        dialog.codesEdit->setPlainText(text);
        state.ResumeTiming();
        dialog.addButton->click();
        while (messages.count() == 0) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        state.PauseTiming();
        added = world->page->table().rowCount();
        state.ResumeTiming();
    }
    state.counters["lines"] = added;
}

/// Keeps every benchmark's real time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Keyed by the name without its "/min_time:..." or "/iterations:..." suffix.
            const std::string name = run.benchmark_name();
            const size_t second = name.find('/', name.find('/') + 1);
            times[name.substr(0, second)] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

BENCHMARK(ShowBasketBare)->Name("ShowBasket/Bare")->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(ShowBasketPage)->Name("ShowBasket/Page")->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(QuickOrderBare)->Name("QuickOrder/Bare")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(QuickOrderWindow)
    ->Name("QuickOrder/Dialog")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    wire::keepFreedBuffersForReuse();  // as the desktop client and varlenta-call do
    QApplication app(argc, argv);
    World w;
    if (!w.start()) {
        std::fprintf(stderr, "server did not start: %s\n", qPrintable(w.server.error()));
        return 1;
    }
    world = &w;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* a, const char* b) {
        const double x = reporter.times[a], y = reporter.times[b];
        return y > 0 ? x / y : 0.0;
    };
    std::printf("\nShowBasket/Page / ShowBasket/Bare = %.2f (one after the other)\n",
                ratio("ShowBasket/Page", "ShowBasket/Bare"));
    const auto [bare, page] = showBasketSideBySide(300);
    std::printf(
        "ShowBasket side by side, 300 rounds: page %.2f ms, bare %.2f ms = %.2f "
        "(target <= 1.3)\n",
        page, bare, bare > 0 ? page / bare : 0.0);
    std::printf("QuickOrder/Dialog / QuickOrder/Bare = %.2f (target <= 3)\n",
                ratio("QuickOrder/Dialog", "QuickOrder/Bare"));
    world = nullptr;
    return 0;
}
