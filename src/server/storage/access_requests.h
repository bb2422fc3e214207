#pragma once

#include <QList>
#include <QString>

namespace server {

class DbConnection;

/// A computer that asked for access on the dealer's request page and waits for the dealer.
struct AccessRequest {
    QString computerId;
    QString firm;
    QString contact;
    QString telephone;
    QString mail;
    QString remoteAddress;  ///< where the request came from, for the dealer's judgement
    QString requestedAt;    ///< stored date; set by saveAccessRequest
};

/// What a computer identifier may look like: 1 to 64 printable ASCII characters without blanks.
bool isComputerIdentifier(const QString& id);

/// Keeps the request of a computer, replacing an earlier one of the same computer, in one
/// transaction.
void saveAccessRequest(DbConnection& db, const AccessRequest& request);
/// The waiting requests, oldest first.
QList<AccessRequest> pendingAccessRequests(DbConnection& db);
/// True when the computer is bound to a user (it logs in).
bool isComputerBound(DbConnection& db, const QString& computerId);

/// Lets the computer log in as the user and drops its waiting request, in one transaction.
/// Throws wire::Error when the user does not exist or the identifier is none a computer sends.
void bindComputer(DbConnection& db, const QString& computerId, const QString& userName);
/// bindComputer for a computer that asked for access; throws wire::Error when it did not.
void approveAccessRequest(DbConnection& db, const QString& computerId, const QString& userName);
/// Drops a waiting request; false when there was none.
bool rejectAccessRequest(DbConnection& db, const QString& computerId);

}  // namespace server
