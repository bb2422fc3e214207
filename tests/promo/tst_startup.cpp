// The promotional part of the start-up load against a real server: news line, banners, captions
// and the opening advertisements after it; empty banners; a server that is gone.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <thread>

#include "../app/support/screenshot.h"
#include "client/app/application.h"
#include "client/app/theme.h"
#include "client/promo/gif_banner.h"
#include "client/promo/marquee.h"
#include "client/promo/opening_ads_dialog.h"
#include "client/promo/startup_steps.h"
#include "client/server/baglanti_kur.h"
#include "client/server/row_reader.h"
#include "promo_session.h"
#include "scripted_messages.h"
#include "test_peer.h"
#include "workstation/money.h"

using namespace promo_test;

namespace {

// The counts and the balance as read from the first row BalonGetir returns.
struct Badges {
    int basket, newItems, campaign;
    double balance;
};

// Reads the badge values straight from the server through the proxy, independently of the form, so
// the captions can be compared with them.
Badges badgesOf(const DemoServer& server, const QString& computer) {
    const TSonucBilgisi login = catalogue_test::loginRecord(server, computer);
    return direct(server, [&](TServerMethods1Client& proxy) {
        RowReader* row = proxy.BalonGetir(catalogue_test::copyOf(login));
        row->next();
        // Columns 0 to 2 are the basket, new items and campaign counts, and column 4 is the
        // balance; column 3 is not read. The result of next() is not checked, so one row must come
        // back.
        return Badges{row->integer(0), row->integer(1), row->integer(2), row->real(4)};
    });
}

}  // namespace

// The tests share one demo server, and QtTest runs the slots in declaration order.
// emptyBannersAndBlankNews changes the server's settings and deletes its advertisements for good,
// so everyStepAndTheAdvertisements must come first.
class TestPromoStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyStepAndTheAdvertisements();
    void emptyBannersAndBlankNews();
    void serverGone();

private:
    std::unique_ptr<DemoServer> server_;
    QTemporaryDir home_;
};

void TestPromoStartup::initTestCase() {
    app::initResources();
    app::applyTheme(*qApp);
    setConnectionRetryPause([](int) {});
    // Connection errors go through ui::showConnectionError, whose messages serverGone counts, one
    // for each failing step.
    setConnectionErrorReporter([] { ui::showConnectionError(); });
    qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toUtf8());
    server_ = std::make_unique<DemoServer>(DemoServer::OpeningAdvertisements::Kept);
    QVERIFY2(server_->started(), qPrintable(server_->error()));
}

