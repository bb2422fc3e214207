/*
 * Formats a finite amount with formatNumber; NaN or infinity yields an empty string.
 */
#include "server/media/money_text.h"

#include <cmath>

#include "workstation/money.h"

namespace media {

QString formatMoney(double amount) {
    return std::isfinite(amount) ? formatNumber(amount) : QString();
}

}  // namespace media
