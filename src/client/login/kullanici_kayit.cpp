/*
 * Collects company and user details and sends them to the server as a password change request
 * mail. The dialog works on its own clone of the caller's connection and its own copy of the
 * record. The constructor fills the name and company from the record and the address fields from
 * the server; `con` is closed before and after each server call. Sending first checks the required
 * fields. Every way of closing goes through reject, which asks before throwing away anything typed
 * since the last successful send.
 */
#include "client/login/kullanici_kayit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "client/app/configuration.h"
#include "client/app/error_display.h"
#include "client/app/theme.h"
#include "client/server/baglanti_kur.h"
#include "client/server/server_connection.h"
#include "client/server/server_methods_client.h"
#include "client/ui/mesaj_goster.h"
#include "client/ui/send_close_row.h"

namespace login {
namespace {

// Serves both as the window title and as the mail's subject.
const QString kSubject = QStringLiteral("Şifre Değiştirme İsteği");

QLabel* heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(
        QStringLiteral("color: #ffffff; background: #14a0a6; padding: 4px; border-radius: 3px;"));
    return label;
}

}  // namespace

// Only creates the dialog as a child of `owner`; showing it is left to the caller.
Tkullanicikayit* Tkullanicikayit::Ac(QWidget* owner, const TSonucBilgisi& record,
                                     const ServerConnection& connection) {
    return new Tkullanicikayit(owner, record, connection);
}

Tkullanicikayit::Tkullanicikayit(QWidget* owner, const TSonucBilgisi& record,
                                 const ServerConnection& connection)
    : QDialog(owner), con(connection.clone()), _idsi(app::computerIdentifier()) {
    Bilgim.Kopyala(record);
    setObjectName(QStringLiteral("kullanicikayit"));
    resize(705, 514);
    setFont(app::uiFont(13, true));

    lblid = new QLabel(this);
    lblid->setObjectName(QStringLiteral("lblid"));
    lblid->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* form = new QWidget(this);
    auto* grid = new QGridLayout(form);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    int row = 0;
    // This helper places the caption in column 0 of the current row without moving on; single and
    // pair advance `row`.
    auto label = [&](const QString& text) {
        auto* l = new QLabel(text, form);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(l, row, 0);
    };
    // Every field carries the name a screen reader announces: its caption without the colon, or
    // for the two fields of one caption each its own half.
    auto single = [&](const QString& text, const char* name) {
        label(text);
        QLineEdit* e = edit(name);
        // For example, "Firma Adı:" becomes the accessible name "Firma Adı".
        e->setAccessibleName(QString(text).remove(u':').trimmed());
        // A single field spans both value columns 1 and 2.
        grid->addWidget(e, row++, 1, 1, 2);
        return e;
    };
    auto pair = [&](const QString& text, const char* first, const QString& firstName,
                    const char* second, const QString& secondName, QLineEdit** a, QLineEdit** b) {
        label(text);
        *a = edit(first);
        (*a)->setAccessibleName(firstName);
        *b = edit(second);
        (*b)->setAccessibleName(secondName);
        grid->addWidget(*a, row, 1);
        grid->addWidget(*b, row++, 2);
    };

    grid->addWidget(heading(QStringLiteral("Firma Bilgileri"), form), row++, 0, 1, 3);
    firmaadi = single(QStringLiteral("Firma Adı:"), "firmaadi");
    adres1 = single(QStringLiteral("Adres:"), "adres1");
    adres2 = single(QStringLiteral("Adres2:"), "adres2");
    pair(QStringLiteral("İlçe/Şehir:"), "ilce", QStringLiteral("İlçe"), "sehir",
         QStringLiteral("Şehir"), &ilce, &sehir);
    pair(QStringLiteral("Telefon/Fax:"), "telefon", QStringLiteral("Telefon"), "fax",
         QStringLiteral("Fax"), &telefon, &fax);
    pair(QStringLiteral("Vergi Dairesi / No:"), "vd", QStringLiteral("Vergi Dairesi"), "vn",
         QStringLiteral("Vergi No"), &vd, &vn);
    yetkili = single(QStringLiteral("Yetkili:"), "yetkili");
    grid->addWidget(heading(QStringLiteral("Kullanıcı Bilgileri"), form), row++, 0, 1, 3);
    kullaniciadi = single(QStringLiteral("Kullanıcı Adı:"), "kullaniciadi");
    sifre = single(QStringLiteral("Şifre:"), "sifre");
    mail = single(QStringLiteral("Mail:"), "mail");
    kargoambar = single(QStringLiteral("Kargo Ambar:"), "kargoambar");

    const ui::SendCloseRow buttons = ui::sendCloseRow(this, 110);
    QWidget* panel = buttons.panel;
    Button2 = buttons.send;
    Button1 = buttons.close;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->addWidget(lblid);
    layout->addWidget(form);
    layout->addStretch(1);
    layout->addWidget(panel);

    // Tab order follows the visual order, from the first field down to send and then close.
    QWidget* order[] = {firmaadi, adres1,       adres2, ilce, sehir,      telefon, fax,    vd, vn,
                        yetkili,  kullaniciadi, sifre,  mail, kargoambar, Button2, Button1};
    for (size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
    connect(Button2, &QPushButton::clicked, this, &Tkullanicikayit::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &Tkullanicikayit::Button1Click);
    // Only what the user types counts as unsent; the prefill does not.
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        connect(e, &QLineEdit::textEdited, this, [this] { unsent_ = true; });
    }

    lblid->setText(u"Bilgisayar ID: "_qs + _idsi);
    kullaniciadi->setText(Bilgim.ADI());
    firmaadi->setText(Bilgim.CariAdi());
    // The server prefill only touches the address, phone and tax fields, not the name and company
    // already set.
    CariBilgiYukle();
    setWindowTitle(kSubject);
}

