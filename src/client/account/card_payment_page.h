#pragma once

#include "client/app/page.h"

namespace account {

/// "Sanal Pos": the dealer's card payment page in the embedded browser `sitem`, created when the
/// tab is first shown.
class CardPaymentPage : public app::Page {
    Q_OBJECT
public:
    CardPaymentPage(app::SharedState& shared, QWidget* sheet);

private:
    QWidget* sitem = nullptr;
};

}  // namespace account
