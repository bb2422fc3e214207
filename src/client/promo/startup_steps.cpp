/*
 * Runs the startup fetches in a fixed order: the news line, three banners, the count of opening
 * advertisements and the tab badges. Each step opens its own clone of the connection through
 * connected. It reads from the server on the calling thread and hands what it got to onMainThread,
 * which applies it to the widgets in places_ through app::Synchronize. windowGone_ is shared with
 * a handler on the window's destroyed signal. It is checked before each step, connection and
 * change, and the QPointer is checked once more on the main thread.
 */
#include "client/promo/startup_steps.h"

#include <QLabel>
#include <QMovie>
#include <QPixmap>
#include <QTabWidget>

#include "client/app/async.h"
#include "client/app/shared_state.h"
#include "client/promo/gif_banner.h"
#include "client/promo/marquee.h"
#include "client/promo/picture.h"
#include "client/server/baglanti_kur.h"
#include "client/server/row_reader.h"
#include "client/server/server_connection.h"
#include "client/server/server_methods_client.h"
#include "client/server/table_results.h"
#include "client/ui/mesaj_goster.h"
#include "workstation/money.h"

namespace promo {

StartupSteps::StartupSteps(QPointer<QWidget> window, StartupPlaces places,
                           std::shared_ptr<const ServerConnection> connection,
                           const TSonucBilgisi& record)
    : window_(std::move(window)),
      windowGone_(std::make_shared<std::atomic<bool>>(window_.isNull())),
      places_(places),
      connection_(std::move(connection)) {
    record_.Kopyala(record);
    if (window_) {
        // The handler holds the flag, not this, so it stays valid even after StartupSteps is gone.
        QObject::connect(window_, &QObject::destroyed, [gone = windowGone_] { *gone = true; });
    }
}

void StartupSteps::run() {
    for (void (StartupSteps::*step)() :
         {&StartupSteps::KayanYaziAl, &StartupSteps::BannerREsimAl, &StartupSteps::BannerREsimAlUst,
          &StartupSteps::BannerREsimAlAlt, &StartupSteps::AcilisReklamAdetAl,
          &StartupSteps::BalonYaz}) {
        // The remaining steps are skipped once the window is gone.
        if (*windowGone_) {
            return;
        }
        (this->*step)();
    }
}

bool StartupSteps::connected(const std::function<void(TServerMethods1Client&)>& work) {
    if (*windowGone_) {
        return false;
    }
    std::unique_ptr<ServerConnection> con = connection_->clone();
    // A failed connection reports the error on the main thread, and work then never runs.
    if (!BaglantiKur(*con, false)) {
        onMainThread([this](const StartupPlaces&) { ui::showConnectionError(window_); });
        return false;
    }
    {
        // The proxy ends with this block, before the connection is closed.
        TServerMethods1Client proxy(*con);
        work(proxy);
    }
    con->close();
    return true;
}

void StartupSteps::onMainThread(const std::function<void(const StartupPlaces&)>& change) {
    if (*windowGone_) {
        return;
    }
    app::Synchronize([&] {
        // The window may go between the flag check and this call, so the pointer is checked again
        // where the change runs.
        if (window_) {
            change(places_);
        }
    });
}

void StartupSteps::setCaption(QWidget* sheet, const QString& caption) const {
    QTabWidget* tabs = places_.shared->tabs;
    tabs->setTabText(tabs->indexOf(sheet), caption);
}

void StartupSteps::KayanYaziAl() {
    connected([this](TServerMethods1Client& proxy) {
        const QString text = proxy.KayanYaziGetir();
        onMainThread([&text](const StartupPlaces& p) {
            // The old item is removed first; a blank or spaces-only text leaves the strip empty,
            // and start then has nothing to scroll.
            p.kayanyazi->stop();
            p.kayanyazi->clearItem();
            if (!text.trimmed().isEmpty()) {
                p.kayanyazi->setHtml(text);
            }
            p.kayanyazi->start();
        });
    });
}

void StartupSteps::BannerREsimAl() {
    connected([this](TServerMethods1Client& proxy) {
        try {
            qint64 size = 0;
            QIODevice* stream = proxy.BannerResimVer(size);
            const QByteArray gif = receiveStream(stream, size);
            // An empty stream changes nothing.
            if (!gif.isEmpty()) {
                // A picture that does not play leaves the built-in one.
                onMainThread([&gif](const StartupPlaces& p) { p.RxGIFAnimator1->load(gif); });
            }
        } catch (const std::exception&) {
        }
    });
}

void StartupSteps::BannerREsimAlUst() {
    connected([this](TServerMethods1Client& proxy) {
        try {
            qint64 size = 0;
            QIODevice* stream = proxy.BannerResimVer2(size);
            // A size of 0 means no upper banner: it is cleared and takes no height.
            if (size == 0) {
                onMainThread([](const StartupPlaces& p) {
                    p.RxGIFAnimator2->clearBanner();
                    p.RxGIFAnimator2->setFixedHeight(0);
                });
                return;
            }
            const QByteArray gif = receiveStream(stream, size);
            if (!gif.isEmpty()) {
                onMainThread([&gif](const StartupPlaces& p) {
                    if (p.RxGIFAnimator2->load(gif)) {
                        const QSize frame = p.RxGIFAnimator2->animation()->frameRect().size();
                        // The banner takes the height of the animation's frame.
                        p.RxGIFAnimator2->setFixedHeight(frame.height());
                    }
                });
            }
        } catch (const std::exception&) {
        }
    });
}

void StartupSteps::BannerREsimAlAlt() {
    connected([this](TServerMethods1Client& proxy) {
        try {
            qint64 size = 0;
            QIODevice* stream = proxy.BannerResimVer3(size);
            // With no lower banner, the panel keeps only the news line's height.
            if (size == 0) {
                onMainThread(
                    [](const StartupPlaces& p) { p.Panel5->setFixedHeight(kNewsLineHeight); });
                return;
            }
            const QByteArray bytes = receiveStream(stream, size);
            // Data shorter than kLowerBannerMinimumBytes, or data that does not decode, leaves the
            // lower banner as it was.
            if (bytes.size() < kLowerBannerMinimumBytes) {
                return;
            }
            // The format is recognised from the content.
            const QImage bitmap = decodePicture(bytes);
            if (bitmap.isNull()) {
                return;
            }
            onMainThread([&bitmap](const StartupPlaces& p) {
                const QPixmap picture = QPixmap::fromImage(bitmap);
                p.Image3->setPixmap(picture);
                p.RealTimeMarquee1->setPicture(picture);
                p.RealTimeMarquee1->setFixedHeight(picture.height());
                p.RealTimeMarquee1->show();
                p.RealTimeMarquee1->start();
                // The panel holds the picture and the news line: a 60-pixel picture gives 60 +
                // kNewsLineHeight.
                p.Panel5->setFixedHeight(picture.height() + kNewsLineHeight);
            });
        } catch (const std::exception&) {
        }
    });
}

void StartupSteps::AcilisReklamAdetAl() {
    // The count is set to 0 first, so a failed fetch leaves 0.
    onMainThread([](const StartupPlaces& p) { *p.acilisadet = 0; });
    connected([this](TServerMethods1Client& proxy) {
        try {
            const int count = proxy.AcilisReklamAdet();
            onMainThread([this, count](const StartupPlaces& p) {
                *p.acilisadet = count;
                // For example, 3 gives "3=Duyurular".
                setCaption(p.sTabSheetduyuru, QString::number(count) + u"=Duyurular"_qs);
            });
        } catch (const std::exception&) {
        }
    });
}

void StartupSteps::BalonYaz() {
    connected([this](TServerMethods1Client& proxy) {
        auto* copy = new TSonucBilgisi;
        copy->Kopyala(record_);
        RowReader* badges = proxy.BalonGetir(copy);
        // Each row rewrites the captions, so the last row's numbers stay.
        while (badges && badges->next()) {
            const int basket = badges->integer(0);
            const int newItems = badges->integer(1);
            const int campaign = badges->integer(2);
            badges->integer(3);  // the number of announcements is not shown
            const double balance = badges->real(4);
            onMainThread([&](const StartupPlaces& p) {
                setCaption(p.ssepet, QString::number(basket) + u"=Sepet"_qs);
                setCaption(p.syeniler, QString::number(newItems) + u"=Yeni Stoklar"_qs);
                setCaption(p.skampanyali, QString::number(campaign) + u"=Kampanyalı"_qs);
                setCaption(p.sTabbakiyeler, formatShortest(balance) + u"=Bakiyeler"_qs);
            });
        }
    });
}

}  // namespace promo
