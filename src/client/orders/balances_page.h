#pragma once

#include <QPointer>

#include "client/app/page.h"
#include "client/orders/balances_window.h"

namespace orders {

/// "Bakiyeler": builds a fresh balances window embedded in the tab every time the tab is shown
/// (and loads it), and frees it when the tab is hidden.
class BalancesPage : public app::Page {
    Q_OBJECT
public:
    BalancesPage(app::SharedState& shared, QWidget* sheet);

    void shown() override;
    void hidden() override;

    /// The embedded window while the tab is shown, else nullptr.
    Tbakiyesiparisler* window() const { return benimbakiyesiparisler; }

private:
    QPointer<Tbakiyesiparisler> benimbakiyesiparisler;
};

}  // namespace orders
