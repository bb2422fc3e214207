#include "client/orders/balances_page.h"

#include "client/app/error_display.h"
#include "client/app/shared_state.h"
#include "client/orders/balances_window.h"

namespace orders {

BalancesPage::BalancesPage(app::SharedState& shared, QWidget* sheet) : Page(shared, sheet) {}

void BalancesPage::shown() {
    if (benimbakiyesiparisler) {
        return;
    }
    auto* window = new Tbakiyesiparisler(sheet(), shared().bagc, shared().sbilgi, BalancesUse::Tab);
    window->embedIn(sheet());
    benimbakiyesiparisler = window;
    window->show();
    app::runShowingErrors([window] { window->BakiyeAlalim(); });
}

void BalancesPage::hidden() {
    delete benimbakiyesiparisler.data();
    benimbakiyesiparisler = nullptr;
}

}  // namespace orders
