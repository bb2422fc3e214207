#include "server/web/card_payment_page.h"

#include <QDate>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cstdio>

#include "server/media/money_text.h"
#include "server/storage/card_payment_store.h"
#include "server/web/card_checks.h"
#include "server/web/html.h"
#include "server/web/payment_provider.h"
#include "wire/error.h"

namespace web {
namespace {

using server::Kurus;

const QString kTitle = QStringLiteral("Varlenta B2B Online Ödeme");
constexpr Kurus kLargestPayment = Kurus(1000000) * 100;
const QList<int> kInstallments = {1, 3, 6};

QString money(Kurus amount) {
    return media::formatMoney(server::toLira(amount)) + QStringLiteral(" TL");
}

QString newRequestKey() {
    QString key;
    for (int i = 0; i < 4; ++i)
        key += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QChar(u'0'));
    return key;
}

bool plausibleRequestKey(const QString& key) {
    static const QRegularExpression shape(QStringLiteral("^[0-9a-f]{32}$"));
    return shape.match(key).hasMatch();
}

/// What the form shows again after a refusal: never the card number or its security code.
struct FormValues {
    QString amount;
    QString holder;
    QString expiry;
    int installments = 1;
    QString requestKey;
};

QString header(const server::PaymentAccount& a, const PaymentProvider& provider) {
    QString body = QStringLiteral("<h1>%1</h1>").arg(esc(kTitle));
    if (provider.testMode())
        body += testModeNotice();
    const QString word = a.balance > 0   ? QStringLiteral(" (Borçlu)")
                         : a.balance < 0 ? QStringLiteral(" (Alacaklı)")
                                         : QString();
    body += QStringLiteral(
                "<table><tr><th>Cari Hesap</th><td id=\"cari\">%1 %2</td></tr>"
                "<tr><th>Güncel Bakiye</th><td id=\"bakiye\">%3</td></tr></table>")
                .arg(esc(a.code), esc(a.name),
                     esc(money(a.balance < 0 ? -a.balance : a.balance) + word));
    return body;
}

/// `focus` names the field a refusal is about: the page opens with the caret there.
PageReply form(const server::PaymentAccount& a, const PaymentProvider& provider,
               const FormValues& v, const QStringList& errors, int status,
               const QString& focus = {}) {
    const auto extra = [&focus](const char* name, const char* attributes) {
        QString text = QString::fromUtf8(attributes);
        if (focus == QLatin1String(name))
            text += QStringLiteral(" autofocus");
        return text;
    };
    QString body = header(a, provider);
    body += errorList(errors);
    body += QStringLiteral(
                "<form method=\"post\" action=\"tebrakart.html\" autocomplete=\"on\">"
                "<input type=\"hidden\" name=\"carino\" value=\"%1\">"
                "<input type=\"hidden\" name=\"istek\" value=\"%2\">")
                .arg(a.carino)
                .arg(esc(v.requestKey));
    body += inputField({"tutar", "Ödenecek Tutar (TL)", v.amount,
                        extra("tutar", "required inputmode=\"decimal\" maxlength=\"20\"")});
    body +=
        inputField({"kartsahibi", "Kart Üzerindeki İsim", v.holder,
                    extra("kartsahibi", "required maxlength=\"100\" autocomplete=\"cc-name\"")});
    body += inputField({"kartno", "Kart Numarası", QString(),
                        extra("kartno",
                              "required inputmode=\"numeric\" maxlength=\"23\" "
                              "autocomplete=\"cc-number\"")});
    body += QStringLiteral("<div class=\"row\"><div>");
    body += inputField(
        {"sonkullanma", "Son Kullanma (AA/YY)", v.expiry,
         extra("sonkullanma",
               "required maxlength=\"7\" placeholder=\"AA/YY\" autocomplete=\"cc-exp\"")});
    body += QStringLiteral("</div><div>");
    body += inputField({"cvc", "Güvenlik Kodu", QString(),
                        extra("cvc",
                              "required inputmode=\"numeric\" maxlength=\"4\" "
                              "type=\"password\" autocomplete=\"cc-csc\"")});
    body += QStringLiteral(
                "</div></div><label for=\"taksit\">Taksit</label>"
                "<select id=\"taksit\" name=\"taksit\"%1>")
                .arg(extra("taksit", ""));
    for (int n : kInstallments)
        body += QStringLiteral("<option value=\"%1\"%2>%3</option>")
                    .arg(n)
                    .arg(n == v.installments ? QStringLiteral(" selected") : QString())
                    .arg(n == 1 ? QStringLiteral("Tek Çekim") : QStringLiteral("%1 Taksit").arg(n));
    body += QStringLiteral(
        "</select><button type=\"submit\" id=\"ode\">Ödemeyi Onayla</button>"
        "</form>");
    return {status, htmlPage(kTitle, body)};
}

PageReply message(int status, const QString& heading, const QString& text, const char* cls,
                  const PaymentProvider& provider) {
    QString body = QStringLiteral("<h1>%1</h1>").arg(esc(heading));
    if (provider.testMode())
        body += testModeNotice();
    body += QStringLiteral("<p class=\"%1\" id=\"sonuc\" role=\"status\">%2</p>")
                .arg(QString::fromLatin1(cls), esc(text));
    return {status, htmlPage(kTitle, body)};
}

PageReply paid(const server::PaymentAccount& a, const server::RecordedCardPayment& p,
               const PaymentProvider& provider) {
    QString body = header(a, provider);
    body += QStringLiteral(
        "<p class=\"tamam\" id=\"sonuc\" role=\"status\">Ödemeniz alındı. "
        "Teşekkür ederiz.</p><table>");
    const QList<std::pair<QString, QString>> rows = {
        {QStringLiteral("Ödenen Tutar"), money(p.amount)},
        {QStringLiteral("Kart"), p.maskedCard},
        {QStringLiteral("Onay Kodu"), p.authorisationCode},
        {QStringLiteral("Tahsilat Belge No"), p.documentNo},
        {QStringLiteral("Makbuz No"), QString::number(p.payment)},
    };
    for (const auto& [caption, value] : rows)
        body += QStringLiteral("<tr><th>%1</th><td>%2</td></tr>").arg(esc(caption), esc(value));
    body += QStringLiteral(
        "</table><p>Ödeme cari hesap ekstrenize tahsilat olarak işlendi. Makbuzu B2B programında "
        "\"Cari Ekstre\" sekmesinde bu tahsilatı açıp \"PDF Al\" ile alabilirsiniz.</p>");
    return {200, htmlPage(kTitle, body)};
}

}  // namespace

