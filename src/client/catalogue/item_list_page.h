#pragma once

#include <memory>

#include "client/app/page.h"
#include "client/app/tab_load.h"
#include "client/catalogue/catalogue_load.h"
#include "client/catalogue/stock_line.h"
#include "client/ui/grid/grid_appearance.h"
#include "client/ui/grid/grid_column.h"
#include "wire/client_table.h"

namespace catalogue {

/// A list of stock items the server chooses (new items, campaign items): loads in the background
/// every time its tab is shown, writes the row count into its tab caption, and opens an item with
/// a double click or Enter.
class ItemListPage : public app::Page {
    Q_OBJECT
public:
    ui::DataGrid* grid() const { return grid_; }
    const wire::ClientTable& table() const { return table_; }

    void shown() override;

    /// The width rule: on screens wider than 1152 pixels the columns share the grid's width by
    /// weight, on smaller ones each fits its content.
    void applyWidthRule();

protected:
    struct Setup {
        QString gridName;
        QString viewName;
        ui::GridColumns columns;
        ui::GridAppearance appearance;
        const char* waitAnimation;
        QString countedName;  ///< the caption after the count: "Yeni Stoklar", "Kampanyalı"
        StockRowOpener opener;
        bool widthRuleWhileLoading;
    };

    ItemListPage(app::SharedState& shared, QWidget* sheet, Setup setup);
    ~ItemListPage() override;

    /// The remote call of one load; made on the worker thread with values read beforehand.
    virtual ListCall listCall() const = 0;

    /// The role rules both lists share: the staff see the remaining quantity and the order
    /// columns.
    void applyStaffColumns(int role);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openRow(int row);

    wire::ClientTable table_;
    ui::DataGrid* grid_ = nullptr;
    std::unique_ptr<app::TabLoad> load_;
    QString countedName_;
    StockRowOpener opener_;
    bool widthRuleWhileLoading_;
};

}  // namespace catalogue
