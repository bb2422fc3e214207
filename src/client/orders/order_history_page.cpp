#include "client/orders/order_history_page.h"

#include <QStringList>

#include "client/ui/grid/data_grid.h"

namespace orders {

OrderHistoryPage::OrderHistoryPage(app::SharedState& shared, QWidget* sheet) : Page(shared, sheet) {
    cxGrid3 = addGrid(QStringLiteral("cxGrid3"), QStringLiteral("cxGridDBTableView2"));
    cxGrid3->attach(&ONCEKILER);
    poponceki =
        addContextMenu(QStringLiteral("poponceki"), cxGrid3,
                       {QStringLiteral("Siparişi İncele"), QStringLiteral("Sipariş Bakiyeleriniz"),
                        QStringLiteral("Tüm Siparişler")});
}

}  // namespace orders
