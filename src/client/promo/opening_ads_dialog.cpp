/*
 * Shows the opening advertisements one by one, fetched from the server. Ac clones the connection
 * and asks for the first. REsimGoster disables paging, shows the wait animation and runs the fetch
 * on a worker that fills a shared Fetch, and fetched applies it on the main thread. fetching_
 * keeps a second fetch from starting, and closed_, set in done, makes a late result be dropped. An
 * event filter on every child sends key presses to FormKeyDown and left clicks on the picture to
 * cxImage1Click.
 */
#include "client/promo/opening_ads_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "client/app/async.h"
#include "client/app/theme.h"
#include "client/app/wait_animation.h"
#include "client/promo/hex_coz.h"
#include "client/promo/picture.h"
#include "client/server/baglanti_kur.h"
#include "client/server/server_connection.h"
#include "client/server/server_methods_client.h"
#include "client/ui/mesaj_goster.h"

namespace promo {

/// What one fetch brought back; made on the worker, read on the main thread after it ended.
struct Tacilisreklam::Fetch {
    // False when BaglantiKur failed; nothing else was then tried.
    bool connected = false;
    // Whether adet holds the server's count; when not, fetched keeps the count it had.
    bool counted = false;
    int adet = 0;
    bool got = false;  ///< a whole advertisement with a picture that decodes
    QString baslik;
    QString arama;
    QImage picture;
};

Tacilisreklam::Tacilisreklam(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("acilisreklam"));
    setWindowTitle(QString());
    setAccessibleName(QStringLiteral("Açılış reklamı"));
    setFont(app::uiFont(13, true));
    resize(606, 480);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);

    cxImage1 = new QLabel(this);
    cxImage1->setObjectName(QStringLiteral("cxImage1"));
    cxImage1->setAccessibleName(QStringLiteral("Reklam resmi"));
    cxImage1->setMinimumSize(300, 200);
    cxImage1->setAlignment(Qt::AlignCenter);
    cxImage1->setCursor(Qt::PointingHandCursor);
    cxImage1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto* panel = new QWidget(this);
    panel->setFixedHeight(41);
    auto iconButton = [panel](const char* name, QStyle::StandardPixmap icon, const QString& hint) {
        auto* b = new QToolButton(panel);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(panel->style()->standardIcon(icon));
        b->setIconSize(QSize(24, 24));
        b->setToolTip(hint);
        b->setAccessibleName(hint);
        b->setFixedSize(36, 32);
        return b;
    };
    Button1 = iconButton("Button1", QStyle::SP_ArrowLeft, QStringLiteral("Önceki"));
    Button2 = iconButton("Button2", QStyle::SP_ArrowRight, QStringLiteral("Sonraki"));
    // Hidden except while a fetch runs.
    gifstokara = new app::WaitAnimation(panel, QSize(28, 28));
    gifstokara->setObjectName(QStringLiteral("gifstokara"));
    gifstokara->hide();
    Label2 = new QLabel(panel);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAccessibleDescription(QStringLiteral("Sıra"));
    Label2->setMinimumWidth(90);
    Button1xxx = new QPushButton(QStringLiteral("Kapat"), panel);
    Button1xxx->setObjectName(QStringLiteral("Button1xxx"));
    Button1xxx->setAutoDefault(false);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(6, 4, 6, 4);
    panelLayout->addWidget(Button1);
    panelLayout->addWidget(Button2);
    panelLayout->addWidget(gifstokara);
    panelLayout->addWidget(Label2);
    panelLayout->addStretch(1);
    panelLayout->addWidget(Button1xxx);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 10, 3, 0);
    layout->setSpacing(10);
    layout->addWidget(Label1);
    layout->addWidget(cxImage1, 1);
    layout->addWidget(panel);

    connect(Button1, &QToolButton::clicked, this, &Tacilisreklam::Button1Click);
    connect(Button2, &QToolButton::clicked, this, &Tacilisreklam::Button2Click);
    connect(Button1xxx, &QPushButton::clicked, this, &Tacilisreklam::Button1xxxClick);
    // Keys reach the dialog before its controls; clicks on the picture act on the target.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
}

Tacilisreklam::~Tacilisreklam() = default;

void Tacilisreklam::Ac(const TSonucBilgisi& record, const ServerConnection& connection) {
    con = connection.clone();
    Bilgim.Kopyala(record);
    sirasi_ = 1;
    REsimGoster(sirasi_);
}

