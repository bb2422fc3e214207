// The outbox delivered by the real server to a local SMTP sink: what arrives is read back with
// Python's email parser. Refusals, dropped connections, a crash in the middle of a delivery and
// restarts lose no mail and send none twice; no password ever reaches the sink. On SQLite, or
// (VARLENTA_TEST_BACKEND=postgresql) on PostgreSQL.
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include "proxy_connection.h"
#include "smtp_sink.h"
#include "wire/password_hash.h"

namespace {

// Passed as --mail-to; every delivered mail must have exactly this address in To and in the
// envelope.
const QString kDealer = QStringLiteral("bayi@varlenta.example");
const QString kSender = QStringLiteral("b2b@varlenta.example");
// The login password that sendMail passes with each mail. The first test changes the account's
// password and then restores this value at its end, so later calls still match the account.
const QString kLoginPassword = QStringLiteral("MUSTERI3");  // DEMO-3's, as the mail window has it
// The non-ASCII letters mean the mail's transfer encoding could hide the password in the raw
// bytes, so the test also searches the decoded bodies.
const QString kWantedPassword = QStringLiteral("YENİ-ŞİFRE-77");

/// Every wait of these tests: long enough for a loaded machine, never forever.
constexpr int kWaitMs = 60000;

}  // namespace

// One sink and one server are shared by all tests. The sink first starts on a free port, and that
// port goes into the server's --smtp address. Later restarts reuse the same port, and each start
// gives the sink a new empty folder, so file and event counts begin at zero in every test.
class TstMailDelivery : public QObject {
    Q_OBJECT

private:
    SmtpSink sink_;
    quint16 sinkPort_ = 0;
    // Started once in initTestCase; the restart tests kill, stop and start this same fixture.
    std::unique_ptr<ServerFixture> server_;

    /// A free-text mail as the mail window sends it: the firm's details and the memo's comma text.
    int sendMail(const QString& subject, const QString& text, ServerFixture* server = nullptr) {
        // Uses the server passed in, which startTlsAndLogin does for its own relay, and otherwise
        // the shared one.
        ProxyConnection c(server ? *server : *server_);
        // The tests treat the returned number as a request id: above zero means accepted, and
        // later requests get larger numbers.
        return c.proxy->MailGonserCariNormal(
            "DEMO-3", subject, "Öztürk Oto Yedek Parça Ltd. Şti.", "Atatürk Cad. No: 12", "",
            "Bornova", "İzmir", "0232 555 12 34", "", "Bornova", "1234567890", "Ümit Çağlar",
            "MUSTERI", kLoginPassword, "siparis@ozturkoto.example", "", text);
    }

    // Counts .eml files in the sink's current folder. The check is at least count, so duplicate
    // mails have to be caught by the callers.
    bool waitForMails(int count) {
        return QTest::qWaitFor([&] { return sink_.files().size() >= count; }, kWaitMs);
    }

