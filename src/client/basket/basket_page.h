#pragma once

#include "client/app/page.h"
#include "client/app/shared_state.h"
#include "wire/client_table.h"

class QMenu;

namespace basket {

/// "Sepet": the account's basket `sepet` (kept on the server) in the grid `cxGrid2` with the menu
/// `PopupMenu1`, the marks and totals, and the order panel below. Loads on every show.
class BasketPage : public app::Page, public app::BasketAccess {
    Q_OBJECT
public:
    BasketPage(app::SharedState& shared, QWidget* sheet);

    void SepetiYukle() override;
    bool isLoaded() const override;
    int lineOfStock(int stockNo) const override;
    void SepetSatiriDegistir(int lineNo) override;

private:
    wire::ClientTable sepet;
    wire::ClientTable kargo;
    ui::DataGrid* cxGrid2 = nullptr;
    QMenu* PopupMenu1 = nullptr;
};

}  // namespace basket
