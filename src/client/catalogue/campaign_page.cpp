/*
 * Shows the campaign items: an ItemListPage set up with the campaign grid's columns and look. It
 * fetches the list with KampanyaliVer2 for the logged-in account and hides its tab for role 4.
 */
#include "client/catalogue/campaign_page.h"

#include "client/app/shared_state.h"
#include "client/catalogue/catalogue_grids.h"
#include "client/server/server_methods_client.h"
#include "wire/records/sonuc_bilgisi.h"

namespace catalogue {

CampaignPage::CampaignPage(app::SharedState& shared, QWidget* sheet)
    : ItemListPage(shared, sheet,
                   {QStringLiteral("cxkampanyali"), QStringLiteral("cxGridDBTableViewkampanyali"),
                    campaignColumns(), campaignAppearance(), "gifkampanyali",
                    QStringLiteral("Kampanyalı"), KampanyaliStokEkle, false}) {}

void CampaignPage::applyRole(int role) {
    // Staff columns are applied for every role, before the type 4 check.
    applyStaffColumns(role);
    // Customers of type 4 buy without campaigns.
    if (role == 4) {
        setTabVisible(false);
    }
}

// The account number and customer type are read now and captured by value, so the returned call
// does not read shared state when it runs.
ListCall CampaignPage::listCall() const {
    const qint32 carino = shared().sbilgi.CARINO();
    const qint32 satici = shared().sbilgi.MusteriTipi();
    return [carino, satici](TServerMethods1Client& proxy) {
        return proxy.KampanyaliVer2(carino, satici);
    };
}

}  // namespace catalogue
