// The password change request against a real varlenta-server: prefill, required fields, sending,
// and typed input that is not thrown away unasked.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../app/support/accessible_names.h"
#include "../app/support/demo_server.h"
#include "../app/support/screenshot.h"
#include "client/app/configuration.h"
#include "client/app/theme.h"
#include "client/login/kullanici_kayit.h"
#include "client/server/baglanti_kur.h"
#include "client/server/server_connection.h"
#include "scripted_messages.h"

// Tests the password change window against one demo server that every test function shares. Each
// test opens its own window through open() and reads the message boxes it would show from a
// ui::ScriptedMessages that lives for that test.
class TestKullaniciKayit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void prefilledFromServer();
    void requiredFields_data();
    void requiredFields();
    void sendsEveryRequest();
    void noServer();
    void closingWithTypedInput();

private:
    // The window is created with no parent, so the returned unique_ptr is its only owner and
    // deletes it at the end of each test or on reassignment.
    std::unique_ptr<login::Tkullanicikayit> open(quint16 port);
    // findChild returns null when no child has that object name, and callers dereference the
    // result at once, so each name used here must match a field of the form.
    static QLineEdit* edit(QWidget* window, const QString& name) {
        return window->findChild<QLineEdit*>(name);
    }
    // Writes "Dolu" only into required fields that are blank after trimming, so values the window
    // prefilled from record_ or from the server are kept.
    static void fillRequired(QWidget* window);

    // Shared by every test, so outbox rows pile up across tests; tests compare counts taken before
    // and after their own click instead of absolute numbers.
    std::unique_ptr<DemoServer> server_;
    // The login record given to every window; prefilledFromServer shows SetADI ending up in the
    // user name field and SetCariAdi in the firm name field.
    TSonucBilgisi record_;
};

void TestKullaniciKayit::initTestCase() {
    app::initResources();
    app::applyTheme(*qApp);
    // The retry pause is a lambda that ignores its argument and returns at once, so noServer does
    // not wait between failed connection attempts.
    setConnectionRetryPause([](int) {});
    // Connection failures go to ui::showConnectionError, so they appear as a captured message that
    // noServer can count and read.
    setConnectionErrorReporter([] { ui::showConnectionError(); });
    server_ = std::make_unique<DemoServer>();
    QVERIFY2(server_->started(), qPrintable(server_->error()));
    auto config = app::Configuration::defaults();
    // The computer id appears in the "Bilgisayar ID:" label that prefilledFromServer checks.
    config.computerId = QStringLiteral("DEMO-3");
    app::setConfiguration(config);
    record_.SetADI(QStringLiteral("MUSTERI"));
    record_.SetCariAdi(QStringLiteral("Demo Firma"));
}

std::unique_ptr<login::Tkullanicikayit> TestKullaniciKayit::open(quint16 port) {
    ServerConnection bagc;
    bagc.HostName = server_->host();
    bagc.Port = QString::number(port);
    return std::unique_ptr<login::Tkullanicikayit>(
        login::Tkullanicikayit::Ac(nullptr, record_, bagc));
}

void TestKullaniciKayit::fillRequired(QWidget* window) {
    // The same nine fields as the rows of requiredFields_data; an extra required field in the form
    // would need adding to both.
    for (const char* name : {"firmaadi", "adres1", "ilce", "sehir", "telefon", "yetkili",
                             "kullaniciadi", "sifre", "mail"}) {
        auto* e = edit(window, QString::fromLatin1(name));
        if (e->text().trimmed().isEmpty()) {
            e->setText(QStringLiteral("Dolu"));
        }
    }
}

