#pragma once

#include "client/app/page.h"
#include "wire/client_table.h"

class QMenu;

namespace orders {

/// "Önceki Siparişler": the earlier orders `ONCEKILER` in the grid `cxGrid3` with the menu
/// `poponceki`; loads on every show.
class OrderHistoryPage : public app::Page {
    Q_OBJECT
public:
    OrderHistoryPage(app::SharedState& shared, QWidget* sheet);

private:
    wire::ClientTable ONCEKILER;
    ui::DataGrid* cxGrid3 = nullptr;
    QMenu* poponceki = nullptr;
};

}  // namespace orders