void TestPromoStartup::everyStepAndTheAdvertisements() {
    ui::ScriptedMessages messages;
    // The advertisements open after the load: page to the second and click its picture, whose
    // target is a search text.
    int dialogs = 0;
    QString firstPosition, secondPosition, secondTitle;
    // The dialog is modal, so it is driven from inside this handler while it is open: it reads the
    // first position, pages with Right, reads the second and clicks the picture.
    testsupport::whenModalOpens<promo::Tacilisreklam>([&](promo::Tacilisreklam* dialog) {
        ++dialogs;
        (void)QTest::qWaitFor([&] { return !dialog->isFetching(); }, 15000);
        // The results of the waits are ignored; a timeout shows up in the positions compared after
        // the load.
        firstPosition = dialog->findChild<QLabel*>(QStringLiteral("Label2"))->text();
        testsupport::saveScreenshot(dialog, QStringLiteral("acilis_reklami"));
        QTest::keyClick(dialog, Qt::Key_Right);
        (void)QTest::qWaitFor([&] { return !dialog->isFetching(); }, 15000);
        secondPosition = dialog->findChild<QLabel*>(QStringLiteral("Label2"))->text();
        secondTitle = dialog->findChild<QLabel*>(QStringLiteral("Label1"))->text();
        // The second advertisement's target is a search text, so the click accepts the dialog and
        // the form runs that search.
        QTest::mouseClick(dialog->findChild<QLabel*>(QStringLiteral("cxImage1")), Qt::LeftButton);
    });
    auto form = loggedIn(*server_, QStringLiteral("DEMO-3"));
    QVERIFY(form);
    QTRY_VERIFY_WITH_TIMEOUT(startupDone(*form), 30000);
    // The dialog opens only after the load, so it is counted separately, with its own timeout.
    QTRY_COMPARE_WITH_TIMEOUT(dialogs, 1, 30000);
    QCOMPARE(firstPosition, QStringLiteral("1 / 3"));
    QCOMPARE(secondPosition, QStringLiteral("2 / 3"));
    QCOMPARE(secondTitle, QStringLiteral("Amortisörlerde Yeni Sezon"));
    // The click searched the advertisement's target.
    QCOMPARE(form->araedit->text(), QStringLiteral("AMORTISOR"));
    // The search also switches the page control to the stock list.
    QCOMPARE(form->sPageControl1->currentWidget(), form->sstoklistesi);
    // The stock list's caption takes its "count=name" form once the search result is in.
    QTRY_VERIFY_WITH_TIMEOUT(caption(*form, form->sstoklistesi).contains(u'='), 30000);

    // News line: the server's text as one HTML item, scrolling.
    const QString news =
        server_->queryValue(QStringLiteral("SELECT value FROM settings WHERE name = 'kayan_yazi'"))
            .toString();
    QCOMPARE(form->kayanyazi->html(), news);
    QVERIFY(form->kayanyazi->isStarted());
    QVERIFY(form->kayanyazi->isScrolling());
    const int before = form->kayanyazi->itemPosition();
    // A changed item position within five seconds shows that the line really moves.
    QTRY_VERIFY_WITH_TIMEOUT(form->kayanyazi->itemPosition() != before, 5000);

    // Banners: two animations, the lower picture scrolling above the 40-pixel news line.
    QVERIFY(form->RxGIFAnimator1->animation());
    QCOMPARE(form->RxGIFAnimator1->animation()->state(), QMovie::Running);
    QVERIFY(form->RxGIFAnimator2->animation());
    QVERIFY(form->RxGIFAnimator2->height() > 0);
    QVERIFY(form->RealTimeMarquee1->isVisible());
    QVERIFY(form->RealTimeMarquee1->hasItem());
    QVERIFY(form->RealTimeMarquee1->isScrolling());
    // The lower banner's height comes from the picture in Image3: the marquee takes that height,
    // and Panel5 adds the news line under it.
    const int lowerHeight = form->Image3->pixmap().height();
    QVERIFY(lowerHeight > 0);
    QCOMPARE(form->RealTimeMarquee1->height(), lowerHeight);
    QCOMPARE(form->Panel5->height(), lowerHeight + promo::kNewsLineHeight);
    QCOMPARE(form->kayanyazi->height(), promo::kNewsLineHeight);

    // Captions: counts, the balance in its shortest form, the advertisements' number.
    const Badges badges = badgesOf(*server_, QStringLiteral("DEMO-3"));
    // Each caption is the count, an equals sign and the tab's name, as in "3=Duyurular".
    QCOMPARE(caption(*form, form->ssepet), QString::number(badges.basket) + u"=Sepet"_qs);
    QCOMPARE(caption(*form, form->syeniler),
             QString::number(badges.newItems) + u"=Yeni Stoklar"_qs);
    QCOMPARE(caption(*form, form->skampanyali),
             QString::number(badges.campaign) + u"=Kampanyalı"_qs);
    QCOMPARE(caption(*form, form->sTabbakiyeler),
             formatShortest(badges.balance) + u"=Bakiyeler"_qs);
    QVERIFY(!caption(*form, form->sTabbakiyeler).contains(u'.'));
    QCOMPARE(caption(*form, form->sTabSheetduyuru), QStringLiteral("3=Duyurular"));
    // acilisadet holds the advertisement count fetched during the load, which is 3 on this server.
    QCOMPARE(form->acilisadet, 3);
    QCOMPARE(messages.count(), 0);

    // At most once per run.
    form->AcilisReklamGoster();
    // 200 ms gives a second dialog time to appear, and none does.
    QTest::qWait(200);
    QCOMPARE(dialogs, 1);

    // Screenshots at two common screen sizes, each taken after a second for the layout and the
    // animations to settle.
    for (const QSize size : {QSize(1366, 768), QSize(1920, 1080)}) {
        form->resize(size);
        QTest::qWait(1000);
        testsupport::saveScreenshot(
            form.get(),
            QStringLiteral("ana_pencere_afisler_%1x%2").arg(size.width()).arg(size.height()));
    }
    // Hidden, nothing animates.
    form->hide();
    QVERIFY(!form->kayanyazi->isScrolling());
    QVERIFY(!form->RealTimeMarquee1->isScrolling());
    QVERIFY(form->RxGIFAnimator1->animation()->state() != QMovie::Running);
}

