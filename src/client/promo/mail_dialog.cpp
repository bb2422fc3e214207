/*
 * A dialog that collects a subject and a body, checks them in GirisDenetle, and sends them on a
 * worker through app::Async. The worker, MailGonder, uses the dialog's own clone of the
 * connection: it fetches the firm's record with MobilCariBilgisiGetir and passes its fields, the
 * subject and the comma-joined body to MailGonserCariNormal. sending_ disables sending and blocks
 * every close while a send runs. unsent_ marks edits not yet sent, and reject asks before
 * discarding them.
 */
#include "client/promo/mail_dialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "client/app/async.h"
#include "client/app/configuration.h"
#include "client/app/theme.h"
#include "client/promo/comma_text.h"
#include "client/server/baglanti_kur.h"
#include "client/server/server_connection.h"
#include "client/server/server_methods_client.h"
#include "client/ui/mesaj_goster.h"
#include "client/ui/send_close_row.h"

namespace promo {
namespace {

/// The call state of one send.
struct SendState {
    bool h = false;            ///< the send failed
    bool baglantiyok = false;  ///< the connection did not open
};

/// The longest subject and text the server takes.
constexpr int kMaxSubjectLength = 200;
constexpr int kMaxTextLength = 10000;

/// The worker part of a send: the firm's details, then the mail. Returns whether it went out.
bool MailGonder(ServerConnection& con, SendState& state, const QString& idsi, const QString& baslik,
                const QString& konu) {
    // A connection that does not open sets baglantiyok and also returns false, so the dialog shows
    // the connection error and then the failure message.
    if (!BaglantiKur(con, false)) {
        state.baglantiyok = true;
        return false;
    }
    try {
        bool sent = false;
        {
            TServerMethods1Client proxy(con);
            // Without a firm record nothing is sent and false is returned, with no exception.
            if (TMobilCariBilgisi* cari = proxy.MobilCariBilgisiGetir(0, idsi)) {
                // The password stays with the user: the mail carries an empty one.
                proxy.MailGonserCariNormal(idsi, baslik, cari->CARIADI(), cari->ADRES1(),
                                           cari->ADRES2(), cari->ILCE(), cari->SEHIR(),
                                           cari->TEL1(), cari->FAX1(), cari->VERGIDAIRESI(),
                                           cari->VERGINO(), cari->YETKILI(), cari->KULLANICIADI(),
                                           QString(), cari->MAIL(), QString(), konu);
                sent = true;
            }
        }
        // The connection stays available for a further send.
        con.close();
        return sent;
    } catch (const std::exception&) {
        con.close();
        return false;
    }
}

}  // namespace

Tmailform* Tmailform::Ac(QWidget* owner, const TSonucBilgisi& record,
                         const ServerConnection& connection) {
    return new Tmailform(owner, record, connection);
}

Tmailform::Tmailform(QWidget* owner, const TSonucBilgisi& record,
                     const ServerConnection& connection)
    : QDialog(owner), con(connection.clone()) {
    Bilgim.Kopyala(record);
    setObjectName(QStringLiteral("mailform"));
    setWindowTitle(QStringLiteral("Mail Gönder"));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    setFont(tahoma);
    resize(671, 451);

    auto* subjectLabel = new QLabel(QStringLiteral("Konu:"), this);
    baslik = new QLineEdit(this);
    baslik->setObjectName(QStringLiteral("baslik"));
    baslik->setAccessibleName(QStringLiteral("Konu"));
    baslik->setMaxLength(kMaxSubjectLength);
    subjectLabel->setBuddy(baslik);
    auto* textLabel = new QLabel(QStringLiteral("Mail:"), this);
    konu = new QPlainTextEdit(this);
    konu->setObjectName(QStringLiteral("konu"));
    konu->setAccessibleName(QStringLiteral("Mail"));
    // Tab leaves the body instead of inserting a tab character. Lines do not wrap, so each typed
    // line stays one line for commaText.
    konu->setTabChangesFocus(true);
    konu->setLineWrapMode(QPlainTextEdit::NoWrap);
    konu->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    konu->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textLabel->setBuddy(konu);

    // Button2 is the row's send button and Button1 its close button.
    const ui::SendCloseRow buttons = ui::sendCloseRow(this, 100);
    QWidget* panel = buttons.panel;
    panel->setFixedHeight(41);
    Button2 = buttons.send;
    Button1 = buttons.close;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 4);
    layout->addWidget(subjectLabel);
    layout->addWidget(baslik);
    layout->addWidget(textLabel);
    layout->addWidget(konu, 1);
    layout->addWidget(panel);

