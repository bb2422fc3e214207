/*
 * Runs the modal login. The constructor places the widgets at fixed positions and reads the
 * remembered name and password from ayar.ini. Pressing Enter in the fields, or clicking "Giriş",
 * starts an attempt. An attempt runs two worker steps: first the outside address, then the server
 * lookup on a clone of `bagim`. Each step hands its result back to the main thread through Await,
 * and checkLogin then chooses between update, access request, refusal and accept. While an attempt
 * runs, Button1 stays disabled. The caller must set `bagim` and `Bilgim` before an attempt,
 * because Devamet dereferences both.
 */
#include "client/login/giris_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QSvgRenderer>
#include <memory>

#include "client/app/async.h"
#include "client/app/configuration.h"
#include "client/app/error_display.h"
#include "client/app/process_end.h"
#include "client/app/theme.h"
#include "client/app/upper_case_edit.h"
#include "client/app/wait_animation.h"
#include "client/login/dosya_indir.h"
#include "client/login/formistek_yeni.h"
#include "client/login/ini_file.h"
#include "client/login/program_version.h"
#include "client/salesrep/account_choice.h"
#include "client/server/baglanti_kur.h"
#include "client/server/server_connection.h"
#include "client/server/server_methods_client.h"
#include "client/ui/mesaj_goster.h"
#include "wire/error.h"
#include "wire/password_hash.h"
#include "workstation/folders.h"
#include "workstation/identity.h"

