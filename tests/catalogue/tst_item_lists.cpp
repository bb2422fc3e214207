// The new-items and campaign lists: loads on every show through the real server, counted
// captions, role rules, a failed reload, and opening an item.
#include <QApplication>
#include <QLabel>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>

#include "../app/support/screenshot.h"
#include "catalogue_session.h"
#include "client/app/shared_state.h"
#include "client/app/theme.h"
#include "client/app/wait_animation.h"
#include "client/catalogue/stock_line_dialog.h"
#include "client/server/baglanti_kur.h"
#include "client/ui/grid/data_grid.h"
#include "scripted_messages.h"

using namespace catalogue_test;

namespace {

// Ties a tab page to its grid's object name and to the caption text that follows the row count.
// The page is a pointer to member, so the same data row picks the page from each freshly created
// form.
struct ListTab {
    QWidget* app::TForm1::*sheet;
    const char* grid;
    const char* countedName;
};

// Once loaded, the tab caption reads the row count followed by this text, as in "42=Yeni Stoklar".
const ListTab kNew{&app::TForm1::syeniler, "cxGrid6", "=Yeni Stoklar"};
const ListTab kCampaign{&app::TForm1::skampanyali, "cxkampanyali", "=Kampanyalı"};

QString caption(app::TForm1& form, QWidget* sheet) {
    return form.sPageControl1->tabText(form.sPageControl1->indexOf(sheet));
}

}  // namespace

// Needed so QTest::addColumn<ListTab> can carry the struct in data rows.
Q_DECLARE_METATYPE(ListTab)

class TestItemLists : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void loadsOnEveryShow_data();
    void loadsOnEveryShow();
    void roleColumns_data();
    void roleColumns();
    void openingAnItem_data();
    void openingAnItem();

private:
    std::unique_ptr<DemoServer> server_;
    QTemporaryDir home_;
};

void TestItemLists::initTestCase() {
    app::initResources();
    app::applyTheme(*qApp);
    // Connection retries do not pause, so a failed reload reports within the test's timeouts.
    setConnectionRetryPause([](int) {});
    // A connection failure goes through ui::showConnectionError, so the ScriptedMessages in each
    // test sees it as a message.
    setConnectionErrorReporter([] { ui::showConnectionError(); });
    // Settings the program writes go under the temporary directory for this run.
    qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toUtf8());
    server_ = std::make_unique<DemoServer>();
    QVERIFY2(server_->started(), qPrintable(server_->error()));
}

void TestItemLists::loadsOnEveryShow_data() {
    QTest::addColumn<ListTab>("tab");
    QTest::addColumn<QString>("screenshot");
    QTest::newRow("new items") << kNew << "yeni_stoklar";
    QTest::newRow("campaign items") << kCampaign << "kampanyali_stoklar";
}

