#pragma once

#include <QString>

#include "wire/value.h"

class TSonucBilgisi;

namespace server {

class DbConnection;

/// The user behind a session token (sessions.h), checked against the database.
struct Caller {
    int sirano = 0;
    int role = 0;
    int carino = 0;  ///< the account the call acts for (checked)
    int saticino = 0;
    QString name;
    bool isStaff() const { return role == 1 || role == 2; }
};

/// Who calls is decided by the session token (sessions.h); a login record only says which account
/// the call acts for. It is honoured when it belongs to the session's user: a customer (role 3,
/// 4) always acts for the own account; staff (role 1, 2) for the account the record names (their
/// chosen account), which must exist. Throws EAccessDenied; EInvalidArgument for a record that was
/// not sent, EConversionError for one that is not valid.
void applyLoginRecord(DbConnection& db, Caller& caller, const wire::Value& loginRecord);
void applyLoginRecord(DbConnection& db, Caller& caller, const TSonucBilgisi& record);

/// Refuses a call whose account parameter differs from the caller's account.
void requireSameAccount(const Caller& caller, int carino);

/// Throws ENotFound when the account does not exist.
void requireAccount(DbConnection& db, int carino);

}  // namespace server
