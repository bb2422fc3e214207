// The "Sanal Pos" tab against a real varlenta-server: reached from the statement's "Şimdi Öde",
// the payment page opened in the embedded browser, in the desktop's Chrome or refused, with the
// account name and balance percent-encoded in the address on every branch; no answer from the
// server sends the user back to the stock list.
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#ifdef VARLENTA_HAVE_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineView>
#endif

#include "../login/http_stub.h"
#include "account_fixture.h"
#include "client/account/card_payment_page.h"
#include "client/account/closing_balance_bar.h"
#include "client/account/statement_page.h"
#include "client/app/theme.h"
#include "client/server/baglanti_kur.h"
#include "client/ui/mesaj_goster.h"
#include "scripted_messages.h"
#include "support/demo_login.h"
#include "support/screenshot.h"
#include "test_peer.h"
#include "workstation/browser.h"
#include "workstation/system_root.h"

namespace {

// The embedded browser wants this before the application object exists.
const bool kSharedContexts = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return true;
}();

const QString kName = QStringLiteral("A&B #2 + Oğulları");
// The query as the page must receive it: nothing of the name cut off or turned into a blank.
const QByteArray kEncodedQuery =
    "sube=MERKEZ&firmasi=A%26B%20%232%20%2B%20O%C4%9Fullar%C4%B1&bakiye=250.00";

}  // namespace

class TstCardPayment : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<DemoServer> server_;
    std::unique_ptr<app::TForm1> form_;
    std::unique_ptr<HttpStub> web_;
    QTemporaryDir home_;
    int carino_ = 0;

    account::CardPaymentPage* page() const { return form_->page<account::CardPaymentPage>(); }

    /// Shows the payment tab afresh and waits for its balance to arrive.
    void showPayment() {
        form_->sPageControl1->setCurrentWidget(form_->sstoklistesi);
        form_->sPageControl1->setCurrentWidget(form_->ss);
        QTRY_VERIFY_WITH_TIMEOUT(!page()->loading(), 20000);
    }

    QString expectedAddress() const {
        return app::configuration().webBase + u"tebrakart.html?carino="_qs +
               QString::number(carino_) + u'&' + QString::fromLatin1(kEncodedQuery);
    }

private Q_SLOTS:
    void initTestCase() {
        app::initResources();
        app::applyTheme(*qApp);
        setConnectionRetryPause([](int) {});
        setConnectionErrorReporter([] { ui::showConnectionError(); });
        qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toUtf8());
        server_ = std::make_unique<DemoServer>();
        QVERIFY2(server_->started(), qPrintable(server_->error()));
        carino_ = accounttest::addAccount(*server_, QStringLiteral("TST-POS"), kName);
        QVERIFY(carino_ > 0);
        QVERIFY(accounttest::addMovement(*server_, carino_, "2026-03-02", "Satış Faturası",
                                         "FTR-P1", 25000, 0));

        form_ = testsupport::loggedInWindow(server_->address(), QStringLiteral("DEMO-1"));
        QVERIFY(form_);
#ifdef VARLENTA_HAVE_WEBENGINE
        QTRY_VERIFY_WITH_TIMEOUT(IeSurumu() >= 16, 20000);
