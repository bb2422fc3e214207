#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>

#include "server/mail/mail_options.h"

namespace server {

/// Hands finished messages to the SMTP relay through libcurl, one connection per message.
class SmtpRelay {
public:
    explicit SmtpRelay(const MailOptions& options);
    ~SmtpRelay();
    SmtpRelay(const SmtpRelay&) = delete;
    SmtpRelay& operator=(const SmtpRelay&) = delete;

    /// Sends one message; empty when the relay accepted it, otherwise why it did not. Bounded
    /// by the options' time-out; gives up early once `stop` is set.
    QString send(const QByteArray& message, const std::atomic<bool>& stop) const;

private:
    const MailOptions options_;
};

}  // namespace server