PageReply cardPaymentPage(server::DbConnection& db, PaymentProvider& provider,
                          const PageRequest& request) {
    bool ok = false;
    const int carino =
        (request.post ? request.field("carino") : request.queryValue("carino")).toInt(&ok);
    if (!ok || carino <= 0)
        return message(400, QStringLiteral("Cari hesap geçersiz"),
                       QStringLiteral("Sayfanın adresindeki cari hesap numarası eksik ya da "
                                      "geçersiz. Lütfen ödemeyi programın Sanal Pos sekmesinden "
                                      "açın."),
                       "hata", provider);
    const std::optional<server::PaymentAccount> account = server::paymentAccount(db, carino);
    if (!account)
        return message(404, QStringLiteral("Cari hesap bulunamadı"),
                       QStringLiteral("%1 numaralı cari hesap bulunamadı.").arg(carino), "hata",
                       provider);

    if (!request.post) {
        FormValues v;
        v.requestKey = newRequestKey();
        if (account->balance > 0)
            v.amount = media::formatMoney(server::toLira(account->balance));
        return form(*account, provider, v, {}, 200);
    }

    FormValues v{request.field("tutar").trimmed(), request.field("kartsahibi").trimmed(),
                 request.field("sonkullanma").trimmed(), request.field("taksit").toInt(),
                 request.field("istek")};
    if (!plausibleRequestKey(v.requestKey))
        return message(400, QStringLiteral("Form geçersiz"),
                       QStringLiteral("Ödeme formu eksik geldi. Lütfen sayfayı yenileyip yeniden "
                                      "deneyin."),
                       "hata", provider);
    const std::optional<Kurus> amount = parseAmount(v.amount);
    if (const auto earlier = server::cardPaymentByKey(db, v.requestKey)) {
        if (earlier->carino != carino || !amount || *amount != earlier->amount)
            return message(409, QStringLiteral("Form daha önce kullanıldı"),
                           QStringLiteral("Bu ödeme formu başka bir ödeme için kullanıldı. "
                                          "Lütfen sayfayı yenileyip yeniden deneyin."),
                           "hata", provider);
        return paid(*account, *earlier, provider);
    }

    QStringList errors;
    QString focus;  // the first field refused
    const auto refuse = [&](const char* field, const QString& text) {
        errors << text;
        if (focus.isEmpty())
            focus = QString::fromLatin1(field);
    };
    if (!amount)
        refuse("tutar", QStringLiteral("Tutar geçersiz; örnek: 1.250,00."));
    else if (*amount <= 0)
        refuse("tutar", QStringLiteral("Tutar sıfırdan büyük olmalı."));
    else if (*amount > kLargestPayment)
        refuse("tutar",
               QStringLiteral("Tek seferde en fazla %1 ödenebilir.").arg(money(kLargestPayment)));
    if (v.holder.isEmpty())
        refuse("kartsahibi", QStringLiteral("Kart üzerindeki isim boş olamaz."));
    else if (v.holder.size() > 100)
        refuse("kartsahibi",
               QStringLiteral("Kart üzerindeki isim en fazla 100 karakter olabilir."));
    else if (hasControlCharacter(v.holder))
        refuse("kartsahibi", QStringLiteral("Kart üzerindeki isim denetim karakteri içeremez."));
    const QString digits = cardDigits(request.field("kartno"));
    if (digits.isEmpty())
        refuse("kartno", QStringLiteral("Kart numarası 12 ile 19 arası rakamdan oluşmalı."));
    else if (!luhnValid(digits))
        refuse("kartno", QStringLiteral("Kart numarası geçersiz; lütfen kontrol edin."));
    const std::optional<CardExpiry> expiry = parseExpiry(v.expiry);
    if (!expiry)
        refuse("sonkullanma",
               QStringLiteral("Son kullanma tarihi AA/YY biçiminde olmalı (örnek: 08/29)."));
    else if (expiredOn(*expiry, QDate::currentDate()))
        refuse("sonkullanma", QStringLiteral("Kartın son kullanma tarihi geçmiş."));
    static const QRegularExpression cvcShape(QStringLiteral("^\\d{3,4}$"));
    const QString cvc = request.field("cvc").trimmed();
    if (!cvcShape.match(cvc).hasMatch())
        refuse("cvc", QStringLiteral("Güvenlik kodu 3 ya da 4 rakam olmalı."));
    if (!kInstallments.contains(v.installments)) {
        refuse("taksit", QStringLiteral("Taksit seçimi geçersiz."));
        v.installments = 1;
    }
    if (!errors.isEmpty())
        return form(*account, provider, v, errors, 400, focus);

    CardCharge charge{carino, *amount,  digits,         expiry->month, expiry->year,
                      cvc,    v.holder, v.installments, v.requestKey};
    const ChargeResult result = provider.charge(charge);
    // A card the bank refused is typed again, or another one.
    if (!result.approved)
        return form(*account, provider, v, {result.message}, 402, QStringLiteral("kartno"));

    server::CardPaymentEntry entry{carino,           *amount,        v.holder,
                                   maskCard(digits), v.installments, result.authorisationCode,
                                   v.requestKey};
    try {
        const server::RecordedCardPayment recorded = server::recordCardPayment(db, entry);
        return paid(*server::paymentAccount(db, carino), recorded, provider);
    } catch (const wire::Error& e) {
        std::fprintf(stderr,
                     "varlenta-server: web: approved card payment of account %d (%s, code %s) "
                     "was not recorded: %s\n",
                     carino, qPrintable(money(*amount)), qPrintable(result.authorisationCode),
                     qPrintable(e.fullText()));
        return message(500, QStringLiteral("Ödeme kaydedilemedi"),
                       QStringLiteral("Ödemeniz bankaca onaylandı (onay kodu %1) ancak "
                                      "kaydedilemedi. Lütfen tekrar ödemeden önce bayimizle "
                                      "görüşün.")
                           .arg(result.authorisationCode),
                       "hata", provider);
    }
}

}  // namespace web
