// Who may call what: sessions, account guards and passwords, through the client's proxy and
// through raw frames against the real server.

#include <QCryptographicHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTcpSocket>
#include <QtTest>
#include <cmath>

#include "proxy_connection.h"
#include "server_fixture.h"
#include "wire/error.h"
#include "wire/frame.h"
#include "wire/methods/method_call.h"
#include "wire/password_hash.h"
#include "wire/records/mobil_cari_bilgisi.h"

using wire::Value;

namespace {

const QString kAccessDenied = QStringLiteral("EAccessDenied");

}  // namespace

class TstServerAccess : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ServerFixture> fixture_;
    std::unique_ptr<ProxyConnection> s_;
    TSonucBilgisi customer_, bayi_, rep_;

    /// Rows of a query on the server's database, read outside the server, one text per row.
    QStringList stored(const QString& sql) {
        QStringList rows;
        {
            QSqlDatabase db = fixture_->openDatabase(QStringLiteral("peek"));
            QSqlQuery q(db);
            if (q.exec(sql)) {
                while (q.next()) {
                    QStringList cells;
                    for (int i = 0; i < q.record().count(); ++i)
                        cells << q.value(i).toString();
                    rows << cells.join(u'|');
                }
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("peek"));
        return rows;
    }

    void change(const QString& sql) {
        {
            QSqlDatabase db = fixture_->openDatabase(QStringLiteral("poke"));
            QSqlQuery q(db);
            QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("poke"));
    }

    int first(const QString& sql) {
        const QStringList rows = stored(sql);
        return rows.isEmpty() ? -1 : rows.first().toInt();
    }

    /// Everything of account 2 (the dealer's) that a call could change.
    QStringList accountTwo() {
        return stored("SELECT sirano, miktar, sec FROM basket WHERE carino = 2 ORDER BY sirano") +
               stored("SELECT idno, durum FROM orders WHERE carino = 2 ORDER BY idno") +
               stored(
                   "SELECT COUNT(*) FROM order_lines l JOIN orders o ON o.idno = l.idno "
                   "WHERE o.carino = 2");
    }

    /// The calls of every method that acts for one account, aimed at account 2 and its records.
    QList<std::pair<QString, QList<Value>>> accountTwoCalls(const TSonucBilgisi& caller) {
        const int line = first("SELECT sirano FROM basket WHERE carino = 2");
        const int order = first("SELECT idno FROM orders WHERE carino = 2");
        const int document = first("SELECT idno FROM movements WHERE carino = 2");
        const int payment = first(
            "SELECT p.sirano FROM card_payments p JOIN movements m "
            "ON m.idno = p.idno WHERE m.carino = 2");
        const int paidDocument = first(
            "SELECT p.idno FROM card_payments p JOIN movements m "
            "ON m.idno = p.idno WHERE m.carino = 2");
        const int item = first("SELECT stokno FROM stock ORDER BY stokno");
        const Value record = Value::record(wire::recordToJson(caller));
        const Value two = Value::integer(2);
        const Value day = Value::date(46000);
        return {
            {"SepetVer2", {two}},
            {"OncekiSiparisler", {two}},
            {"CariEkstreVer", {two}},
            {"KampanyaliVer2", {two, Value::integer(1)}},
            {"BakiyelerVer2", {two}},
            {"YenilerVer2", {two}},
            {"SiparisAyrintisi2", {two, Value::integer(order)}},
            {"SiparisAyrintisi2", {Value::integer(caller.CARINO()), Value::integer(order)}},
            {"FaturaGetir", {two, Value::integer(document)}},
            {"FaturaAltGetir", {Value::integer(document)}},
            {"Tahsilat", {Value::integer(document)}},
            {"SanalposSiranoVer", {Value::integer(paidDocument)}},
            {"SAnalPosPdfVer", {Value::integer(payment)}},
            {"SiparisAytintisiDip", {two, Value::integer(order)}},
            {"SiparisAytintisiDip", {Value::integer(0), Value::integer(order)}},
            {"FaturaGetir", {Value::integer(0), Value::integer(document)}},
            {"TumSiparislerVer", {two, Value::integer(item)}},
            {"CariDurumVer", {two}},
            {"CariVadeGunGecmismiBul", {two}},
            {"SepetSecimGuncelle", {Value::integer(line), Value::integer(0)}},
            {"SepetEkle2",
             {record, two, Value::integer(item), Value::text("X"), Value::text("X"), Value::real(1),
              Value::real(20), Value::real(10), Value::real(0), Value::integer(caller.Sirano()),
              Value::integer(0), Value::real(0), Value::real(0), Value::real(0)}},
            {"SiparisKaydet",
             {record, two, Value::integer(1), Value::integer(1), Value::text(""),
              Value::integer(caller.Sirano()), Value::integer(1)}},
            {"RaporGetir",
             {Value::integer(1), Value::integer(0), Value::integer(0), two, Value::text(""), day,
              day}},
        };
    }

    QString callAs(const QByteArray& token, const QString& method, const QList<Value>& args) {
        return errorClassOf([&] {
            s_->channel.setSessionToken(token);
            wire::callMethod(s_->channel, *wire::findMethod(method), args);
        });
    }

private Q_SLOTS:
    void initTestCase() {
        ServerFixture::Options o;
        o.backend = ServerFixture::backendFromEnvironment();
        if (o.backend == ServerFixture::Backend::Postgres && !ServerFixture::postgresAvailable())
            QSKIP("VARLENTA_TEST_PG_URL is not set");
        fixture_ = std::make_unique<ServerFixture>(o);
        QVERIFY2(fixture_->start(), qPrintable(fixture_->error()));
    }

    void init() {
        s_ = std::make_unique<ProxyConnection>(*fixture_);
        customer_ = s_->login("DEMO-3");
        bayi_ = s_->login("DEMO-4");
        rep_ = s_->login("DEMO-1");
        // The dealer's account holds a basket line of its own for the calls to aim at.
        s_->as(bayi_);
        const int item = first("SELECT stokno FROM stock ORDER BY stokno");
        s_->proxy->SepetEkle2(ProxyConnection::copy(bayi_), 2, item, "X", "X", 1, 20, 10, 0,
                              bayi_.Sirano(), 0, 0, 0, 0);
    }

    void cleanup() { s_.reset(); }

    void cleanupTestCase() {
        if (fixture_)
            QCOMPARE(fixture_->stop(), 0);
    }

    void customerIsRefusedAnotherAccount() {
        QCOMPARE(customer_.CARINO(), 1);
        const QStringList before = accountTwo();
        QVERIFY(!before.isEmpty());
        for (const auto& [method, args] : accountTwoCalls(customer_))
            QVERIFY2(callAs(s_->tokens.value(customer_.Sirano()), method, args) == kAccessDenied,
                     qPrintable(method));
        QCOMPARE(accountTwo(), before);
    }

    void callsWithoutSessionAreRefused() {
        const QStringList before = accountTwo();
        for (const auto& [method, args] : accountTwoCalls(customer_))
            QVERIFY2(callAs({}, method, args) == kAccessDenied, qPrintable(method));
        QCOMPARE(accountTwo(), before);
        // The methods needed before the login stay open.
        QCOMPARE(callAs({}, "EchoString", {Value::text("a")}), QString());
        QCOMPARE(callAs({}, "BuyukGetir", {Value::text("DEMO-3")}), QString());
        QCOMPARE(callAs({}, "MobilCariBilgisiGetir", {Value::integer(0), Value::text("DEMO-3")}),
                 QString());
    }

    void staffActForAnyAccount() {
        // A representative's record names the account the representative works for.
        TSonucBilgisi forTwo;
        forTwo.Kopyala(rep_);
        forTwo.SetCARINO(2);
        for (const auto& [method, args] : accountTwoCalls(forTwo)) {
            const QString failure = callAs(s_->tokens.value(rep_.Sirano()), method, args);
            QVERIFY2(failure != kAccessDenied, qPrintable(method));
        }
        // Staff methods stay closed to customers.
        const QList<Value> report = accountTwoCalls(customer_).last().second;
        QCOMPARE(callAs(s_->tokens.value(bayi_.Sirano()), "RaporGetir", report), kAccessDenied);
        QCOMPARE(errorClassOf([&] { s_->proxy->CariAra(ProxyConnection::copy(customer_), ""); }),
                 kAccessDenied);
    }

    void aRecordOfAnotherUserIsRefused() {
        s_->as(customer_);
        const QString failure =
            errorClassOf([&] { s_->proxy->SepetHepsiniSil(ProxyConnection::copy(customer_)); });
        QCOMPARE(failure, QString());
        // The customer's session with the dealer's record.
        auto* record = new TSonucBilgisi;
        record->Kopyala(bayi_);
        QCOMPARE(errorClassOf([&] { s_->proxy->SepetHepsiniSil(record); }), kAccessDenied);
    }

    void aMissingLoginRecordIsRefused_data() {
        QTest::addColumn<QByteArray>("json");  // empty: the null flag
        QTest::newRow("null flag") << QByteArray();
        QTest::newRow("JSON null") << QByteArray("null");
        QTest::newRow("JSON null among blanks") << QByteArray(" null\n");
    }

    void aMissingLoginRecordIsRefused() {
        QFETCH(QByteArray, json);
        const Value record = json.isEmpty() ? Value::null(wire::Kind::Record) : Value::record(json);
        const QByteArray token = s_->tokens.value(bayi_.Sirano());
        const QStringList before = accountTwo();
        QCOMPARE(callAs(token, "SepetHepsiniSil", {record}), QStringLiteral("EInvalidArgument"));
        QCOMPARE(callAs(token, "BalonGetir", {record}), QStringLiteral("EInvalidArgument"));
        QCOMPARE(accountTwo(), before);
        // The server is still there.
        QCOMPARE(callAs(token, "SepetVer2", {Value::integer(2)}), QString());
    }

    void expiredAndEndedSessionsAreRefused() {
        const QByteArray token = s_->tokens.value(customer_.Sirano());
        QCOMPARE(callAs(token, "SepetVer2", {Value::integer(1)}), QString());
        change("UPDATE sessions SET expires = 0 WHERE sirano = " +
               QString::number(customer_.Sirano()));
        QCOMPARE(callAs(token, "SepetVer2", {Value::integer(1)}), kAccessDenied);
        // An open method does not need the session: it still answers.
        QCOMPARE(callAs(token, "EchoString", {Value::text("a")}), QString());

        const QByteArray dealer = s_->tokens.value(bayi_.Sirano());
        QCOMPARE(callAs(dealer, "SepetVer2", {Value::integer(2)}), QString());
        int exitCode = -1;
        fixture_->admin({"logout", "BAYI"}, &exitCode);
        QCOMPARE(exitCode, 0);
        QCOMPARE(callAs(dealer, "SepetVer2", {Value::integer(2)}), kAccessDenied);

        const QByteArray rep = s_->tokens.value(rep_.Sirano());
        QCOMPARE(callAs(rep, "SepetVer2", {Value::integer(2)}), QString());
        fixture_->admin({"user-set", "TEMSILCI", "--active", "0"}, &exitCode);
        QCOMPARE(exitCode, 0);
        QCOMPARE(callAs(rep, "SepetVer2", {Value::integer(2)}), kAccessDenied);
        QCOMPARE(errorClassOf([&] { testsupport::openDemoSession(s_->channel, "TEMSILCI"); }),
                 kAccessDenied);
        fixture_->admin({"user-set", "TEMSILCI", "--active", "1"}, &exitCode);
        QCOMPARE(exitCode, 0);
    }

    void passwordsAreStoredAndHandedOutOnlyAsHashes() {
        for (const QString& password : stored("SELECT sifre FROM users"))
            QVERIFY2(wire::isPasswordHash(password), qPrintable(password));
        const TSonucBilgisi record = s_->login("DEMO-3");
        QVERIFY(record.SIFRE() != QStringLiteral("MUSTERI3"));
        QVERIFY(wire::verifyPassword("MUSTERI3", record.SIFRE()));
        QVERIFY(!wire::verifyPassword("MUSTERI", record.SIFRE()));
        const TMobilCariBilgisi* mobile = s_->proxy->MobilCariBilgisiGetir(0, "DEMO-3");
        QVERIFY(mobile);
        QCOMPARE(mobile->SIFRE(), QString());
        QCOMPARE(mobile->KULLANICIADI(), QStringLiteral("MUSTERI"));

        QCOMPARE(errorClassOf([&] { s_->proxy->OturumAc("MUSTERI", "MUSTERI"); }), kAccessDenied);
        QCOMPARE(errorClassOf([&] { s_->proxy->OturumAc("NOBODY", "MUSTERI3"); }), kAccessDenied);
        QCOMPARE(errorClassOf([&] { s_->proxy->OturumAc("PASIF", "PASIF"); }), kAccessDenied);
        QCOMPARE(s_->proxy->OturumAc("MUSTERI", "MUSTERI3").size(), 64);
        // Only the digest of a token is stored.
        const QString digest = QString::fromLatin1(
            QCryptographicHash::hash(s_->channel.sessionToken(), QCryptographicHash::Sha256)
                .toHex());
        QCOMPARE(stored("SELECT COUNT(*) FROM sessions WHERE token_hash = '" + digest + "'"),
                 QStringList{"1"});
    }

    void quantitiesAreWholeNumbers_data() {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("failure");
        QTest::newRow("tiny") << 1e-300 << "EInvalidArgument";
        QTest::newRow("fraction") << 0.5 << "EInvalidArgument";
        QTest::newRow("one and a half") << 1.5 << "EInvalidArgument";
        QTest::newRow("binary sum") << 0.1 + 0.2 << "EInvalidArgument";
        QTest::newRow("zero") << 0.0 << "EInvalidArgument";
        QTest::newRow("over the limit") << 100001.0 << "EInvalidArgument";
        QTest::newRow("not a number") << std::nan("") << "EInvalidArgument";
        QTest::newRow("whole") << 3.0 << "";
        QTest::newRow("limit") << 100000.0 << "";
    }

    void quantitiesAreWholeNumbers() {
        QFETCH(double, quantity);
        QFETCH(QString, failure);
        s_->as(customer_);
        s_->proxy->SepetHepsiniSil(ProxyConnection::copy(customer_));
        const int item = first("SELECT stokno FROM stock ORDER BY stokno");
        QCOMPARE(errorClassOf([&] {
                     s_->proxy->SepetEkle2(ProxyConnection::copy(customer_), 1, item, "X", "X",
                                           quantity, 20, 10, 0, customer_.Sirano(), 0, 0, 0, 0);
                 }),
                 failure);
        const QStringList lines = stored("SELECT miktar FROM basket WHERE carino = 1");
        QCOMPARE(lines.size(), failure.isEmpty() ? 1 : 0);
        if (!lines.isEmpty())
            QCOMPARE(lines.first().toDouble(), quantity);
    }

    void rawFrameCarriesTheToken() {
        const QByteArray token = s_->tokens.value(customer_.Sirano());
        QCOMPARE(token.size(), int(wire::kSessionTokenSize));
        const QByteArray frame = wire::encodeRequestFrame(
            wire::Request{"TServerMethods1.SepetVer2", {Value::integer(1)}, token});
        // Header: token size 32 in bytes 6-7; the token starts the payload.
        QCOMPARE(frame.mid(6, 2), QByteArray::fromHex("2000"));
        QCOMPARE(frame.mid(12, 32), token);
        QTcpSocket socket;
        socket.connectToHost(fixture_->host(), fixture_->port());
        QVERIFY(socket.waitForConnected(3000));
        auto answerType = [&](const QByteArray& bytes) {
            socket.write(bytes);
            QByteArray header;
            while (header.size() < wire::kFrameHeaderSize && socket.waitForReadyRead(5000))
                header += socket.read(wire::kFrameHeaderSize - header.size());
            const wire::FrameHeader h = wire::parseFrameHeader(header, wire::kMaxResponseBytes);
            QByteArray payload;
            while (payload.size() < qsizetype(h.payloadSize) &&
                   (socket.bytesAvailable() > 0 || socket.waitForReadyRead(5000)))
                payload += socket.read(h.payloadSize - payload.size());
            return h.type == wire::FrameType::Error ? wire::decodeErrorPayload(payload).className
                                                    : QString();
        };
        QCOMPARE(answerType(frame), QString());
        // The same call without the token, and with another account's number.
        QCOMPARE(answerType(wire::encodeRequestFrame(
                     wire::Request{"TServerMethods1.SepetVer2", {Value::integer(1)}})),
                 kAccessDenied);
        QCOMPARE(answerType(wire::encodeRequestFrame(
                     wire::Request{"TServerMethods1.SepetVer2", {Value::integer(2)}, token})),
                 kAccessDenied);
    }
};

QTEST_GUILESS_MAIN(TstServerAccess)
#include "tst_server_access.moc"
