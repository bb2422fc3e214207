#pragma once

#include <functional>

#include "client/ui/grid/grid_column.h"
#include "client/ui/grid/grid_model.h"

class QWidget;

namespace ui {
class DataGrid;
}

namespace orders {

/// The column table of the order detail grid: sixteen visible columns with their width weights,
/// the hidden ones the user may show, and the keys that stay hidden.
ui::GridColumns orderDetailColumns();

/// The balances grid: the detail's columns, the stock-state column "Durum", and the columns shown
/// only to some roles ("İlk Fiyat", "Eldeki", ALINANSIPARIS, VERILENSIPARIS), hidden at first.
ui::GridColumns balanceColumns();

/// The all-order-lines grid ("Sipariş Hareketleri").
ui::GridColumns allOrderColumns();

/// The footer of the three grids: the row count on "Sipariş Tarihi", the sums of "Miktar" and
/// "Kalan Bakiye".
QList<ui::FooterSummary> orderLineSummaries();

/// A read-only order-lines grid named `gridName` (view `cxGridDBTableView1`) with its footer of
/// the row count and the two sums, for `accessibleName`.
ui::DataGrid* orderLineGrid(ui::GridColumns columns, const char* gridName,
                            const QString& accessibleName, QWidget* parent);

/// Shares the grid's width by weight (SutunlariYay) whenever the grid is resized; with `byWeight`
/// given and answering false, fits every column to its contents instead.
void spreadColumnsOnResize(ui::DataGrid* grid, std::function<bool()> byWeight = {});

}  // namespace orders
