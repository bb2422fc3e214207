// The mail to the dealer against a real server: the required fields, the comma text of the
// message, two sends in a row, a window that cannot close while sending, no password in the mail,
// a server that is gone, and a written mail that is not thrown away unasked.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "../app/support/screenshot.h"
#include "client/app/application.h"
#include "client/app/theme.h"
#include "client/promo/mail_dialog.h"
#include "client/server/baglanti_kur.h"
#include "demo_passwords.h"
#include "promo_session.h"
#include "scripted_messages.h"
#include "test_peer.h"

using namespace promo_test;

// Each test opens its own mail window from the login record and connection stored in initTestCase.
// The server's outbox table is queried directly to see what was sent.
class TestMail : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void requiredFields_data();
    void requiredFields();
    void sendsTwiceWithoutPassword();
    void serverGone();
    void closingAnUnsentMail_data();
    void closingAnUnsentMail();

private:
    // Creates the window through Tmailform::Ac, shows it and waits for it to become active. It
    // returns null when activation times out, which callers catch with QVERIFY(window).
    std::unique_ptr<promo::Tmailform> opened(const ServerConnection& connection);
    // Sends are measured as the difference in this count before and after.
    int outboxCount() {
        return server_->queryValue(QStringLiteral("SELECT COUNT(*) FROM outbox")).toInt();
    }

    std::unique_ptr<DemoServer> server_;
    QTemporaryDir home_;
    ServerConnection connection_;
    TSonucBilgisi login_;
};

void TestMail::initTestCase() {
    app::initResources();
    app::applyTheme(*qApp);
    setConnectionRetryPause([](int) {});
    setConnectionErrorReporter([] { ui::showConnectionError(); });
    qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toUtf8());
    server_ = std::make_unique<DemoServer>();
    QVERIFY2(server_->started(), qPrintable(server_->error()));
    useServer(*server_, QStringLiteral("DEMO-3"));
    connection_.HostName = server_->host();
    connection_.Port = QString::number(server_->port());
    // The DEMO-3 login record is copied once and passed to every window that opened creates.
    login_.Kopyala(catalogue_test::loginRecord(*server_, QStringLiteral("DEMO-3")));
}

std::unique_ptr<promo::Tmailform> TestMail::opened(const ServerConnection& connection) {
    std::unique_ptr<promo::Tmailform> window(promo::Tmailform::Ac(nullptr, login_, connection));
    window->show();
    if (!QTest::qWaitForWindowActive(window.get())) {
        return nullptr;
    }
    return window;
}

// Each row gives what is typed, the expected warning and the object name of the field that must
// hold focus afterwards.
void TestMail::requiredFields_data() {
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("focused");
    QTest::newRow("no subject") << ""
                                << "metin"
                                << "Lütfen Başlık Giriniz !"
                                << "baslik";
    // Blanks alone count as no subject, and whitespace alone as no text.
    QTest::newRow("blank subject") << "   "
                                   << "metin"
                                   << "Lütfen Başlık Giriniz !"
                                   << "baslik";
    QTest::newRow("blank text") << "Konu"
                                << " \n\t "
                                << "Lütfen Konu Giriniz !"
                                << "konu";
    // One character over the 10.000 that the warning names.
    QTest::newRow("text longer than the server takes")
        << "Konu" << QString(10001, u'x') << "Mail metni en fazla 10.000 karakter olabilir !"
        << "konu";
}

void TestMail::requiredFields() {
    QFETCH(QString, subject);
    QFETCH(QString, text);
    QFETCH(QString, warning);
    QFETCH(QString, focused);
    ui::ScriptedMessages messages;
    auto window = opened(connection_);
    QVERIFY(window);
    QVERIFY(QApplication::focusWidget());
    // On opening, focus must already be in the subject field.
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("baslik"));
    window->findChild<QLineEdit*>(QStringLiteral("baslik"))->setText(subject);
    window->findChild<QPlainTextEdit*>(QStringLiteral("konu"))->setPlainText(text);
    // Button2 sends. The validation failure must raise exactly one Warning, move focus to the
    // offending field and start no send, leaving the button enabled.
    window->Button2Click();
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, warning);
    QCOMPARE(messages.last().kind, ui::MessageKind::Warning);
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    QVERIFY(!window->isSending());
    QVERIFY(window->findChild<QPushButton*>(QStringLiteral("Button2"))->isEnabled());
}

