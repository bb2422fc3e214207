// The stock line dialog and its openers: the totals it shows, its keys, the picture, and the
// lines the openers send to the real server.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include "../app/support/accessible_names.h"
#include "../app/support/screenshot.h"
#include "catalogue_session.h"
#include "client/app/shared_state.h"
#include "client/app/theme.h"
#include "client/catalogue/money_edit.h"
#include "client/catalogue/stock_line.h"
#include "client/catalogue/stock_line_dialog.h"
#include "client/server/baglanti_kur.h"
#include "scripted_messages.h"
#include "workstation/money.h"

using namespace catalogue_test;
using catalogue::Tstokayarinti;

// Qt Test runs initTestCase first and then each case slot in declaration order; a slot ending in
// _data feeds its case one named row at a time, and the case reads the row with QFETCH.
class TestStockLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void lineTotal_data();
    void lineTotal();
    void keys();
    void basketLinePrices();
    void confirmedAddReachesServer_data();
    void confirmedAddReachesServer();
    void basketLineChangeReachesServer();
    void representativePriceMovesTheAmounts();
    void pictureOfTheItem();

private:
    /// What the openers share, on a connection to the demo server, logged in as `computer`.
    struct Shared {
        ServerConnection bagc;
        TSonucBilgisi sbilgi;
        QWidget window;
        // Declared after the three members it is built from, so bagc, sbilgi and window exist
        // before state takes them and outlive it on destruction.
        app::SharedState state{bagc, sbilgi, &window};
    };
    // Builds the Shared on the heap and hands back the pointer, so the object never moves and the
    // references inside state stay valid. The connection is aimed at the demo server's host and
    // port, and sbilgi holds the login record of `computer`.
    std::unique_ptr<Shared> shared(const QString& computer = QStringLiteral("DEMO-3")) {
        auto s = std::make_unique<Shared>();
        s->bagc.HostName = server_->host();
        s->bagc.Port = QString::number(server_->port());
        s->sbilgi = loginRecord(*server_, computer);
        return s;
    }
    /// A stock row of the demo catalogue found by `text`, with a picture when asked.
    wire::ClientTable stockRow(const QString& text, bool withPicture = false) {
        // The search always runs under DEMO-3's login, whatever computer the case's own Shared
        // uses.
        const TSonucBilgisi login = loginRecord(*server_, QStringLiteral("DEMO-3"));
        // Runs through the direct proxy, not through the dialog's connection, so it sends nothing
        // on a Shared's bagc.
        const wire::ClientTable found = direct(*server_, [&](TServerMethods1Client& proxy) {
            return wire::ClientTable(*proxy.StokAraGetirVarlenta(text, copyOf(login)));
        });
        wire::ClientTable row;
        // Copies the column layout even when nothing matches, so callers always get the columns
        // and check rowCount() == 1 themselves.
        row.defineColumns(found.columns());
        for (int r = 0; r < found.rowCount(); ++r) {
            // Without withPicture the first row is taken; with it, only a row whose RESIM is 1.
            if (!withPicture || found.integerAt(r, found.columnIndex(u"RESIM")) == 1) {
                QVariantList values;
                for (int c = 0; c < found.columnCount(); ++c) {
                    values << found.valueAt(r, c);
                }
                row.appendRow(values);
                // Stops at the first accepted row, so the result holds zero or one row.
                break;
            }
        }
        return row;
    }

    // Created once in initTestCase and shared by every case, so basket changes made by one case
    // stay on the server for the cases after it.
    std::unique_ptr<DemoServer> server_;
    // XDG_CONFIG_HOME is pointed inside this directory, so configuration written during the run
    // lands in a folder that QTemporaryDir removes when the test object is destroyed.
    QTemporaryDir home_;
};

void TestStockLine::initTestCase() {
    app::initResources();
    app::applyTheme(*qApp);
    // The pause hook returns at once, so no wait is added between connection attempts in the
    // dead-port check of pictureOfTheItem.
    setConnectionRetryPause([](int) {});
    // Connection failures go through ui::showConnectionError, which is how pictureOfTheItem counts
    // exactly one message when the port is dead.
    setConnectionErrorReporter([] { ui::showConnectionError(); });
    qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toUtf8());
    server_ = std::make_unique<DemoServer>();
    // A failure here aborts the whole run, since every case needs the server.
    QVERIFY2(server_->started(), qPrintable(server_->error()));
}

