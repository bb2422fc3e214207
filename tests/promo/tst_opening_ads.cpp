// The opening advertisements dialog against a real server: paging by buttons and arrow keys
// without wrap-around, one fetch at a time, closing keys, clicks with and without a target, and a
// dialog that goes while its fetch runs.
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "client/app/application.h"
#include "client/app/theme.h"
#include "client/promo/opening_ads_dialog.h"
#include "client/server/baglanti_kur.h"
#include "promo_session.h"
#include "scripted_messages.h"

using namespace promo_test;

namespace {

// The position label, whose text reads "current / total", such as "1 / 3". The pointer from
// findChild is dereferenced without a check, so the dialog must have a child named Label2.
QString position(const promo::Tacilisreklam& d) {
    return d.findChild<QLabel*>(QStringLiteral("Label2"))->text();
}
// The title label of the advertisement on show, read the same way from the child named Label1.
QString title(const promo::Tacilisreklam& d) {
    return d.findChild<QLabel*>(QStringLiteral("Label1"))->text();
}

}  // namespace

// All tests share one demo server and one login record, both set up in initTestCase, and each test
// builds its own dialog through opened(). QtTest runs these slots in declaration order. Because
// oneAdvertisement deletes advertisements on the shared server, it has to stay after the tests
// that expect three.
class TestOpeningAds : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void pagingWithoutWrap();
    void closingKeys_data();
    void closingKeys();
    void clickOnThePicture_data();
    void clickOnThePicture();
    void goneWhileFetching();
    void oneAdvertisement();

private:
    /// A dialog on the demo server, shown, with its first advertisement fetched.
    std::unique_ptr<promo::Tacilisreklam> opened();

    // Started once with the Kept option. The tests expect three advertisements from it until
    // oneAdvertisement deletes two.
    std::unique_ptr<DemoServer> server_;
    // The process's configuration directory points into this directory, which is removed with the
    // test object at the end of the run.
    QTemporaryDir home_;
    // The host and port of the demo server, passed to every dialog's Ac.
    ServerConnection connection_;
    TSonucBilgisi login_;
};

void TestOpeningAds::initTestCase() {
    app::initResources();
    app::applyTheme(*qApp);
    // Retries get a pause that does nothing, so connection retries do not stretch the run.
    setConnectionRetryPause([](int) {});
    // Settings the application writes land in the temporary directory instead of the user's
    // configuration.
    qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toUtf8());
    server_ = std::make_unique<DemoServer>(DemoServer::OpeningAdvertisements::Kept);
    // If this fails, QtTest skips every test function and prints the server's own error.
    QVERIFY2(server_->started(), qPrintable(server_->error()));
    connection_.HostName = server_->host();
    connection_.Port = QString::number(server_->port());
    login_.Kopyala(catalogue_test::loginRecord(*server_, QStringLiteral("DEMO-3")));
}

// Returns null instead of failing, so the caller's QVERIFY reports the failure in its own test.
// The dialog has no parent, so the unique_ptr alone owns and deletes it.
std::unique_ptr<promo::Tacilisreklam> TestOpeningAds::opened() {
    auto dialog = std::make_unique<promo::Tacilisreklam>(nullptr);
    // Ac comes before show. It starts the fetch of the first advertisement, which isFetching
    // reports until the answer arrives.
    dialog->Ac(login_, connection_);
    dialog->show();
    // Both waits must succeed: the window must become active, which keyboard events need, and the
    // first fetch must end within 15 seconds.
    if (!QTest::qWaitForWindowActive(dialog.get()) ||
        !QTest::qWaitFor([&] { return !dialog->isFetching(); }, 15000)) {
        return nullptr;
    }
    return dialog;
}

