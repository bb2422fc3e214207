#include "client/catalogue/new_items_page.h"

#include <QStringList>

#include "client/ui/grid/data_grid.h"

namespace catalogue {

NewItemsPage::NewItemsPage(app::SharedState& shared, QWidget* sheet) : Page(shared, sheet) {
    cxGrid6 = addGrid(QStringLiteral("cxGrid6"), QStringLiteral("cxGridDBTableView5"));
    cxGrid6->attach(&YENILER);
}

}  // namespace catalogue
