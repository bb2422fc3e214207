#pragma once

#include <QString>
#include <memory>

#include "wire/client_table.h"

namespace server {

class AccountMemory;
class DbConnection;

/// Which accounts a list holds. Every list has the columns of accountListTable, accounts ordered
/// by name, then number.
struct AccountSelection {
    enum class Kind { All, Containing, WithBasket, WithOrdersInState };
    Kind kind = Kind::All;
    QString normalised;  ///< Containing: a normalised search text, not empty
    int state = 0;       ///< WithOrdersInState: 1 to 6
};

/// The accounts of `which` from the accounts `memory` keeps, when it holds them for the
/// database's versions; else (or without `memory`) read from the database.
std::shared_ptr<wire::ClientTable> accountList(DbConnection& db, AccountMemory* memory,
                                               const AccountSelection& which);

}  // namespace server
