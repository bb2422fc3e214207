// The balances window against a real varlenta-server: embedded in its tab with the footer of the
// focused line fetched in the background, deleting a balance, changing its quantity, the role 2
// price change, and the menu without a focused line.
#include <QAction>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "client/app/theme.h"
#include "client/orders/balance_change_dialog.h"
#include "client/orders/balances_page.h"
#include "client/orders/balances_window.h"
#include "client/orders/price_change_dialog.h"
#include "client/server/baglanti_kur.h"
#include "client/ui/grid/data_grid.h"
#include "client/ui/mesaj_goster.h"
#include "scripted_messages.h"
#include "support/demo_login.h"
#include "support/demo_server.h"
#include "support/modal.h"
#include "support/screenshot.h"
#include "workstation/money.h"

using orders::BalancesUse;
using orders::Tbakiyesiparisler;

namespace {

QString labelText(QWidget* window, const char* name) {
    auto* label = window->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<none>");
}

/// The row of the balance line `stokhar` in the window's table, -1 when it is not listed.
int rowOf(const Tbakiyesiparisler& window, int stokhar) {
    const wire::ClientTable& t = window.lines();
    const int col = t.columnIndex(u"STOKHAR_NO");
    for (int row = 0; col >= 0 && row < t.rowCount(); ++row) {
        if (t.integerAt(row, col) == stokhar) {
            return row;
        }
    }
    return -1;
}

double cell(const Tbakiyesiparisler& window, int row, QStringView field) {
    return window.lines().numberAt(row, window.lines().columnIndex(field));
}

}  // namespace

class TstBalances : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<DemoServer> server_;
    std::unique_ptr<ServerConnection> bagc_;
    TSonucBilgisi customer_, manager_;
    QTemporaryDir home_;

    /// Orders `miktar` of an item (the `nth` match of the search) for the customer; returns the
    /// order line number (STOKHAR_NO) of the new balance.
    int newBalance(double miktar, int nth = 0) {
        testsupport::actAs(customer_);
        bagc_->open();
        TServerMethods1Client proxy(*bagc_);
        auto copy = [this] {
            auto* c = new TSonucBilgisi;
            c->Kopyala(customer_);
            return c;
        };
        const auto items = proxy.StokAraGetirVarlenta(QStringLiteral("FILTRE"), copy());
        const int stokno = items->integerAt(nth, items->columnIndex(u"STOK_STOKNO"));
        const int carino = customer_.CARINO();
        proxy.SepetEkle2(copy(), carino, stokno, items->textAt(nth, items->columnIndex(u"BARKOD")),
                         QStringLiteral("X"), miktar, 20, 10, 0, customer_.Sirano(), 0, 0, 0, 0);
        proxy.SiparisKaydet(copy(), carino, 2, 1, QStringLiteral("Test"), customer_.Sirano(), 1);
        const wire::ClientTable& b = proxy.BakiyelerVer2(carino)->rows();
        int stokhar = 0;
        for (int row = 0; row < b.rowCount(); ++row) {
            if (b.integerAt(row, b.columnIndex(u"STOK_STOKNO")) == stokno) {
                stokhar = std::max(stokhar, b.integerAt(row, b.columnIndex(u"STOKHAR_NO")));
            }
        }
        bagc_->close();
        return stokhar;
    }

    /// A loaded balances window of the customer's account focused on `stokhar`.
    std::unique_ptr<Tbakiyesiparisler> customerWindow(int stokhar) {
        testsupport::actAs(customer_);
        auto window = std::make_unique<Tbakiyesiparisler>(nullptr, *bagc_, customer_,
                                                          BalancesUse::OrderHistory);
        window->BakiyeAlalim();
        window->grid()->setCurrentSourceRow(rowOf(*window, stokhar));
        return window;
    }