Tkullanicikayit::~Tkullanicikayit() = default;

QLineEdit* Tkullanicikayit::edit(const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(200);  // the longest field the server takes
    return e;
}

void Tkullanicikayit::CariBilgiYukle() {
    // Closing first makes each request start on a fresh connection.
    con->close();
    if (!BaglantiKur(*con, true)) {
        return;
    }
    {
        TServerMethods1Client proxy(*con);
        // A null answer leaves these fields as they were.
        if (TMobilCariBilgisi* account = proxy.MobilCariBilgisiGetir(0, _idsi)) {
            adres1->setText(account->ADRES1());
            adres2->setText(account->ADRES2());
            ilce->setText(account->ILCE());
            sehir->setText(account->SEHIR());
            telefon->setText(account->TEL1());
            fax->setText(account->FAX1());
            vd->setText(account->VERGIDAIRESI());
            vn->setText(account->VERGINO());
        }
    }
    con->close();
}

bool Tkullanicikayit::AlanlariDenetle() {
    // adres2, fax, vd, vn and kargoambar are optional. Only the first empty field in this list is
    // reported; for example, with both telefon and mail empty, only telefon is reported.
    const QList<std::pair<QLineEdit*, QString>> required = {
        {firmaadi, QStringLiteral("Firma Adı boş olamaz !")},
        {adres1, QStringLiteral("Adres boş olamaz !")},
        {ilce, QStringLiteral("İlçe Adı boş olamaz !")},
        {sehir, QStringLiteral("Şehir Adı boş olamaz !")},
        {telefon, QStringLiteral("Telefon  boş olamaz !")},
        {yetkili, QStringLiteral("Yetkili  boş olamaz !")},
        {kullaniciadi, QStringLiteral("Kullanıcı  boş olamaz !")},
        {sifre, QStringLiteral("Şifre  boş olamaz !")},
        {mail, QStringLiteral("Mail  boş olamaz !")},
    };
    for (const auto& [field, message] : required) {
        if (field->text().trimmed().isEmpty()) {
            field->selectAll();
            field->setFocus();
            ui::MesajGoster(message, ui::MessageKind::Warning, {ui::MessageButton::Ok},
                            ui::MessageButton::Ok, this);
            return false;
        }
    }
    return true;
}

void Tkullanicikayit::SifreIstegiGonder() {
    con->close();
    if (!BaglantiKur(*con, true)) {
        return;
    }
    {
        TServerMethods1Client proxy(*con);
        proxy.MailGonserCari(_idsi, kSubject, firmaadi->text(), adres1->text(), adres2->text(),
                             ilce->text(), sehir->text(), telefon->text(), fax->text(), vd->text(),
                             vn->text(), yetkili->text(), kullaniciadi->text(), sifre->text(),
                             mail->text(), kargoambar->text());
        con->close();
    }
    // If MailGonserCari throws, this is skipped, so closing still asks for confirmation.
    unsent_ = false;
    ui::MesajGoster(QStringLiteral("İsteğiniz Gönderildi!"), ui::MessageKind::Information,
                    {ui::MessageButton::Ok}, ui::MessageButton::Ok, this);
}

void Tkullanicikayit::Button2Click() {
    // A server error reaches the default error display; the window stays open.
    app::runShowingErrors([this] {
        if (AlanlariDenetle()) {
            SifreIstegiGonder();
        }
    });
}

void Tkullanicikayit::Button1Click() {
    reject();
}

void Tkullanicikayit::reject() {
    // Escape, the close box, Alt+F4 and "Kapat" all end here; what the user typed and did not
    // send is not thrown away without asking.
    if (unsent_ &&
        ui::MesajGoster(
            QStringLiteral("Şifre değiştirme isteğiniz gönderilmedi.\r\nPencere kapatılsın mı ?"),
            ui::MessageKind::Confirmation, {ui::MessageButton::Yes, ui::MessageButton::No},
            ui::MessageButton::No, this) != ui::ModalResult::Yes) {
        // "No", or closing the question, keeps the dialog open; "No" is also the default answer.
        return;
    }
    QDialog::reject();
}

}  // namespace login