void TestOpeningAds::pagingWithoutWrap() {
    ui::ScriptedMessages messages;
    auto dialog = opened();
    QVERIFY(dialog);
    auto* previous = dialog->findChild<QToolButton*>(QStringLiteral("Button1"));
    auto* next = dialog->findChild<QToolButton*>(QStringLiteral("Button2"));
    QCOMPARE(position(*dialog), QStringLiteral("1 / 3"));
    QCOMPARE(title(*dialog), QStringLiteral("Kampanyalı Ürünleri Kaçırmayın"));
    // arama is the current advertisement's target: a tag for the first, a search text for the
    // second, and empty for the third.
    QCOMPARE(dialog->arama(), QStringLiteral("#KAMPANYA#"));

    // Left on the first does nothing.
    QTest::keyClick(dialog.get(), Qt::Key_Left);
    // No fetch starts and the order stays at 1.
    QVERIFY(!dialog->isFetching());
    QCOMPARE(dialog->sirasi(), 1);

    // Right (a key that reaches a control goes to the dialog first): the position at once, the
    // buttons disabled while fetching, a second Right ignored meanwhile.
    next->setFocus();
    QTest::keyClick(next, Qt::Key_Right);
    // The label moves to the new position before the answer arrives.
    QCOMPARE(position(*dialog), QStringLiteral("2 / 3"));
    QVERIFY(dialog->isFetching());
    QVERIFY(!next->isEnabled() && !previous->isEnabled());
    // Sent while the fetch runs, so sirasi stays 2 instead of going to 3.
    QTest::keyClick(dialog.get(), Qt::Key_Right);
    QCOMPARE(dialog->sirasi(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isFetching(), 15000);
    // Both buttons are enabled again once the answer is in.
    QVERIFY(next->isEnabled() && previous->isEnabled());
    QCOMPARE(title(*dialog), QStringLiteral("Amortisörlerde Yeni Sezon"));
    QCOMPARE(dialog->arama(), QStringLiteral("AMORTISOR"));

    QTest::mouseClick(next, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isFetching(), 15000);
    QCOMPARE(position(*dialog), QStringLiteral("3 / 3"));
    // The third advertisement has no target; clickOnThePicture relies on this for its Rejected
    // row.
    QCOMPARE(dialog->arama(), QString());
    // The last does not wrap to the first.
    QTest::keyClick(dialog.get(), Qt::Key_Right);
    // There is nothing to wait for, because no fetch starts.
    QVERIFY(!dialog->isFetching());
    QCOMPARE(position(*dialog), QStringLiteral("3 / 3"));

    QTest::mouseClick(previous, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isFetching(), 15000);
    QCOMPARE(position(*dialog), QStringLiteral("2 / 3"));
    QVERIFY(dialog->isVisible());
    // Paging through all three advertisements showed no message.
    QCOMPARE(messages.count(), 0);
}

// Every row expects the dialog to close as Rejected, so each of these keys closes it, while Left
// and Right page.
void TestOpeningAds::closingKeys_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("letter") << int(Qt::Key_A);
    QTest::newRow("lone Shift") << int(Qt::Key_Shift);
    QTest::newRow("Up") << int(Qt::Key_Up);
}

void TestOpeningAds::closingKeys() {
    QFETCH(int, key);
    auto dialog = opened();
    QVERIFY(dialog);
    // Also while the "Kapat" button has the focus.
    auto* close = dialog->findChild<QPushButton*>(QStringLiteral("Button1xxx"));
    close->setFocus();
    // The key from the int column is cast back to Qt::Key and sent to the focused close button,
    // not to the dialog.
    QTest::keyClick(close, Qt::Key(key));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
}

void TestOpeningAds::clickOnThePicture_data() {
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("result");
    // pages is how many times the dialog moves on before the click. 0 stays on the first
    // advertisement, which has a tag. 1 reaches the second, with the search text. 2 reaches the
    // third, which has no target and so rejects.
    QTest::newRow("a tag") << 0 << int(QDialog::Accepted);
    QTest::newRow("a search text") << 1 << int(QDialog::Accepted);
    QTest::newRow("no target") << 2 << int(QDialog::Rejected);
}

void TestOpeningAds::clickOnThePicture() {
    QFETCH(int, pages);
    QFETCH(int, result);
    auto dialog = opened();
    QVERIFY(dialog);
    for (int i = 0; i < pages; ++i) {
        // Each move waits for its fetch, because a move requested while fetching is ignored.
        dialog->Button2Click();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isFetching(), 15000);
    }
    // The picture is the label named cxImage1.
    QTest::mouseClick(dialog->findChild<QLabel*>(QStringLiteral("cxImage1")), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), result);
}

void TestOpeningAds::goneWhileFetching() {
    ui::ScriptedMessages messages;
    auto dialog = std::make_unique<promo::Tacilisreklam>(nullptr);
    dialog->Ac(login_, connection_);
    dialog->show();
    // Closed before its first advertisement arrived: the completion changes nothing.
    dialog->Button1xxxClick();
    QVERIFY(dialog->isFetching());
    // The completion arrives after the dialog was hidden, and the empty labels show it did not
    // fill them.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isFetching(), 15000);
    QVERIFY(position(*dialog).isEmpty());
    QVERIFY(title(*dialog).isEmpty());
    // Destroyed while fetching: the fetch ends on its own, nothing is touched.
    auto second = std::make_unique<promo::Tacilisreklam>(nullptr);
    second->Ac(login_, connection_);
    // The fetch is still running when the dialog is destroyed. The one-second wait gives its
    // completion time to arrive, and no message may appear.
    second.reset();
    QTest::qWait(1000);
    QCOMPARE(messages.count(), 0);
}

void TestOpeningAds::oneAdvertisement() {
    // Leaves only the advertisement with sira 1 on the shared server, which is why this slot comes
    // last.
    QVERIFY(
        server_->execSql(QStringLiteral("DELETE FROM screens WHERE tur = 'reklam' AND sira > 1")));
    auto dialog = opened();
    QVERIFY(dialog);
    QCOMPARE(position(*dialog), QStringLiteral("1 / 1"));
    QTest::keyClick(dialog.get(), Qt::Key_Right);
    QTest::keyClick(dialog.get(), Qt::Key_Left);
    // With a single advertisement, neither direction starts a fetch.
    QVERIFY(!dialog->isFetching());
    QCOMPARE(position(*dialog), QStringLiteral("1 / 1"));
    QVERIFY(dialog->isVisible());
}

QTEST_MAIN(TestOpeningAds)
#include "tst_opening_ads.moc"
