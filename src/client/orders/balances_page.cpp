#include "client/orders/balances_page.h"

namespace orders {

BalancesPage::BalancesPage(app::SharedState& shared, QWidget* sheet) : Page(shared, sheet) {}

}  // namespace orders
