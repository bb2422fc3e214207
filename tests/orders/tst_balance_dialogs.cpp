// The balances window's role rules per entry and its two dialogs, without a server.
#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include "client/app/theme.h"
#include "client/orders/balance_change_dialog.h"
#include "client/orders/balances_window.h"
#include "client/orders/price_change_dialog.h"
#include "client/server/server_connection.h"
#include "client/ui/grid/data_grid.h"
#include "support/accessible_names.h"
#include "support/screenshot.h"
#include "wire/records/sonuc_bilgisi.h"
#include "workstation/money.h"

using orders::BalancesUse;

Q_DECLARE_METATYPE(BalancesUse)

class TstBalanceDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        app::initResources();
        app::applyTheme(*qApp);
        setFormattingLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    }

    void roleColumnsPerEntry_data() {
        QTest::addColumn<int>("role");
        QTest::addColumn<BalancesUse>("use");
        // Shown columns among İlk Fiyat, Eldeki, ALINANSIPARIS, VERILENSIPARIS, Durum, and
        // whether "Fiyat Değiştir" is offered.
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("priceChange");
        const QStringList all = {"ILKFIYAT", "ELDEKI", "ALINANSIPARIS", "VERILENSIPARIS", "DURUM"};
        QTest::newRow("tab, role 1")
            << 1 << BalancesUse::Tab
            << QStringList{"ELDEKI", "ALINANSIPARIS", "VERILENSIPARIS", "DURUM"} << false;
        QTest::newRow("tab, role 2") << 2 << BalancesUse::Tab << all << true;
        QTest::newRow("tab, role 3") << 3 << BalancesUse::Tab << QStringList{} << false;
        QTest::newRow("tab, role 4") << 4 << BalancesUse::Tab << QStringList{"DURUM"} << false;
        QTest::newRow("earlier orders, role 1")
            << 1 << BalancesUse::OrderHistory << QStringList{"ELDEKI", "DURUM"} << false;
        QTest::newRow("earlier orders, role 2")
            << 2 << BalancesUse::OrderHistory << QStringList{"ILKFIYAT", "ELDEKI", "DURUM"} << true;
        QTest::newRow("earlier orders, role 3")
            << 3 << BalancesUse::OrderHistory << QStringList{} << false;
        QTest::newRow("account choice, role 1")
            << 1 << BalancesUse::AccountChoice
            << QStringList{"ELDEKI", "ALINANSIPARIS", "VERILENSIPARIS", "DURUM"} << false;
        QTest::newRow("account choice, role 2") << 2 << BalancesUse::AccountChoice << all << true;
    }

    void roleColumnsPerEntry() {
        QFETCH(int, role);
        QFETCH(BalancesUse, use);
        QFETCH(QStringList, shown);
        QFETCH(bool, priceChange);
        ServerConnection connection;
        TSonucBilgisi bilgi;
        bilgi.SetMusteriTipi(role);
        orders::Tbakiyesiparisler window(nullptr, connection, bilgi, use);
        QStringList seen;
        for (const char* field :
             {"ILKFIYAT", "ELDEKI", "ALINANSIPARIS", "VERILENSIPARIS", "DURUM"}) {
            const QString name = QLatin1String(field);
            const bool on = window.grid()->isColumnShown(name);
            // A column is offered to the column chooser exactly when it is shown.
            QCOMPARE(window.grid()->isColumnOffered(name), on);
            if (on) {
                seen << name;
            }
        }
        QCOMPARE(seen, shown);
        QAction* f1 = window.menu()->findChild<QAction*>(QStringLiteral("F1"));
        QVERIFY(f1);
        QCOMPARE(f1->isVisible(), priceChange);
        QStringList entries;
        for (QAction* a : window.menu()->actions()) {
            entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
        }
        QCOMPARE(entries,
                 (QStringList{"Bakiyeyi Sil", "-", "Bakiye Değiştir", "-", "Fiyat Değiştir"}));
    }

    void pricePreview_data() {
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("withTax");
        QTest::newRow("rate 0: net is the price") << 100.0 << 0.0 << "100,00"
                                                  << "120,00";
        QTest::newRow("rate 100") << 100.0 << 100.0 << "00,00"
                                  << "00,00";
        QTest::newRow("price 0") << 0.0 << 25.0 << "00,00"
                                 << "00,00";
        QTest::newRow("rate 15") << 1250.0 << 15.0 << "1.062,50"
                                 << "1.275,00";
        QTest::newRow("small") << 5.0 << 10.0 << "04,50"
                               << "05,40";
    }

    void pricePreview() {
        QFETCH(double, price);
        QFETCH(double, rate);
        QFETCH(QString, net);
        QFETCH(QString, withTax);
        orders::Tfiyatdegistir dialog(nullptr, 10, 5);
        auto* fiyat = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("_fiyat"));
        auto* iskonto = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("_iskonto"));
        auto* lblnet = dialog.findChild<QLabel*>(QStringLiteral("LBLNET"));
        auto* labelkdv = dialog.findChild<QLabel*>(QStringLiteral("LABELKDV"));
        QVERIFY(fiyat && iskonto && lblnet && labelkdv);
        QCOMPARE(iskonto->maximum(), 100.0);
        fiyat->setValue(price);
        iskonto->setValue(rate);
        // No preview until a key is released in one of the fields.
        QCOMPARE(lblnet->text(), QString());
        QCOMPARE(labelkdv->text(), QString());
        QTest::keyRelease(iskonto->findChild<QLineEdit*>(), Qt::Key_0);
        QCOMPARE(lblnet->text(), net);
        QCOMPARE(labelkdv->text(), withTax);
        QCOMPARE(dialog.fiyat(), price);
        QCOMPARE(dialog.iskonto(), rate);
    }

    void priceDialogTypedByKeyboard() {
        orders::Tfiyatdegistir dialog(nullptr, 0, 0);
        dialog.show();
        auto* fiyat = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("_fiyat"));
        QLineEdit* edit = fiyat->findChild<QLineEdit*>();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("80"));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("LBLNET"))->text(),
                 QStringLiteral("80,00"));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("LABELKDV"))->text(),
                 QStringLiteral("96,00"));
        // The previews read the prices they show, not their captions.
        QVERIFY2(testsupport::unreadLabels(&dialog).isEmpty(),
                 qPrintable(testsupport::unreadLabels(&dialog).join(u", ")));
        QVERIFY(!testsupport::saveScreenshot(&dialog, QStringLiteral("fiyatdegistir")).isEmpty());
    }

    void balanceChangeDialog() {
        orders::BalanceLineView line;
        line.barkod = QStringLiteral("FLT-100");
        line.adi = QStringLiteral("Yağ Filtresi");
        line.alinan = 12;
        line.teslimEdilen = 2.5;
        line.eskiBakiye = 9.5;
        line.eldeki = QStringLiteral("40");
        orders::Tbakiyedegistir dialog(nullptr, line, true);
        auto* adet = dialog.findChild<QSpinBox*>(QStringLiteral("adet"));
        QVERIFY(adet);
        QCOMPARE(adet->minimum(), 1);
        QCOMPARE(adet->maximum(), 1000);
        QCOMPARE(adet->value(), 1);
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("teslimedilen"))->text(),
                 QStringLiteral("2,5"));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("alinansiparis"))->text(),
                 QStringLiteral("12"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTRY_VERIFY(adet->hasFocus());
        QVERIFY(!testsupport::saveScreenshot(&dialog, QStringLiteral("bakiyedegistir")).isEmpty());
        QVERIFY2(testsupport::unreadLabels(&dialog).isEmpty(),
                 qPrintable(testsupport::unreadLabels(&dialog).join(u", ")));
        // Typing beyond the range cannot give more than 1000; Enter confirms.
        QLineEdit* edit = adet->findChild<QLineEdit*>();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("5000"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.yeniBakiye() >= 1 && dialog.yeniBakiye() <= 1000);
    }

    void eldekiHiddenForRoleZero() {
        orders::Tbakiyedegistir dialog(nullptr, orders::BalanceLineView{}, false);
        dialog.show();
        QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("elimizde"))->isVisible());
        QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("eskibakiye"))->isVisible());
    }
};

QTEST_MAIN(TstBalanceDialogs)
#include "tst_balance_dialogs.moc"
