/*
 * Configures the generic item list for new items: its grid names, columns and look, the gifyeniler
 * wait animation, the caption text and YeniStokEkle as the opener, with the width rule also
 * applied while loading.
 */
#include "client/catalogue/new_items_page.h"

#include "client/app/shared_state.h"
#include "client/catalogue/catalogue_grids.h"
#include "client/server/server_methods_client.h"
#include "wire/records/sonuc_bilgisi.h"

namespace catalogue {

NewItemsPage::NewItemsPage(app::SharedState& shared, QWidget* sheet)
    : ItemListPage(shared, sheet,
                   {QStringLiteral("cxGrid6"), QStringLiteral("cxGridDBTableView5"),
                    newItemsColumns(), newItemsAppearance(), "gifyeniler",
                    QStringLiteral("Yeni Stoklar"), YeniStokEkle, true}) {}

void NewItemsPage::applyRole(int role) {
    applyStaffColumns(role);
    // Customers of type 4 buy without campaigns.
    if (role == 4) {
        setColumnForRole(grid(), QStringLiteral("K"), false);
        setColumnForRole(grid(), QStringLiteral("KAMPFIYAT"), false);
    }
}

ListCall NewItemsPage::listCall() const {
    // The customer number is read here and captured by value, so the worker's call does not touch
    // the shared state.
    const qint32 carino = shared().sbilgi.CARINO();
    return [carino](TServerMethods1Client& proxy) { return proxy.YenilerVer2(carino); };
}

}  // namespace catalogue
