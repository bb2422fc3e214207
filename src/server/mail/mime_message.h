#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace server {

/// One plain-text mail. Addresses are bare ("bayi@example.com"); they are checked before they
/// get here (isMailAddress), so no header can be smuggled in through them.
struct MailMessage {
    QString fromName;
    QString from;
    QStringList to;
    QString replyTo;  ///< empty for none
    QString subject;
    QString body;  ///< lines separated by any of CR LF, LF, CR
    QDateTime date;
    QString messageId;  ///< without the angle brackets
};

/// The message in Internet mail form: headers with the subject as RFC 2047 encoded words in
/// UTF-8, a text/plain UTF-8 body in quoted-printable, CR LF line ends.
QByteArray toMime(const MailMessage& message);

/// A plain address local@domain of printable ASCII, without blanks, angle brackets or quotes.
bool isMailAddress(const QString& address);

}  // namespace server