void TestMail::sendsTwiceWithoutPassword() {
    ui::ScriptedMessages messages;
    // The password the window's user logs in with.
    const QString password = testsupport::demoPassword(QStringLiteral("MUSTERI"));
    // Checked so the outbox search below has a password to look for.
    QVERIFY(!password.isEmpty());
    const int before = outboxCount();

    auto window = opened(connection_);
    QVERIFY(window);
    auto* send = window->findChild<QPushButton*>(QStringLiteral("Button2"));
    auto* close = window->findChild<QPushButton*>(QStringLiteral("Button1"));
    window->findChild<QLineEdit*>(QStringLiteral("baslik"))->setText(QStringLiteral(" Sipariş "));
    window->findChild<QPlainTextEdit*>(QStringLiteral("konu"))
        ->setPlainText(QStringLiteral("ilk satır\nikinci"));
    testsupport::saveScreenshot(window.get(), QStringLiteral("mail_gonder"));

    // Two rounds on the same window: after each send the button must come back enabled and the
    // window must stay open for the next mail.
    for (int round = 1; round <= 2; ++round) {
        window->Button2Click();
        QVERIFY(!send->isEnabled());
        // Neither "Kapat" nor any other way closes the window while it sends.
        close->click();
        window->close();
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QVERIFY(window->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(send->isEnabled(), 30000);
        // One "Mail Gönderildi !" per send, so after round n the count is n.
        QCOMPARE(messages.count(), round);
        QCOMPARE(messages.last().text, QStringLiteral("Mail Gönderildi !"));
        QCOMPARE(messages.last().title, QStringLiteral("Bilgi"));
        QVERIFY(window->isVisible());
    }
    QCOMPARE(outboxCount(), before + 2);
    const QVariant subject = server_->queryValue(
        QStringLiteral("SELECT baslik FROM outbox ORDER BY sirano DESC LIMIT 1"));
    const QVariant text =
        server_->queryValue(QStringLiteral("SELECT konu FROM outbox ORDER BY sirano DESC LIMIT 1"));
    // The subject is stored with its blanks as typed. The text's lines are joined as comma text,
    // with a line holding a blank quoted: "ilk satır\nikinci" becomes "\"ilk satır\",ikinci".
    QCOMPARE(subject.toString(), QStringLiteral(" Sipariş "));
    QCOMPARE(text.toString(), QStringLiteral("\"ilk satır\",ikinci"));
    // Whatever the outbox keeps of the mail, the user's password is not in it.
    const QVariant everything = server_->queryValue(
        QStringLiteral("SELECT COUNT(*) FROM outbox WHERE sirano > (SELECT MAX(sirano) - 2 FROM "
                       "outbox) AND (instr(alanlar, '%1') > 0 OR instr(konu, '%1') > 0)")
            .arg(password));
    QCOMPARE(everything.toInt(), 0);

    // Once the send is over, Kapat closes the window without asking, because the mail went out.
    close->click();
    QVERIFY(!window->isVisible());
}

void TestMail::serverGone() {
    ui::ScriptedMessages messages;
    ServerConnection dead;
    dead.HostName = QStringLiteral("127.0.0.1");
    // TestPeer::unusedPort gives a port with no server, so the send fails to connect.
    dead.Port = QString::number(TestPeer::unusedPort());
    auto window = opened(dead);
    QVERIFY(window);
    window->findChild<QLineEdit*>(QStringLiteral("baslik"))->setText(QStringLiteral("Konu"));
    window->findChild<QPlainTextEdit*>(QStringLiteral("konu"))->setPlainText(QStringLiteral("x"));
    window->Button2Click();
    auto* send = window->findChild<QPushButton*>(QStringLiteral("Button2"));
    QTRY_VERIFY_WITH_TIMEOUT(send->isEnabled(), 30000);
    // Two messages in order: the connection error from the reporter, then the mail's own error
    // titled "Hata". The send button must come back enabled.
    QCOMPARE(messages.count(), 2);
    QCOMPARE(messages.shown()[0].text, QString::fromUtf8(ui::kConnectionErrorText));
    QCOMPARE(messages.shown()[1].text,
             QStringLiteral("Mail Göndermede Hata\r\nLütfen Tekrar Deneyin !"));
    QCOMPARE(messages.shown()[1].title, QStringLiteral("Hata"));
}

void TestMail::closingAnUnsentMail_data() {
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("text");
    // answer holds a ModalResult to script, or -1 for none, which leaves the question on its
    // default button.
    QTest::addColumn<int>("way");  // 0 Escape, 1 "Kapat", 2 the close box or Alt+F4
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closes");
    const int none = int(ui::ModalResult::NoButton), yes = int(ui::ModalResult::Yes),
              no = int(ui::ModalResult::No);
    // With nothing typed, or only blanks, the window closes without asking.
    QTest::newRow("empty, Escape") << QString() << QString() << 0 << none << false << true;
    QTest::newRow("blanks only") << QStringLiteral("  ") << QStringLiteral("\n") << 1 << none
                                 << false << true;
    // The question opens on "Hayır": Enter or Escape on it keeps the mail.
    QTest::newRow("text, Escape, Enter")
        << QString() << QStringLiteral("Merhaba") << 0 << -1 << true << false;
    QTest::newRow("subject, Kapat, no")
        << QStringLiteral("Konu") << QString() << 1 << no << true << false;
    // NoButton stands for the question being dismissed without choosing; the window must stay
    // open.
    QTest::newRow("both, close box, box closed")
        << QStringLiteral("Konu") << QStringLiteral("Merhaba") << 2 << none << true << false;
    QTest::newRow("both, close box, yes")
        << QStringLiteral("Konu") << QStringLiteral("Merhaba") << 2 << yes << true << true;
}

void TestMail::closingAnUnsentMail() {
    QFETCH(QString, subject);
    QFETCH(QString, text);
    QFETCH(int, way);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, closes);
    ui::ScriptedMessages messages;
    // Only a non-negative answer is scripted.
    if (answer >= 0)
        messages.answer(ui::ModalResult(answer));
    auto window = opened(connection_);
    QVERIFY(window);
    auto* baslik = window->findChild<QLineEdit*>(QStringLiteral("baslik"));
    auto* konu = window->findChild<QPlainTextEdit*>(QStringLiteral("konu"));
    // The subject is typed key by key as a user would type it, while the text is set directly.
    QTest::keyClicks(baslik, subject);
    konu->setPlainText(text);
    if (way == 0)
        QTest::keyClick(window.get(), Qt::Key_Escape);
    else if (way == 1)
        window->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    else
        window->close();
    QCOMPARE(messages.count(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(messages.last().kind, ui::MessageKind::Confirmation);
        QCOMPARE(messages.last().text,
                 QStringLiteral("Yazdığınız mail gönderilmedi.\r\nPencere kapatılsın mı ?"));
        // The confirmation must open with Hayır focused, so Enter or Escape keeps the mail.
        QCOMPARE(messages.last().focused, ui::MessageButton::No);
    }
    QCOMPARE(window->isVisible(), !closes);
    // Whether the window closed or not, the fields still hold exactly what was entered.
    QCOMPARE(baslik->text(), subject);
    QCOMPARE(konu->toPlainText(), text);
}

QTEST_MAIN(TestMail)
#include "tst_mail.moc"
