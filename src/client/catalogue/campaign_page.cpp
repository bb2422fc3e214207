#include "client/catalogue/campaign_page.h"

#include <QStringList>

#include "client/ui/grid/data_grid.h"

namespace catalogue {

CampaignPage::CampaignPage(app::SharedState& shared, QWidget* sheet) : Page(shared, sheet) {
    cxkampanyali =
        addGrid(QStringLiteral("cxkampanyali"), QStringLiteral("cxGridDBTableViewkampanyali"));
    cxkampanyali->attach(&kampstok);
}

void CampaignPage::applyRole(int role) {
    // Customers of type 4 buy without campaigns.
    if (role == 4) {
        setTabVisible(false);
    }
}

}  // namespace catalogue