void TestKullaniciKayit::prefilledFromServer() {
    ui::ScriptedMessages messages;
    auto window = open(server_->port());
    window->show();
    QCOMPARE(window->windowTitle(), QStringLiteral("Şifre Değiştirme İsteği"));
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("lblid"))->text(),
             QStringLiteral("Bilgisayar ID: DEMO-3"));
    QCOMPARE(edit(window.get(), "firmaadi")->text(), QStringLiteral("Demo Firma"));
    QCOMPARE(edit(window.get(), "kullaniciadi")->text(), QStringLiteral("MUSTERI"));
    // record_ sets only the name and the firm, so these four fields can only have been filled from
    // the server's reply.
    for (const char* filled : {"adres1", "ilce", "sehir", "telefon"}) {
        QVERIFY2(!edit(window.get(), QLatin1String(filled))->text().isEmpty(), filled);
    }
    for (const char* empty : {"yetkili", "sifre", "mail", "kargoambar"}) {
        QVERIFY2(edit(window.get(), QLatin1String(empty))->text().isEmpty(), empty);
    }
    // Any message here, such as a connection error, would mean the prefill did not come from the
    // server.
    QCOMPARE(messages.count(), 0);
    // Every control must carry an accessible name; the failure text lists the controls that lack
    // one.
    const QStringList unnamed = testsupport::unnamedControls(window.get());
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", ")));
    QCOMPARE(edit(window.get(), "vn")->accessibleName(), QStringLiteral("Vergi No"));
    testsupport::saveScreenshot(window.get(), QStringLiteral("sifre_istegi"));
}

// The expected texts are compared exactly, including the double blanks before "boş" in several of
// them.
void TestKullaniciKayit::requiredFields_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    QTest::newRow("firmaadi") << "firmaadi"
                              << "Firma Adı boş olamaz !";
    QTest::newRow("adres1") << "adres1"
                            << "Adres boş olamaz !";
    QTest::newRow("ilce") << "ilce"
                          << "İlçe Adı boş olamaz !";
    QTest::newRow("sehir") << "sehir"
                           << "Şehir Adı boş olamaz !";
    QTest::newRow("telefon") << "telefon"
                             << "Telefon  boş olamaz !";
    QTest::newRow("yetkili") << "yetkili"
                             << "Yetkili  boş olamaz !";
    QTest::newRow("kullaniciadi") << "kullaniciadi"
                                  << "Kullanıcı  boş olamaz !";
    QTest::newRow("sifre") << "sifre"
                           << "Şifre  boş olamaz !";
    QTest::newRow("mail") << "mail"
                          << "Mail  boş olamaz !";
}

// All other required fields are filled first, so the blank field in this row is the only one that
// can raise the warning. Sending must then be refused: focus moves to that field and the outbox
// row count stays unchanged.
void TestKullaniciKayit::requiredFields() {
    QFETCH(QString, field);
    QFETCH(QString, message);
    ui::ScriptedMessages messages;
    auto window = open(server_->port());
    window->show();
    window->activateWindow();
    fillRequired(window.get());
    edit(window.get(), field)->setText(QStringLiteral("   "));  // blanks only count as empty
    const int sentBefore =
        server_->queryValue(QStringLiteral("SELECT COUNT(*) FROM outbox")).toInt();
    // Button2 is the send button in every test here; Button1 is the close button.
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, message);
    QCOMPARE(messages.last().kind, ui::MessageKind::Warning);
    QCOMPARE(window->focusWidget(), edit(window.get(), field));
    QCOMPARE(server_->queryValue(QStringLiteral("SELECT COUNT(*) FROM outbox")).toInt(),
             sentBefore);
}

