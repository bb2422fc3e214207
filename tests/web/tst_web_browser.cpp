// The dealer's web pages in the browser engine the client embeds, offscreen: the forms are
// filled in and sent through the page's own script, as a user's typing and click would, and
// what they did is read back from the server. Screenshots of both pages go to
// <build>/screenshots/.
#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include "proxy_connection.h"

class TstWebBrowser : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ServerFixture> fixture_;
    std::unique_ptr<ProxyConnection> s_;
    std::unique_ptr<QWebEngineView> view_;

    /// The load may finish while an earlier wait still turns the event loop, so a spy that has
    /// already caught it counts: QSignalSpy::wait alone would wait for a second one.
    static bool finishedLoading(QSignalSpy& loaded) {
        return (!loaded.isEmpty() || loaded.wait(60000)) && loaded.first().first().toBool();
    }

    bool load(const QString& pathAndQuery) {
        QSignalSpy loaded(view_.get(), &QWebEngineView::loadFinished);
        view_->setUrl(QUrl(fixture_->webBase() + pathAndQuery));
        return finishedLoading(loaded);
    }

    QVariant script(const QString& code) {
        QVariant result;
        bool done = false;
        view_->page()->runJavaScript(code, [&](const QVariant& v) {
            result = v;
            done = true;
        });
        [&] { QTRY_VERIFY_WITH_TIMEOUT(done, 30000); }();
        return result;
    }

    /// Sets the fields by id, as typing would, and clicks the button; true when the answer page
    /// loaded.
    bool fillAndSend(const QList<std::pair<QString, QString>>& fields, const QString& button) {
        QString code;
        for (const auto& [id, value] : fields)
            code +=
                QStringLiteral("document.getElementById('%1').value = %2;\n")
                    .arg(id, QString::fromUtf8(
                                 QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact))
                                 .mid(1)
                                 .chopped(1));
        QSignalSpy loaded(view_.get(), &QWebEngineView::loadFinished);
        script(code + QStringLiteral("document.getElementById('%1').click(); true;").arg(button));
        return finishedLoading(loaded);
    }

    QString pageText() { return script(QStringLiteral("document.body.innerText")).toString(); }

    void screenshot(const QString& name) {
        const QString folder = QStringLiteral(VARLENTA_BINARY_DIR "/screenshots");
        QDir().mkpath(folder);
        QTest::qWait(300);  // let the compositor paint the loaded page
        QVERIFY(view_->grab().save(folder + u'/' + name + u".png"_qs));
    }

private Q_SLOTS:
    void initTestCase() {
        ServerFixture::Options o;
        o.extraArguments = {QStringLiteral("--web-listen"), QStringLiteral("127.0.0.1:0")};
        fixture_ = std::make_unique<ServerFixture>(o);
        QVERIFY2(fixture_->start(), qPrintable(fixture_->error()));
        s_ = std::make_unique<ProxyConnection>(*fixture_);
        view_ = std::make_unique<QWebEngineView>();
        view_->resize(780, 760);
        view_->show();
    }

    void cleanupTestCase() {
        view_.reset();
        s_.reset();
        if (fixture_)
            QCOMPARE(fixture_->stop(), 0);
    }

    void accessRequestInTheBrowser() {
        const QString id = QStringLiteral("BROWSER-PC");
        QVERIFY(load(u"formmailgonder.aspx?carino=0&kullanici= &id="_qs + id));
        QVERIFY(pageText().contains(u"Bilgisayar kimliği: BROWSER-PC"));
        screenshot(QStringLiteral("web_access_request"));
        QVERIFY(fillAndSend({{"firma", "Kaya & Oğulları Oto"},
                             {"yetkili", "Şule Kaya"},
                             {"telefon", "0242 333 22 11"},
                             {"eposta", "sule@kaya.com.tr"}},
                            QStringLiteral("gonder")));
        QVERIFY2(pageText().contains(u"İsteğiniz alındı"), qPrintable(pageText()));
        QVERIFY(fixture_->admin({"requests"}).contains(u"BROWSER-PC\tKaya & Oğulları Oto"));
        int code = -1;
        fixture_->admin({"approve", id, "MUSTERI"}, &code);
        QCOMPARE(code, 0);
        QVERIFY(s_->login(id).Varmi());
    }

    void cardPaymentInTheBrowser() {
        const int carino = s_->login(QStringLiteral("DEMO-3")).CARINO();
        auto collections = [&] {
            const Rows rows(s_->proxy->CariEkstreVer(carino));
            int n = 0;
            for (int i = 0; i < rows.count(); ++i)
                n += rows.text(i, "TURADI") == u"Tahsilat" ? 1 : 0;
            return n;
        };
        const int before = collections();
        QVERIFY(load(QStringLiteral("tebrakart.html?carino=%1&sube=MERKEZ&firmasi=%2&bakiye=10")
                         .arg(carino)
                         .arg(QString::fromLatin1(QUrl::toPercentEncoding(u"Yılmaz Oto"_qs)))));
        QVERIFY(pageText().contains(u"Test modu: gerçek ödeme alınmaz"));
        screenshot(QStringLiteral("web_card_payment"));
        const QString expiry =
            QStringLiteral("12/%1").arg(QDate::currentDate().year() % 100 + 2, 2, 10, QChar(u'0'));
        QVERIFY(fillAndSend({{"tutar", "250,00"},
                             {"kartsahibi", "AHMET YILMAZ"},
                             {"kartno", "4111 1111 1111 1111"},
                             {"sonkullanma", expiry},
                             {"cvc", "123"}},
                            QStringLiteral("ode")));
        QVERIFY2(pageText().contains(u"Ödemeniz alındı"), qPrintable(pageText()));
        screenshot(QStringLiteral("web_card_payment_done"));
        QCOMPARE(collections(), before + 1);
    }
};

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TstWebBrowser test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_web_browser.moc"
