// The encrypted transport: the real server started with a certificate of a throw-away authority
// made here with the openssl command, and the client's proxy, channel and varlenta-call on it.
#include <QProcess>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include "client/server/baglanti_kur.h"
#include "client/server/server_connection.h"
#include "proxy_connection.h"
#include "throwaway_authority.h"
#include "wire/error.h"
#include "wire/frame.h"

namespace {

// The echo method returns its text argument, which makes it the cheap call for checking that a
// connection still serves.
const QString kEcho = QStringLiteral("TServerMethods1.EchoString");

/// Closed by the peer within the time.
bool closedByServer(QTcpSocket& socket, int ms) {
    // Polls in 100 ms steps; reading and discarding whatever arrives lets the socket notice the
    // peer's close, and the last check covers a close in the final step.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (socket.state() == QAbstractSocket::UnconnectedState)
            return true;
        socket.waitForReadyRead(100);
        socket.readAll();
    }
    return socket.state() == QAbstractSocket::UnconnectedState;
}

/// The failure in the next frame the socket receives (empty when it is no error frame).
wire::Failure readFailure(QIODevice& socket) {
    // data collects the header and then the payload behind it, so fill is given the total size
    // wanted so far.
    QByteArray data;
    auto fill = [&](qsizetype size) {
        QElapsedTimer t;
        t.start();
        // Waits in 200 ms steps for at most 10 s per fill; false means the bytes did not all
        // arrive.
        while (data.size() < size && t.elapsed() < 10000) {
            data += socket.read(size - data.size());
            if (data.size() < size)
                socket.waitForReadyRead(200);
        }
        return data.size() == size;
    };
    if (!fill(wire::kFrameHeaderSize))
        return {};
    // The header is parsed with the response limit, as it is the server's answer.
    const wire::FrameHeader h = wire::parseFrameHeader(data, wire::kMaxResponseBytes);
    // Any frame but an error frame, or one whose payload does not arrive, gives an empty failure.
    if (h.type != wire::FrameType::Error || !fill(wire::kFrameHeaderSize + h.payloadSize))
        return {};
    return wire::decodeErrorPayload(QByteArrayView(data).sliced(wire::kFrameHeaderSize));
}

/// The class and message a call raised ("" when it did not raise).
template <class F>
wire::Failure failureOf(F&& call) {
    // Only wire::Error is caught; any other exception leaves the test.
    try {
        call();
    } catch (const wire::Error& e) {
        return {e.className(), e.message()};
    }
    return {};
}

}  // namespace

class TstServerTls : public QObject {
    Q_OBJECT

    ThrowawayAuthority pki_;
    // Started in initTestCase with the authority's server certificate and short time-outs; every
    // test but the transport-mismatch one talks to it.
    std::unique_ptr<ServerFixture> tlsServer_;
    // A server without TLS and with no demo items, for the transport-mismatch checks.
    std::unique_ptr<ServerFixture> plainServer_;
    // The time-outs every channel and client connection in these tests is opened with.
    const wire::Channel::Timeouts quick_{2000, 10000};

    // TLS on, trusting the test authority's ca.pem.
    wire::Channel::Tls trusting() const { return {true, pki_.path("ca.pem")}; }

    /// A socket with the TLS handshake done, trusting the test authority, for raw frames.
    bool encrypt(QSslSocket& socket) {
        // The default configuration with the test authority's certificates as trusted ones, so the
        // server's certificate verifies.
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        c.setCaCertificates(QSslCertificate::fromPath(pki_.path("ca.pem")));
        socket.setSslConfiguration(c);
        socket.connectToHostEncrypted(tlsServer_->host(), tlsServer_->port());
        // True only when the handshake finished within 10 s.
        return socket.waitForEncrypted(10000);
    }

