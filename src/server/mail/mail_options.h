#pragma once

#include <QString>
#include <QStringList>

namespace server {

/// The SMTP relay the outbox is delivered through, and the dealer's addresses.
struct MailOptions {
    QString relayUrl;  ///< smtp://host:port, or smtps://host:port for TLS from the start
    QString user;      ///< empty: the relay takes mail without logging in
    QString password;
    bool startTls = false;    ///< insist on STARTTLS on an smtp:// relay
    QString caFile;           ///< certificates the relay's is checked against; empty: the system's
    QStringList to;           ///< the dealer's mailbox(es)
    QString from;             ///< the sender address of the mails
    int timeoutSeconds = 60;  ///< bound of one delivery attempt, connecting included
    int firstRetrySeconds = 30;  ///< pause after a failed attempt; doubles up to an hour
};

}  // namespace server
