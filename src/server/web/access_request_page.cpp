#include "server/web/access_request_page.h"

#include <QRegularExpression>

#include "server/storage/access_requests.h"
#include "server/web/html.h"

namespace web {
namespace {

const QString kTitle = QStringLiteral("Varlenta B2B Erişim İsteği");

bool plausibleTelephone(const QString& phone) {
    static const QRegularExpression shape(QStringLiteral("^[0-9 +()\\-]{7,30}$"));
    return shape.match(phone).hasMatch() && phone.count(QRegularExpression("\\d")) >= 7;
}

bool plausibleMail(const QString& mail) {
    static const QRegularExpression shape(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return mail.size() <= 100 && !hasControlCharacter(mail) && shape.match(mail).hasMatch();
}

PageReply form(const server::AccessRequest& r, const QStringList& errors) {
    QString body = QStringLiteral("<h1>%1</h1>").arg(esc(kTitle));
    body += QStringLiteral(
        "<p>Bu bilgisayar henüz tanımlı değil. Bayimizin sizi tanıyabilmesi için aşağıdaki "
        "bilgileri doldurup gönderin; isteğiniz onaylandığında program bu bilgisayardan giriş "
        "yapabilir.</p>");
    body += QStringLiteral("<p>Bilgisayar kimliği: <strong id=\"bilgisayar\">%1</strong></p>")
                .arg(esc(r.computerId));
    body += errorList(errors);
    body += QStringLiteral(
                "<form method=\"post\" action=\"formmailgonder.aspx\">"
                "<input type=\"hidden\" name=\"id\" value=\"%1\">")
                .arg(esc(r.computerId));
    body += inputField(
        {"firma", "Firma Adı", r.firm, "maxlength=\"100\" required autocomplete=\"organization\""});
    body += inputField(
        {"yetkili", "Yetkili Kişi", r.contact, "maxlength=\"100\" required autocomplete=\"name\""});
    body += inputField({"telefon", "Telefon", r.telephone,
                        "maxlength=\"30\" required type=\"tel\" autocomplete=\"tel\""});
    body += inputField({"eposta", "E-posta", r.mail,
                        "maxlength=\"100\" required type=\"email\" autocomplete=\"email\""});
    body += QStringLiteral("<button type=\"submit\" id=\"gonder\">Gönder</button></form>");
    return {errors.isEmpty() ? 200 : 400, htmlPage(kTitle, body)};
}

PageReply message(int status, const QString& heading, const QString& text, const char* cls) {
    return {status, htmlPage(kTitle, QStringLiteral("<h1>%1</h1><p class=\"%2\" id=\"sonuc\" "
                                                    "role=\"status\">%3</p>")
                                         .arg(esc(heading), QString::fromLatin1(cls), esc(text)))};
}

}  // namespace

PageReply accessRequestPage(server::DbConnection& db, const PageRequest& request) {
    server::AccessRequest r;
    r.computerId = (request.post ? request.field("id") : request.queryValue("id")).trimmed();
    if (!server::isComputerIdentifier(r.computerId))
        return message(400, QStringLiteral("Bilgisayar kimliği geçersiz"),
                       QStringLiteral("Sayfanın adresindeki bilgisayar kimliği eksik ya da "
                                      "geçersiz. Lütfen isteği programın açtığı pencereden "
                                      "gönderin."),
                       "hata");
    if (server::isComputerBound(db, r.computerId))
        return message(200, QStringLiteral("Bu bilgisayar tanımlı"),
                       QStringLiteral("Bu bilgisayarın erişimi onaylanmış. Programı yeniden "
                                      "başlatıp giriş yapabilirsiniz."),
                       "tamam");
    if (!request.post)
        return form(r, {});

    r.firm = request.field("firma").trimmed();
    r.contact = request.field("yetkili").trimmed();
    r.telephone = request.field("telefon").trimmed();
    r.mail = request.field("eposta").trimmed();
    r.remoteAddress = request.remoteAddress;
    QStringList errors;
    if (r.firm.isEmpty())
        errors << QStringLiteral("Firma adı boş olamaz.");
    else if (r.firm.size() > 100)
        errors << QStringLiteral("Firma adı en fazla 100 karakter olabilir.");
    else if (hasControlCharacter(r.firm))
        errors << QStringLiteral("Firma adı denetim karakteri içeremez.");
    if (r.contact.isEmpty())
        errors << QStringLiteral("Yetkili kişi boş olamaz.");
    else if (r.contact.size() > 100)
        errors << QStringLiteral("Yetkili kişinin adı en fazla 100 karakter olabilir.");
    else if (hasControlCharacter(r.contact))
        errors << QStringLiteral("Yetkili kişinin adı denetim karakteri içeremez.");
    if (!plausibleTelephone(r.telephone))
        errors << QStringLiteral("Telefon numarası geçersiz; örnek: 0232 123 45 67.");
    if (!plausibleMail(r.mail))
        errors << QStringLiteral("E-posta adresi geçersiz; örnek: ad@firma.com.tr.");
    if (!errors.isEmpty())
        return form(r, errors);

    server::saveAccessRequest(db, r);
    return message(200, QStringLiteral("İsteğiniz alındı"),
                   QStringLiteral("%1 için erişim isteğiniz bayimize iletildi. İsteğiniz "
                                  "onaylandığında programı yeniden başlatıp giriş "
                                  "yapabilirsiniz; bu pencereyi kapatabilirsiniz.")
                       .arg(r.firm),
                   "tamam");
}

}  // namespace web
