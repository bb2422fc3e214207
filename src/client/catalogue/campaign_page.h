#pragma once

#include "client/catalogue/item_list_page.h"

namespace catalogue {

/// "Kampanyalı Stoklar": the campaign items, `kampstok` in the grid `cxkampanyali`; loads on every
/// show. Hidden for customers of type 4.
class CampaignPage : public ItemListPage {
    Q_OBJECT
public:
    CampaignPage(app::SharedState& shared, QWidget* sheet);

    void applyRole(int role) override;

protected:
    ListCall listCall() const override;
};

}  // namespace catalogue