    setTabOrder(baslik, konu);
    setTabOrder(konu, Button2);
    setTabOrder(Button2, Button1);
    connect(Button2, &QPushButton::clicked, this, &Tmailform::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &Tmailform::Button1Click);
    // Any edit marks the mail unsent; Button2Click clears the mark when a send starts.
    connect(baslik, &QLineEdit::textChanged, this, [this] { unsent_ = true; });
    connect(konu, &QPlainTextEdit::textChanged, this, [this] { unsent_ = true; });
    baslik->setFocus();
}

Tmailform::~Tmailform() = default;

QString Tmailform::konuText() const {
    // Example: body lines "Merhaba" and "a, b" give Merhaba,"a, b".
    return commaText(konu->toPlainText().split(u'\n'));
}

bool Tmailform::GirisDenetle() {
    auto warn = [this](const QString& text) {
        ui::MesajGoster(text, ui::MessageKind::Warning, {ui::MessageButton::Ok},
                        ui::MessageButton::Ok, this);
    };
    if (baslik->text().trimmed().isEmpty()) {
        baslik->selectAll();
        baslik->setFocus();
        warn(QStringLiteral("Lütfen Başlık Giriniz !"));
        return false;
    }
    if (konu->toPlainText().trimmed().isEmpty()) {
        konu->selectAll();
        konu->setFocus();
        warn(QStringLiteral("Lütfen Konu Giriniz !"));
        return false;
    }
    // The server refuses a longer text, which would read as a failed send worth trying again.
    if (konuText().size() > kMaxTextLength) {
        konu->setFocus();
        warn(QStringLiteral("Mail metni en fazla 10.000 karakter olabilir !"));
        return false;
    }
    return true;
}

void Tmailform::Button2Click() {
    // sending_ turns away a second click while a send is running.
    if (sending_ || !GirisDenetle()) {
        return;
    }
    Button2->setEnabled(false);
    sending_ = true;
    auto state = std::make_shared<SendState>();
    std::shared_ptr<ServerConnection> connection = con;
    // Everything the worker needs is copied into the lambda here, so the worker touches no widget.
    const QString idsi = app::computerIdentifier();
    const QString subject = baslik->text();
    const QString text = konuText();
    unsent_ = false;  // a change made while it goes is unsent again
    app::Async([connection, state, idsi, subject, text] {
        // h is true whenever MailGonder returns false, the no-connection case included.
        state->h = !MailGonder(*connection, *state, idsi, subject, text);
    })
        ->Await(
            [this, state] {
                sending_ = false;
                if (state->baglantiyok) {
                    ui::showConnectionError(this);
                }
                if (state->h) {
                    // A failed send marks the mail unsent again, so closing afterwards still asks.
                    unsent_ = true;
                    ui::MesajGoster(
                        QStringLiteral("Mail Göndermede Hata\r\nLütfen Tekrar Deneyin !"),
                        ui::MessageKind::Error, {ui::MessageButton::Ok}, ui::MessageButton::Ok,
                        this);
                } else {
                    ui::MesajGoster(QStringLiteral("Mail Gönderildi !"),
                                    ui::MessageKind::Information, {ui::MessageButton::Ok},
                                    ui::MessageButton::Ok, this);
                }
                // Button2 is enabled again only after the message box, and Button1Click closes
                // only while it is enabled.
                Button2->setEnabled(true);
            },
            this);
}

void Tmailform::Button1Click() {
    // Button2 is disabled only while a send runs, so "Kapat" does nothing then.
    if (Button2->isEnabled()) {
        close();
    }
}

void Tmailform::closeEvent(QCloseEvent* event) {
    // While a send runs every close is ignored, so the dialog stays until the worker's result
    // arrives.
    if (sending_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void Tmailform::reject() {
    if (sending_) {
        return;
    }
    // Escape, the close box, Alt+F4 and "Kapat" all end here; a mail written and not sent is not
    // thrown away without asking.
    const bool written =
        !baslik->text().trimmed().isEmpty() || !konu->toPlainText().trimmed().isEmpty();
    // Asks only when there are unsent edits and at least one field holds more than blanks. Any
    // answer other than Yes keeps the dialog open, and No is the default.
    if (unsent_ && written &&
        ui::MesajGoster(QStringLiteral("Yazdığınız mail gönderilmedi.\r\nPencere kapatılsın mı ?"),
                        ui::MessageKind::Confirmation,
                        {ui::MessageButton::Yes, ui::MessageButton::No}, ui::MessageButton::No,
                        this) != ui::ModalResult::Yes) {
        return;
    }
    QDialog::reject();
}

}  // namespace promo
