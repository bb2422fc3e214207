/*
 * A test charger: a card number equal to kRefusedCard is declined with a message, and any other
 * card succeeds with a reference of "T" plus six random digits, 100000 to 999999.
 */
#include <QRandomGenerator>

#include "server/web/payment_provider.h"

namespace web {

ChargeResult TestPaymentProvider::charge(const CardCharge& charge) {
    if (charge.cardNumber == QLatin1String(kRefusedCard))
        return {
            false, {}, QStringLiteral("Banka ödemeyi onaylamadı (test kartı: yetersiz bakiye).")};
    const quint32 code = 100000 + QRandomGenerator::system()->bounded(900000u);
    return {true, QStringLiteral("T%1").arg(code), {}};
}

}  // namespace web