namespace login {
namespace {

// All three remembered values (name, password and the remember flag) live under this section.
const QString kSettingsSection = QStringLiteral("kullanici");
const QString kWrongLogin =
    QStringLiteral("Kullanıcı Adı ve Şifre Hatalı Lütfen Tekrar Deneyiniz !");

// The caller positions the returned caption; its parent owns it.
QLabel* fieldCaption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(
        QStringLiteral("color: #ffffff; background: rgb(0, 160, 210); padding: 2px 4px;"
                       "border-top-left-radius: 3px; border-top-right-radius: 3px;"));
    return label;
}

/// Masks a password with '*' instead of the style's dot.
class StarPasswordStyle : public QProxyStyle {
public:
    // Only the password character hint is changed; every other hint goes to the base style.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) {
            return '*';
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// setStyle does not take ownership, so the style is parented to the edit and is deleted with it.
void showStars(QLineEdit* edit) {
    auto* style = new StarPasswordStyle;
    style->setParent(edit);
    edit->setStyle(style);
}

}  // namespace

Tgirisform::Tgirisform(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("girisform"));
    setWindowTitle(QStringLiteral("Giriş"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(368, 550);
    setFont(app::uiFont(13, true));

    constexpr int left = 44;
    constexpr int width = 280;
    benihatirla = new QCheckBox(QStringLiteral("Beni hatırla"), this);
    benihatirla->setObjectName(QStringLiteral("benihatirla"));
    // Checked by default, so a first run without a settings file remembers the login; AyarOku may
    // override this.
    benihatirla->setChecked(true);
    benihatirla->setGeometry(left, 226, width, 22);

    fieldCaption(QStringLiteral(" Kullanıcı Adı:"), this)->setGeometry(left, 256, width, 22);
    adi = new QLineEdit(this);
    adi->setObjectName(QStringLiteral("adi"));
    adi->setAccessibleName(QStringLiteral("Kullanıcı Adı"));
    adi->setGeometry(left, 278, width, 30);
    app::forceUpperCase(adi);

    fieldCaption(QStringLiteral(" Şifre:"), this)->setGeometry(left, 318, width, 22);
    sifre = new QLineEdit(this);
    sifre->setObjectName(QStringLiteral("sifre"));
    sifre->setAccessibleName(QStringLiteral("Şifre"));
    sifre->setGeometry(left, 340, width, 30);
    sifre->setEchoMode(QLineEdit::Password);
    showStars(sifre);
    app::forceUpperCase(sifre);

    Button1 = new QPushButton(QStringLiteral("Giriş"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(left, 392, 116, 34);
    Button1->setStyleSheet(QStringLiteral(
        "QPushButton { background: #14a0a6; color: #ffffff; border: 1px solid #0d7f86; }"
        "QPushButton:hover { background: #1bb3b9; }"
        "QPushButton:disabled { background: #90cfd2; color: #eefafa; }"));
    Button2 = new QPushButton(QStringLiteral("Vazgeç"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(left + width - 116, 392, 116, 34);
    // With auto-default off, no button becomes the dialog's default, so Enter is left to
    // eventFilter instead of clicking a button.
    for (QPushButton* b : {Button1, Button2}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    RxGIFAnimator1 = new app::WaitAnimation(this, QSize(28, 28));
    RxGIFAnimator1->setObjectName(QStringLiteral("RxGIFAnimator1"));
    // Centres the 28-pixel animation between the buttons: 44 + 140 − 14 = 170.
    RxGIFAnimator1->move(left + width / 2 - 14, 395);
    RxGIFAnimator1->hide();

    adresLabel = new QLabel(this);
    adresLabel->setObjectName(QStringLiteral("adresLabel"));
    adresLabel->setAlignment(Qt::AlignCenter);
    adresLabel->setFont(app::uiFont(12));
    adresLabel->setStyleSheet(QStringLiteral("color: #455a64;"));
    adresLabel->setText(
        QStringLiteral("Varlenta Otomotiv Yedek Parça San. ve Tic. A.Ş.\n"
                       "Kemalpaşa Cad. Sanayi Sitesi 14. Sokak No: 8\n"
                       "Bornova / İZMİR\n"
                       "Tel: 0 (232) 555 01 20 - Faks: 0 (232) 555 01 21\n"
                       "b2b@varlenta.example"));
    adresLabel->setGeometry(0, 448, 368, 96);

    connect(Button1, &QPushButton::clicked, this, &Tgirisform::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tgirisform::Button2Click);
    // The filters let eventFilter see Enter in the two edits before they handle it themselves.
    adi->installEventFilter(this);
    sifre->installEventFilter(this);
    setTabOrder(adi, sifre);

    // This must run after the widgets exist, because AyarOku writes into benihatirla, adi and
    // sifre.
    FormCreate();
    adi->setFocus();
}

Tgirisform::~Tgirisform() = default;

QString Tgirisform::settingsFile() {
    return AyarKlasoru() + u"/ayar.ini"_qs;
}

void Tgirisform::FormCreate() {
    // `idsi` is set once here and is later used for the lookup and for the request form address.
    idsi = app::computerIdentifier();
    AyarOku();
}

void Tgirisform::AyarOku() {
    const IniFile ini(settingsFile());
    // Without a file, the constructor's defaults stay in place: the box is checked and both fields
    // are empty.
    if (!ini.exists()) {
        return;
    }
    // A missing or non-numeric value keeps the box checked. A stored 0 unchecks it and leaves both
    // fields empty.
    benihatirla->setChecked(ini.readBool(kSettingsSection, QStringLiteral("hatırla"), true));
    if (benihatirla->isChecked()) {
        adi->setText(ini.readString(kSettingsSection, QStringLiteral("isim")));
        sifre->setText(ini.readString(kSettingsSection, QStringLiteral("sifre")));
    }
}

void Tgirisform::AyarKaydet() {
    IniFile ini(settingsFile());
    // The name and password are written even when the box is unchecked; the next AyarOku ignores
    // them because the flag reads 0.
    ini.writeString(kSettingsSection, QStringLiteral("isim"), adi->text());
    ini.writeString(kSettingsSection, QStringLiteral("sifre"), sifre->text());
    ini.writeBool(kSettingsSection, QStringLiteral("hatırla"), benihatirla->isChecked());
    // A settings file that cannot be written only costs the remembered login next time.
    ini.save();
}

void Tgirisform::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The background is rebuilt from the resource on every paint and scaled to the whole dialog.
    QSvgRenderer background(QStringLiteral(":/app/login_background.svg"));
    background.render(&painter, QRectF(rect()));
}

bool Tgirisform::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the two edits are handled here; everything else gets the default
    // filtering.
    if (event->type() != QEvent::KeyPress || (watched != adi && watched != sifre)) {
        return QDialog::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) {
        return QDialog::eventFilter(watched, event);
    }
    // A blank or whitespace-only field warns and keeps the focus. A filled name moves to the
    // password with its text selected, and a filled password starts the attempt just as the button
    // does.
    if (watched == adi) {
        if (adi->text().trimmed().isEmpty()) {
            warnEmptyField(adi, QStringLiteral("Lütfen kullanıcı adını giriniz !"));
        } else {
            sifre->selectAll();
            sifre->setFocus();
        }
    } else if (sifre->text().trimmed().isEmpty()) {
        warnEmptyField(sifre, QStringLiteral("Lütfen kullanıcı şifresini giriniz !"));
    } else {
        Button1Click();
    }
    return true;  // Enter never reaches the dialog's default handling
}

void Tgirisform::warnEmptyField(QLineEdit* edit, const QString& text) {
    // After the warning, the field's text is selected so that typing replaces it.
    QApplication::beep();
    ui::MesajGoster(text, ui::MessageKind::Warning, {ui::MessageButton::Ok}, ui::MessageButton::Ok,
                    this);
    edit->selectAll();
    edit->setFocus();
}

void Tgirisform::Button1Click() {
    // This guard also covers Enter in the password field, which calls this method directly, so a
    // second Enter during an attempt does nothing.
    if (!Button1->isEnabled()) {
        return;  // an attempt is running
    }
    Button1->setText(QStringLiteral("Bağlanıyor..."));
    Button1->setEnabled(false);

    // The shared string outlives this method and is read by the completion handler after the
    // worker has filled it.
    auto outsideAddress = std::make_shared<QString>();
    app::Async([this, outsideAddress] {
        // The lambda runs on a worker, so the widget is shown through Synchronize on the main
        // thread.
        app::Synchronize([this] { RxGIFAnimator1->show(); });
        *outsideAddress = DisIpAl();
    })
        ->Await(
            [this, outsideAddress] {
                // The button stays disabled here; only accept or enableNextAttempt ends the
                // attempt.
                Button1->setText(QStringLiteral("Giriş!"));
                RxGIFAnimator1->hide();
                Devamet(*outsideAddress);
            },
            this);
}

QString Tgirisform::DisIpAl() {
    return QStringLiteral("122");
}

void Tgirisform::Devamet(const QString& outsideAddress) {
    Bilgim->SetDisip(outsideAddress);
    // The configured server is applied to the main connection before cloning, so the clone starts
    // from it.
    app::useConfiguredServer(*bagim);

    // The worker works on its own clone and its own result; the record is written only here, on
    // the main thread, when the lookup has finished.
    auto result = std::make_shared<LookupResult>();
    std::shared_ptr<ServerConnection> clone(bagim->clone());
    RxGIFAnimator1->show();
    // `idsi`, the name and the password are captured by value, so the worker never reads widgets
    // or `this`.
    app::Async([result, clone, idsi = idsi, name = adi->text(), password = sifre->text()] {
        *result = SunucudanGetir(*clone, idsi, name, password);
    })->Await([this, result] { checkLogin(std::move(*result)); }, this);
}

Tgirisform::LookupResult Tgirisform::SunucudanGetir(ServerConnection& clone, const QString& idsi,
                                                    const QString& name, const QString& password) {
    LookupResult result;
    // A failed connection returns an empty result, which makes checkLogin show "Bağlantı
    // Kurulamadı !".
    if (!BaglantiKur(clone, false)) {
        return result;
    }
    // A null record or a thrown error leaves `record` empty. A thrown error also stores its text,
    // so the user then sees two messages: the error and the connection message.
    try {
        TServerMethods1Client proxy(clone);
        TSonucBilgisi* record = proxy.BuyukGetir(idsi);
        if (record) {
            result.record = *record;
        }
    } catch (...) {
        result.error = app::errorText(std::current_exception());
    }
    // A session is only asked for when the server knows the computer. A refused wire::Error leaves
    // `token` empty.
    if (result.record && result.record->Varmi()) {
        try {
            TServerMethods1Client proxy(clone);
            // The server answers with a hex string; QByteArray::fromHex skips any characters that
            // are not hex.
            result.token = QByteArray::fromHex(proxy.OturumAc(name, password).toLatin1());
        } catch (const wire::Error&) {
            // A refused name or password: the password check below tells the user.
        }
    }
    clone.close();
    // The workstation's own values overwrite whatever the server sent in these fields.
    if (result.record) {
        result.record->SetBilgiSayarAdi(BilgisayarAdiAl());
        result.record->SetBilgisayarKullanici(KullaniciAdiAl());
        result.record->SetIcip(YerelIpAl());
        result.record->SetBILGISAYARID(app::computerIdentifier());
        result.record->SetDisip(QStringLiteral("122"));
    }
    return result;
}

// The checks run in this order: error text, missing record, version, unknown computer, then name,
// password and active flag. For example, a record whose Version differs from kProgramVersion opens
// the update even when the password is wrong.
void Tgirisform::checkLogin(LookupResult result) {
    RxGIFAnimator1->hide();
    if (!result.error.isEmpty()) {
        ui::MesajGoster(result.error, ui::MessageKind::Error, {ui::MessageButton::Ok},
                        ui::MessageButton::Ok, this);
    }
    if (!result.record) {
        ui::MesajGoster(QStringLiteral("Bağlantı Kurulamadı !"), ui::MessageKind::Error,
                        {ui::MessageButton::Ok}, ui::MessageButton::Ok, this);
        enableNextAttempt();
        return;
    }
    // The record is copied into the caller's Bilgim before any decision, so it holds the server's
    // data even when the login is refused.
    Bilgim->Kopyala(*result.record);
    if (Bilgim->Version() != kProgramVersion) {
        GuncellemeAc();
        return;
    }
    if (!Bilgim->Varmi()) {
        // An unknown computer gets the request form, and the program ends once the form closes.
        IstekFormuAc(app::configuration().webBase);
        endProgram();
        return;
    }
    // The name must equal the typed text exactly, and the typed password is checked against the
    // stored SIFRE value. The settings are saved as soon as both match, even if AKTIF is not 1; an
    // inactive account then sees the same wrong-login message.
    if (Bilgim->ADI() == adi->text() && wire::verifyPassword(sifre->text(), Bilgim->SIFRE())) {
        AyarKaydet();
        if (Bilgim->AKTIF() == 1) {
            // The session token is only set on the accepting path.
            ServerConnection::setSessionToken(result.token);
            const int role = Bilgim->MusteriTipi();
            // Roles 1 and 2 must choose an account. A cancelled or failed choice ends the program
            // instead of accepting.
            if ((role == 1 || role == 2) && !CariSecimiAc()) {
                endProgram();
                return;
            }
            accept();
            return;
        }
    }
    ui::MesajGoster(kWrongLogin, ui::MessageKind::Warning, {ui::MessageButton::Ok},
                    ui::MessageButton::Ok, this);
    enableNextAttempt();
}

// This is the only place a failed attempt re-enables the button; it also puts the name field up
// for retyping.
void Tgirisform::enableNextAttempt() {
    Button1->setEnabled(true);
    adi->selectAll();
    adi->setFocus();
}

bool Tgirisform::CariSecimiAc() {
    // The dealer's staff choose the customer account they act for before the main window opens.
    try {
        return salesrep::CariSecimiAc(this, *bagim, *Bilgim);
    } catch (...) {
        // Any error from the account choice is shown, and returning false makes the caller end the
        // program.
        app::showError(std::current_exception());
        return false;
    }
}

void Tgirisform::GuncellemeAc() {
    // The download dialog gets the server's version and runs modally.
    std::unique_ptr<Tdosyaindir> download(Tdosyaindir::Yeni(this, Bilgim->Version()));
    download->exec();
    // The update ends the program itself; only an intercepted end comes back here.
    endProgram();
}

void Tgirisform::IstekFormuAc(const QString& address) {
    // The form is deleted when exec returns, even though it is parented to this dialog.
    std::unique_ptr<Tformistekyeni> form(new Tformistekyeni(this));
    form->setWindowTitle(QStringLiteral("Varlenta B2B İstek Formu"));
    form->navigate(Tformistekyeni::requestAddress(address, idsi));
    form->exec();
}

void Tgirisform::Button2Click() {
    endProgram();
}

void Tgirisform::endProgram() {
    // If the end of the process is intercepted, the call returns, and done(Rejected) then closes
    // the dialog without OK.
    app::endProcess(0);
    done(QDialog::Rejected);
}

}  // namespace login