void Tacilisreklam::REsimGoster(int n) {
    Button1->setEnabled(false);
    Button2->setEnabled(false);
    gifstokara->show();
    fetching_ = true;
    // The result and the connection are held by shared pointers that the worker captures by value,
    // not through this, so both outlive the dialog if it goes first.
    auto result = std::make_shared<Fetch>();
    std::shared_ptr<ServerConnection> connection = con;
    app::Async([connection, result, n] {
        result->connected = BaglantiKur(*connection, false);
        if (!result->connected) {
            return;
        }
        try {
            TServerMethods1Client proxy(*connection);
            result->adet = proxy.AcilisReklamAdet();
            result->counted = true;
            // The server counts from 0, the dialog from 1. A null answer leaves got false, and the
            // picture shown stays.
            if (TAcilisEkran* ad = proxy.AcilisREklamVer(n - 1)) {
                const std::optional<QByteArray> bytes = HexCoz(ad->Resim());
                // The hex text is decoded to bytes and read as JPEG; bytes that do not decode give
                // a null image.
                QImage picture = bytes ? decodePicture(*bytes, "JPEG") : QImage();
                if (!picture.isNull()) {
                    result->picture = std::move(picture);
                    result->baslik = ad->Baslik();
                    result->arama = ad->Arama();
                    result->got = true;
                }
            }
        } catch (const std::exception&) {
            // A failing advertisement is skipped; the dialog keeps what it shows.
        }
        // Reached after success and after a caught exception alike.
        connection->close();
    })->Await([this, result] { fetched(*result); }, this);
}

void Tacilisreklam::fetched(const Fetch& result) {
    // Cleared before the closed check, so the flag is right whatever follows.
    fetching_ = false;
    if (closed_) {
        return;
    }
    // The error is shown and the rest still runs; with no connection nothing was counted or got,
    // so only the buttons and the animation change.
    if (!result.connected) {
        ui::showConnectionError(this);
    }
    if (result.counted) {
        adet_ = result.adet;
    }
    if (result.got) {
        arama_ = result.arama;
        Label1->setText(result.baslik);
        picture_ = result.picture;
        // Scaled to at most 600×400 and to the label's size, keeping the aspect ratio: 1200×600
        // into a 500×300 label becomes 500×250.
        cxImage1->setPixmap(
            QPixmap::fromImage(picture_).scaled(QSize(600, 400).boundedTo(cxImage1->size()),
                                                Qt::KeepAspectRatio, Qt::SmoothTransformation));
        showPosition();
    }
    Button1->setEnabled(true);
    Button2->setEnabled(true);
    gifstokara->hide();
}

void Tacilisreklam::showPosition() {
    // For example "2 / 5"; adet_ is 0 until a count has arrived.
    Label2->setText(QString::number(sirasi_) + u" / "_qs + QString::number(adet_));
}

void Tacilisreklam::Button1Click() {
    // No paging while a fetch runs, and none before the first.
    if (fetching_ || sirasi_ == 1) {
        return;
    }
    --sirasi_;
    REsimGoster(sirasi_);
    // The new number is shown at once, before the fetch has ended.
    showPosition();
}

void Tacilisreklam::Button2Click() {
    // Until a count arrives, adet_ is 0, so "next" does nothing; with 3 advertisements it stops at
    // 3.
    if (fetching_ || sirasi_ >= adet_) {
        return;
    }
    ++sirasi_;
    REsimGoster(sirasi_);
    showPosition();
}

void Tacilisreklam::Button1xxxClick() {
    reject();
}

void Tacilisreklam::cxImage1Click() {
    // A target of only spaces counts as none.
    if (arama_.trimmed().isEmpty()) {
        reject();
    } else {
        accept();
    }
}

bool Tacilisreklam::FormKeyDown(int key) {
    if (key == Qt::Key_Left) {
        Button1Click();
    } else if (key == Qt::Key_Right) {
        Button2Click();
    } else {
        // Every other key closes; returning true makes the event filter swallow each key press, so
        // no child control sees one.
        reject();
    }
    return true;
}

bool Tacilisreklam::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        return FormKeyDown(static_cast<QKeyEvent*>(event)->key());
    }
    // Acts on the release of the left button.
    if (watched == cxImage1 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        cxImage1Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Tacilisreklam::keyPressEvent(QKeyEvent* event) {
    FormKeyDown(event->key());
}

void Tacilisreklam::done(int result) {
    // accept and reject both end here, so closed_ is set before any later fetched runs.
    closed_ = true;
    QDialog::done(result);
}

}  // namespace promo