// The last three columns are geneltutar at quantities 1, 3 and 4. With KDVDAHIL 96 they are 96, 3
// × 96 = 288 and 4 × 96 = 384, so the total follows the VAT-inclusive price, not FIYAT or
// NETFIYAT.
void TestStockLine::lineTotal_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("three");
    QTest::addColumn<QString>("four");
    // FIYAT 100, NETFIYAT 80, KDVDAHIL 96, KDV 20, INDIRIMYAZI "20".
    QTest::newRow("stock list") << "stok" << 0 << "Fiyat:"
                                << "İndirim: %20"
                                << "96,00"
                                << "288,00"
                                << "384,00";
    // K = 1 turns the price label into "Kampanyalı Fiyat:" and the discount text into "Kampanyalı
    // " followed by INDIRIMYAZI, without a percent sign.
    QTest::newRow("stock list, campaign") << "stok" << 1 << "Kampanyalı Fiyat:"
                                          << "Kampanyalı 20"
                                          << "96,00"
                                          << "288,00"
                                          << "384,00";
    // The new-items opener writes the same 20 as "İndirim:  % 20", with two blanks and a spaced
    // percent sign, unlike "İndirim: %20" from the stock list.
    QTest::newRow("new items") << "yeni" << 0 << "Fiyat:"
                               << "İndirim:  % 20"
                               << "96,00"
                               << "288,00"
                               << "384,00";
    QTest::newRow("campaign list") << "kampanya" << 1 << "Kampanyalı Fiyat:"
                                   << "Kampanyalı 20"
                                   << "96,00"
                                   << "288,00"
                                   << "384,00";
}

void TestStockLine::lineTotal() {
    QFETCH(QString, list);
    QFETCH(int, k);
    QFETCH(QString, label);
    QFETCH(QString, discount);
    QFETCH(QString, first);
    QFETCH(QString, three);
    QFETCH(QString, four);
    ui::ScriptedMessages messages;
    auto s = shared();
    // STOK_STOKNO 0 names no real item, and the dialog is left with ParcaliTus2, so the case never
    // needs the server's basket.
    const wire::ClientTable row = oneRow({{QStringLiteral("STOK_STOKNO"), 0},
                                          {QStringLiteral("BARKOD"), QStringLiteral("B-1")},
                                          {QStringLiteral("ADI"), QStringLiteral("Yağ Filtresi")},
                                          {QStringLiteral("KDV"), 20.0},
                                          {QStringLiteral("FIYAT"), 100.0},
                                          {QStringLiteral("NETFIYAT"), 80.0},
                                          {QStringLiteral("KDVDAHIL"), 96.0},
                                          {QStringLiteral("INDIRIMYAZI"), QStringLiteral("20")},
                                          {QStringLiteral("K"), k}});
    QStringList seen;
    // The hook is registered before the opener is called, because the dialog is read and driven
    // while the opener waits in it.
    testsupport::whenModalOpens<Tstokayarinti>([&](Tstokayarinti* dialog) {
        seen << dialog->windowTitle() << dialog->adi->text() << dialog->Label2->text()
             << dialog->indirimoran->text() << dialog->birimfiyat->text()
             << dialog->indtutar->text() << dialog->geneltutar->text();
        dialog->adet->setValue(3);
        seen << dialog->geneltutar->text();
        dialog->adet->setValue(4);
        seen << dialog->geneltutar->text();
        // Closes the dialog. The QCOMPARE on messages checks that closing this way shows no
        // message.
        dialog->ParcaliTus2->click();
    });
    if (list == u"stok") {
        catalogue::StokSatiriEkle(s->state, row, 0);
    } else if (list == u"yeni") {
        catalogue::YeniStokEkle(s->state, row, 0);
    } else {
        catalogue::KampanyaliStokEkle(s->state, row, 0);
    }
    // The order matches how `seen` was filled: title, name, label, discount, unit price (FIYAT
    // 100), net (NETFIYAT 80), then the three totals.
    QCOMPARE(seen, (QStringList{"Sepete Ekle", "Yağ Filtresi", label, discount, "100,00", "80,00",
                                first, three, four}));
    QCOMPARE(messages.count(), 0);
}

