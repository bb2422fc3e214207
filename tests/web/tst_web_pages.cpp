// The dealer's web pages through real HTTP against the real server: the access request from the
// form to the login, and the card payment from the form to the statement and its receipt.
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "proxy_connection.h"

namespace {

struct Answer {
    int status = 0;
    QString html;
};

using Fields = QList<std::pair<QString, QString>>;

QByteArray formBody(const Fields& fields) {
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

/// The text of a PDF as poppler's pdftotext reads it; empty when the tool is missing.
QString pdfText(const QByteArray& pdf) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("makbuz.pdf"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(pdf);
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

class TstWebPages : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ServerFixture> fixture_;
    std::unique_ptr<ProxyConnection> s_;
    TSonucBilgisi dealer_;
    QNetworkAccessManager http_;
    int carino_ = 0;
    QTemporaryDir downloads_;

    Answer exchange(QNetworkReply* reply) {
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec();
        Answer a{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                 QString::fromUtf8(reply->readAll())};
        reply->deleteLater();
        return a;
    }
    Answer get(const QString& pathAndQuery) {
        return exchange(http_.get(QNetworkRequest(QUrl(fixture_->webBase() + pathAndQuery))));
    }
    Answer post(const QString& path, const Fields& fields) {
        QNetworkRequest request(QUrl(fixture_->webBase() + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QStringLiteral("application/x-www-form-urlencoded"));
        return exchange(http_.post(request, formBody(fields)));
    }

    QString admin(const QStringList& arguments, int expectedExit = 0) {
        int code = -1;
        const QString out = fixture_->admin(arguments, &code);
        [&] { QCOMPARE(code, expectedExit); }();
        return out;
    }

    /// The payment page's fresh idempotency key.
    QString paymentFormKey() {
        const Answer page = get(QStringLiteral("tebrakart.html?carino=%1&sube=MERKEZ&firmasi=x"
                                               "&bakiye=1")
                                    .arg(carino_));
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("name=\"istek\" value=\"([0-9a-f]{32})\""))
                .match(page.html);
        return m.captured(1);
    }

    static QString nextYearExpiry() {
        return QStringLiteral("12/%1").arg(QDate::currentDate().year() % 100 + 1, 2, 10,
                                           QChar(u'0'));
    }

    Fields paymentFields(const QString& key, const QString& amount, const QString& card,
                         const QString& expiry, const QString& cvc = QStringLiteral("123"),
                         const QString& holder = QStringLiteral("AYŞE KAYA")) {
        return {{"carino", QString::number(carino_)},
                {"istek", key},
                {"tutar", amount},
                {"kartsahibi", holder},
                {"kartno", card},
                {"sonkullanma", expiry},
                {"cvc", cvc},
                {"taksit", "1"}};
    }

    /// The collections of the account's statement, by IDNO.
    QList<int> collections() {
        s_->as(dealer_);
        const Rows rows(s_->proxy->CariEkstreVer(carino_));
        QList<int> ids;
        for (int i = 0; i < rows.count(); ++i)
            if (rows.text(i, "TURADI") == u"Tahsilat")
                ids << rows.integer(i, "IDNO");
        return ids;
    }

private Q_SLOTS:
    void initTestCase() {
        ServerFixture::Options o;
        o.backend = ServerFixture::backendFromEnvironment();
        if (o.backend == ServerFixture::Backend::Postgres && !ServerFixture::postgresAvailable())
            QSKIP("VARLENTA_TEST_PG_URL is not set");
        // The download folder, and beside it a file that must never be served.
        QVERIFY(downloads_.isValid());
        QVERIFY(QDir(downloads_.path()).mkdir(QStringLiteral("exe")));
        for (const char* name : {"exe/VarlentaSetup.exe", "gizli.txt"}) {
            QFile file(downloads_.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\necho kurulum\n");
        }
        o.extraArguments = {QStringLiteral("--web-listen"), QStringLiteral("127.0.0.1:0"),
                            QStringLiteral("--download-folder"),
                            downloads_.filePath(QStringLiteral("exe"))};
        fixture_ = std::make_unique<ServerFixture>(o);
        QVERIFY2(fixture_->start(), qPrintable(fixture_->error()));
        QVERIFY(fixture_->webBase().startsWith(u"http://127.0.0.1:"));
        s_ = std::make_unique<ProxyConnection>(*fixture_);
        dealer_ = s_->login(QStringLiteral("DEMO-4"));
        carino_ = dealer_.CARINO();
        QVERIFY(carino_ > 0);
    }

    void cleanupTestCase() {
        s_.reset();
        if (fixture_)
            QCOMPARE(fixture_->stop(), 0);
    }

    // An unknown computer fills the form the client opens, the dealer approves it with the
    // admin command, and the computer logs in.
    void accessRequestToLogin() {
        const QString id = QStringLiteral("WEB-PC-1");
        QCOMPARE(s_->login(id).Varmi(), false);
        const Answer form = get(u"formmailgonder.aspx?carino=0&kullanici=%20&id="_qs + id);
        QCOMPARE(form.status, 200);
        QVERIFY(form.html.contains(u"<strong id=\"bilgisayar\">WEB-PC-1</strong>"));
        QVERIFY(form.html.contains(u"name=\"firma\""));

        const Answer refused = post(QStringLiteral("formmailgonder.aspx"), {{"id", id},
                                                                            {"firma", " "},
                                                                            {"yetkili", "Ali Öz"},
                                                                            {"telefon", "12"},
                                                                            {"eposta", "ali"}});
        QCOMPARE(refused.status, 400);
        QVERIFY(refused.html.contains(u"Firma adı boş olamaz."));
        QVERIFY(refused.html.contains(u"Telefon numarası geçersiz"));
        QVERIFY(refused.html.contains(u"E-posta adresi geçersiz"));
        QVERIFY(refused.html.contains(u"value=\"Ali Öz\""));
        QVERIFY(!admin({"requests"}).contains(id));

        const Answer sent =
            post(QStringLiteral("formmailgonder.aspx"), {{"id", id},
                                                         {"firma", "Öztürk Oto"},
                                                         {"yetkili", "Ali Öz"},
                                                         {"telefon", "0232 444 55 66"},
                                                         {"eposta", "ali@ozturk.com.tr"}});
        QCOMPARE(sent.status, 200);
        QVERIFY(sent.html.contains(u"İsteğiniz alındı"));
        const QString listed = admin({"requests"});
        QVERIFY2(
            listed.contains(id + u"\tÖztürk Oto\tAli Öz\t0232 444 55 66\tali@ozturk.com.tr"_qs),
            qPrintable(listed));
        QCOMPARE(s_->login(id).Varmi(), false);

        admin({"approve", "NO-SUCH-PC", "MUSTERI"}, 1);
        admin({"approve", id, "NOBODY"}, 1);
        admin({"approve", id, "MUSTERI"});
        QVERIFY(!admin({"requests"}).contains(id));
        const TSonucBilgisi record = s_->login(id);
        QCOMPARE(record.Varmi(), true);
        QCOMPARE(record.ADI(), u"MUSTERI"_qs);
        // The record works for a call that checks the caller.
        const Rows found(s_->proxy->StokAraGetirVarlenta("fil", ProxyConnection::copy(record)));
        QVERIFY(found.count() > 0);
        QVERIFY(get(u"formmailgonder.aspx?id="_qs + id).html.contains(u"Bu bilgisayar tanımlı"));
        QCOMPARE(get(u"formmailgonder.aspx?id="_qs).status, 400);
    }

    // An accepted test card makes one collection with its card record and receipt, however
    // often the same form is sent.
    void paymentRecordedOnce() {
        const QList<int> before = collections();
        const QString key = paymentFormKey();
        QVERIFY(!key.isEmpty());
        const Fields fields =
            paymentFields(key, QStringLiteral("1.150,25"), QStringLiteral("4111 1111 1111 1111"),
                          nextYearExpiry());
        const Answer first = post(QStringLiteral("tebrakart.html"), fields);
        QCOMPARE(first.status, 200);
        QVERIFY(first.html.contains(u"Ödemeniz alındı"));
        QVERIFY(first.html.contains(u"Test modu: gerçek ödeme alınmaz"));
        QVERIFY(first.html.contains(u"4111 11** **** 1111"));
        QVERIFY(!first.html.contains(u"4111111111111111"));
        const Answer again = post(QStringLiteral("tebrakart.html"), fields);
        QCOMPARE(again.status, 200);
        const QRegularExpression receiptNo(QStringLiteral("Makbuz No</th><td>(\\d+)<"));
        QCOMPARE(receiptNo.match(again.html).captured(1), receiptNo.match(first.html).captured(1));
        // The same form for another amount is refused.
        QCOMPARE(post(QStringLiteral("tebrakart.html"),
                      paymentFields(key, QStringLiteral("5,00"), QStringLiteral("4111111111111111"),
                                    nextYearExpiry()))
                     .status,
                 409);

        const QList<int> after = collections();
        QCOMPARE(after.size(), before.size() + 1);
        int idno = 0;
        for (int id : after)
            if (!before.contains(id))
                idno = id;
        s_->as(dealer_);
        const Rows statement(s_->proxy->CariEkstreVer(carino_));
        for (int i = 0; i < statement.count(); ++i) {
            if (statement.integer(i, "IDNO") == idno) {
                QCOMPARE(statement.number(i, "ALACAK"), 1150.25);
                QCOMPARE(statement.number(i, "BORC"), 0.0);
                QVERIFY(statement.text(i, "EVRAK").startsWith(u"SPOS"));
            }
        }
        const Rows instruments(s_->proxy->Tahsilat(idno));
        QCOMPARE(instruments.count(), 1);
        QCOMPARE(instruments.text(0, "Cins"), u"Kredi Kartı"_qs);
        const int sirano = s_->proxy->SanalposSiranoVer(idno);
        QCOMPARE(QString::number(sirano), receiptNo.match(first.html).captured(1));
        qint64 size = 0;
        s_->as(dealer_);
        const QByteArray pdf = ProxyConnection::readAll(s_->proxy->SAnalPosPdfVer(sirano, size));
        QCOMPARE(qint64(pdf.size()), size);
        QVERIFY(pdf.startsWith("%PDF"));
        const QString text = pdfText(pdf);
        if (text.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QVERIFY2(text.contains(u"1.150,25") && text.contains(u"AYŞE KAYA"), qPrintable(text));
    }

    void paymentRefused_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("expiry");
        QTest::addColumn<QString>("cvc");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");  // the field the page opens with the caret in
        const QString good = QStringLiteral("4111111111111111");
        const QString exp = nextYearExpiry();
        QTest::newRow("bad check digit")
            << "100"
            << "4111111111111112" << exp << "123" << 400 << "Kart numarası geçersiz"
            << "kartno";
        QTest::newRow("letters in number")
            << "100"
            << "4111-1111-1111-111a" << exp << "123" << 400 << "12 ile 19 arası rakam"
            << "kartno";
        QTest::newRow("past expiry") << "100" << good << "01/20"
                                     << "123" << 400 << "son kullanma tarihi geçmiş"
                                     << "sonkullanma";
        QTest::newRow("month 13") << "100" << good << "13/30"
                                  << "123" << 400 << "AA/YY"
                                  << "sonkullanma";
        QTest::newRow("zero amount") << "0" << good << exp << "123" << 400 << "sıfırdan büyük"
                                     << "tutar";
        QTest::newRow("negative amount") << "-5" << good << exp << "123" << 400 << "Tutar geçersiz"
                                         << "tutar";
        QTest::newRow("three decimals")
            << "12,345" << good << exp << "123" << 400 << "Tutar geçersiz"
            << "tutar";
        QTest::newRow("over the limit") << "2000000" << good << exp << "123" << 400 << "en fazla"
                                        << "tutar";
        QTest::newRow("short security code")
            << "100" << good << exp << "12" << 400 << "Güvenlik kodu"
            << "cvc";
        QTest::newRow("refused by the bank")
            << "100"
            << "4000 0000 0000 0002" << exp << "123" << 402 << "Banka ödemeyi onaylamadı"
            << "kartno";
    }

    // A refused card or amount says why, keeps the typed values but the card's, records nothing,
    // and opens with the caret in the first field it refused (a keyboard user fixes that one).
    void paymentRefused() {
        QFETCH(QString, amount);
        QFETCH(QString, card);
        QFETCH(QString, expiry);
        QFETCH(QString, cvc);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        const QList<int> before = collections();
        const QString key = paymentFormKey();
        const Answer a =
            post(QStringLiteral("tebrakart.html"), paymentFields(key, amount, card, expiry, cvc));
        QCOMPARE(a.status, status);
        QVERIFY2(a.html.contains(message), qPrintable(a.html));
        QVERIFY(a.html.contains(u"value=\""_qs + key + u'"'));
        QVERIFY(!a.html.contains(QString(card).remove(u' ')));
        QCOMPARE(collections(), before);
        QCOMPARE(a.html.count(u"autofocus"_qs), 1);
        const QRegularExpression focused(u"<input id=\""_qs + focus + u"\"[^>]* autofocus>"_qs);
        QVERIFY2(focused.match(a.html).hasMatch(), qPrintable(a.html));
    }

    void controlCharactersAreRefused_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        const QString nul(QChar(0));
        QTest::newRow("NUL in the firm")
            << "firma" << u"Öztürk"_qs + nul + u"Oto"_qs << "Firma adı denetim karakteri";
        QTest::newRow("escape in the contact") << "yetkili"
                                               << "Ali \x1b[2JÖz"
                                               << "Yetkili kişinin adı denetim karakteri";
        QTest::newRow("NUL in the mail")
            << "eposta" << u"ali"_qs + nul + u"@ozturk.com.tr"_qs << "E-posta adresi geçersiz";
        QTest::newRow("NUL in the card holder") << "kartsahibi" << u"AYŞE"_qs + nul + u"KAYA"_qs
                                                << "Kart üzerindeki isim denetim karakteri";
        QTest::newRow("tab in the card holder") << "kartsahibi"
                                                << "AYŞE\tKAYA"
                                                << "Kart üzerindeki isim denetim karakteri";
    }

    // A one-line field with a control character is refused before anything is stored or charged
    // (PostgreSQL cannot store U+0000: the payment was taken and then not recorded).
    void controlCharactersAreRefused() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        Answer a;
        if (field == u"kartsahibi") {
            const QList<int> before = collections();
            a = post(QStringLiteral("tebrakart.html"),
                     paymentFields(paymentFormKey(), QStringLiteral("10"),
                                   QStringLiteral("4111 1111 1111 1111"), nextYearExpiry(),
                                   QStringLiteral("123"), value));
            QCOMPARE(collections(), before);
        } else {
            Fields fields = {{"id", "WEB-PC-CTRL"},
                             {"firma", "Öztürk Oto"},
                             {"yetkili", "Ali Öz"},
                             {"telefon", "0232 444 55 66"},
                             {"eposta", "ali@ozturk.com.tr"}};
            for (auto& [name, v] : fields)
                if (name == field)
                    v = value;
            a = post(QStringLiteral("formmailgonder.aspx"), fields);
            QVERIFY(!admin({"requests"}).contains(u"WEB-PC-CTRL"));
        }
        QCOMPARE(a.status, 400);
        QVERIFY2(a.html.contains(message), qPrintable(a.html));
    }

    // The client's setup is served from the download folder, and nothing else is.
    void setupDownload_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::newRow("the setup") << u"exe/VarlentaSetup.exe"_qs << 200;
        QTest::newRow("missing file") << u"exe/Yok.exe"_qs << 404;
        QTest::newRow("parent folder") << u"exe/..%2Fgizli.txt"_qs << 404;
        QTest::newRow("dot dot") << u"exe/.."_qs << 404;
        QTest::newRow("hidden name") << u"exe/.bashrc"_qs << 404;
    }

