#pragma once

#include <QPointer>
#include <atomic>
#include <functional>
#include <memory>

#include "wire/records/sonuc_bilgisi.h"

class QLabel;
class QWidget;
class ServerConnection;
class TServerMethods1Client;

namespace app {
struct SharedState;
}

namespace promo {

class GifBanner;
class Marquee;

/// The places of the main window the start-up steps fill; touched on the main thread only.
struct StartupPlaces {
    const app::SharedState* shared = nullptr;
    Marquee* kayanyazi = nullptr;         ///< the news line
    GifBanner* RxGIFAnimator1 = nullptr;  ///< the header banner
    GifBanner* RxGIFAnimator2 = nullptr;  ///< the upper strip
    Marquee* RealTimeMarquee1 = nullptr;  ///< the lower banner
    QLabel* Image3 = nullptr;             ///< holds the lower banner's picture
    QWidget* Panel5 = nullptr;            ///< the bottom strip
    int* acilisadet = nullptr;            ///< the number of opening advertisements
    QWidget *ssepet = nullptr, *syeniler = nullptr, *skampanyali = nullptr,
            *sTabSheetduyuru = nullptr, *sTabbakiyeler = nullptr;
};

/// The promotional steps of the start-up load: the news line, the three banners, the number of
/// opening advertisements and the count badges, run one after another on the start-up worker.
/// Each step opens a clone of its own (a step that cannot connect has the connection message shown
/// once and is skipped) and closes it before the next begins. Every change of a control runs on
/// the main thread while the worker waits; nothing is changed once the window is gone.
///
/// The banner steps and the advertisement count swallow their own errors; an error the server
/// raises in the news or badge step ends the load there and reaches the caller.
class StartupSteps {
public:
    /// Made on the main thread. `connection` is a closed clone of the main connection; `record` a
    /// copy of the login record. Once the window is gone the remaining steps are skipped.
    StartupSteps(QPointer<QWidget> window, StartupPlaces places,
                 std::shared_ptr<const ServerConnection> connection, const TSonucBilgisi& record);

    /// The six steps in order.
    void run();

    void KayanYaziAl();
    void BannerREsimAl();
    void BannerREsimAlUst();
    void BannerREsimAlAlt();
    void AcilisReklamAdetAl();
    void BalonYaz();

private:
    /// Runs `work` with a proxy on a fresh clone; false when the clone did not open.
    bool connected(const std::function<void(TServerMethods1Client&)>& work);
    /// Runs `change` on the main thread unless the window is gone.
    void onMainThread(const std::function<void(const StartupPlaces&)>& change);
    void setCaption(QWidget* sheet, const QString& caption) const;

    QPointer<QWidget> window_;
    /// Set on the main thread when the window is destroyed; read by the worker.
    std::shared_ptr<std::atomic<bool>> windowGone_;
    StartupPlaces places_;
    std::shared_ptr<const ServerConnection> connection_;
    TSonucBilgisi record_;
};

/// The lower banner's picture is ignored below this many bytes.
inline constexpr int kLowerBannerMinimumBytes = 11;
/// The height of the news line at the bottom.
inline constexpr int kNewsLineHeight = 40;

}  // namespace promo
