// The remote calls the basket tab makes, counted by a protocol-level peer: one selection call per
// toggle and no reload, one per line when marking all, and a server that goes away while marking.
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <atomic>

#include "client/app/shared_state.h"
#include "client/basket/basket_page.h"
#include "client/server/baglanti_kur.h"
#include "client/server/server_connection.h"
#include "client/ui/grid/data_grid.h"
#include "client/ui/mesaj_goster.h"
#include "scripted_messages.h"
#include "test_peer.h"
#include "wire/records/sonuc_bilgisi.h"

namespace {

/// The server's basket: three lines marked 0, 1, 0.
std::shared_ptr<const wire::ClientTable> serverBasket() {
    auto t = std::make_shared<wire::ClientTable>();
    t->defineColumns({{QStringLiteral("SEC"), wire::FieldType::Integer},
                      {QStringLiteral("SIRANO"), wire::FieldType::Integer},
                      {QStringLiteral("STOKNO"), wire::FieldType::Integer},
                      {QStringLiteral("BARKOD"), wire::FieldType::Text},
                      {QStringLiteral("STOKADI"), wire::FieldType::Text},
                      {QStringLiteral("TUTAR"), wire::FieldType::Real},
                      {QStringLiteral("INDIRIMTUTAR"), wire::FieldType::Real},
                      {QStringLiteral("VERGITUTARI"), wire::FieldType::Real}});
    t->appendRow({0, 11, 101, "AB12", "FİLTRE", 100.0, 10.0, 18.0});
    t->appendRow({1, 12, 102, "CD34", "BALATA", 50.0, 5.0, 9.0});
    t->appendRow({0, 13, 103, "EF56", "BUJİ", 10.0, 0.0, 2.0});
    return t;
}

/// A basket page alone in a tab host, on a connection to `port`.
struct PageHost {
    explicit PageHost(quint16 port) {
        bagc.HostName = QStringLiteral("127.0.0.1");
        bagc.Port = QString::number(port);
        auto* layout = new QVBoxLayout(&window);
        araedit = new QLineEdit(&window);
        tabs = new QTabWidget(&window);
        layout->addWidget(araedit);
        layout->addWidget(tabs);
        auto* sheet = new QWidget;
        sheet->setLayout(new QVBoxLayout);
        tabs->addTab(sheet, QStringLiteral("Sepet"));
        shared = std::make_unique<app::SharedState>(app::SharedState{bagc, sbilgi, &window});
        shared->tabs = tabs;
        shared->araedit = araedit;
        page = new basket::BasketPage(*shared, sheet);
        grid = window.findChild<ui::DataGrid*>(QStringLiteral("cxGrid2"));
    }
    QList<int> marks() const {
        QList<int> m;
        for (int row = 0; row < page->table().rowCount(); ++row) {
            m << page->table().integerAt(row, 0);
        }
        return m;
    }

    ServerConnection bagc;
    TSonucBilgisi sbilgi;
    QWidget window;
    QLineEdit* araedit;
    QTabWidget* tabs;
    std::unique_ptr<app::SharedState> shared;
    basket::BasketPage* page;
    ui::DataGrid* grid;
};

int count(const TestPeer& peer, const char* method) {
    return int(peer.methods().count(u"TServerMethods1."_qs + QLatin1String(method)));
}

}  // namespace

class TestBasketCalls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        setConnectionRetryPause([](int) {});
        setConnectionErrorReporter([] { ui::showConnectionError(); });
    }
    void toggleSendsOneCall();
    void markAllOneCallPerLine();
    void serverGoneWhileMarking();
};

void TestBasketCalls::toggleSendsOneCall() {
    ui::ScriptedMessages messages;
    TestPeer peer;
    peer.answer(QStringLiteral("SepetVer2"),
                PeerReply::values({wire::Value::table(wire::Kind::TablePacket, serverBasket())}));
    PageHost host(peer.port());
    host.page->SepetiYukle();
    QCOMPARE(count(peer, "SepetVer2"), 1);

    QTableView* view = host.grid->view();
    view->setCurrentIndex(view->model()->index(2, host.grid->columnOf(u"SEC")));
    Q_EMIT host.grid->rowActivated(2);
    QCOMPARE(count(peer, "SepetSecimGuncelle"), 1);
    QCOMPARE(count(peer, "SepetVer2"), 1);
    const wire::Request sent = peer.requests().last();
    QCOMPARE(sent.params.value(0).toInteger(), 13);
    QCOMPARE(sent.params.value(1).toInteger(), 1);
    QCOMPARE(host.marks(), (QList<int>{0, 1, 1}));
    QCOMPARE(messages.count(), 0);
}

void TestBasketCalls::markAllOneCallPerLine() {
    ui::ScriptedMessages messages;
    TestPeer peer;
    peer.answer(QStringLiteral("SepetVer2"),
                PeerReply::values({wire::Value::table(wire::Kind::TablePacket, serverBasket())}));
    PageHost host(peer.port());
    host.page->SepetiYukle();
    host.window.findChild<QPushButton*>(QStringLiteral("Button4"))->click();
    QCOMPARE(count(peer, "SepetSecimGuncelle"), 3);
    QCOMPARE(count(peer, "SepetVer2"), 1);
    QCOMPARE(host.marks(), (QList<int>{1, 1, 1}));
    QCOMPARE(messages.count(), 0);
}

void TestBasketCalls::serverGoneWhileMarking() {
    ui::ScriptedMessages messages;
    TestPeer peer;
    peer.answer(QStringLiteral("SepetVer2"),
                PeerReply::values({wire::Value::table(wire::Kind::TablePacket, serverBasket())}));
    // The second selection call finds the server gone.
    auto calls = std::make_shared<std::atomic<int>>(0);
    peer.answer(QStringLiteral("SepetSecimGuncelle"), [calls](const wire::Request& request) {
        return ++*calls == 2 ? PeerReply::close() : TestPeer::defaultReply(request);
    });
    PageHost host(peer.port());
    host.page->SepetiYukle();
    host.window.findChild<QPushButton*>(QStringLiteral("Button4"))->click();

    // It stops there, says so once and shows what the server holds.
    QCOMPARE(count(peer, "SepetSecimGuncelle"), 2);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, QString::fromUtf8(ui::kConnectionErrorText));
    QCOMPARE(count(peer, "SepetVer2"), 2);
    QCOMPARE(host.marks(), (QList<int>{0, 1, 0}));
}

QTEST_MAIN(TestBasketCalls)
#include "tst_basket_calls.moc"
