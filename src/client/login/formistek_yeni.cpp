/*
 * Shows a web page inside an embedded browser widget, or, when app::createEmbeddedBrowser returns
 * null, a centred note while the page opens in the desktop's browser. The constructor puts
 * whichever widget exists into `sitem` and records the choice in `embedded_`. navigate reads that
 * flag to route the address, so it only works after the constructor has run. requestAddress only
 * builds the address string.
 */
#include "client/login/formistek_yeni.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "client/app/embedded_browser.h"

namespace login {

Tformistekyeni::Tformistekyeni(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("formistekyeni"));
    resize(780, 555);
    sitem = app::createEmbeddedBrowser(this);
    if (!sitem) {
        // Without an embedded browser the page opens in the desktop's browser.
        auto* note = new QLabel(this);
        note->setAlignment(Qt::AlignCenter);
        note->setWordWrap(true);
        note->setText(
            QStringLiteral("İstek formu internet tarayıcınızda açıldı.\n"
                           "Formu doldurup gönderdikten sonra bu pencereyi kapatınız."));
        sitem = note;
        embedded_ = false;
    }
    sitem->setObjectName(QStringLiteral("sitem"));

    auto* panel = new QWidget(this);
    panel->setFixedHeight(41);
    Button1 = new QPushButton(QStringLiteral("Kapat"), panel);
    Button1->setObjectName(QStringLiteral("Button1"));
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(8, 4, 8, 4);
    panelLayout->addWidget(Button1);
    panelLayout->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Stretch 1 gives the browser or the note all the height left over by the 41-pixel button
    // panel.
    layout->addWidget(sitem, 1);
    layout->addWidget(panel);
    connect(Button1, &QPushButton::clicked, this, &Tformistekyeni::Button1Click);
}

QString Tformistekyeni::requestAddress(const QString& base, const QString& idsi) {
    // No separator is added between the two parts, so `base` must end with one. For example, base
    // "B/" and idsi "X" give "B/formmailgonder.aspx?carino=0&kullanici= &id=X".
    return base + u"formmailgonder.aspx?carino=0&kullanici= &id="_qs + idsi;
}

void Tformistekyeni::navigate(const QString& address) {
    adres_ = address;
    // Tolerant parsing accepts the literal space in the query and treats it as "%20".
    const QUrl url = QUrl(address, QUrl::TolerantMode);
    if (embedded_) {
        app::navigateEmbeddedBrowser(sitem, url);
    } else {
        QDesktopServices::openUrl(url);
    }
}

void Tformistekyeni::Button1Click() {
    close();
}

}  // namespace login