#endif
        web_ = std::make_unique<HttpStub>(
            HttpStub::Mode::WithLength,
            "<html><head><meta charset='utf-8'><link rel='icon' href='data:,'></head>"
            "<body><h2>Sanal Pos</h2>"
            "<p>Test modu: gerçek ödeme alınmaz</p><form><input id='tutar' value='250,00'>"
            "<button id='ode' type='button'>Ödemeyi Onayla</button></form></body></html>");
        auto config = app::configuration();
        config.webBase = web_->url().section(u'/', 0, 2) + u'/';
        app::setConfiguration(config);
        // The account the representative chose.
        form_->sbilgi.SetCARINO(carino_);
        form_->sbilgi.SetCariAdi(kName);
        form_->resize(1400, 800);
        form_->show();
    }

    void cleanupTestCase() {
        form_.reset();
        setSystemRoot({});
    }

    void payNowFromStatement() {
        ui::ScriptedMessages messages;
        form_->sPageControl1->setCurrentWidget(form_->sccariekstre);
        auto* statement = form_->page<account::StatementPage>();
        QTRY_VERIFY_WITH_TIMEOUT(!statement->loading(), 20000);
        QPushButton* pay = statement->balanceBar()->payButton();
        QCOMPARE(statement->balanceBar()->balanceLabel()->text(),
                 QStringLiteral("Güncel Bakiye: 250,00 B"));
        QVERIFY(pay->isVisible());
        QCOMPARE(pay->accessibleName(), QStringLiteral("Şimdi Öde"));
        pay->setFocus();
        QTest::keyClick(pay, Qt::Key_Space);
        QCOMPARE(form_->sPageControl1->currentWidget(), form_->ss);
        QTRY_VERIFY_WITH_TIMEOUT(!page()->loading(), 20000);
        QCOMPARE(page()->adres(), expectedAddress());
        QCOMPARE(messages.count(), 0);
    }

    void paymentPageBranches_data() {
        QTest::addColumn<int>("engine");
        QTest::addColumn<bool>("chrome");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("embedded engine 16") << 16 << true << "embedded";
        QTest::newRow("engine 11, Chrome installed") << 11 << true << "external";
        QTest::newRow("no engine, no Chrome") << 0 << false << "warning";
    }

    void paymentPageBranches() {
        QFETCH(int, engine);
        QFETCH(bool, chrome);
        QFETCH(QString, outcome);
#ifndef VARLENTA_HAVE_WEBENGINE
        if (outcome == u"embedded") {
            QSKIP("built without the embedded browser");
        }
#endif
        // A system whose Chrome only writes down the address it was given.
        QTemporaryDir root;
        const QString arguments = root.filePath(QStringLiteral("chrome-arguments"));
        if (chrome) {
            QDir(root.path()).mkpath(QStringLiteral("usr/bin"));
            QFile script(root.filePath(QStringLiteral("usr/bin/chromium")));
            QVERIFY(script.open(QIODevice::WriteOnly));
            const QByteArray target = arguments.toUtf8();
            script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + target + ".part' && mv '" +
                         target + ".part' '" + target + "'\n");
            script.close();
            script.setPermissions(script.permissions() | QFile::ExeOwner);
        }
        setSystemRoot(root.path());
        const int previousEngine = IeSurumu();
        setBrowserVersion(engine);
        const int requests = web_->requests();

        ui::ScriptedMessages messages;
        showPayment();
        setBrowserVersion(previousEngine);
        setSystemRoot({});

        QCOMPARE(page()->adres(), expectedAddress());
        if (outcome == u"embedded") {
            QTRY_VERIFY_WITH_TIMEOUT(web_->requests() > requests, 20000);
            const QByteArray request = web_->lastRequest().split('\r').constFirst();
            QVERIFY2(request.contains("/tebrakart.html?carino=" + QByteArray::number(carino_) +
                                      '&' + kEncodedQuery + " HTTP/1.1"),
                     request.constData());
            QVERIFY(page()->browser() && page()->browser()->isVisible());
            QTest::qWait(300);
            QVERIFY(testsupport::saveScreenshot(form_.get(), QStringLiteral("sanal_pos")).size());
            QCOMPARE(messages.count(), 0);
        } else if (outcome == u"external") {
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(arguments), 10000);
            QFile written(arguments);
            QVERIFY(written.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromUtf8(written.readAll()).trimmed(), expectedAddress());
            QCOMPARE(web_->requests(), requests);
            QCOMPARE(messages.count(), 0);
        } else {
            QCOMPARE(messages.count(), 1);
            QCOMPARE(messages.last().kind, ui::MessageKind::Warning);
            QCOMPARE(messages.last().text,
                     QStringLiteral("Sisteminiz Güvenli Değil\r\nÖdeme Alamıyoruz !\r\n"
                                    "Lütfen Windows'u güncelleyiniz"));
            QCOMPARE(web_->requests(), requests);
            QCOMPARE(form_->sPageControl1->currentWidget(), form_->ss);
        }
    }

    void keyboardEntersAndLeavesPage() {
#ifndef VARLENTA_HAVE_WEBENGINE
        QSKIP("built without the embedded browser");
#else
        ui::ScriptedMessages messages;
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), k, modifiers);
        };
        const auto focusedField = [this] {
            auto* view = qobject_cast<QWebEngineView*>(page()->browser());
            QString id;
            bool done = false;
            view->page()->runJavaScript(QStringLiteral("document.activeElement.id"),
                                        [&](const QVariant& v) {
                                            id = v.toString();
                                            done = true;
                                        });
            if (!QTest::qWaitFor([&] { return done; }, 20000)) {
                return QStringLiteral("(no answer)");
            }
            return id;
        };
        // The tab chosen from the keyboard: once the page is in, its first field has the focus.
        form_->sPageControl1->setCurrentWidget(form_->sstoklistesi);
        form_->araedit->setFocus();
        key(Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(form_->sPageControl1->currentWidget(), form_->ss);
        QTRY_VERIFY_WITH_TIMEOUT(page()->browser() && page()->browser()->hasFocus(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(focusedField(), QStringLiteral("tutar"), 20000);
        QVERIFY(!page()->browser()->focusProxy()->accessibleName().isEmpty());
        // Tab from the program's controls enters the page at its first field, Shift+Tab from
        // below at its last; past its last field Tab goes back to the program.
        form_->sPageControl1->tabBar()->setFocus();
        key(Qt::Key_Tab);
        QVERIFY(page()->browser()->hasFocus());
        QTRY_COMPARE_WITH_TIMEOUT(focusedField(), QStringLiteral("tutar"), 20000);
        key(Qt::Key_Tab);
        QTRY_COMPARE_WITH_TIMEOUT(focusedField(), QStringLiteral("ode"), 20000);
        key(Qt::Key_Tab);
        QTRY_VERIFY_WITH_TIMEOUT(!page()->browser()->hasFocus(), 20000);
        QVERIFY(form_->isAncestorOf(QApplication::focusWidget()));
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(page()->browser()->hasFocus());
        QTRY_COMPARE_WITH_TIMEOUT(focusedField(), QStringLiteral("ode"), 20000);
        QCOMPARE(messages.count(), 0);
#endif
    }

    void noAnswerReturnsToStockList() {
        ui::ScriptedMessages messages;
        const QString port = form_->bagc.Port;
        form_->bagc.Port = QString::number(TestPeer::unusedPort());
        showPayment();
        form_->bagc.Port = port;
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().kind, ui::MessageKind::Error);
        QCOMPARE(messages.last().text,
                 QStringLiteral("Bağlantı Hatası \r\nLütfen Sonra Tekrar Deneyiniz !"));
        QCOMPARE(form_->sPageControl1->currentWidget(), form_->sstoklistesi);
        // A page opened before, with the balance it had then, is not shown as if it were current.
        if (page()->browser()) {
            QVERIFY(!page()->browser()->isVisibleTo(page()->sheet()));
        }
    }
};

QTEST_MAIN(TstCardPayment)
#include "tst_card_payment.moc"
