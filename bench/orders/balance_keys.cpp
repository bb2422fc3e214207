// Holding the arrow key in the balances window: 200 balance lines, each of its own order, walked
// with the down key at the keyboard's repeat rate. Reports the longest time the main thread was
// busy per key and the longest gap of a 1 ms heartbeat (the longest main-thread stall), against
// one synchronous footer call (`SiparisAytintisiDip`), which a window fetching the footer on the
// main thread would pay on every key.
//
// Run: build/bench/balance_keys [lines]   (QT_QPA_PLATFORM=offscreen without a display)
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "client/orders/balances_window.h"
#include "client/server/row_reader.h"
#include "client/server/server_connection.h"
#include "client/server/server_methods_client.h"
#include "client/ui/grid/data_grid.h"
#include "server_fixture.h"
#include "wire/large_buffer.h"

namespace {

constexpr int kRepeatMs = 33;  // a keyboard's usual repeat rate, about 30 keys a second

TSonucBilgisi* copyOf(const TSonucBilgisi& r) {
    auto* c = new TSonucBilgisi;
    c->Kopyala(r);
    return c;
}

double percentile(QList<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[std::min<int>(v.size() - 1, int(p * v.size()))];
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    wire::keepFreedBuffersForReuse();  // as the desktop client and varlenta-call do
    QApplication app(argc, argv);
    const int lineCount = argc > 1 ? std::max(10, atoi(argv[1])) : 200;

    ServerFixture server;
    if (!server.start()) {
        std::fprintf(stderr, "server: %s\n", qPrintable(server.error()));
        return 1;
    }
    ServerConnection bagc;
    bagc.HostName = server.host();
    bagc.Port = QString::number(server.port());

    // One order per line, so that every key lands on another order's footer.
    bagc.open();
    TSonucBilgisi customer;
    QList<double> syncFooter;
    {
        TServerMethods1Client proxy(bagc);
        customer.Kopyala(*proxy.BuyukGetir(QStringLiteral("DEMO-3")));
        ServerConnection::setSessionToken(QByteArray::fromHex(
            proxy.OturumAc(QStringLiteral("MUSTERI"), QStringLiteral("MUSTERI3")).toLatin1()));
        const int carino = customer.CARINO();
        proxy.SepetHepsiniSil(copyOf(customer));
        const auto items = proxy.StokAraGetirVarlenta(QStringLiteral("FILTRE"), copyOf(customer));
        const int stokCol = items->columnIndex(u"STOK_STOKNO");
        const int barkodCol = items->columnIndex(u"BARKOD");
        const int open = proxy.BakiyelerVer2(carino)->rows().rowCount();
        for (int i = open; i < lineCount; ++i) {
            const int row = i % items->rowCount();
            proxy.SepetEkle2(copyOf(customer), carino, items->integerAt(row, stokCol),
                             items->textAt(row, barkodCol), QStringLiteral("X"), 2, 20, 10, 0,
                             customer.Sirano(), 0, 0, 0, 0);
            proxy.SiparisKaydet(copyOf(customer), carino, 2, 1, QString(), customer.Sirano(), 1);
        }
        // The cost of one footer fetch on the main thread, as a synchronous window pays it per
        // key (connection opened and closed around the call).
        const wire::ClientTable& b = proxy.BakiyelerVer2(carino)->rows();
        const int idnoCol = b.columnIndex(u"IDNO");
        bagc.close();
        for (int row = 0; row < std::min(50, b.rowCount()); ++row) {
            QElapsedTimer t;
            t.start();
            bagc.open();
            TServerMethods1Client p(bagc);
            TSiparisDipAyrinti footer;
            footer.Kopyala(*p.SiparisAytintisiDip(0, b.integerAt(row, idnoCol)));
            bagc.close();
            syncFooter << t.nsecsElapsed() / 1e6;
        }
    }

    orders::Tbakiyesiparisler window(nullptr, bagc, customer, orders::BalancesUse::OrderHistory);
    window.resize(1400, 800);
    window.show();
    window.BakiyeAlalim();
    QTableView* view = window.grid()->view();
    view->setFocus();
    window.grid()->setCurrentSourceRow(0);
    const int rows = window.lines().rowCount();
    app.processEvents();

    // Heartbeat: the longest gap between two ticks of a 1 ms timer is the longest stall.
    QElapsedTimer clock;
    clock.start();
    qint64 lastBeat = clock.nsecsElapsed();
    double longestGap = 0;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestGap = std::max(longestGap, (now - lastBeat) / 1e6);
        lastBeat = now;
    });
    heartbeat.start(1);

    QList<double> perKey, perPaint;
    int sent = 0;
    QTimer keys;
    keys.setTimerType(Qt::PreciseTimer);
    QObject::connect(&keys, &QTimer::timeout, [&] {
        if (sent == rows - 1) {
            keys.stop();
            // Let the last footer arrive, then stop.
            QTimer::singleShot(500, &app, &QApplication::quit);
            return;
        }
        QElapsedTimer t;
        t.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(view, &press);
        perKey << t.nsecsElapsed() / 1e6;
        t.restart();
        window.repaint();  // the frame the key asks for, painted now
        perPaint << t.nsecsElapsed() / 1e6;
        ++sent;
    });
    keys.start(kRepeatMs);
    app.exec();

    const bool reachedEnd = window.grid()->currentSourceRow() == rows - 1;
    std::printf("balance lines: %d (each of its own order), keys: %d, reached the last line: %s\n",
                rows, sent, reachedEnd ? "yes" : "no");
    std::printf(
        "main thread per key, the key's handling: median %.2f ms, p99 %.2f ms, max %.2f ms\n",
        percentile(perKey, 0.5), percentile(perKey, 0.99), percentile(perKey, 1.0));
    std::printf(
        "main thread per key, repainting the window: median %.2f ms, p99 %.2f ms, max %.2f ms\n",
        percentile(perPaint, 0.5), percentile(perPaint, 0.99), percentile(perPaint, 1.0));
    std::printf("longest main-thread stall (1 ms heartbeat gap): %.2f ms (frame: 16.7 ms)\n",
                longestGap);
    std::printf("one synchronous footer call on the main thread: median %.2f ms, max %.2f ms\n",
                percentile(syncFooter, 0.5), percentile(syncFooter, 1.0));
    std::printf("longest stall / frame: %.2f\n", longestGap / 16.7);
    return server.stop() == 0 ? 0 : 1;
}