    /// Every text the database holds in the outbox and the password requests, joined.
    QString storedOutbox() {
        QString all;
        {
            QSqlDatabase db = server_->openDatabase("peek");
            // Every column of every row is joined with '|', so a password anywhere in either table
            // shows up in a plain substring search.
            for (const char* table : {"outbox", "password_requests"}) {
                QSqlQuery q(db);
                q.exec(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
                while (q.next())
                    for (int i = 0; i < q.record().count(); ++i)
                        all += q.value(i).toString() + u'|';
            }
        }
        QSqlDatabase::removeDatabase("peek");
        return all;
    }

    // Returns the first column of the first row. It returns an invalid QVariant when the query
    // fails or finds no rows, which toString turns into an empty string.
    QVariant stored(const QString& sql) {
        QVariant v;
        {
            QSqlDatabase db = server_->openDatabase("peek");
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                v = q.value(0);
        }
        QSqlDatabase::removeDatabase("peek");
        return v;
    }

private Q_SLOTS:
    // The PostgreSQL run is skipped without a database URL. The sink has to start before the
    // server, because its port is part of the server's arguments. Low retry and timeout values are
    // set so that failed deliveries show up quickly in the failure tests.
    void initTestCase() {
        ServerFixture::Options o;
        o.backend = ServerFixture::backendFromEnvironment();
        if (o.backend == ServerFixture::Backend::Postgres && !ServerFixture::postgresAvailable())
            QSKIP("VARLENTA_TEST_PG_URL is not set");
        QVERIFY2(sink_.start(0), qPrintable(sink_.error()));
        sinkPort_ = sink_.port();
        o.demoItems = 50;
        o.extraArguments = {"--smtp",         QStringLiteral("smtp://127.0.0.1:%1").arg(sinkPort_),
                            "--mail-to",      kDealer,
                            "--mail-from",    kSender,
                            "--smtp-retry",   "1",
                            "--smtp-timeout", "5"};
        server_ = std::make_unique<ServerFixture>(o);
        QVERIFY2(server_->start(), qPrintable(server_->error()));
    }

    // Stops the sink after every test function. Each test that expects mail starts the sink itself
    // with its own behaviour; restartsLoseNothingAndSendNothingTwice relies on it being down.
    void cleanup() { sink_.stop(); }

    // Sends one free-text mail and one password request, then checks both as Python's parser reads
    // them: headers, body layout and the memo lines. It also checks that neither password reaches
    // the sink or the outbox, and that the dealer's grant sets the wanted password once and then
    // drops it.
    void deliversReadableMailWithoutPasswords() {
        QVERIFY2(sink_.start(sinkPort_), qPrintable(sink_.error()));
        const QString subject =
            QStringLiteral("Sipariş hakkında: çğıöşü ÇĞİÖŞÜ — fren balatası ve disk teslimi");
        // Eight copies of an 18-character phrase, trimmed, give one line of 143 characters that
        // must arrive unbroken.
        const QString longLine = QStringLiteral("Uzun satır ığüşöç ").repeated(8).trimmed();
        // The memo's lines as the mail window writes them: quoted where they hold blanks.
        const QString text = QStringLiteral(
                                 "\"İlk satır, virgüllü\",İkinci,\"%1\",.nokta,"
                                 "\"sonunda boşluk \",\"\"\"alıntı\"\"\"")
                                 .arg(longLine);
        const int normal = sendMail(subject, text);
        QVERIFY(normal > 0);
        ProxyConnection c(*server_);
        // "kotu adres" is not a mail address, so this mail must come without a Reply-To header.
        const int request = c.proxy->MailGonserCari(
            "DEMO-3", "Şifre Değiştirme İsteği", "Öztürk Oto", "Adres", "", "Bornova", "İzmir",
            "0232", "", "", "", "Ümit Çağlar", "MUSTERI", kWantedPassword, "kotu adres", "Ambar");
        QVERIFY(request > normal);
        QVERIFY2(waitForMails(2), qPrintable(server_->serverLog()));

        const QJsonArray mails = sink_.parsed();
        QCOMPARE(mails.size(), 2);
        QJsonObject free, change;
        // Mails are sorted by subject rather than arrival order, because the order in which they
        // arrive is not checked.
        for (const QJsonValue& m : mails)
            (m.toObject()["subject"].toString() == subject ? free : change) = m.toObject();
        QCOMPARE(change["subject"].toString(), QStringLiteral("Şifre Değiştirme İsteği"));
        for (const QJsonObject& m : {free, change}) {
            QCOMPARE(m["defects"].toInt(), 0);
            QCOMPARE(m["from"].toString(), kSender);
            QCOMPARE(m["to"].toArray(), QJsonArray{kDealer});
            QCOMPARE(m["contentType"].toString(), QStringLiteral("text/plain"));
            QCOMPARE(m["charset"].toString(), QStringLiteral("utf-8"));
            QVERIFY(!m["date"].toString().isEmpty());
            QVERIFY(m["messageId"].toString().endsWith(QStringLiteral("@varlenta.example>")));
            QVERIFY(m["body"].toString().contains(QStringLiteral("Bilgisayar ID: DEMO-3")));
            // DEMO-3 is bound to the demo's first account; the dealer sees it beside the form.
            QVERIFY(
                m["body"].toString().contains(QStringLiteral("Bu bilgisayarın kullanıcısı: "
                                                             "MUSTERI, cari ")));
        }
        QVERIFY(free["messageId"] != change["messageId"]);
        QCOMPARE(free["replyTo"].toString(), QStringLiteral("siparis@ozturkoto.example"));
        QCOMPARE(change["replyTo"].toString(), QString());  // not an address: left out
        const QString body = free["body"].toString();
        const QString lines = QStringList{QStringLiteral("İlk satır, virgüllü"),
                                          "İkinci",
                                          longLine,
                                          ".nokta",
                                          QStringLiteral("sonunda boşluk "),
                                          QStringLiteral("\"alıntı\"")}
                                  .join(u'\n');
        // The memo lines come first, each on its own line, and the firm's details follow them.
        QVERIFY2(body.startsWith(lines + u'\n'), qPrintable(body));
        // Fields sent empty, such as fax, second address and cargo depot, appear as "-".
        for (const QString& detail :
             {QStringLiteral("Firma Adı: Öztürk Oto Yedek Parça Ltd. Şti."),
              QStringLiteral("Adres: Atatürk Cad. No: 12"),
              QStringLiteral("İlçe/Şehir: Bornova / İzmir"),
              QStringLiteral("Telefon/Fax: 0232 555 12 34 / -"),
              QStringLiteral("Vergi Dairesi / No: Bornova / 1234567890"),
              QStringLiteral("Yetkili: Ümit Çağlar"), QStringLiteral("Kullanıcı Adı: MUSTERI"),
              QStringLiteral("Adres2: -"), QStringLiteral("Kargo Ambar: -"),
              QStringLiteral("Mail: siparis@ozturkoto.example")})
            QVERIFY2(body.contains(detail), qPrintable(detail));
        QVERIFY(change["body"].toString().contains(QStringLiteral("Kargo Ambar: Ambar")));

        // No password reached the sink, none is in the outbox; the wanted one waits apart.
        const QString seen = QString::fromUtf8(sink_.everything()) + free["body"].toString() +
                             change["body"].toString();
        QVERIFY(!seen.contains(kLoginPassword));
        QVERIFY(!seen.contains(kWantedPassword));
        // The password request mail points the dealer to the admin step instead of carrying the
        // password.
        QVERIFY(change["body"].toString().contains(QStringLiteral("password-grant")));
        QString outbox = server_->admin({"outbox"});
        QVERIFY(!outbox.contains(kLoginPassword) && !outbox.contains(kWantedPassword));
        // Both mails must be listed as sent in the admin outbox listing.
        QCOMPARE(outbox.count(QStringLiteral("  sent ")), 2);
        const QString requests = server_->admin({"password-requests"});
        QVERIFY2(requests.contains(QStringLiteral("\tDEMO-3\tMUSTERI\tMUSTERI\t")),
                 qPrintable(requests));
        QVERIFY(!requests.contains(kWantedPassword));

        // The dealer grants it: the user has it, and the server forgets it.
        const QString number = requests.section(u'\n', 1, 1).section(u'\t', 0, 0);
        int code = -1;
        server_->admin({"password-grant", number}, &code);
        QCOMPARE(code, 0);
        // The user's stored password must be a hash that matches the wanted password, and after
        // the grant neither password is left in the outbox or request tables.
        const QString hash = stored("SELECT sifre FROM users WHERE adi = 'MUSTERI'").toString();
        QVERIFY(wire::isPasswordHash(hash));
        QVERIFY(wire::verifyPassword(kWantedPassword, hash));
        QVERIFY(!storedOutbox().contains(kWantedPassword));
        QVERIFY(!storedOutbox().contains(kLoginPassword));
        // A second grant of the same number must fail.
        server_->admin({"password-grant", number}, &code);
        QVERIFY(code != 0);  // granted once only
        server_->admin({"user-set", "MUSTERI", "--password", kLoginPassword}, &code);
        QCOMPARE(code, 0);
    }

    // A subject and a reply address with CR LF inside must stay text. The parsed subject equals
    // the input, line break included. The header list is exactly the eight standard ones, with no
    // Bcc and no Reply-To. The envelope names only the sender and the dealer, and the body shows
    // the address with the break turned into a blank.
    void callerTextCannotAddHeaders() {
        // Line breaks in the subject or the reply address stay text: no header, no recipient.
        QVERIFY2(sink_.start(sinkPort_), qPrintable(sink_.error()));
        const QString subject = QStringLiteral("Konu\r\nBcc: kotu@example.com");
        ProxyConnection c(*server_);
        QVERIFY(c.proxy->MailGonserCariNormal(
                    "DEMO-3", subject, "Firma", "", "", "", "", "", "", "", "", "", "MUSTERI", "",
                    "a@b.example\r\nBcc: kotu@example.com", "", "Merhaba") > 0);
        QVERIFY2(waitForMails(1), qPrintable(server_->serverLog()));
        const QJsonObject mail = sink_.parsed().at(0).toObject();
        QCOMPARE(mail["subject"].toString(), subject);
        QCOMPARE(mail["headers"].toArray(),
                 (QJsonArray{"Date", "From", "To", "Subject", "Message-ID", "MIME-Version",
                             "Content-Type", "Content-Transfer-Encoding"}));
        QCOMPARE(sink_.envelopes(), QStringList{kSender + u'\n' + kDealer + u'\n'});
        QVERIFY(mail["body"].toString().contains(
            QStringLiteral("\nMail: a@b.example Bcc: kotu@example.com\n")));
    }

    // Each row gives the sink's misbehaviour and the events it must record, one per attempt,
    // ending with the stored mail.
    void refusedAndDroppedDeliveriesAreRetried_data() {
        QTest::addColumn<QStringList>("behaviour");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("refused twice")
            << QStringList{"--refuse", "2"} << QStringList{"refused", "refused", "stored"};
        QTest::newRow("connection dropped")
            << QStringList{"--drop", "1"} << QStringList{"dropped", "stored"};
    }

    void refusedAndDroppedDeliveriesAreRetried() {
        QFETCH(QStringList, behaviour);
        QFETCH(QStringList, events);
        QVERIFY2(sink_.start(sinkPort_, behaviour), qPrintable(sink_.error()));
        const QString subject = QStringLiteral("Tekrar %1").arg(QTest::currentDataTag());
        QVERIFY(sendMail(subject, QStringLiteral("Merhaba")) > 0);
        QVERIFY2(waitForMails(1), qPrintable(server_->serverLog()));
        QCOMPARE(sink_.events(), events);
        QCOMPARE(sink_.parsed().at(0).toObject()["subject"].toString(), subject);
        // The server log must record that the first attempt failed.
        QVERIFY(server_->serverLog().contains(QStringLiteral("not delivered (attempt 1)")));
    }

    // The sink is down, since cleanup stopped it. The test waits until all three mails show a last
    // error, then kills the server and starts the sink before the server, so the pending mails go
    // out after the restart. Four mails must arrive in the end. Sorted subjects must match
    // exactly, which also catches any mail sent twice. The Message-IDs must be four distinct
    // values.
    void restartsLoseNothingAndSendNothingTwice() {
        // No relay while three mails come in; the server is killed and started again.
        QStringList subjects;
        for (int i = 1; i <= 3; ++i) {
            subjects << QStringLiteral("Yeniden başlatma %1").arg(i);
            QVERIFY(sendMail(subjects.last(), QStringLiteral("Merhaba")) > 0);
        }
        QVERIFY(QTest::qWaitFor(
            [&] { return server_->admin({"outbox"}).count(QStringLiteral("last error:")) >= 3; },
            kWaitMs));
        server_->kill();
        QVERIFY2(sink_.start(sinkPort_), qPrintable(sink_.error()));
        QVERIFY2(server_->start(), qPrintable(server_->error()));
        QVERIFY2(waitForMails(3), qPrintable(server_->serverLog()));

        // Once more: a stop and start later, nothing is sent again.
        QCOMPARE(server_->stop(), 0);
        QVERIFY2(server_->start(), qPrintable(server_->error()));
        QVERIFY(sendMail(QStringLiteral("Sonuncu"), QStringLiteral("Merhaba")) > 0);
        QVERIFY2(waitForMails(4), qPrintable(server_->serverLog()));
        QStringList arrived;
        QSet<QString> ids;
        for (const QJsonValue& m : sink_.parsed()) {
            arrived << m.toObject()["subject"].toString();
            ids << m.toObject()["messageId"].toString();
        }
        subjects << QStringLiteral("Sonuncu");
        // Both lists are sorted because the order of delivery after a restart is not fixed.
        arrived.sort();
        subjects.sort();
        QCOMPARE(arrived, subjects);
        QCOMPARE(ids.size(), 4);
    }

    // The sink holds the first message without answering. Once it records "hanging" the server is
    // killed. The restarted sink has a new folder, so its events hold only the new delivery. The
    // Message-ID is stored without angle brackets and arrives with them.
    void crashWhileDeliveringSendsAgain() {
        // The relay has the whole message but has not answered when the server dies: it never
        // accepted it, so the started server sends it again, with the same Message-ID.
        QVERIFY2(sink_.start(sinkPort_, {"--hang", "1"}), qPrintable(sink_.error()));
        QVERIFY(sendMail(QStringLiteral("Yarıda kalan"), QStringLiteral("Merhaba")) > 0);
        QVERIFY(QTest::qWaitFor([&] { return sink_.events().contains("hanging"); }, kWaitMs));
        server_->kill();
        const QString messageId =
            stored("SELECT mesaj_kimligi FROM outbox ORDER BY sirano DESC").toString();
        QVERIFY(!messageId.isEmpty());
        QVERIFY2(sink_.start(sinkPort_), qPrintable(sink_.error()));
        QVERIFY2(server_->start(), qPrintable(server_->error()));
        QVERIFY2(waitForMails(1), qPrintable(server_->serverLog()));
        const QJsonObject mail = sink_.parsed().at(0).toObject();
        QCOMPARE(mail["subject"].toString(), QStringLiteral("Yarıda kalan"));
        QCOMPARE(mail["messageId"].toString(), u'<' + messageId + u'>');
        QCOMPARE(sink_.events(), QStringList{"stored"});
    }

    void startTlsAndLogin() {
        // A relay that takes mail only after STARTTLS and a login: the password comes from a
        // file, the relay's certificate is checked against the authority given.
        QTemporaryDir dir;
        const QString cert = dir.filePath("relay.pem");
        const QString key = dir.filePath("relay.key");
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                                  "-subj", "/CN=127.0.0.1", "-addext",
                                  "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert});
        QVERIFY(openssl.waitForFinished(60000));
        QCOMPARE(openssl.exitCode(), 0);
        QFile secret(dir.filePath("smtp-password"));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        // The file ends in a newline while the relay expects the password without it, so the login
        // works only if the server drops the trailing line break.
        secret.write("Röle şifresi 1\n");
        secret.close();
        // A separate relay and a separate server, so the shared server and sink keep their
        // settings; both stop when they go out of scope.
        SmtpSink relay;
        QVERIFY2(relay.start(0, {"--tls", cert + u',' + key, "--login", "b2b:Röle şifresi 1"}),
                 qPrintable(relay.error()));

        ServerFixture::Options o;
        o.backend = ServerFixture::backendFromEnvironment();
        o.demoItems = 20;
        o.extraArguments = {"--smtp",
                            QStringLiteral("smtp://127.0.0.1:%1").arg(relay.port()),
                            "--smtp-starttls",
                            "--smtp-user",
                            "b2b",
                            "--smtp-password-file",
                            secret.fileName(),
                            "--smtp-ca-file",
                            cert,
                            "--mail-to",
                            kDealer};
        ServerFixture server(o);
        QVERIFY2(server.start(), qPrintable(server.error()));
        QVERIFY(sendMail(QStringLiteral("Şifreli yol"), QStringLiteral("Merhaba"), &server) > 0);
        QVERIFY2(QTest::qWaitFor([&] { return relay.files().size() == 1; }, kWaitMs),
                 qPrintable(server.serverLog()));
        // The relay must record a successful login before it stores the mail.
        QCOMPARE(relay.events(), (QStringList{"login accepted", "stored"}));
        QCOMPARE(relay.parsed().at(0).toObject()["subject"].toString(),
                 QStringLiteral("Şifreli yol"));
        // The relay password must not appear anywhere in the server's log.
        QVERIFY(!server.serverLog().contains(QStringLiteral("Röle şifresi")));
    }

    // Each row lists an invalid set of relay options and a piece of text the error output must
    // contain.
    void relayOptionsAreChecked_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no dealer address")
            << QStringList{"--smtp", "smtp://127.0.0.1:25"} << "--mail-to";
        QTest::newRow("not smtp") << QStringList{"--smtp", "http://x:25", "--mail-to", kDealer}
                                  << "smtp://HOST:PORT";
        QTest::newRow("password in the address")
            << QStringList{"--smtp", "smtp://u:p@x:25", "--mail-to", kDealer}
            << "--smtp-password-file";
        QTest::newRow("bad address")
            << QStringList{"--smtp", "smtp://x:25", "--mail-to", "a@b\r\nBcc: c@d"}
            << "not a mail address";
        QTest::newRow("user without password")
            << QStringList{"--smtp", "smtp://x:25", "--mail-to", kDealer, "--smtp-user", "u"}
            << "VARLENTA_SMTP_PASSWORD";
    }

    // Starts the server binary directly on an in-memory SQLite database. The SMTP password
    // variable is removed from the environment so the "user without password" row cannot take a
    // password from there. Every row must be rejected with exit code 2 and the matching error
    // text.
    void relayOptionsAreChecked() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("VARLENTA_SMTP_PASSWORD");
        p.setProcessEnvironment(env);
        p.start(
            QStringLiteral(VARLENTA_SERVER_BIN),
            QStringList{"--listen", "127.0.0.1:0", "--database", "sqlite::memory:"} + arguments);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 2);
        const QString error = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(error.contains(message), qPrintable(error));
    }
};

// No widgets are used, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TstMailDelivery)
#include "tst_mail_delivery.moc"
