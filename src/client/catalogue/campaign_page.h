#pragma once

#include "client/app/page.h"
#include "wire/client_table.h"

class QMenu;

namespace catalogue {

/// "Kampanyalı Stoklar": the campaign items, `kampstok` in the grid `cxkampanyali`; loads on every
/// show. Hidden for customers of type 4.
class CampaignPage : public app::Page {
    Q_OBJECT
public:
    CampaignPage(app::SharedState& shared, QWidget* sheet);

    void applyRole(int role) override;

private:
    wire::ClientTable kampstok;
    ui::DataGrid* cxkampanyali = nullptr;
};

}  // namespace catalogue
