#pragma once

#include <QString>
#include <memory>

#include "server/rules/money.h"

namespace web {

/// One card charge as the payment page hands it to the provider. The whole number and the
/// security code live only in this request; nothing stores them.
struct CardCharge {
    int carino = 0;
    server::Kurus amount = 0;
    QString cardNumber;  ///< digits only, Luhn-valid
    int expiryMonth = 0;
    int expiryYear = 0;
    QString securityCode;
    QString cardHolder;
    int installments = 1;
    QString requestKey;  ///< the form's idempotency key; a provider that takes one gets it
};

struct ChargeResult {
    bool approved = false;
    QString authorisationCode;  ///< set when approved
    QString message;            ///< Turkish, shown to the payer when refused
};

/// Whoever takes the money: the bank's or payment company's gateway. The payment page checks
/// the form, asks the provider, and records an approved charge on the statement itself.
class PaymentProvider {
public:
    virtual ~PaymentProvider() = default;
    /// True when no real money moves; the page says so to the payer.
    virtual bool testMode() const = 0;
    /// Blocking; called on the web pages' thread.
    virtual ChargeResult charge(const CardCharge& charge) = 0;
};

/// Takes no money: approves every card that reaches it except the refusal card below, with a
/// made-up authorisation code.
class TestPaymentProvider final : public PaymentProvider {
public:
    /// A valid card number that this provider refuses, to try the refusal path.
    static constexpr char kRefusedCard[] = "4000000000000002";

    bool testMode() const override { return true; }
    ChargeResult charge(const CardCharge& charge) override;
};

}  // namespace web
