#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace server {

class DbConnection;

/// A message a user sent to the dealer, as the outbox keeps it until a relay has taken it.
struct OutboxMail {
    QString method;      ///< the remote method that sent it
    QString computerId;  ///< the sender's computer identifier
    QString subject;
    QString text;        ///< the message text as sent (the mail window sends comma text)
    QJsonObject fields;  ///< the firm and user details of the form; never a password
};

/// One message of the outbox with its delivery state.
struct OutboxEntry : OutboxMail {
    int number = 0;
    QString storedAt;  ///< stored date (the dealer's local time)
    int attempts = 0;  ///< delivery attempts begun, this one included when claimed
    QString lastError;
    QString sentAt;           ///< stored date when the relay took it; empty while it waits
    QString nextAttemptUtc;   ///< ISO 8601 UTC; empty once sent
    QString messageId;        ///< the Message-ID every attempt of this message carries
    int passwordRequest = 0;  ///< number of the password request kept with it, 0 for none
    /// Who the sender's computer is bound to, for the dealer's eye; empty when it is not bound.
    QString boundUser;
    QString accountCode;
    QString accountName;
};

/// Adds a message to the outbox, due at once; returns its number. Runs in the caller's write
/// transaction.
int enqueueMail(DbConnection& db, const OutboxMail& mail);

/// Takes the next message due at `now` for one delivery attempt. It is due again at `leaseUntil`,
/// so a delivery cut short by a crash is tried again then, and another server on the same
/// database leaves it alone meanwhile. A message without a Message-ID gets `newMessageId`.
std::optional<OutboxEntry> claimDueMail(DbConnection& db, const QDateTime& now,
                                        const QDateTime& leaseUntil, const QString& newMessageId);
/// When the next message is due; invalid when none waits.
QDateTime nextMailDue(DbConnection& db);
/// The relay took the message: it is never sent again.
void markMailSent(DbConnection& db, int number);
/// The attempt failed: the message is due again at `at`.
void scheduleMailRetry(DbConnection& db, int number, const QDateTime& at, const QString& error);

/// The newest messages first, at most `limit`.
QList<OutboxEntry> latestOutbox(DbConnection& db, int limit);

/// ISO 8601 UTC text, the form of the outbox's delivery times ("2026-12-13T03:19:30Z").
QString utcText(const QDateTime& t);

}  // namespace server