    QString echo(const wire::Channel::Tls& tls, const QString& text) {
        // A new channel per call, so each echo also makes a fresh connection and TLS handshake.
        wire::Channel channel;
        channel.open(tlsServer_->host(), tlsServer_->port(), quick_, tls);
        return channel.call(wire::Request{kEcho, {wire::Value::text(text)}})
            .values.value(0)
            .toText();
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(pki_.ok(), qPrintable(pki_.error()));
        ServerFixture::Options o;
        // --frame-timeout and --write-timeout of 2 s let the silent-peer and slow-reader tests end
        // quickly; --status-interval 1 keeps the server's log line with the count of dropped slow
        // readers current for limitsHoldInsideTls.
        o.extraArguments = pki_.serverArguments() + QStringList{u"--frame-timeout"_qs,   u"2"_qs,
                                                                u"--write-timeout"_qs,   u"2"_qs,
                                                                u"--status-interval"_qs, u"1"_qs};
        tlsServer_ = std::make_unique<ServerFixture>(o);
        QVERIFY2(tlsServer_->start(), qPrintable(tlsServer_->error()));
        plainServer_ = std::make_unique<ServerFixture>(ServerFixture::Options{.demoItems = 0});
        QVERIFY2(plainServer_->start(), qPrintable(plainServer_->error()));
        // A pause that does nothing, so the desktop client's connection retries in
        // untrustedServersAreRefused do not wait.
        setConnectionRetryPause([](int) {});
    }

    void cleanupTestCase() {
        // Each server must stop with exit code 0.
        if (tlsServer_)
            QCOMPARE(tlsServer_->stop(), 0);
        if (plainServer_)
            QCOMPARE(plainServer_->stop(), 0);
    }

    void customerJourney() {
        // Log in with a session, search, fill the basket, order, read the order back: every call
        // on one encrypted connection through the client's proxy.
        ProxyConnection s(*tlsServer_, trusting());
        // DEMO-3 logs in as a demo computer; a token kept under the user's sirano shows a session
        // was opened.
        const TSonucBilgisi customer = s.login(u"DEMO-3"_qs);
        QVERIFY(customer.Varmi());
        QVERIFY(!s.tokens.value(customer.Sirano()).isEmpty());
        // The basket is emptied first so the one item added below is all it holds.
        s.proxy->SepetHepsiniSil(ProxyConnection::copy(customer));
        const Rows items(
            s.proxy->StokAraGetirVarlenta(u"BALATA"_qs, ProxyConnection::copy(customer)));
        QVERIFY(items.count() >= 1);
        // Adds 4 of the first item found, with its price and discounts; the call must answer 1.
        QCOMPARE(s.proxy->SepetEkle2(ProxyConnection::copy(customer), customer.CARINO(),
                                     items.integer(0, "STOK_STOKNO"), items.text(0, "BARKOD"),
                                     items.text(0, "ADI"), 4, 20, items.number(0, "FIYAT"),
                                     items.number(0, "IND1"), customer.Sirano(),
                                     items.integer(0, "K"), items.number(0, "IND2"),
                                     items.number(0, "IND3"), items.number(0, "IND4")),
                 1);
        QCOMPARE(Rows(s.proxy->SepetVer2(customer.CARINO())).count(), 1);
        // The order takes over the basket, which the empty basket at the end confirms.
        QVERIFY(s.proxy->SiparisKaydet(ProxyConnection::copy(customer), customer.CARINO(), 2, 1,
                                       u"TLS"_qs, customer.Sirano(), 1));
        const Rows orders(s.proxy->OncekiSiparisler(customer.CARINO()));
        int newest = 0, row = -1;
        // Finds the newest order by its highest IDNO; row is set inside the call, so it points at
        // that order's row.
        for (int i = 0; i < orders.count(); ++i)
            if (orders.integer(i, "IDNO") > newest)
                newest = orders.integer(row = i, "IDNO");
        QVERIFY(row >= 0);
        QCOMPARE(orders.text(row, "VERENINNOTU"), u"TLS"_qs);
        const Rows lines(s.proxy->SiparisAyrintisi2(customer.CARINO(), newest));
        QCOMPARE(lines.count(), 1);
        QCOMPARE(lines.integer(0, "STOKNO"), items.integer(0, "STOK_STOKNO"));
        QCOMPARE(lines.number(0, "MIKTAR"), 4.0);
        QCOMPARE(Rows(s.proxy->SepetVer2(customer.CARINO())).count(), 0);
    }