// These changes stay on the shared server for the rest of the run.
void TestPromoStartup::emptyBannersAndBlankNews() {
    QVERIFY(server_->execSql(QStringLiteral(
        "UPDATE settings SET value = '0' WHERE name IN ('banner_ust', 'banner_alt')")));
    QVERIFY(server_->execSql(
        QStringLiteral("UPDATE settings SET value = '   ' WHERE name = 'kayan_yazi'")));
    QVERIFY(server_->execSql(QStringLiteral("DELETE FROM screens WHERE tur = 'reklam'")));
    ui::ScriptedMessages messages;
    auto form = loggedIn(*server_, QStringLiteral("DEMO-3"));
    QVERIFY(form);
    QTRY_VERIFY_WITH_TIMEOUT(startupDone(*form), 30000);
    // With both banners set to 0 the lower banner collapses: no animation and zero height, and
    // Panel5 holds only the news line.
    QCOMPARE(form->RxGIFAnimator2->height(), 0);
    QVERIFY(!form->RxGIFAnimator2->animation());
    QCOMPARE(form->Panel5->height(), promo::kNewsLineHeight);
    QVERIFY(!form->RealTimeMarquee1->isVisible());
    // A blank news text: the line runs with no item.
    QVERIFY(!form->kayanyazi->hasItem());
    // A text of blanks counts as blank: the line is started but holds nothing.
    QVERIFY(form->kayanyazi->isStarted());
    // The header banner still plays; no advertisements, no dialog.
    QVERIFY(form->RxGIFAnimator1->animation());
    QCOMPARE(caption(*form, form->sTabSheetduyuru), QStringLiteral("0=Duyurular"));
    // No advertisements means a count of 0, and no modal dialog opens.
    QCOMPARE(form->acilisadet, 0);
    QCOMPARE(messages.count(), 0);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void TestPromoStartup::serverGone() {
    ui::ScriptedMessages messages;
    auto form = loggedIn(*server_, QStringLiteral("DEMO-3"));
    QVERIFY(form);
    QTRY_VERIFY_WITH_TIMEOUT(startupDone(*form), 30000);
    // Messages from the normal load are dropped, so only the failing run's messages are counted.
    messages.clear();

    // The six steps again, against a port nobody listens on: one message each, every step runs.
    ServerConnection dead;
    dead.HostName = QStringLiteral("127.0.0.1");
    dead.Port = QString::number(TestPeer::unusedPort());
    // The places point at the form's own widgets and fields, so the failing steps act on the live
    // form.
    promo::StartupPlaces places;
    places.shared = &form->shared();
    places.kayanyazi = form->kayanyazi;
    places.RxGIFAnimator1 = form->RxGIFAnimator1;
    places.RxGIFAnimator2 = form->RxGIFAnimator2;
    places.RealTimeMarquee1 = form->RealTimeMarquee1;
    places.Image3 = form->Image3;
    places.Panel5 = form->Panel5;
    places.acilisadet = &form->acilisadet;
    places.ssepet = form->ssepet;
    places.syeniler = form->syeniler;
    places.skampanyali = form->skampanyali;
    places.sTabSheetduyuru = form->sTabSheetduyuru;
    places.sTabbakiyeler = form->sTabbakiyeler;
    // A stale count that a failing step must reset; it is checked to be 0 afterwards.
    form->acilisadet = 5;
    // The steps get a guarded pointer to the form, the form's login record, and a connection to a
    // port with no listener.
    promo::StartupSteps steps(QPointer<QWidget>(form.get()), places,
                              std::shared_ptr<const ServerConnection>(dead.clone()), form->sbilgi);
    std::atomic<bool> finished{false};
    // The steps run on their own thread while the main thread keeps processing events in qWaitFor.
    std::thread worker([&] {
        steps.run();
        finished = true;
    });
    // Allows up to a minute for six steps that each fail to connect.
    const bool done = QTest::qWaitFor([&] { return finished.load(); }, 60000);
    // join comes before any check, since a failing QVERIFY returns, and the thread must not
    // outlive steps and finished, which it uses.
    worker.join();
    QVERIFY(done);
    // Six messages, all with the same connection error text.
    QCOMPARE(messages.count(), 6);
    for (const ui::ShownMessage& m : messages.shown()) {
        QCOMPARE(m.text, QString::fromUtf8(ui::kConnectionErrorText));
    }
    // The count was not fetched: it is 0 and no advertisement is shown.
    QCOMPARE(form->acilisadet, 0);
    // Watched for this test only (a watcher for a dialog that never comes must not outlive it).
    int dialogs = 0;
    // A timer local to this test polls every 20 ms for the dialog and rejects it if it opens; the
    // timer stops when the test ends.
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&dialogs] {
        if (auto* dialog = qobject_cast<promo::Tacilisreklam*>(QApplication::activeModalWidget())) {
            ++dialogs;
            dialog->reject();
        }
    });
    watch.start();
    // With acilisadet at 0, this opens no dialog during the 100 ms watched.
    form->AcilisReklamGoster();
    QTest::qWait(100);
    watch.stop();
    QCOMPARE(dialogs, 0);
}

QTEST_MAIN(TestPromoStartup)
#include "tst_startup.moc"
