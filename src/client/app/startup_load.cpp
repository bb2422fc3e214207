// The start-up load: one background call whose worker runs the steps one after another, and the
// opening advertisements after it.
#include <QPointer>

#include "client/app/async.h"
#include "client/app/embedded_browser.h"
#include "client/app/main_window.h"
#include "client/promo/opening_ads_dialog.h"
#include "client/promo/startup_steps.h"
#include "client/promo/target_rule.h"
#include "client/server/server_connection.h"
#include "workstation/browser.h"

namespace app {

void TForm1::AcilisYuklemesiBaslat() {
    QPointer<TForm1> window(this);
    promo::StartupPlaces places;
    places.shared = shared_.get();
    places.kayanyazi = kayanyazi;
    places.RxGIFAnimator1 = RxGIFAnimator1;
    places.RxGIFAnimator2 = RxGIFAnimator2;
    places.RealTimeMarquee1 = RealTimeMarquee1;
    places.Image3 = Image3;
    places.Panel5 = Panel5;
    places.acilisadet = &acilisadet;
    places.ssepet = ssepet;
    places.syeniler = syeniler;
    places.skampanyali = skampanyali;
    places.sTabSheetduyuru = sTabSheetduyuru;
    places.sTabbakiyeler = sTabbakiyeler;
    // The worker clones this closed copy of the connection, never `bagc` itself.
    std::unique_ptr<ServerConnection> closed = bagc.clone();
    closed->close();
    std::shared_ptr<const ServerConnection> connection = std::move(closed);
    auto steps =
        std::make_shared<promo::StartupSteps>(QPointer<QWidget>(this), places, connection, sbilgi);
    Async([window, steps] {
        // The header is written on the main thread; the worker waits for it.
        Synchronize([window] {
            if (window) {
                window->AnaBilgiAl();
            }
        });
        steps->run();
    })
        ->Await(
            [window] {
                // The browser engine is loaded here, after the start of the program, and on the
                // main thread, where it sets itself up.
                setBrowserVersion(embeddedBrowserVersion());
                if (window) {
                    window->AcilisReklamGoster();
                }
                if (window) {
                    window->startupFinished_ = true;
                }
            },
            this);
}

void TForm1::AcilisReklamGoster() {
    if (acilisadet == 0 || advertisementsShown_) {
        return;
    }
    advertisementsShown_ = true;
    QString arama;
    {
        promo::Tacilisreklam dialog(this);
        dialog.Ac(sbilgi, bagc);
        if (dialog.exec() != QDialog::Accepted) {
            return;
        }
        arama = dialog.arama();
    }
    promo::actOnTarget(*shared_, arama);
}

}  // namespace app
