#pragma once

#include "server/mail/mime_message.h"
#include "server/storage/outbox.h"

namespace server {

/// Where the dealer's mail goes and comes from.
struct MailAddresses {
    QStringList to;
    QString from;
};

/// The mail to the dealer for one outbox message: the user's text, then the firm and user details
/// of the form and who the sending computer is bound to. A kept password request is named by its
/// number only; no password is ever part of the mail.
MailMessage outboxMessage(const OutboxEntry& entry, const MailAddresses& addresses);

}  // namespace server
