#pragma once

#include <QHash>
#include <array>
#include <memory>
#include <optional>

#include "server/accounts/account_cards.h"
#include "server/rules/money.h"
#include "server/rules/states.h"

namespace server {

class DbConnection;

/// The change counters of what the account lists show, each raised by triggers on its tables
/// (so changes from outside this server count as well): `cards` by any change to accounts or
/// representatives, `basket` by basket lines added, removed or moved to another account,
/// `orders` by orders added, removed or changing state or account, `movements` by statement
/// movements added, removed or changing amount or account.
struct AccountListVersions {
    qint64 cards = 0, basket = 0, orders = 0, movements = 0;
};

AccountListVersions accountListVersions(DbConnection& db);

using OrderCounts = std::array<qint32, kOrderStateCount>;  ///< orders in states 1 to 6

/// Every account's counters, by account number; an account without any has no entry. Each map
/// is read at its own version.
struct AccountCounters {
    std::shared_ptr<const QHash<qint32, Kurus>> balances;      ///< debit less credit
    std::shared_ptr<const QHash<qint32, qint32>> basketLines;  ///< lines in the basket
    std::shared_ptr<const QHash<qint32, OrderCounts>> orders;  ///< orders per state
};

/// What the account lists are put together from, each part at least as new as the versions it
/// was asked for.
struct AccountSnapshot {
    std::shared_ptr<const AccountCards> cards;
    AccountCounters counters;
};

/// The process-wide account snapshot: each part is checked against its version at every use and
/// read anew by the first list that finds it out of date. Bounded in bytes: accounts whose cards
/// would take more are not kept, and the lists are then read from the database.
class AccountMemory {
public:
    explicit AccountMemory(qsizetype maxBytes);
    ~AccountMemory();

    /// The parts at `versions`, each read through `db` when this is the first call to need it;
    /// none while another thread reads one of them, or when the cards are over the bound.
    std::optional<AccountSnapshot> at(DbConnection& db, const AccountListVersions& versions);

    static AccountMemory& instance();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace server
