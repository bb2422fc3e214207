#include <QJsonObject>

#include "server/dispatch/errors.h"
#include "server/dispatch/method_table.h"
#include "server/storage/db_connection.h"
#include "server/storage/outbox.h"
#include "server/storage/password_requests.h"

namespace server {
namespace {

// A mail goes into the outbox, which the server delivers to the dealer when a relay is
// configured (--smtp) and "varlenta-server admin outbox" lists either way.
const char* const kFieldNames[] = {
    "idsi", "baslik", "firmaadi", "adres1",       "adres2", "ilce", "sehir",      "telefon", "fax",
    "vd",   "vn",     "yetkili",  "kullaniciadi", "sifre",  "mail", "kargoambar", "konu"};
constexpr int kUserName = 12;
constexpr int kPassword = 13;
constexpr int kText = 16;

/// What to do with the password parameter: no password ever goes into the outbox or a mail.
enum class Password { Drop, KeepAsRequest };

wire::Response storeMail(CallContext& call, const char* method, int fieldCount, Password password) {
    OutboxMail mail;
    for (int i = 0; i < fieldCount; ++i) {
        const QString value = call.text(i);
        checkLength(value, i == kText ? 10000 : 200, kFieldNames[i]);
        if (i >= 2 && i < kText && i != kPassword)
            mail.fields.insert(QString::fromLatin1(kFieldNames[i]), value);
    }
    if (call.text(1).trimmed().isEmpty())
        throwInvalid(QStringLiteral("Başlık boş olamaz."));
    mail.method = QString::fromLatin1(method);
    mail.computerId = call.text(0);
    mail.subject = call.text(1);
    mail.text = fieldCount > kText ? call.text(kText) : QString();
    const int number = enqueueMail(call.db, mail);
    if (password == Password::KeepAsRequest && !call.text(kPassword).isEmpty())
        keepPasswordRequest(call.db, number, mail.computerId, call.text(kUserName),
                            call.text(kPassword));
    return answer(wire::Value::integer(number));
}

/// The request forms (a new password, a new user) carry the password the user wants.
wire::Response mailGonserCari(CallContext& call) {
    return storeMail(call, "MailGonserCari", 16, Password::KeepAsRequest);
}
/// A free-text mail: whatever a caller puts in the password parameter is dropped.
wire::Response mailGonserCariNormal(CallContext& call) {
    return storeMail(call, "MailGonserCariNormal", 17, Password::Drop);
}

}  // namespace

void registerMailHandlers(MethodTable& table) {
    table.add("MailGonserCari", mailGonserCari, Access::Open);
    table.add("MailGonserCariNormal", mailGonserCariNormal, Access::Open);
}

}  // namespace server
