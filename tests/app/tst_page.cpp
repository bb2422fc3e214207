// A page's role rules: a column the grid does not have is an error, not a silent skip.
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <stdexcept>

#include "client/app/page.h"
#include "client/app/shared_state.h"
#include "client/server/server_connection.h"
#include "client/ui/grid/data_grid.h"
#include "wire/records/sonuc_bilgisi.h"

namespace {

// A page holding one grid with two columns: KALAN starts HiddenLocked and K starts Shown, so each
// role rule has a starting state to change.
class GridPage : public app::Page {
public:
    GridPage(app::SharedState& shared, QWidget* sheet) : Page(shared, sheet) {
        grid = addGrid(QStringLiteral("grid"), QStringLiteral("view"));
        grid->setColumns(
            {{QStringLiteral("KALAN"), QString(), 1, ui::ColumnVisibility::HiddenLocked},
             {QStringLiteral("K"), QString(), 1, ui::ColumnVisibility::Shown}});
    }
    // Role 2 and below gets KALAN, and every role except 4 gets K. For example, role 3 loses KALAN
    // and keeps K. Role 9 also asks for KALANX, a column the grid lacks.
    void applyRole(int role) override {
        setColumnForRole(grid, QStringLiteral("KALAN"), role <= 2);
        setColumnForRole(grid, QStringLiteral("K"), role != 4);
        if (role == 9) {
            setColumnForRole(grid, QStringLiteral("KALANX"), true);
        }
    }
    ui::DataGrid* grid = nullptr;
};

}  // namespace

class TestPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives one role and the expected state of each column.
    void roleRules_data() {
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("kalan");
        QTest::addColumn<bool>("k");
        QTest::newRow("staff") << 1 << true << true;
        QTest::newRow("customer") << 3 << false << true;
        QTest::newRow("no campaigns") << 4 << false << false;
    }
    // For each column, being shown and being offered must both match the row, so a role rule
    // governs both.
    void roleRules() {
        QFETCH(int, role);
        QFETCH(bool, kalan);
        QFETCH(bool, k);
        ServerConnection bagc;
        TSonucBilgisi sbilgi;
        QTabWidget tabs;
        app::SharedState shared{bagc, sbilgi, &tabs, &tabs};
        // The sheet is parented to the tab widget, which owns it, and gets a vertical layout
        // before the page is built on it.
        auto* sheet = new QWidget(&tabs);
        new QVBoxLayout(sheet);
        tabs.addTab(sheet, QStringLiteral("Sayfa"));
        GridPage page(shared, sheet);
        page.applyRole(role);
        QCOMPARE(page.grid->isColumnShown(u"KALAN"), kalan);
        QCOMPARE(page.grid->isColumnOffered(u"KALAN"), kalan);
        QCOMPARE(page.grid->isColumnShown(u"K"), k);
        QCOMPARE(page.grid->isColumnOffered(u"K"), k);
    }
    void unknownColumnIsAnError() {
        ServerConnection bagc;
        TSonucBilgisi sbilgi;
        QTabWidget tabs;
        app::SharedState shared{bagc, sbilgi, &tabs, &tabs};
        auto* sheet = new QWidget(&tabs);
        new QVBoxLayout(sheet);
        GridPage page(shared, sheet);
        // The KALAN and K rules are valid for role 9, so the throw can only come from the unknown
        // KALANX column.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, page.applyRole(9));
    }
};

QTEST_MAIN(TestPage)
#include "tst_page.moc"