    void largeAnswersAndRepeatedCalls() {
        // An answer of many TLS records leaves the server in parts as the client takes it; the
        // connection then serves the next call.
        wire::Channel channel;
        channel.open(tlsServer_->host(), tlsServer_->port(), quick_, trusting());
        // 3 Mi copies of one letter: an answer far larger than one TLS record, which holds at most
        // 16 KiB of data.
        const QString big(3 << 20, u'ş');
        // A big answer, a short one and a middle-sized one on the same channel, each echoed
        // unchanged.
        for (const QString& text : {big, u"kısa"_qs, big.left(100000)})
            QCOMPARE(channel.call(wire::Request{kEcho, {wire::Value::text(text)}})
                         .values.value(0)
                         .toText(),
                     text);
    }

    void limitsHoldInsideTls() {
        // A request announcing more than the limit is refused before its bytes come.
        QSslSocket oversize;
        QVERIFY(encrypt(oversize));
        QByteArray header =
            wire::encodeRequestFrame(wire::Request{kEcho, {wire::Value::text(u"x"_qs)}})
                .first(wire::kFrameHeaderSize);
        // Bytes 8 to 11 of the header hold the payload size, little-endian; 64 MiB is announced
        // and no payload is sent, so the refusal must come from the header alone.
        qToLittleEndian<quint32>(64u << 20, header.data() + 8);
        oversize.write(header);
        const wire::Failure refused = readFailure(oversize);
        QCOMPARE(refused.className, QString::fromLatin1(wire::kProtocolErrorClass));
        QVERIFY2(refused.message.contains(u"exceeds the limit"_qs), qPrintable(refused.message));

        // A client that asks for a large answer and takes none of it is dropped when the write
        // time-out (--write-timeout 2) is over.
        QSslSocket nonReader;
        // A 4096-byte read buffer makes the socket stop taking data once full, so the server's
        // answer backs up and its writes stall.
        nonReader.setReadBufferSize(4096);
        QVERIFY(encrypt(nonReader));
        nonReader.write(wire::encodeRequestFrame(
            wire::Request{kEcho, {wire::Value::text(QString(12 << 20, u'a'))}}));
        // The whole request, plain and encrypted, must leave first; otherwise the server would
        // still be waiting for the request rather than for a reader.
        while (nonReader.bytesToWrite() > 0 || nonReader.encryptedBytesToWrite() > 0)
            QVERIFY(nonReader.waitForBytesWritten(10000));
        // Up to 20 s are allowed for the drop to reach the server's log.
        QTRY_VERIFY_WITH_TIMEOUT(tlsServer_->serverLog().contains(u"1 slow readers dropped"_qs),
                                 20000);
        // A new connection is still served after the drop.
        QCOMPARE(echo(trusting(), u"yine"_qs), u"yine"_qs);
    }