void TestItemLists::loadsOnEveryShow() {
    QFETCH(ListTab, tab);
    QFETCH(QString, screenshot);
    ui::ScriptedMessages messages;
    auto form = loggedIn(*server_, QStringLiteral("DEMO-3"));
    QVERIFY(form);
    QWidget* sheet = (*form).*tab.sheet;
    auto* grid = form->findChild<ui::DataGrid*>(QLatin1String(tab.grid));
    // Opens a session as DEMO-3's user, so the proxy call below is made as that user.
    const TSonucBilgisi login = loginRecord(*server_, QStringLiteral("DEMO-3"));
    // The expected count comes straight from the server: new items by account number, campaign
    // items also by customer type.
    const int expected = direct(*server_, [&](TServerMethods1Client& proxy) {
        return sheet == form->syeniler
                   ? proxy.YenilerVer2(login.CARINO())->rowCount()
                   : proxy.KampanyaliVer2(login.CARINO(), login.MusteriTipi())->rowCount();
    });
    // An empty list would let the count checks pass without loading anything.
    QVERIFY(expected > 0);

    form->sPageControl1->setCurrentWidget(sheet);
    // Checked right after switching tabs: showing the tab starts a load, and the grid stays
    // disabled until it finishes.
    QVERIFY(!grid->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(caption(*form, sheet),
                              QString::number(expected) + QString::fromUtf8(tab.countedName),
                              30000);
    QTRY_VERIFY(grid->isEnabled());
    QCOMPARE(grid->model()->rowCount(), expected);
    QCOMPARE(messages.count(), 0);
    testsupport::saveScreenshot(form.get(), screenshot);

    // Shown again with the server gone: the message, and the rows of the first load stay.
    form->sPageControl1->setCurrentWidget(form->sstoklistesi);
    // Port 1 makes the next connection fail, so the reload on showing the tab again fails.
    form->bagc.Port = QStringLiteral("1");
    form->sPageControl1->setCurrentWidget(sheet);
    QTRY_COMPARE_WITH_TIMEOUT(messages.count(), 1, 30000);
    QCOMPARE(messages.last().text,
             QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"));
    // After the failed reload, the grid is enabled again and still holds the first load's rows and
    // caption.
    QVERIFY(grid->isEnabled());
    QCOMPARE(grid->model()->rowCount(), expected);
    QCOMPARE(caption(*form, sheet), QString::number(expected) + QString::fromUtf8(tab.countedName));
}

// The representative sees the stock and order columns. DEMO-4's user sees neither the campaign
// columns nor the campaign tab.
void TestItemLists::roleColumns_data() {
    QTest::addColumn<QString>("computer");
    QTest::addColumn<bool>("staffColumns");
    QTest::addColumn<bool>("campaigns");
    QTest::newRow("representative") << "DEMO-1" << true << true;
    QTest::newRow("customer") << "DEMO-3" << false << true;
    QTest::newRow("customer without campaigns") << "DEMO-4" << false << false;
}

void TestItemLists::roleColumns() {
    QFETCH(QString, computer);
    QFETCH(bool, staffColumns);
    QFETCH(bool, campaigns);
    auto form = loggedIn(*server_, computer);
    QVERIFY(form);
    auto* fresh = form->findChild<ui::DataGrid*>(QStringLiteral("cxGrid6"));
    auto* campaign = form->findChild<ui::DataGrid*>(QStringLiteral("cxkampanyali"));
    // The staff columns must be both shown and offered, or neither, on both grids alike.
    for (ui::DataGrid* grid : {fresh, campaign}) {
        for (const char* field : {"KALAN", "ALINANSIPARIS", "VERILENSIPARIS"}) {
            QCOMPARE(grid->isColumnShown(QString::fromLatin1(field)), staffColumns);
            QCOMPARE(grid->isColumnOffered(QString::fromLatin1(field)), staffColumns);
        }
    }
    // K and KAMPFIYAT on the new-items grid follow the same rule as the campaign tab's visibility.
    for (const char* field : {"K", "KAMPFIYAT"}) {
        QCOMPARE(fresh->isColumnShown(QString::fromLatin1(field)), campaigns);
        QCOMPARE(fresh->isColumnOffered(QString::fromLatin1(field)), campaigns);
    }
    QCOMPARE(form->sPageControl1->isTabVisible(form->sPageControl1->indexOf(form->skampanyali)),
             campaigns);
}

void TestItemLists::openingAnItem_data() {
    QTest::addColumn<ListTab>("tab");
    QTest::addColumn<QString>("discountPrefix");
    // The opened item's indirimoran text starts with this prefix, which differs between the two
    // lists.
    QTest::newRow("new item") << kNew << "İndirim:  % ";
    QTest::newRow("campaign item") << kCampaign << "Kampanyalı ";
}

void TestItemLists::openingAnItem() {
    QFETCH(ListTab, tab);
    QFETCH(QString, discountPrefix);
    ui::ScriptedMessages messages;
    auto form = loggedIn(*server_, QStringLiteral("DEMO-3"));
    QVERIFY(form);
    QWidget* sheet = (*form).*tab.sheet;
    auto* grid = form->findChild<ui::DataGrid*>(QLatin1String(tab.grid));
    form->sPageControl1->setCurrentWidget(sheet);
    // The '=' appears only in the counted caption, so this waits for the first load to finish.
    QTRY_VERIFY_WITH_TIMEOUT(caption(*form, sheet).contains(u'='), 30000);
    QTRY_VERIFY(grid->isEnabled());

    // Enter on a focused row opens the item as a double click does.
    int row = -1;
    // On the new-items list the first row whose K cell is 0 is picked; on the campaign list, the
    // first row.
    const int k = grid->model()->columnOf(u"K");
    for (int r = 0; r < grid->model()->rowCount() && row < 0; ++r) {
        if (sheet == form->skampanyali ||
            grid->model()->index(r, k).data(ui::GridModel::CellNumberRole).toInt() == 0) {
            row = r;
        }
    }
    QVERIFY(row >= 0);
    grid->view()->setFocus();
    // The grid's current row is set by source row, so the view row is mapped through sourceRow
    // first.
    grid->setCurrentSourceRow(grid->model()->sourceRow(row));
    QString discount;
    // The handler is registered before the key press that opens the modal. It reads the discount
    // text and rejects the dialog.
    testsupport::whenModalOpens<catalogue::Tstokayarinti>([&](catalogue::Tstokayarinti* dialog) {
        discount = dialog->indirimoran->text();
        dialog->reject();
    });
    QTest::keyClick(grid->view(), Qt::Key_Return);
    QVERIFY2(discount.startsWith(discountPrefix), qPrintable(discount));
    // Once the dialog is rejected, focus must return to the grid's view.
    QTRY_COMPARE(QApplication::focusWidget(), grid->view());
    QCOMPARE(messages.count(), 0);
}

QTEST_MAIN(TestItemLists)
#include "tst_item_lists.moc"
