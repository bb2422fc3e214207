#pragma once

#include "server/web/page_request.h"

namespace server {
class DbConnection;
}

namespace web {

class PaymentProvider;

/// "tebrakart.html?carino=…&sube=MERKEZ&firmasi=…&bakiye=…": the account, its balance and a card
/// form (GET); the payment (POST): checked, charged through the provider and, when approved,
/// recorded once per form as a collection on the account's statement. The account and balance
/// shown come from the database; the name and balance in the address are not trusted.
PageReply cardPaymentPage(server::DbConnection& db, PaymentProvider& provider,
                          const PageRequest& request);

}  // namespace web
