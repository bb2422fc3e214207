/*
 * Holds the shared workings of a server-chosen item list. The constructor sets up the grid, binds
 * it to the page's own table and creates a TabLoad that is handed the table and the callbacks that
 * unbind and rebind the grid. Each show starts a background load with the subclass's listCall and,
 * on success, writes the row count into the tab caption. Resizes of the grid apply the width rule.
 * An activated row opens its item through openStockItem with the page's opener.
 */
#include "client/catalogue/item_list_page.h"

#include <QEvent>
#include <QScreen>
#include <QTableView>

#include "client/app/error_display.h"
#include "client/app/shared_state.h"
#include "client/app/wait_animation.h"
#include "client/server/server_connection.h"
#include "client/ui/grid/column_widths.h"
#include "client/ui/grid/data_grid.h"

namespace catalogue {

namespace {

// Screen width in pixels at or below which columns fit their content: a 1280-wide screen shares
// the width by weight, a 1152-wide one fits.
constexpr int kSmallScreenWidth = 1152;

}  // namespace

ItemListPage::ItemListPage(app::SharedState& shared, QWidget* sheet, Setup setup)
    : Page(shared, sheet),
      countedName_(std::move(setup.countedName)),
      opener_(std::move(setup.opener)),
      widthRuleWhileLoading_(setup.widthRuleWhileLoading) {
    grid_ = addGrid(setup.gridName, setup.viewName);
    grid_->setColumns(std::move(setup.columns));
    grid_->setAppearance(setup.appearance);
    grid_->setFilterButtons(true);
    grid_->setFooterSummaries({{QStringLiteral("OEM1"), ui::FooterSummary::Count}});
    grid_->setFooterVisible(true);
    const QString caption = shared.tabs->tabText(shared.tabs->indexOf(sheet));
    grid_->setAccessibleName(caption);
    grid_->view()->setAccessibleName(caption);
    grid_->attach(&table_);
    grid_->installEventFilter(this);
    connect(grid_, &ui::DataGrid::rowActivated, this, &ItemListPage::openRow);

    // The wait animation is looked up by the name given in Setup; the two callbacks let the load
    // unbind the grid from table_ and bind it again.
    load_ = std::make_unique<app::TabLoad>(app::TabLoad::Controls{
        shared.waitAnimation(setup.waitAnimation), grid_, [this] { grid_->detach(); },
        [this] { grid_->attach(&table_); }, &table_});
}

ItemListPage::~ItemListPage() = default;

void ItemListPage::shown() {
    // The worker gets its own clone of the shared connection, held by a shared_ptr so the copied
    // lambda keeps it alive; listCall() is evaluated here, so the values it captures are read
    // before the load starts.
    std::shared_ptr<ServerConnection> clone(shared().bagc.clone());
    load_->start(
        this, [clone, call = listCall()] { return loadList(*clone, call); },
        [this](bool hata) {
            // After an error the caption keeps its previous text; a successful load of 37 rows
            // gives "37=Yeni Stoklar".
            if (!hata) {
                setCaption(QString::number(table_.rowCount()) + u'=' + countedName_);
            }
        });
}

void ItemListPage::applyStaffColumns(int role) {
    // Only roles 1 and 2 get the three columns shown; other roles leave them as the column tables
    // set them.
    if (role == 1 || role == 2) {
        for (const char* field : {"KALAN", "ALINANSIPARIS", "VERILENSIPARIS"}) {
            setColumnForRole(grid_, QLatin1String(field), true);
        }
    }
}

void ItemListPage::applyWidthRule() {
    const QScreen* screen = grid_->screen();
    if (screen && screen->geometry().width() > kSmallScreenWidth) {
        ui::SutunlariYay(*grid_);
    } else {
        ui::fitColumnsToContent(*grid_);
    }
}

bool ItemListPage::eventFilter(QObject* watched, QEvent* event) {
    // Resizes during a load apply the width rule only on pages built with widthRuleWhileLoading;
    // the event always goes on to Page.
    if (watched == grid_ && event->type() == QEvent::Resize &&
        (widthRuleWhileLoading_ || !load_->running())) {
        applyWidthRule();
    }
    return Page::eventFilter(watched, event);
}

void ItemListPage::openRow(int row) {
    // Errors from opening the item are shown, not propagated; focus then returns to the main
    // window and the grid, so keyboard use goes on after the dialog.
    app::runShowingErrors([this, row] { openStockItem(shared(), table_, row, opener_); });
    shared().window->activateWindow();
    grid_->view()->setFocus();
}

}  // namespace catalogue
