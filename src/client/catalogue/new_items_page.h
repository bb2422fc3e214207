#pragma once

#include "client/app/page.h"
#include "wire/client_table.h"

class QMenu;

namespace catalogue {

/// "Yeni Stoklar": the items the dealer marks as new, `YENILER` in the grid `cxGrid6`; loads on
/// every show.
class NewItemsPage : public app::Page {
    Q_OBJECT
public:
    NewItemsPage(app::SharedState& shared, QWidget* sheet);

private:
    wire::ClientTable YENILER;
    ui::DataGrid* cxGrid6 = nullptr;
};

}  // namespace catalogue
