#pragma once

#include <QList>

#include "server/handlers/result_table.h"

namespace server {

/// The accounts with their representative, balance, basket lines and orders per state: the
/// columns of CariAra and CariSepetVer, read from "accounts a LEFT JOIN representatives r".
const ResultTable& accountListTable();

/// The columns of the list that belong to the account alone (its card and its representative's
/// name), in list order, then the account's search text: what is kept of every account in memory.
const ResultTable& accountCardTable();
/// The column of accountCardTable holding the search text.
int accountCardSearchTextColumn();

/// Where a column of the account list gets its value from when the list is put together from an
/// account's card and its counters.
struct AccountListSource {
    enum class Kind { Card, Balance, BalanceWord, BasketLines, OrdersInState };
    Kind kind = Kind::Card;
    int cardColumn = -1;  ///< Card: the column of accountCardTable
    int state = 0;        ///< OrdersInState: 1 to 6
};

/// One per column of accountListTable, in its order.
const QList<AccountListSource>& accountListSources();

}  // namespace server
