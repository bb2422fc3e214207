/*
 * Turns an announcement or advertisement target into a main-window action: each of the two tags
 * switches to its tab, and any other text runs a stock search.
 */
#include "client/promo/target_rule.h"

#include <QLineEdit>
#include <QTabWidget>

#include "client/app/shared_state.h"
#include "client/catalogue/campaign_page.h"
#include "client/catalogue/new_items_page.h"
#include "client/catalogue/stock_list_page.h"

namespace promo {

void actOnTarget(const app::SharedState& shared, const QString& target) {
    if (target == kCampaignTag) {
        shared.tabs->setCurrentWidget(shared.page<catalogue::CampaignPage>()->sheet());
    } else if (target == kNewItemsTag) {
        shared.tabs->setCurrentWidget(shared.page<catalogue::NewItemsPage>()->sheet());
    } else {
        // The text is searched unchanged, so the stock list's search sees exactly what the
        // announcement carried.
        shared.araedit->setText(target);
        shared.page<catalogue::StockListPage>()->SpeedButton2Click();
    }
}

}  // namespace promo
