#pragma once

#include "client/app/page.h"
#include "wire/client_table.h"

class QMenu;

namespace catalogue {

/// "Stok Listesi": the stock search's result list `stok` in the grid `cxGrid1` with its menu
/// `popstok`. Loads on a search from the search bar, not on show.
class StockListPage : public app::Page {
    Q_OBJECT
public:
    StockListPage(app::SharedState& shared, QWidget* sheet);

    ui::DataGrid* grid() const { return cxGrid1; }

private:
    wire::ClientTable stok;
    ui::DataGrid* cxGrid1 = nullptr;
    QMenu* popstok = nullptr;
};

}  // namespace catalogue