    void setupDownload() {
        QFETCH(QString, path);
        QFETCH(int, status);
        const Answer answer = get(path);
        QCOMPARE(answer.status, status);
        if (status == 200)
            QCOMPARE(answer.html, u"#!/bin/sh\necho kurulum\n"_qs);
    }

    // Whatever the pages echo is text, never markup.
    void echoedTextIsEscaped() {
        const QString id = QStringLiteral("<script>alert(1)</script>&x");
        const Answer form =
            get(u"formmailgonder.aspx?carino=0&kullanici=%20&id="_qs + QUrl::toPercentEncoding(id));
        QCOMPARE(form.status, 200);
        QVERIFY(form.html.contains(u"&lt;script&gt;alert(1)&lt;/script&gt;&amp;x"));
        QVERIFY(!form.html.contains(u"<script>"));

        const QString name = QStringLiteral("<script>x()</script> & \"Oto\"");
        {
            QSqlDatabase db = fixture_->openDatabase(QStringLiteral("rename"));
            QSqlQuery q(db);
            q.prepare(QStringLiteral("UPDATE accounts SET cariadi = ? WHERE carino = ?"));
            q.addBindValue(name);
            q.addBindValue(carino_);
            QVERIFY(q.exec());
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("rename"));
        const Answer page = get(QStringLiteral("tebrakart.html?carino=%1&sube=MERKEZ&firmasi=%2")
                                    .arg(carino_)
                                    .arg(QString::fromLatin1(QUrl::toPercentEncoding(name))));
        QCOMPARE(page.status, 200);
        QVERIFY(page.html.contains(u"&lt;script&gt;x()&lt;/script&gt; &amp; &quot;Oto&quot;"));
        QVERIFY(!page.html.contains(u"<script>"));

        const Answer refused = post(
            QStringLiteral("tebrakart.html"),
            paymentFields(paymentFormKey(), QStringLiteral("10"), QStringLiteral("1"),
                          nextYearExpiry(), QStringLiteral("123"), QStringLiteral("<b>A&B</b>")));
        QCOMPARE(refused.status, 400);
        QVERIFY(refused.html.contains(u"value=\"&lt;b&gt;A&amp;B&lt;/b&gt;\""));
        QCOMPARE(get(QStringLiteral("tebrakart.html?carino=999999")).status, 404);
        QCOMPARE(get(QStringLiteral("tebrakart.html?carino=abc")).status, 400);
        QCOMPARE(get(QStringLiteral("no-such-page")).status, 404);
    }
};

QTEST_GUILESS_MAIN(TstWebPages)
#include "tst_web_pages.moc"