void TestStockLine::keys() {
    QWidget owner;
    owner.show();
    Tstokayarinti dialog(&owner);
    // Made editable so the Enter check below covers a field that could take input.
    dialog.birimfiyat->setEditable(true);
    // Sets the VAT-inclusive unit price the total is built from: 12 × 12,50 = 150,00.
    dialog.kdvdahiltutar->setValue(12.5);
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Enter in the unit price does nothing.
    QTest::keyClick(dialog.birimfiyat, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    // Enter in "Adet:" confirms with what was typed.
    dialog.adet->selectAll();
    QTest::keyClicks(dialog.adet, QStringLiteral("12"));
    QCOMPARE(dialog.geneltutar->text(), QStringLiteral("150,00"));
    QTest::keyClick(dialog.adet, Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), Tstokayarinti::kOnay);
    QCOMPARE(dialog.adet->value(), 12);

    // Esc cancels.
    dialog.open();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), Tstokayarinti::kVazgec);

    // Quantities stay whole numbers from 1 to 10000.
    dialog.adet->setValue(0);
    QCOMPARE(dialog.adet->value(), 1);
    dialog.adet->setValue(20000);
    QCOMPARE(dialog.adet->value(), 10000);
    // Every control reachable by Tab must carry an accessible name; on failure its objectName is
    // printed.
    for (QWidget* control : dialog.findChildren<QWidget*>()) {
        // Qt's own inner parts (the spin box's edit) speak through their owner.
        if ((control->focusPolicy() & Qt::TabFocus) && !control->objectName().startsWith(u"qt_")) {
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
        }
    }
}

void TestStockLine::basketLinePrices() {
    ui::ScriptedMessages messages;
    auto s = shared();
    // The total is two times the rounded 12,01, which gives 24,02; two times the unrounded 12,006
    // would be 24,012 and show as 24,01. A basket line shows Label2 as "Fiyat:" and indirimoran as
    // "İndirim:" with no rate.
    const wire::ClientTable sepet = oneRow({{QStringLiteral("SIRANO"), 5},
                                            {QStringLiteral("STOKNO"), 0},
                                            {QStringLiteral("BARKOD"), QStringLiteral("B-2")},
                                            {QStringLiteral("STOKADI"), QStringLiteral("Balata")},
                                            {QStringLiteral("KDV"), 20.0},
                                            {QStringLiteral("BIRIMFIYAT"), 12.5},
                                            {QStringLiteral("NETBIRIMFIYAT"), 10.005},
                                            {QStringLiteral("MIKTAR"), 2.0}});
    QStringList seen;
    bool priceReadOnly = false;
    testsupport::whenModalOpens<Tstokayarinti>([&](Tstokayarinti* dialog) {
        seen << dialog->adi->text() << dialog->adet->text() << dialog->birimfiyat->text()
             << dialog->indtutar->text() << dialog->kdvdahiltutar->text()
             << dialog->geneltutar->text() << dialog->Label2->text() << dialog->indirimoran->text();
        // Read before reject() closes the dialog.
        priceReadOnly = dialog->birimfiyat->isReadOnly();
        dialog->reject();
    });
    // A representative may not change a basket line's price either.
    s->sbilgi.SetMusteriTipi(1);
    catalogue::openBasketLine(s->state, sepet, 0);
    // 10.005 × 1.2 = 12.006, shown as 12,01; two of them 24,02.
    QCOMPARE(seen, (QStringList{"Balata", "2", "12,50", "10,01", "12,01", "24,02",
                                "Fiyat:", "İndirim:"}));
    QVERIFY(priceReadOnly);
    QCOMPARE(messages.count(), 0);
}

void TestStockLine::confirmedAddReachesServer_data() {
    QTest::addColumn<QString>("computer");
    QTest::addColumn<bool>("priceEditable");
    QTest::newRow("customer") << "DEMO-3" << false;
    QTest::newRow("representative") << "DEMO-1" << true;
}

