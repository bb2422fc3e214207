#include "client/account/card_payment_page.h"

#include <QLayout>
#include <QWidget>

namespace account {

CardPaymentPage::CardPaymentPage(app::SharedState& shared, QWidget* sheet) : Page(shared, sheet) {
    sitem = new QWidget(sheet);
    sitem->setObjectName(QStringLiteral("sitem"));
    sheet->layout()->addWidget(sitem);
}

}  // namespace account
