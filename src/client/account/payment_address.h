#pragma once

#include <QString>

namespace account {

/// The dealer's card payment page for an account: `webBase` (ending with "/") +
/// "tebrakart.html?carino=<carino>&sube=MERKEZ&firmasi=<cariAdi>&bakiye=<bakiye>". The account
/// name and the balance are percent-encoded as UTF-8, so a name holding "&", "#", "+" or blanks
/// reaches the page whole instead of cutting or changing the address.
QString paymentAddress(const QString& webBase, int carino, const QString& cariAdi,
                       const QString& bakiye);

}  // namespace account
