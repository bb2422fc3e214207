#include "client/catalogue/stock_list_page.h"

#include <QStringList>

#include "client/ui/grid/data_grid.h"

namespace catalogue {

StockListPage::StockListPage(app::SharedState& shared, QWidget* sheet) : Page(shared, sheet) {
    cxGrid1 = addGrid(QStringLiteral("cxGrid1"), QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1->attach(&stok);
    popstok =
        addContextMenu(QStringLiteral("popstok"), cxGrid1,
                       {QStringLiteral("Sepete Ekle"), QStringLiteral("Sipariş Bakiyeleriniz"),
                        QStringLiteral("Siparişleri Göster")});
}

}  // namespace catalogue
