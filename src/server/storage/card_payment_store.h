#pragma once

#include <QString>
#include <optional>

#include "server/rules/money.h"

namespace server {

class DbConnection;

/// The account a payment page is for.
struct PaymentAccount {
    int carino = 0;
    QString code;
    QString name;
    Kurus balance = 0;  ///< debits − credits
};

std::optional<PaymentAccount> paymentAccount(DbConnection& db, int carino);

/// An approved card payment to be put on an account's statement.
struct CardPaymentEntry {
    int carino = 0;
    Kurus amount = 0;
    QString cardHolder;
    QString maskedCard;  ///< never the whole number
    int installments = 1;
    QString authorisationCode;
    QString requestKey;  ///< the form's idempotency key
};

/// What a recorded payment became.
struct RecordedCardPayment {
    int carino = 0;
    Kurus amount = 0;
    int movement = 0;  ///< the collection's IDNO on the statement
    int payment = 0;   ///< the card-payment number (SanalposSiranoVer, SAnalPosPdfVer)
    QString documentNo;
    QString authorisationCode;
    QString maskedCard;
    bool repeated = false;  ///< the key had been recorded before; nothing new was written
};

/// The payment recorded under an idempotency key, if any.
std::optional<RecordedCardPayment> cardPaymentByKey(DbConnection& db, const QString& requestKey);

/// Writes the collection movement ("Tahsilat"), its card instrument and the card-payment record
/// in one transaction. A key recorded before (also by another server on the same database)
/// writes nothing and answers the earlier payment with `repeated` set.
RecordedCardPayment recordCardPayment(DbConnection& db, const CardPaymentEntry& entry);

}  // namespace server
