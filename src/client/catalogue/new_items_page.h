#pragma once

#include "client/catalogue/item_list_page.h"

namespace catalogue {

/// "Yeni Stoklar": the items the dealer marks as new, `YENILER` in the grid `cxGrid6`; loads on
/// every show.
class NewItemsPage : public ItemListPage {
    Q_OBJECT
public:
    NewItemsPage(app::SharedState& shared, QWidget* sheet);

    void applyRole(int role) override;

protected:
    ListCall listCall() const override;
};

}  // namespace catalogue