// editable starts as the opposite of the expected value, so if the dialog never opens, the
// QCOMPARE after the opener fails.
void TestStockLine::confirmedAddReachesServer() {
    QFETCH(QString, computer);
    QFETCH(bool, priceEditable);
    ui::ScriptedMessages messages;
    auto s = shared(computer);
    const wire::ClientTable row = stockRow(u"KAYIS"_qs);
    QCOMPARE(row.rowCount(), 1);
    const int stokno = row.integerAt(0, row.columnIndex(u"STOK_STOKNO"));
    bool editable = !priceEditable;
    // A representative acts for an account chosen at the login; here only the field is checked.
    testsupport::whenModalOpens<Tstokayarinti>([&](Tstokayarinti* dialog) {
        editable = !dialog->birimfiyat->isReadOnly();
        dialog->adet->setValue(4);
        // The representative rejects, so only the customer's confirmation with quantity 4 reaches
        // the basket.
        if (editable) {
            dialog->reject();
        } else {
            dialog->ParcaliTus1->click();
        }
    });
    catalogue::StokSatiriEkle(s->state, row, 0);
    QCOMPARE(editable, priceEditable);
    if (!priceEditable) {
        const wire::ClientTable basket = basketOf(*server_, s->sbilgi);
        QCOMPARE(basketValue(basket, stokno, u"MIKTAR").toDouble(), 4.0);
    }
    QCOMPARE(messages.count(), 0);
    // The opener leaves the shared connection closed once it returns.
    QVERIFY(!s->bagc.isOpen());
}

void TestStockLine::basketLineChangeReachesServer() {
    ui::ScriptedMessages messages;
    auto s = shared();
    const wire::ClientTable row = stockRow(u"AMORTISOR"_qs);
    QCOMPARE(row.rowCount(), 1);
    const int stokno = row.integerAt(0, row.columnIndex(u"STOK_STOKNO"));
    // Adds two of the item at its FIYAT straight through SepetSatiriEkle; a return of 1 is taken
    // as success.
    QCOMPARE(
        catalogue::SepetSatiriEkle(s->state, row, 0, 2, row.numberAt(0, row.columnIndex(u"FIYAT"))),
        1);
    const wire::ClientTable sepet = basketOf(*server_, s->sbilgi);
    int line = -1;
    // No break, so the last basket row with this STOKNO is chosen; `line` stays -1 when none
    // matches.
    for (int r = 0; r < sepet.rowCount(); ++r) {
        if (sepet.integerAt(r, sepet.columnIndex(u"STOKNO")) == stokno) {
            line = r;
        }
    }
    QVERIFY(line >= 0);
    int shownQuantity = 0;
    testsupport::whenModalOpens<Tstokayarinti>([&](Tstokayarinti* dialog) {
        shownQuantity = dialog->adet->value();
        dialog->adet->setValue(9);
        // Enter in the quantity confirms, as in keys(); the server then holds 9, so the edit
        // replaces the quantity of 2 instead of adding to it.
        QTest::keyClick(dialog->adet, Qt::Key_Return);
    });
    catalogue::openBasketLine(s->state, sepet, line);
    QCOMPARE(shownQuantity, 2);
    QCOMPARE(basketValue(basketOf(*server_, s->sbilgi), stokno, u"MIKTAR").toDouble(), 9.0);
    QCOMPARE(messages.count(), 0);
}