private Q_SLOTS:
    void initTestCase() {
        app::initResources();
        app::applyTheme(*qApp);
        setFormattingLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        setConnectionRetryPause([](int) {});
        setConnectionErrorReporter([] { ui::showConnectionError(); });
        qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toUtf8());
        server_ = std::make_unique<DemoServer>();
        QVERIFY2(server_->started(), qPrintable(server_->error()));
        bagc_ = testsupport::connectionTo(server_->host(), server_->port());
        customer_ = testsupport::loginRecord(*bagc_, QStringLiteral("DEMO-3"));
        manager_ = testsupport::loginRecord(*bagc_, QStringLiteral("DEMO-2"));
        QVERIFY(customer_.CARINO() > 0);
    }

    void tabEmbedsFreshWindowAndFooterFollowsFocus() {
        newBalance(3, 0);
        newBalance(4, 1);
        auto form = testsupport::loggedInWindow(server_->address(), QStringLiteral("DEMO-3"));
        QVERIFY(form);
        form->resize(1400, 850);
        form->show();
        auto* page = form->page<orders::BalancesPage>();
        QVERIFY(page);
        QVERIFY(!page->window());
        form->sPageControl1->setCurrentWidget(form->sTabbakiyeler);
        Tbakiyesiparisler* window = page->window();
        QVERIFY(window);
        QCOMPARE(window->parentWidget(), form->sTabbakiyeler);
        QVERIFY(!window->isWindow());
        QVERIFY(!window->findChild<QPushButton*>(QStringLiteral("Button1"))->isVisible());
        QVERIFY(window->lines().rowCount() >= 2);
        QVERIFY(!window->grid()->isColumnShown(u"DURUM"));  // role 3
        // The rows arrive after the window took the tab's size: the widths follow them, amounts
        // and dates whole (shared out over the empty table they read "9.830,…", "25.08.…").
        QCoreApplication::processEvents();
        ui::DataGrid* grid = window->grid();
        const QFontMetrics cells(grid->appearance().cellFont());
        for (const char16_t* field : {u"VERILISTARIHI", u"BIRIMFIYAT", u"TUTAR", u"NETTUTAR"}) {
            const int column = grid->columnOf(field);
            for (int row = 0; row < window->lines().rowCount(); ++row) {
                const QString shown = grid->model()->displayText(row, column);
                QVERIFY2(grid->columnWidth(field) >= cells.horizontalAdvance(shown) + 10,
                         qPrintable(shown));
            }
        }

        // The footer of each focused line's order arrives without the window waiting for it.
        bagc_->open();
        TServerMethods1Client proxy(*bagc_);
        const wire::ClientTable& lines = window->lines();
        const int idnoCol = lines.columnIndex(u"IDNO");
        for (int row : {lines.rowCount() - 1, 0, lines.rowCount() - 2}) {
            TSiparisDipAyrinti expected;
            expected.Kopyala(*proxy.SiparisAytintisiDip(0, lines.integerAt(row, idnoCol)));
            window->grid()->setCurrentSourceRow(row);
            QTRY_COMPARE(labelText(window, "_sipdurun"), expected.Durumu());
            QTRY_COMPARE(labelText(window, "_teslimcinsi"), expected.TeslimCinsi());
        }
        bagc_->close();
        QVERIFY(
            testsupport::saveScreenshot(form.get(), QStringLiteral("bakiyeler_sekmesi")).size());

        // Hiding the tab frees the window; showing it again builds a fresh one.
        form->sPageControl1->setCurrentWidget(form->sstoklistesi);
        QVERIFY(!page->window());
        form->sPageControl1->setCurrentWidget(form->sTabbakiyeler);
        QVERIFY(page->window());
        QVERIFY(page->window()->lines().rowCount() >= 2);
        form->sPageControl1->setCurrentWidget(form->sstoklistesi);
    }

    void tabKeepsSixLinesOnALowScreen() {
        // A 1366 × 768 screen with a task bar: the order's footer under the grid left it two
        // lines. The grid keeps six; the footer scrolls into view as the focus reaches it.
        auto form = testsupport::loggedInWindow(server_->address(), QStringLiteral("DEMO-3"));
        QVERIFY(form);
        form->resize(1366, 728);
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        form->sPageControl1->setCurrentWidget(form->sTabbakiyeler);
        Tbakiyesiparisler* window = form->page<orders::BalancesPage>()->window();
        QVERIFY(window && window->lines().rowCount() > 0);
        QCoreApplication::processEvents();
        QTableView* view = window->grid()->view();
        QVERIFY2(view->viewport()->height() >= 6 * view->rowHeight(0),
                 qPrintable(QString::number(view->viewport()->height())));
        QVERIFY(form->height() <= 728);
        auto* note = window->findChild<QWidget*>(QStringLiteral("_bizim"));
        QVERIFY(note);
        note->setFocus(Qt::TabFocusReason);
        QCOMPARE(note->visibleRegion().boundingRect(), note->rect());
        form->sPageControl1->setCurrentWidget(form->sstoklistesi);
    }

    void deleteBalance() {
        const int stokhar = newBalance(5);
        QVERIFY(stokhar > 0);
        auto window = customerWindow(stokhar);
        window->Goster();
        window->show();
        QTRY_VERIFY(!labelText(window.get(), "_sipdurun").isEmpty());
        QVERIFY(
            testsupport::saveScreenshot(window.get(), QStringLiteral("bakiyesiparisler")).size());
        ui::ScriptedMessages messages;
        messages.answer(ui::ModalResult::No);
        window->B1Click();
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text,
                 QStringLiteral("Sipariş Bakiyesini Silmek İstiyor musunuz ?"));
        QCOMPARE(messages.last().focused, ui::MessageButton::No);
        QVERIFY(rowOf(*window, stokhar) >= 0);
        window->BakiyeAlalim();
        QVERIFY(rowOf(*window, stokhar) >= 0);  // nothing was sent

        window->grid()->setCurrentSourceRow(rowOf(*window, stokhar));
        messages.answer(ui::ModalResult::Yes);
        window->B1Click();
        QCOMPARE(messages.count(), 2);  // the question only, no message after
        QCOMPARE(rowOf(*window, stokhar), -1);
    }

    void changeQuantity() {
        const int stokhar = newBalance(5);
        auto window = customerWindow(stokhar);
        ui::ScriptedMessages messages;

        // "Hayır": the dialog does not even open.
        messages.answer(ui::ModalResult::No);
        window->B2Click();
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().focused, ui::MessageButton::Yes);
        QVERIFY(!QApplication::activeModalWidget());

        // A new balance of 2.
        testsupport::whenModalOpens<orders::Tbakiyedegistir>([](orders::Tbakiyedegistir* d) {
            const auto closeAfter = qScopeGuard([d] { d->close(); });
            QCOMPARE(d->findChild<QLabel*>(QStringLiteral("eskibakiye"))->text(),
                     QStringLiteral("5"));
            d->adetField()->setValue(2);
            d->Button1Click();
        });
        window->B2Click();
        QCOMPARE(cell(*window, rowOf(*window, stokhar), u"KALAN"), 2.0);
        QCOMPARE(messages.last().text, QStringLiteral("Bakiye Değiştirildi !"));
        QCOMPARE(messages.last().kind, ui::MessageKind::Information);

        // More than was ordered: the server refuses with its reason; nothing changes and no
        // success is claimed.
        messages.clear();
        window->grid()->setCurrentSourceRow(rowOf(*window, stokhar));
        testsupport::whenModalOpens<orders::Tbakiyedegistir>([](orders::Tbakiyedegistir* d) {
            const auto closeAfter = qScopeGuard([d] { d->close(); });
            d->adetField()->setValue(7);
            d->Button1Click();
        });
        window->findChild<QMenu*>(QStringLiteral("popbakiye"))
            ->findChild<QAction*>(QStringLiteral("B2"))
            ->trigger();
        QCOMPARE(messages.count(), 2);
        QCOMPARE(messages.last().kind, ui::MessageKind::Error);
        QVERIFY2(messages.last().text.contains(QStringLiteral("sipariş edilenden fazla")),
                 qPrintable(messages.last().text));
        window->BakiyeAlalim();
        QCOMPARE(cell(*window, rowOf(*window, stokhar), u"KALAN"), 2.0);
    }

    void priceChangeByManager() {
        const int stokhar = newBalance(4);
        testsupport::actAs(manager_);
        auto record = std::make_unique<TSonucBilgisi>();
        record->Kopyala(manager_);
        record->SetCARINO(customer_.CARINO());
        Tbakiyesiparisler window(nullptr, *bagc_, std::move(record), BalancesUse::AccountChoice);
        window.BakiyeAlalim();
        window.grid()->setCurrentSourceRow(rowOf(window, stokhar));
        ui::ScriptedMessages messages;
        testsupport::whenModalOpens<orders::Tfiyatdegistir>([](orders::Tfiyatdegistir* d) {
            const auto closeAfter = qScopeGuard([d] { d->close(); });
            d->findChild<QDoubleSpinBox*>(QStringLiteral("_fiyat"))->setValue(12.5);
            d->findChild<QDoubleSpinBox*>(QStringLiteral("_iskonto"))->setValue(10);
            d->Button1Click();
        });
        window.F1Click();
        const int row = rowOf(window, stokhar);
        QCOMPARE(cell(window, row, u"BIRIMFIYAT"), 12.5);
        QCOMPARE(cell(window, row, u"INDIRIMORANI1"), 10.0);
        QCOMPARE(cell(window, row, u"NETBIRIMFIYAT"), 11.25);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text, QStringLiteral("Fiyat Değiştirildi !"));
        QCOMPARE(messages.last().title, QStringLiteral("Bilgi"));
    }

    void nothingFocusedDoesNothing() {
        // An account without open balances.
        testsupport::actAs(manager_);
        auto record = std::make_unique<TSonucBilgisi>();
        record->Kopyala(manager_);
        record->SetCARINO(999999);
        Tbakiyesiparisler window(nullptr, *bagc_, std::move(record), BalancesUse::AccountChoice);
        window.BakiyeAlalim();
        QCOMPARE(window.lines().rowCount(), 0);
        ui::ScriptedMessages messages;
        window.B1Click();
        window.B2Click();
        window.F1Click();
        QCOMPARE(messages.count(), 0);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(labelText(&window, "geneltoplaml"), QStringLiteral("00,00"));
        QCOMPARE(labelText(&window, "aratoplaml"), QStringLiteral("0,00"));
        QCOMPARE(labelText(&window, "_sipdurun"), QString());
    }
};

QTEST_MAIN(TstBalances)
#include "tst_balances.moc"