// The optional fields are cleared to show that they are not required. Each of the two clicks must
// send its own request, so the outbox grows by two and each click shows one message. The wanted
// password must not appear in the outbox row; it goes unchanged into password_requests.
void TestKullaniciKayit::sendsEveryRequest() {
    ui::ScriptedMessages messages;
    auto window = open(server_->port());
    fillRequired(window.get());
    for (const char* optional : {"adres2", "fax", "vd", "vn", "kargoambar"}) {
        edit(window.get(), QLatin1String(optional))->clear();
    }
    // The leading and trailing blanks show that the password is stored without trimming.
    edit(window.get(), "sifre")->setText(QStringLiteral(" YENI SIFRE "));
    const int sentBefore =
        server_->queryValue(QStringLiteral("SELECT COUNT(*) FROM outbox")).toInt();
    auto* send = window->findChild<QPushButton*>(QStringLiteral("Button2"));
    QTest::mouseClick(send, Qt::LeftButton);
    QTest::mouseClick(send, Qt::LeftButton);
    QCOMPARE(messages.count(), 2);
    QCOMPARE(messages.last().text, QStringLiteral("İsteğiniz Gönderildi!"));
    QCOMPARE(messages.last().title, QStringLiteral("Bilgi"));
    QCOMPARE(server_->queryValue(QStringLiteral("SELECT COUNT(*) FROM outbox")).toInt(),
             sentBefore + 2);
    const QString stored =
        server_
            ->queryValue(QStringLiteral("SELECT alanlar FROM outbox ORDER BY sirano DESC LIMIT 1"))
            .toString();
    // The wanted password arrives untrimmed and is kept apart for the dealer, never in the outbox.
    QVERIFY2(!stored.contains(u"sifre"_qs) && !stored.contains(u"YENI SIFRE"_qs),
             qPrintable(stored));
    QCOMPARE(server_
                 ->queryValue(QStringLiteral(
                     "SELECT sifre FROM password_requests ORDER BY sirano DESC LIMIT 1"))
                 .toString(),
             QStringLiteral(" YENI SIFRE "));
    QCOMPARE(
        server_
            ->queryValue(QStringLiteral("SELECT baslik FROM outbox ORDER BY sirano DESC LIMIT 1"))
            .toString(),
        QStringLiteral("Şifre Değiştirme İsteği"));
}

// Nothing listens on port 1, so opening reports the connection error once. The firm name still
// comes from record_, while the fields the server would fill stay empty. A send attempt reports
// the error again and keeps what was typed.
void TestKullaniciKayit::noServer() {
    ui::ScriptedMessages messages;
    auto window = open(1);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text,
             QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"));
    QCOMPARE(edit(window.get(), "firmaadi")->text(), QStringLiteral("Demo Firma"));
    QVERIFY(edit(window.get(), "adres1")->text().isEmpty());
    fillRequired(window.get());
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
    QCOMPARE(messages.count(), 2);  // the connection error again; nothing sent, texts kept
    QCOMPARE(messages.last().text,
             QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"));
    QCOMPARE(edit(window.get(), "adres1")->text(), QStringLiteral("Dolu"));
}

// Three cases on fresh windows: an untouched window, a window with typed input, and a window whose
// request was already sent.
void TestKullaniciKayit::closingWithTypedInput() {
    ui::ScriptedMessages messages;
    // The prefilled window closes at once.
    auto window = open(server_->port());
    window->show();
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QCOMPARE(messages.count(), 0);
    QVERIFY(!window->isVisible());

    // Something typed: Escape asks on "Hayır" and keeps it; the close box asks; "Evet" closes.
    window = open(server_->port());
    window->show();
    QTest::keyClicks(edit(window.get(), "sifre"), QStringLiteral("YENI"));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().kind, ui::MessageKind::Confirmation);
    // The default button of the confirmation is "No", so pressing Enter would keep the window
    // open; the scripted reply here is also not a yes, so the window stays visible.
    QCOMPARE(messages.last().focused, ui::MessageButton::No);
    QCOMPARE(messages.last().text,
             QStringLiteral("Şifre değiştirme isteğiniz gönderilmedi.\r\nPencere kapatılsın mı ?"));
    QVERIFY(window->isVisible());
    QCOMPARE(edit(window.get(), "sifre")->text(), QStringLiteral("YENI"));
    // The reply set here is used for the next confirmation: close() runs the same check again and
    // shows a second message, which closes the window.
    messages.answer(ui::ModalResult::Yes);
    window->close();
    QCOMPARE(messages.count(), 2);
    QVERIFY(!window->isVisible());

    // Once the request went, "Kapat" closes at once.
    window = open(server_->port());
    window->show();
    fillRequired(window.get());
    QTest::keyClicks(edit(window.get(), "sifre"), QStringLiteral("X"));
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
    QCOMPARE(messages.last().text, QStringLiteral("İsteğiniz Gönderildi!"));
    // After a successful send the window counts as done, so the close button must close it without
    // asking.
    const int shown = messages.count();
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    QCOMPARE(messages.count(), shown);
    QVERIFY(!window->isVisible());
}

// QTEST_MAIN creates the QApplication that the widgets need.
QTEST_MAIN(TestKullaniciKayit)
#include "tst_kullanici_kayit.moc"