    void untrustedServersAreRefused_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("caFile");
        QTest::addColumn<QString>("reason");
        // Without a CA file the system authorities are used, and they do not know the test
        // authority.
        QTest::newRow("system authorities")
            << "127.0.0.1" << QString() << "güvenilen bir sertifika yetkilisi imzalamamış";
        QTest::newRow("another authority") << "127.0.0.1" << pki_.path("stranger.pem")
                                           << "güvenilen bir sertifika yetkilisi imzalamamış";
        // The authority is trusted, but connecting by the name localhost fails the name check.
        QTest::newRow("another name")
            << "localhost" << pki_.path("ca.pem") << "sertifika bu sunucunun adına verilmemiş";
        QTest::newRow("unreadable authority file")
            << "127.0.0.1" << pki_.path("missing.pem") << "okunamadı";
        // server.ext can be read but holds no PEM certificate.
        QTest::newRow("authority file without certificates")
            << "127.0.0.1" << pki_.path("server.ext") << "PEM sertifika yok";
    }

    void untrustedServersAreRefused() {
        QFETCH(QString, host);
        QFETCH(QString, caFile);
        QFETCH(QString, reason);
        wire::Channel channel;
        const wire::Failure f = failureOf([&] {
            channel.open(host, tlsServer_->port(), quick_, {true, caFile});
        });
        QCOMPARE(f.className, QString::fromLatin1(wire::kTransportErrorClass));
        QVERIFY2(f.message.contains(reason), qPrintable(f.message));
        // The channel keeps the same message as its TLS problem and stays closed.
        QCOMPARE(channel.tlsProblem(), f.message);
        QVERIFY(!channel.isOpen());

        // The desktop client's connection gives up as for an unreachable server and keeps the
        // reason for the message the user sees; a later connection clears it.
        ServerConnection connection;
        connection.HostName = host;
        connection.Port = QString::number(tlsServer_->port());
        connection.Timeouts = quick_;
        connection.Tls = {true, caFile};
        QVERIFY(!BaglantiKur(connection, false));
        QVERIFY2(connectionTlsProblem().contains(reason), qPrintable(connectionTlsProblem()));
        connection.HostName = u"127.0.0.1"_qs;
        connection.Tls = trusting();
        QVERIFY(BaglantiKur(connection, false));
        QVERIFY(connectionTlsProblem().isEmpty());
    }

    void mismatchedTransportsFailWithoutHanging() {
        // A plain client on the TLS port gets an error frame it can read.
        wire::Channel plain;
        // open succeeds over plain TCP; the mismatch shows only on the first call, as a readable
        // error.
        plain.open(tlsServer_->host(), tlsServer_->port(), quick_);
        const wire::Failure onTls = failureOf([&] {
            plain.call(wire::Request{kEcho, {wire::Value::text(u"x"_qs)}});
        });
        QCOMPARE(onTls.className, QString::fromLatin1(wire::kProtocolErrorClass));
        QVERIFY2(onTls.message.contains(u"TLS"_qs), qPrintable(onTls.message));

        // A TLS client on a plain server fails its handshake.
        wire::Channel encrypted;
        const wire::Failure onPlain = failureOf([&] {
            // The handshake fails inside open, which throws and leaves the channel closed.
            encrypted.open(plainServer_->host(), plainServer_->port(), quick_, trusting());
        });
        QCOMPARE(onPlain.className, QString::fromLatin1(wire::kTransportErrorClass));
        QVERIFY2(onPlain.message.contains(u"TLS ile başlatılmamış"_qs),
                 qPrintable(onPlain.message));
        QVERIFY(!encrypted.isOpen());
    }

    void silentPeersHoldNobody() {
        // One peer opens TCP and says nothing, one stops inside its hello; the others' calls go
        // on, and both are dropped when the handshake time (--frame-timeout 2) is over.
        QTcpSocket silent, halfHello;
        silent.connectToHost(tlsServer_->host(), tlsServer_->port());
        halfHello.connectToHost(tlsServer_->host(), tlsServer_->port());
        QVERIFY(silent.waitForConnected(5000));
        QVERIFY(halfHello.waitForConnected(5000));
        halfHello.write(QByteArray::fromHex("1603010200010001fc0303"));
        QVERIFY(halfHello.waitForBytesWritten(5000));
        // Twenty fresh connections and handshakes succeed while both peers hang, so neither keeps
        // the server from serving others.
        for (int i = 0; i < 20; ++i)
            QCOMPARE(echo(trusting(), QString::number(i)), QString::number(i));
        // 15 s leaves ample room beyond the 2 s handshake time.
        QVERIFY(closedByServer(silent, 15000));
        QVERIFY(closedByServer(halfHello, 15000));
        QCOMPARE(echo(trusting(), u"sonra"_qs), u"sonra"_qs);
    }

    void varlentaCallSpeaksTls_data() {
        QTest::addColumn<QStringList>("tlsOptions");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        // Trusting the test authority, the tool prints the echoed result as JSON and exits with 0.
        QTest::newRow("trusted") << QStringList{u"--tls"_qs, u"--tls-ca"_qs, pki_.path("ca.pem")}
                                 << 0 << "{\"result\":\"merhaba\",\"out\":{}}";
        // TLS without the authority's file fails verification, with exit code 2.
        QTest::newRow("untrusted") << QStringList{u"--tls"_qs} << 2
                                   << "ETransportError: Sunucunun sertifikası doğrulanamadı";
        // A plain call on the TLS port gets the server's protocol error, with exit code 1.
        QTest::newRow("plain") << QStringList{} << 1 << "EProtocolError: Sunucu yalnız şifreli";
    }

    void varlentaCallSpeaksTls() {
        QFETCH(QStringList, tlsOptions);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QProcess p;
        // VARLENTA_CALL_BIN is a macro holding the tool's path.
        p.start(QStringLiteral(VARLENTA_CALL_BIN),
                QStringList{u"--host"_qs, tlsServer_->host(), u"--port"_qs,
                            QString::number(tlsServer_->port())} +
                    tlsOptions + QStringList{u"EchoString"_qs, u"\"merhaba\""_qs});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), exitCode);
        // Success is printed on standard output, failure on standard error; only the start of it
        // is compared.
        const QString printed =
            QString::fromUtf8(exitCode == 0 ? p.readAllStandardOutput() : p.readAllStandardError());
        QVERIFY2(printed.startsWith(output), qPrintable(printed));
    }

    void startRefusedForBadTlsFiles_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const QString cert = pki_.path("server.pem"), key = pki_.path("server.key");
        QTest::newRow("certificate alone")
            << QStringList{u"--tls-cert"_qs, cert} << "--tls-cert and --tls-key go together";
        QTest::newRow("key alone")
            << QStringList{u"--tls-key"_qs, key} << "--tls-cert and --tls-key go together";
        QTest::newRow("missing certificate")
            << QStringList{u"--tls-cert"_qs, pki_.path("none.pem"), u"--tls-key"_qs, key}
            << "cannot read the certificate file";
        QTest::newRow("not a certificate")
            << QStringList{u"--tls-cert"_qs, key, u"--tls-key"_qs, key}
            << "holds no PEM certificate";
        QTest::newRow("another key")
            << QStringList{u"--tls-cert"_qs, cert, u"--tls-key"_qs, pki_.path("stranger.key")}
            << "does not belong to the certificate";
    }

    void startRefusedForBadTlsFiles() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QProcess p;
        // Port 0 and a temporary database without demo data, so only the TLS arguments can stop
        // the start.
        p.start(
            QStringLiteral(VARLENTA_SERVER_BIN),
            QStringList{u"--listen"_qs, u"127.0.0.1:0"_qs, u"--database"_qs,
                        u"sqlite:"_qs + dir.filePath(u"db.sqlite"_qs), u"--demo-data"_qs, u"0"_qs} +
                arguments);
        // A server still running after 30 s accepted the bad files; it is killed and the test
        // fails.
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished(5000);
            QFAIL("the server started");
        }
        // Exit code 2, the reason on standard error and no "listening on" line show the server
        // refused before listening.
        QCOMPARE(p.exitCode(), 2);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(err.contains(message), qPrintable(err));
        QVERIFY(!p.readAllStandardOutput().contains("listening on"));
    }
};

QTEST_GUILESS_MAIN(TstServerTls)
#include "tst_server_tls.moc"
