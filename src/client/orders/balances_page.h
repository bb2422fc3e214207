#pragma once

#include "client/app/page.h"

namespace orders {

/// "Bakiyeler": the outstanding order balances, an embedded balances view that loads when the tab
/// is shown and lets go of its data when it is hidden.
class BalancesPage : public app::Page {
    Q_OBJECT
public:
    BalancesPage(app::SharedState& shared, QWidget* sheet);
};

}  // namespace orders
