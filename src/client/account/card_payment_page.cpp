#include "client/account/card_payment_page.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QProcess>
#include <QTabWidget>
#include <QUrl>
#include <exception>
#include <memory>

#include "client/account/payment_address.h"
#include "client/app/async.h"
#include "client/app/configuration.h"
#include "client/app/embedded_browser.h"
#include "client/app/shared_state.h"
#include "client/server/baglanti_kur.h"
#include "client/server/server_connection.h"
#include "client/server/server_methods_client.h"
#include "client/ui/mesaj_goster.h"
#include "wire/records/sonuc_bilgisi.h"
#include "workstation/browser.h"

namespace account {
namespace {

// The embedded engine must be at least this major version to be trusted with a payment page.
constexpr int kEmbeddedEngineVersion = 16;

/// The worker's part: the balance text of `carino` on the connection's own clone, empty when the
/// server could not be reached or the call failed.
QString CariDurumAl(ServerConnection& connection, int carino) {
    if (!BaglantiKur(connection, false)) {
        return {};
    }
    QString bakiye;
    try {
        TServerMethods1Client proxy(connection);
        bakiye = proxy.CariDurumVer(carino);
    } catch (const std::exception&) {
        bakiye.clear();
    }
    connection.close();
    return bakiye;
}

}  // namespace

CardPaymentPage::CardPaymentPage(app::SharedState& shared, QWidget* sheet) : Page(shared, sheet) {
    durum = new QLabel(sheet);
    durum->setObjectName(QStringLiteral("durum"));
    durum->setAlignment(Qt::AlignCenter);
    durum->setWordWrap(true);
    durum->hide();
    sheet->layout()->addWidget(durum);
}

void CardPaymentPage::shown() {
    ssShow();
}

void CardPaymentPage::hidden() {
    focusOnLoad_ = false;
}

bool CardPaymentPage::takeKeyboardFocus() {
    if (IeSurumu() < kEmbeddedEngineVersion) {
        return false;
    }
    focusOnLoad_ = true;
    focusBeforeLoad_ = QApplication::focusWidget();
    return true;
}

void CardPaymentPage::pageLoaded(bool ok) {
    // The engine makes the widget that takes the focus with the first page; it stands for the page.
    if (QWidget* content = sitem->focusProxy(); content && content->accessibleName().isEmpty()) {
        content->setAccessibleName(sitem->accessibleName());
    }
    if (!focusOnLoad_ || !ok) {
        return;
    }
    focusOnLoad_ = false;
    // Only when the user has not moved the focus or left the tab meanwhile. Arriving from the Tab
    // key the page starts at its first field.
    if (isCurrent() && sitem->isVisible() && QApplication::focusWidget() == focusBeforeLoad_) {
        sitem->setFocus(Qt::TabFocusReason);
    }
}

void CardPaymentPage::ssShow() {
    if (loading_) {
        return;
    }
    loading_ = true;
    showNote(QStringLiteral("Bakiye bilgisi alınıyor..."));
    std::shared_ptr<ServerConnection> connection = shared().bagc.clone();
    const int carino = shared().sbilgi.CARINO();
    auto bakiye = std::make_shared<QString>();
    app::Async([connection, carino, bakiye] { *bakiye = CariDurumAl(*connection, carino); })
        ->Await(
            [this, bakiye] {
                loading_ = false;
                openPaymentPage(*bakiye);
            },
            this);
}

void CardPaymentPage::openPaymentPage(const QString& bakiye) {
    if (bakiye.isEmpty()) {
        // Not the page opened before, with the balance it had then.
        showNote(QStringLiteral("Bakiye bilgisi alınamadı; ödeme sayfası açılmadı."));
        ui::MesajGoster(QStringLiteral("Bağlantı Hatası \r\nLütfen Sonra Tekrar Deneyiniz !"),
                        ui::MessageKind::Error, {ui::MessageButton::Ok}, ui::MessageButton::Ok,
                        shared().window);
        // Only a user still waiting on this tab is taken back to the stock list.
        if (isCurrent()) {
            for (int i = 0; i < shared().tabs->count(); ++i) {
                if (shared().tabs->widget(i)->objectName() == u"sstoklistesi") {
                    shared().tabs->setCurrentIndex(i);
                }
            }
        }
        return;
    }
    adres_ = paymentAddress(app::configuration().webBase, shared().sbilgi.CARINO(),
                            shared().sbilgi.CariAdi(), bakiye);
    if (IeSurumu() >= kEmbeddedEngineVersion && embeddedBrowser()) {
        showNote({});
        sitem->show();
        app::navigateEmbeddedBrowser(sitem, QUrl(adres_));
        return;
    }
    const QString chrome = ChromeYolu().trimmed();
    if (!chrome.isEmpty()) {
        QProcess::startDetached(chrome, {UrlKodla(adres_)});
        showNote(QStringLiteral("Ödeme sayfası internet tarayıcınızda açıldı."));
        return;
    }
    showNote({});
    ui::MesajGoster(
        QStringLiteral(
            "Sisteminiz Güvenli Değil\r\nÖdeme Alamıyoruz !\r\nLütfen Windows'u güncelleyiniz"),
        ui::MessageKind::Warning, {ui::MessageButton::Ok}, ui::MessageButton::Ok, shared().window);
}

QWidget* CardPaymentPage::embeddedBrowser() {
    if (!sitem) {
        sitem = app::createEmbeddedBrowser(sheet());
        if (sitem) {
            sitem->setObjectName(QStringLiteral("sitem"));
            sitem->setAccessibleName(QStringLiteral("Sanal Pos ödeme sayfası"));
            sheet()->layout()->addWidget(sitem);
            app::onEmbeddedPageLoaded(sitem, this, [this](bool ok) { pageLoaded(ok); });
        }
    }
    return sitem;
}

void CardPaymentPage::showNote(const QString& text) {
    durum->setText(text);
    durum->setAccessibleName(text);
    durum->setVisible(!text.isEmpty());
    if (sitem) {
        sitem->setVisible(text.isEmpty());
    }
}

}  // namespace account
