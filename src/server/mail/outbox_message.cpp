/*
 * Turns one stored outbox entry into the plain-text mail to the dealer. The body is built as a
 * list of lines: the user's text, decoded from comma text when it has that form, an optional note
 * about a password request, a blank line, the form's details in kDetails order, then the computer
 * id, its bound user and the entry's number, time and method. The lines are joined with LF, which
 * toMime splits again. Reply-To comes from the form's mail field only when that passes
 * isMailAddress.
 */
#include "server/mail/outbox_message.h"

#include "server/mail/comma_text.h"

namespace server {
namespace {

/// The details of the form with the labels the form shows them under.
struct Detail {
    const char* label;
    const char* first;
    const char* second;  ///< shown after the first with " / ", or nullptr
};

// The rows appear in the mail in this order; first and second are keys of the entry's fields.
const Detail kDetails[] = {
    {"Firma Adı", "firmaadi", nullptr}, {"Adres", "adres1", nullptr},
    {"Adres2", "adres2", nullptr},      {"İlçe/Şehir", "ilce", "sehir"},
    {"Telefon/Fax", "telefon", "fax"},  {"Vergi Dairesi / No", "vd", "vn"},
    {"Yetkili", "yetkili", nullptr},    {"Kullanıcı Adı", "kullaniciadi", nullptr},
    {"Mail", "mail", nullptr},          {"Kargo Ambar", "kargoambar", nullptr},
};

/// A one-line field of the form; line breaks a caller put in become blanks.
QString field(const OutboxEntry& e, const char* name) {
    // simplified turns each whitespace run, line breaks included, into one blank and trims both
    // ends, so "a\nb " becomes "a b"; a missing key gives an empty string.
    return e.fields.value(QLatin1String(name)).toString().simplified();
}

/// A detail as the dealer reads it; "-" stands for a field left empty.
QString shown(const OutboxEntry& e, const char* name) {
    const QString value = field(e, name);
    return value.isEmpty() ? QStringLiteral("-") : value;
}

QStringList messageLines(const OutboxEntry& e) {
    if (e.text.isEmpty())
        return {};
    if (const std::optional<QStringList> lines = readCommaText(e.text))
        return *lines;
    // A text not of comma-text form goes in as one line as it stands; any line breaks in it
    // survive, since toMime splits the joined body on them.
    return {e.text};
}

}  // namespace

MailMessage outboxMessage(const OutboxEntry& e, const MailAddresses& addresses) {
    QStringList body = messageLines(e);
    if (e.passwordRequest > 0) {
        body << QStringLiteral(
                    "İstenen şifre güvenlik için mailde gönderilmez; sunucuda %1 numaralı istek "
                    "olarak saklanır.")
                    .arg(e.passwordRequest)
             << QStringLiteral("Görmek için: varlenta-server admin password-requests")
             << QStringLiteral("Vermek için: varlenta-server admin password-grant %1 KULLANICI")
                    .arg(e.passwordRequest);
    }
    // The blank separator is added only when some text comes before the details.
    if (!body.isEmpty())
        body << QString();
    body << QStringLiteral("Firma Bilgileri");
    for (const Detail& d : kDetails) {
        QString value = shown(e, d.first);
        if (d.second)
            value += QStringLiteral(" / ") + shown(e, d.second);
        body << QStringLiteral("%1: %2").arg(QString::fromUtf8(d.label), value);
    }
    body << QString() << QStringLiteral("Bilgisayar ID: ") + e.computerId;
    body << (e.boundUser.isEmpty() ? QStringLiteral("Bu bilgisayar hiçbir kullanıcıya bağlı değil.")
                                   : QStringLiteral("Bu bilgisayarın kullanıcısı: %1, cari %2 %3")
                                         .arg(e.boundUser, e.accountCode, e.accountName)
                                         .trimmed());
    body << QStringLiteral("Gönderim: %1 numaralı mesaj, %2 (%3)")
                .arg(QString::number(e.number), e.storedAt, e.method);

    MailMessage m;
    m.fromName = QStringLiteral("Varlenta B2B");
    m.from = addresses.from;
    m.to = addresses.to;
    const QString replyTo = field(e, "mail");
    // An empty or malformed mail field leaves Reply-To empty, so toMime writes no such header.
    if (isMailAddress(replyTo))
        m.replyTo = replyTo;
    m.subject = e.subject;
    m.body = body.join(u'\n');
    // storedAt is read as ISO date and time; when it does not parse, the current time is used, so
    // the Date header is always valid.
    m.date = QDateTime::fromString(e.storedAt, Qt::ISODate);
    if (!m.date.isValid())
        m.date = QDateTime::currentDateTime();
    m.messageId = e.messageId;
    return m;
}

}  // namespace server