void TestStockLine::representativePriceMovesTheAmounts() {
    // A manager acting for the customer's account types a unit price of their own: the net price,
    // the price with VAT and the total followed nothing and promised the row's amounts, while the
    // server priced the line from the typed price.
    ui::ScriptedMessages messages;
    // The customer's account number comes from DEMO-3's login, taken before the manager's session
    // is opened.
    const int customer = loginRecord(*server_, QStringLiteral("DEMO-3")).CARINO();
    const wire::ClientTable row = stockRow(u"TERMOSTAT"_qs);
    QCOMPARE(row.rowCount(), 1);
    // The manager's session is opened last: the calls from here on go out as the manager.
    auto s = shared(QStringLiteral("DEMO-2"));
    // The manager's record points at the customer's account, so the add and basketOf both work on
    // that customer's basket.
    s->sbilgi.SetCARINO(customer);
    const int stokno = row.integerAt(0, row.columnIndex(u"STOK_STOKNO"));
    auto amounts = [](Tstokayarinti* dialog) {
        return QStringList{dialog->indtutar->text(), dialog->kdvdahiltutar->text(),
                           dialog->geneltutar->text()};
    };
    // Focus, select all, then key by key, so the dialog reacts to each edit as it would to a user.
    auto typePrice = [](Tstokayarinti* dialog, const QString& price) {
        dialog->birimfiyat->setFocus();
        dialog->birimfiyat->selectAll();
        QTest::keyClicks(dialog->birimfiyat, price);
    };
    QStringList listed, backAgain, typed;
    // Sequence: the listed amounts, then 1234,56, then the list price back (must equal listed),
    // then 1234,56 again (must equal the first typing). The amounts depend only on the price now
    // typed, not on earlier edits.
    testsupport::whenModalOpens<Tstokayarinti>([&](Tstokayarinti* dialog) {
        listed = amounts(dialog);
        typePrice(dialog, u"1234,56"_qs);
        const QStringList first = amounts(dialog);
        // formatNumber gives the row's FIYAT in the same text form the field shows.
        typePrice(dialog, formatNumber(row.numberAt(0, row.columnIndex(u"FIYAT"))));
        backAgain = amounts(dialog);
        typePrice(dialog, u"1234,56"_qs);
        typed = amounts(dialog);
        QCOMPARE(typed, first);
        dialog->ParcaliTus1->click();
    });
    catalogue::StokSatiriEkle(s->state, row, 0);
    QCOMPARE(backAgain, listed);
    QCOMPARE(typed.size(), 3);
    QVERIFY(typed != listed);
    const wire::ClientTable basket = basketOf(*server_, s->sbilgi);
    QCOMPARE(basketValue(basket, stokno, u"BIRIMFIYAT").toDouble(), 1234.56);
    QCOMPARE(basketValue(basket, stokno, u"MIKTAR").toDouble(), 1.0);
    // At quantity 1 the shown net equals the server's NETBIRIMFIYAT, and the shown total equals
    // NETTUTAR plus VERGITUTARI.
    QCOMPARE(typed[0], formatNumber(basketValue(basket, stokno, u"NETBIRIMFIYAT").toDouble()));
    QCOMPARE(typed[2], formatNumber(basketValue(basket, stokno, u"NETTUTAR").toDouble() +
                                    basketValue(basket, stokno, u"VERGITUTARI").toDouble()));
    QCOMPARE(messages.count(), 0);
}

void TestStockLine::pictureOfTheItem() {
    ui::ScriptedMessages messages;
    auto s = shared();
    // The window is shown at a fixed size before the dialog opens, so the screenshot is taken in a
    // stable setting.
    s->window.resize(1200, 800);
    s->window.show();
    const wire::ClientTable row = stockRow(u"FIL"_qs, true);
    QCOMPARE(row.rowCount(), 1);
    bool pictureShown = false;
    QStringList unnamed;
    testsupport::whenModalOpens<Tstokayarinti>([&](Tstokayarinti* dialog) {
        // A non-null pixmap means the item's picture was loaded before the dialog appeared.
        pictureShown = !dialog->Image1->pixmap().isNull();
        dialog->adet->setValue(2);
        testsupport::saveScreenshot(dialog, QStringLiteral("stok_satiri_resimli"));
        // Any control listed here lacks a name; the list is printed on failure.
        unnamed = testsupport::unnamedControls(dialog);
        dialog->reject();
    });
    catalogue::StokSatiriEkle(s->state, row, 0);
    QVERIFY(pictureShown);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", ")));

    // A dead server: the connection message, and the dialog opens without a picture.
    s->bagc.Port = QStringLiteral("1");
    bool emptyPicture = false;
    testsupport::whenModalOpens<Tstokayarinti>([&](Tstokayarinti* dialog) {
        emptyPicture = dialog->Image1->pixmap().isNull();
        dialog->reject();
    });
    catalogue::StokSatiriEkle(s->state, row, 0);
    QVERIFY(emptyPicture);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text,
             QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"));
}

// QTEST_MAIN creates the QApplication and runs the slots of TestStockLine.
QTEST_MAIN(TestStockLine)
#include "tst_stock_line.moc"
