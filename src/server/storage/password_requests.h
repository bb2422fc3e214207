#pragma once

#include <QList>
#include <QString>

namespace server {

class DbConnection;

/// A password a user asked for with a request form. It never goes into a mail or the outbox; it
/// waits here until the dealer grants it to a user or rejects it, and is forgotten then.
struct PasswordRequest {
    int number = 0;
    int outboxNumber = 0;  ///< the outbox message that announced it
    QString computerId;
    QString userName;   ///< the user name the form gave
    QString boundUser;  ///< the user the requesting computer logs in as; empty when none
    QString requestedAt;
};

/// Keeps the desired password of a request; runs in the caller's write transaction.
void keepPasswordRequest(DbConnection& db, int outboxNumber, const QString& computerId,
                         const QString& userName, const QString& password);
/// The requests not yet granted or rejected, oldest first.
QList<PasswordRequest> openPasswordRequests(DbConnection& db);
/// Gives the requested password to the user and forgets it, in one transaction. Throws
/// wire::Error when the request is not open or the user does not exist. Returns false when the
/// password holds lower-case letters, which the login field (upper case only) cannot type.
bool grantPasswordRequest(DbConnection& db, int number, const QString& userName);
/// Forgets the requested password; false when the request was not open.
bool rejectPasswordRequest(DbConnection& db, int number);

}  // namespace server
