#pragma once

#include "client/app/page.h"
#include "client/app/tab_load.h"
#include "wire/client_table.h"

#include <functional>

class QMenu;
class TServerMethods1Client;
class TSiparisDipAyrinti;

namespace orders {

/// "Önceki Siparişler": the earlier orders `ONCEKILER` in the grid `cxGrid3` with the menu
/// `poponceki`; loads in the background on every show. Opens an order's detail, the balances
/// and all order lines.
class OrderHistoryPage : public app::Page {
    Q_OBJECT
public:
    OrderHistoryPage(app::SharedState& shared, QWidget* sheet);

    void shown() override;

    /// "Siparişi İncele" (and a double click): the detail of the focused order; nothing without
    /// one.
    void S1Click();
    /// "Sipariş Bakiyeleriniz".
    void SipariBakiyeleriniz1Click();
    /// "Tüm Siparişler": all order lines of the account.
    void T1Click();

    /// Opens the detail window of order `idno` modally.
    void openDetail(int idno);

    ui::DataGrid* grid() const { return cxGrid3; }
    const wire::ClientTable& orders() const { return ONCEKILER; }
    bool loading() const { return load_.running(); }

private:
    /// The order's lines; false when the connection could not be opened (the message was shown).
    bool SiparisSatirlariAl(wire::ClientTable& sepet, int idno);
    /// The order's footer; false when the connection could not be opened.
    bool SiparisDipAl(TSiparisDipAyrinti& asagi, int idno);
    /// Opens the main connection with the retrying open (the message shown when it fails), runs
    /// `call` on a proxy, shows any error it raises, and closes the connection. False when the
    /// connection could not be opened.
    bool onMainConnection(const std::function<void(TServerMethods1Client&)>& call);

    wire::ClientTable ONCEKILER;
    ui::DataGrid* cxGrid3 = nullptr;
    QMenu* poponceki = nullptr;
    app::TabLoad load_;
};

}  // namespace orders
