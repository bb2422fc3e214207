// The cost of the living main window: with the header and upper banners animating, the lower
// banner and the news line scrolling and the user idle, the client's own CPU time over a window of
// seconds (default 30), as a share of one core. Starts a demo server with the tests' fixture.
// Usage: promo_idle_cpu [--seconds N] [--width W --height H]
#include <sys/resource.h>

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "../../tests/app/support/modal.h"
#include "client/app/application.h"
#include "client/app/configuration.h"
#include "client/app/main_window.h"
#include "client/app/theme.h"
#include "client/login/giris_form.h"
#include "client/promo/gif_banner.h"
#include "client/promo/marquee.h"
#include "client/promo/opening_ads_dialog.h"
#include "own_home.h"
#include "server_fixture.h"

namespace {

// Adds the user and system CPU time of the whole process from getrusage, in seconds; whole seconds
// and microseconds are summed apart, so 2 s + 400000 µs and 1 s + 700000 µs give 3 + 1.1 = 4.1.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

/// Counts the frames a marquee paints.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* watched) : QObject(watched) {
        watched->installEventFilter(this);
    }
    int paints = 0;

protected:
    // Counts paint events only and returns false, so every event still reaches the marquee and its
    // painting is not changed by being watched.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const OwnHome home;  // the login remembers its user
    int seconds = 30;
    QSize size(1366, 768);
    const QStringList args = application.arguments();
    // Each word is read with the one after it; a flag in the last place has no value and is
    // ignored, and a value that is not a number reads as 0.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == u"--seconds")
            seconds = args[i + 1].toInt();
        if (args[i] == u"--width")
            size.setWidth(args[i + 1].toInt());
        if (args[i] == u"--height")
            size.setHeight(args[i + 1].toInt());
    }
    app::initResources();
    app::applyTheme(application);

    ServerFixture server;
    if (!server.start()) {
        std::fprintf(stderr, "promo_idle_cpu: server did not start: %s\n",
                     qPrintable(server.error()));
        return 1;
    }
    auto config = app::Configuration::fromOverrides(
        {QStringLiteral("--server"), server.host() + u':' + QString::number(server.port())}, {});
    config.computerId = QStringLiteral("DEMO-3");
    app::setConfiguration(config);

    app::TForm1 form;
    // Both handlers must be set before FormCreate, which opens the login and then the opening
    // advertisements as modal dialogs: the login gets its user and password and is confirmed, the
    // advertisements are rejected.
    testsupport::whenModalOpens<login::Tgirisform>([](login::Tgirisform* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("adi"))->setText(QStringLiteral("MUSTERI"));
        dialog->findChild<QLineEdit*>(QStringLiteral("sifre"))->setText(QStringLiteral("MUSTERI3"));
        dialog->Button1Click();
    });
    testsupport::whenModalOpens<promo::Tacilisreklam>(
        [](promo::Tacilisreklam* dialog) { dialog->reject(); });
    if (!form.FormCreate()) {
        std::fprintf(stderr, "promo_idle_cpu: login failed\n");
        return 1;
    }
    form.resize(size);
    form.show();
    const auto tabText = [&](QWidget* sheet) {
        return form.sPageControl1->tabText(form.sPageControl1->indexOf(sheet));
    };
    // The start-up load counts as finished once the balances tab's title holds '=', waited for at
    // most 30 seconds.
    if (!QTest::qWaitFor([&] { return tabText(form.sTabbakiyeler).contains(u'='); }, 30000)) {
        std::fprintf(stderr, "promo_idle_cpu: the start-up load did not finish\n");
        return 1;
    }
    QTest::qWait(3000);  // the advertisements closed, everything settled
    // animation() is checked before its state so a banner without a movie fails the check instead
    // of being dereferenced.
    const bool running = form.kayanyazi->isScrolling() && form.RealTimeMarquee1->isScrolling() &&
                         form.RxGIFAnimator1->animation() &&
                         form.RxGIFAnimator1->animation()->state() == QMovie::Running &&
                         form.RxGIFAnimator2->animation() &&
                         form.RxGIFAnimator2->animation()->state() == QMovie::Running;
    if (!running) {
        std::fprintf(stderr, "promo_idle_cpu: not everything is running\n");
        return 1;
    }

    // The counters are installed only after everything has settled, so they count only frames
    // painted during the measured window.
    PaintCounter news(form.kayanyazi);
    PaintCounter lower(form.RealTimeMarquee1);
    const double start = cpuSeconds();
    QEventLoop idle;
    // A nested event loop ended by a single-shot timer keeps the window animating for the whole
    // window of seconds while the process CPU time is read on either side.
    QTimer::singleShot(seconds * 1000, &idle, &QEventLoop::quit);
    idle.exec();
    const double used = cpuSeconds() - start;
    std::printf("window %dx%d, idle %d s with both banners animating and both marquees scrolling\n",
                size.width(), size.height(), seconds);
    // Frames per second are paints divided by seconds, e.g. 900 paints over 30 s gives 30.0.
    std::printf("news line frames     %8.1f per second\n", double(news.paints) / seconds);
    std::printf("lower banner frames  %8.1f per second\n", double(lower.paints) / seconds);
    // CPU seconds over wall seconds as a percentage, e.g. 0.6 s used in 30 s prints 2.00.
    std::printf("client CPU           %8.2f %% of one core (target < 3 %%)\n",
                100.0 * used / seconds);
    return 0;
}
