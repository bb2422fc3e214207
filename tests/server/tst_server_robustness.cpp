// Bad input and faults at the socket: garbage, unknown methods, wrong arguments, clients that stall
// or flood, and a SIGKILL in the middle of orders. The database is checked directly afterwards.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QtTest>
#include <atomic>
#include <barrier>
#include <cstring>
#include <functional>
#include <thread>

#include "demo_passwords.h"
#include "server_fixture.h"
#include "wire/channel.h"
#include "wire/error.h"
#include "wire/frame.h"
#include "wire/methods/method_call.h"

namespace {

const QString kPrefix = QStringLiteral("TServerMethods1.");

QString echo(const ServerFixture& f, const QString& text) {
    wire::Channel c;
    c.open(f.host(), f.port(), wire::Channel::Timeouts{2000, 5000});
    return c.call(wire::Request{kPrefix + "EchoString", {wire::Value::text(text)}})
        .values.value(0)
        .toText();
}

/// Reads one whole frame from a raw socket; the frame type and the decoded failure if any.
wire::Failure readFailure(QTcpSocket& socket) {
    QByteArray data;
    data += socket.readAll();
    while (data.size() < wire::kFrameHeaderSize && socket.waitForReadyRead(5000))
        data += socket.readAll();
    if (data.size() < wire::kFrameHeaderSize)
        return {};
    const wire::FrameHeader h = wire::parseFrameHeader(
        QByteArrayView(data).first(wire::kFrameHeaderSize), wire::kMaxResponseBytes);
    while (data.size() < wire::kFrameHeaderSize + qsizetype(h.payloadSize) &&
           socket.waitForReadyRead(5000))
        data += socket.readAll();
    if (h.type != wire::FrameType::Error)
        return {};
    return wire::decodeErrorPayload(QByteArrayView(data).sliced(wire::kFrameHeaderSize));
}

/// Closed by the peer within the time.
bool closedByServer(QTcpSocket& socket, int ms) {
    if (socket.state() == QAbstractSocket::UnconnectedState)
        return true;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        socket.waitForReadyRead(100);
        socket.readAll();
        if (socket.state() == QAbstractSocket::UnconnectedState)
            return true;
    }
    return false;
}

/// A client that asks for a large answer and then takes only its first bytes: a blocking socket
/// with a tiny receive buffer, so the kernel holds little of the answer on its behalf.
class NonReader {
public:
    NonReader(quint16 port, const QByteArray& request) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int small = 4096;
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        const timeval wait{10, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(port);
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
            return;
        for (qsizetype sent = 0; sent < request.size();) {
            const ssize_t n = ::send(fd_, request.constData() + sent, size_t(request.size() - sent),
                                     MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += n;
        }
        // The answer's header and, for an error frame, the whole (small) frame.
        const QByteArray header = take(wire::kFrameHeaderSize);
        if (header.size() < wire::kFrameHeaderSize)
            return;
        const wire::FrameHeader h = wire::parseFrameHeader(header, wire::kMaxResponseBytes);
        answerSize = h.payloadSize;
        if (h.type == wire::FrameType::Error)
            refusal = wire::decodeErrorPayload(take(qsizetype(h.payloadSize))).className;
        else if (h.type == wire::FrameType::Response)
            kept = true;
    }
    ~NonReader() { ::close(fd_); }

    /// Reads what is left; the bytes received before the server closed the connection.
    qint64 drain() {
        qint64 total = 0;
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0)
                return total;
            total += n;
        }
    }

    bool kept = false;
    QString refusal;
    quint32 answerSize = 0;

private:
    QByteArray take(qsizetype size) {
        QByteArray out(size, Qt::Uninitialized);
        qsizetype got = 0;
        while (got < size) {
            const ssize_t n = ::recv(fd_, out.data() + got, size_t(size - got), 0);
            if (n <= 0)
                break;
            got += n;
        }
        return out.first(got);
    }

    int fd_ = -1;
};

qint64 count(QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

/// A customer's connection of its own with an open session, for calls made at the same moment
/// as other customers' (or the same customer's other connections).
struct CustomerLine {
    wire::Channel channel;
    QByteArray login;
    int carino = 0;
    int sirano = 0;

    CustomerLine(quint16 port, const QString& computer) {
        channel.open("127.0.0.1", port, wire::Channel::Timeouts{2000, 30000});
        login = channel.call(wire::Request{kPrefix + "BuyukGetir", {wire::Value::text(computer)}})
                    .values.value(0)
                    .bytes();
        const QJsonObject fields = QJsonDocument::fromJson(login).object()["fields"].toObject();
        carino = fields["FCARINO"].toInt();
        sirano = fields["FSirano"].toInt();
        testsupport::openDemoSession(channel, fields["FADI"].toString());
    }

    wire::Value call(const QString& method, QList<wire::Value> params) {
        return channel.call(wire::Request{kPrefix + method, std::move(params)}).values.value(0);
    }
    wire::Value add(int stokno) {
        return call("SepetEkle2",
                    {wire::Value::record(login), wire::Value::integer(carino),
                     wire::Value::integer(stokno), wire::Value::text("B"), wire::Value::text("S"),
                     wire::Value::real(1), wire::Value::real(20), wire::Value::real(10),
                     wire::Value::real(0), wire::Value::integer(sirano), wire::Value::integer(0),
                     wire::Value::real(0), wire::Value::real(0), wire::Value::real(0)});
    }
};

/// Runs work(i) on `count` connections of the customer at once (each connected and logged in
/// before any starts); the answers, or the error classes as texts.
QList<QVariant> atOnce(quint16 port, const QString& computer, int count,
                       const std::function<wire::Value(CustomerLine&, int)>& work) {
    std::vector<std::unique_ptr<CustomerLine>> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(std::make_unique<CustomerLine>(port, computer));
    QList<QVariant> answers(count);
    std::barrier start(count);
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i)
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            try {
                const wire::Value v = work(*lines[size_t(i)], i);
                answers[i] = v.kind() == wire::Kind::Integer   ? QVariant(v.toInteger())
                             : v.kind() == wire::Kind::Boolean ? QVariant(v.toBoolean())
                                                               : QVariant();
            } catch (const wire::Error& e) {
                answers[i] = e.className();
            }
        });
    for (auto& th : threads)
        th.join();
    return answers;
}

}  // namespace

class TstServerRobustness : public QObject {
    Q_OBJECT

    std::unique_ptr<ServerFixture> fixture_;

private Q_SLOTS:
    void initTestCase() {
        ServerFixture::Options o;
        o.backend = ServerFixture::backendFromEnvironment();
        if (o.backend == ServerFixture::Backend::Postgres && !ServerFixture::postgresAvailable())
            QSKIP("VARLENTA_TEST_PG_URL is not set");
        o.extraArguments = {"--frame-timeout", "1", "--idle-timeout",    "2",
                            "--write-timeout", "4", "--answer-memory",   "12",
                            "--workers",       "8", "--max-connections", "96"};
        fixture_ = std::make_unique<ServerFixture>(o);
        QVERIFY2(fixture_->start(), qPrintable(fixture_->error()));
    }

    void cleanupTestCase() {
        if (fixture_)
            QCOMPARE(fixture_->stop(), 0);
    }

    void garbageGetsAnErrorAndTheConnectionCloses_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>(
            "closes");  // a bad header ends the connection; a bad payload only the call
        QTest::newRow("http request") << QByteArray("GET / HTTP/1.1\r\nHost: x\r\n\r\n") << true;
        QByteArray oversize =
            wire::encodeRequestFrame(wire::Request{kPrefix + "EchoString", {}}).left(12);
        oversize[8] = oversize[9] = oversize[10] = char(0xFF);
        oversize[11] = char(0x7F);
        QTest::newRow("oversize length") << oversize << true;
        QByteArray payload =
            wire::encodeRequestFrame(wire::Request{kPrefix + "EchoString", {}}).left(12);
        payload[8] = 16;
        payload[9] = payload[10] = payload[11] = 0;
        payload.append(QByteArray(16, char(0xFF)));
        QTest::newRow("garbage payload") << payload << false;
    }

    void garbageGetsAnErrorAndTheConnectionCloses() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, closes);
        QTcpSocket socket;
        socket.connectToHost(fixture_->host(), fixture_->port());
        QVERIFY(socket.waitForConnected(3000));
        socket.write(bytes);
        socket.waitForBytesWritten(1000);
        const wire::Failure failure = readFailure(socket);
        QCOMPARE(failure.className, QStringLiteral("EProtocolError"));
        if (closes) {
            QVERIFY(closedByServer(socket, 3000));
        } else {
            // The frame's end was known, so the same connection takes the next request.
            socket.write(wire::encodeRequestFrame(
                wire::Request{kPrefix + "EchoString", {wire::Value::text("same")}}));
            QByteArray answer;
            while (answer.size() < wire::kFrameHeaderSize && socket.waitForReadyRead(5000))
                answer += socket.readAll();
            QVERIFY(answer.size() >= wire::kFrameHeaderSize);
            QVERIFY(wire::parseFrameHeader(QByteArrayView(answer).first(wire::kFrameHeaderSize),
                                           wire::kMaxResponseBytes)
                        .type == wire::FrameType::Response);
        }
        QCOMPARE(echo(*fixture_, "still here"), QStringLiteral("still here"));
    }

    void aRefusalIsReadBeforeAnOrderlyEnd_data() {
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("errorClass");
        QTest::newRow("bad header") << false << "EProtocolError";
        QTest::newRow("server full") << true << "EServerBusy";
    }

    void aRefusalIsReadBeforeAnOrderlyEnd() {
        // A bad header, or any request to a full server, followed by more than the server reads
        // before refusing: closing with those bytes unread would reset the connection, and a reset
        // may destroy the error frame.
        QFETCH(bool, full);
        QFETCH(QString, errorClass);
        std::vector<std::unique_ptr<QTcpSocket>> room;  // the server's 96 connections, held
        for (int i = 0; full && i < 96; ++i) {
            room.push_back(std::make_unique<QTcpSocket>());
            room.back()->connectToHost(fixture_->host(), fixture_->port());
            QVERIFY(room.back()->waitForConnected(3000));
        }
        if (full)
            QTest::qWait(100);  // all of them accepted (idle connections go after 2 s)
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const timeval wait{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(fixture_->port());
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        QCOMPARE(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        const QByteArray bytes = "GET / HTTP/1.1\r\nHost: x\r\n\r\n" + QByteArray(256 * 1024, 'x');
        [[maybe_unused]] ssize_t sent =
            ::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL);
        QTest::qWait(300);  // the server has refused and closed its side by now
        QByteArray received;
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
            received.append(buffer, n);
        const int lastError = errno;
        ::close(fd);
        QVERIFY2(n == 0, qPrintable(QStringLiteral("the stream ended with %1")
                                        .arg(QString::fromLocal8Bit(std::strerror(lastError)))));
        QVERIFY(received.size() > wire::kFrameHeaderSize);
        const wire::FrameHeader h = wire::parseFrameHeader(
            QByteArrayView(received).first(wire::kFrameHeaderSize), wire::kMaxResponseBytes);
        QCOMPARE(h.type, wire::FrameType::Error);
        QCOMPARE(wire::decodeErrorPayload(QByteArrayView(received).sliced(wire::kFrameHeaderSize))
                     .className,
                 errorClass);
        room.clear();
        QTest::qWait(300);
        QCOMPARE(echo(*fixture_, "still here"), QStringLiteral("still here"));
    }

    void unknownMethodsAndWrongArguments_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("arguments");  // 0 none, 1 one text, 2 one integer, 3 two texts
        QTest::addColumn<QString>("errorClass");
        QTest::newRow("unknown method") << kPrefix + "SiparisSil" << 1 << "EMethodNotFound";
        QTest::newRow("without class prefix")
            << QStringLiteral("EchoString") << 1 << "EMethodNotFound";
        QTest::newRow("letter case differs") << kPrefix + "echostring" << 1 << "EMethodNotFound";
        QTest::newRow("catalogued, not offered") << kPrefix + "KurlariAl" << 0 << "EMethodNotFound";
        QTest::newRow("wrong kind") << kPrefix + "EchoString" << 2 << "EConversionError";
        QTest::newRow("too many") << kPrefix + "EchoString" << 3 << "EConversionError";
        QTest::newRow("too few") << kPrefix + "SepetVer2" << 0 << "EConversionError";
    }

    void unknownMethodsAndWrongArguments() {
        QFETCH(QString, method);
        QFETCH(int, arguments);
        QFETCH(QString, errorClass);
        QList<wire::Value> params;
        if (arguments == 1)
            params = {wire::Value::text("x")};
        if (arguments == 2)
            params = {wire::Value::integer(7)};
        if (arguments == 3)
            params = {wire::Value::text("x"), wire::Value::text("y")};
        wire::Channel c;
        c.open(fixture_->host(), fixture_->port());
        try {
            c.call(wire::Request{method, params});
            QFAIL("the call did not fail");
        } catch (const wire::Error& e) {
            QCOMPARE(e.className(), errorClass);
            if (errorClass == u"EMethodNotFound") {
                QVERIFY(e.message().contains(method));
                QVERIFY(e.message().contains(QStringLiteral("not offered by this server")));
            }
        }
        // The connection stays usable after a refused call.
        QCOMPARE(c.call(wire::Request{kPrefix + "EchoString", {wire::Value::text("ok")}})
                     .values.value(0)
                     .toText(),
                 QStringLiteral("ok"));
    }

    void textsWithNulAreRefused_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("position");  // of the text that carries the NUL
        QTest::addColumn<int>("texts");     // the method's parameters, all texts but MobilCari's
        QTest::newRow("computer of BuyukGetir") << "BuyukGetir" << 0 << 1;
        QTest::newRow("user name of OturumAc") << "OturumAc" << 0 << 2;
        QTest::newRow("password of OturumAc") << "OturumAc" << 1 << 2;
        QTest::newRow("subject of a mail") << "MailGonserCariNormal" << 1 << 17;
        QTest::newRow("text of a mail") << "MailGonserCariNormal" << 16 << 17;
        QTest::newRow("password asked for") << "MailGonserCari" << 13 << 16;
        QTest::newRow("computer of MobilCari") << "MobilCariBilgisiGetir" << 1 << 2;
    }

    void textsWithNulAreRefused() {
        QFETCH(QString, method);
        QFETCH(int, position);
        QFETCH(int, texts);
        // U+0000 cannot be stored in PostgreSQL; both backends refuse it before any query.
        QList<wire::Value> params;
        for (int i = 0; i < texts; ++i)
            params << wire::Value::text(i == position ? QStringLiteral("DEMO-3") + QChar(0) + u'x'
                                                      : QStringLiteral("DEMO-3"));
        if (method == u"MobilCariBilgisiGetir")
            params[0] = wire::Value::integer(0);
        QSqlDatabase db = fixture_->openDatabase("outbox");
        const qint64 outbox = count(db, "SELECT COUNT(*) FROM outbox");
        wire::Channel c;
        c.open(fixture_->host(), fixture_->port());
        try {
            c.call(wire::Request{kPrefix + method, params});
            QFAIL("the call did not fail");
        } catch (const wire::Error& e) {
            QCOMPARE(e.className(), QStringLiteral("EInvalidArgument"));
            QVERIFY2(e.message().contains(QStringLiteral("U+0000")), qPrintable(e.message()));
        }
        QCOMPARE(count(db, "SELECT COUNT(*) FROM outbox"), outbox);
        db.close();
        db = {};
        QSqlDatabase::removeDatabase("outbox");
        // The same call without the NUL goes through on the same connection.
        params[position] = wire::Value::text(QStringLiteral("DEMO-3"));
        if (method != u"OturumAc")
            c.call(wire::Request{kPrefix + method, params});
    }

    void stalledClientsDoNotBlockOthersAndAreDropped() {
        std::vector<std::unique_ptr<QTcpSocket>> silent, stalled;
        const QByteArray frame = wire::encodeRequestFrame(
            wire::Request{kPrefix + "EchoString", {wire::Value::text("z")}});
        for (int i = 0; i < 30; ++i) {
            silent.push_back(std::make_unique<QTcpSocket>());
            silent.back()->connectToHost(fixture_->host(), fixture_->port());
            stalled.push_back(std::make_unique<QTcpSocket>());
            stalled.back()->connectToHost(fixture_->host(), fixture_->port());
        }
        for (auto& s : stalled) {
            QVERIFY(s->waitForConnected(3000));
            s->write(frame.left(frame.size() / 2));  // stops in the middle of the frame
            s->waitForBytesWritten(1000);
        }
        for (int i = 0; i < 20; ++i)
            QCOMPARE(echo(*fixture_, QString::number(i)), QString::number(i));
        // The frame time-out (1 s) drops the stalled ones, the idle time-out (2 s) the silent ones.
        for (auto& s : stalled)
            QVERIFY(closedByServer(*s, 5000));
        for (auto& s : silent)
            QVERIFY(closedByServer(*s, 6000));
    }

    void connectionFloodIsBounded() {
        std::vector<std::unique_ptr<QTcpSocket>> flood;
        for (int i = 0; i < 112; ++i) {
            flood.push_back(std::make_unique<QTcpSocket>());
            flood.back()->connectToHost(fixture_->host(), fixture_->port());
            QVERIFY(flood.back()->waitForConnected(3000));
        }
        QTest::qWait(800);
        int busy = 0;
        for (auto& s : flood)
            if (s->bytesAvailable() > 0 && readFailure(*s).className == u"EServerBusy")
                ++busy;
        QVERIFY2(busy >= 16, qPrintable(QString::number(busy)));
        flood.clear();
        QTest::qWait(300);
        QCOMPARE(echo(*fixture_, "after the flood"), QStringLiteral("after the flood"));
    }

    void slowReadersHoldNeitherWorkersNorUnboundedMemory() {
        // Callers keep calling EchoString while 50 clients, one after the other, each ask for an
        // 8 MB answer and never take more than its header. The answers are written by the event
        // loop, so no worker waits for them; an answer that does not fit the room for waiting
        // answers (12 MB here) is refused with EServerBusy; the ones kept are dropped after the
        // write time-out (4 s here), which makes room for the next.
        const qint64 memoryBefore = fixture_->ownMemoryKb();
        std::atomic<bool> stop{false};
        std::atomic<int> calls{0}, failures{0};
        std::vector<std::thread> callers;
        const quint16 port = fixture_->port();
        for (int i = 0; i < 16; ++i)
            callers.emplace_back([&, i] {
                try {
                    wire::Channel c;
                    c.open("127.0.0.1", port, wire::Channel::Timeouts{2000, 5000});
                    while (!stop.load()) {
                        const QString text = QString::number(i);
                        if (c.call(wire::Request{kPrefix + "EchoString", {wire::Value::text(text)}})
                                .values.value(0)
                                .toText() != text)
                            ++failures;
                        ++calls;
                    }
                } catch (const wire::Error&) {
                    ++failures;
                }
            });
        const QByteArray bigRequest = wire::encodeRequestFrame(
            wire::Request{kPrefix + "EchoString", {wire::Value::text(QString(8 << 20, u'x'))}});
        std::vector<std::unique_ptr<NonReader>> nonReaders;
        qint64 memoryPeak = memoryBefore;
        int callsBefore = calls.load();
        int roundsWithCalls = 0;
        for (int i = 0; i < 50; ++i) {
            nonReaders.push_back(std::make_unique<NonReader>(port, bigRequest));
            memoryPeak = std::max(memoryPeak, fixture_->ownMemoryKb());
            if (calls.load() > callsBefore)
                ++roundsWithCalls;
            callsBefore = calls.load();
        }
        const int callsDuringTheCrowd = calls.load();
        stop = true;
        for (auto& t : callers)
            t.join();

        int kept = 0, refused = 0;
        for (const auto& n : nonReaders) {
            QVERIFY(n->kept || n->refusal == u"EServerBusy");
            kept += n->kept ? 1 : 0;
            refused += n->refusal == u"EServerBusy" ? 1 : 0;
        }
        qInfo("50 slow readers: %d answers kept, %d refused; own memory grew by %lld MB", kept,
              refused, (memoryPeak - memoryBefore) / 1024);
        QCOMPARE(failures.load(), 0);
        QVERIFY2(callsDuringTheCrowd > 0 && roundsWithCalls >= 25,
                 qPrintable(QStringLiteral("%1 calls, calls went on while %2 of 50 clients came")
                                .arg(callsDuringTheCrowd)
                                .arg(roundsWithCalls)));
        QVERIFY2(kept >= 1 && refused >= 10,
                 qPrintable(QStringLiteral("kept %1, refused %2").arg(kept).arg(refused)));
#ifndef __SANITIZE_ADDRESS__
        // Unbounded, the crowd would hold 50 answers of 8 MB, 400 MB less what the kernel buffers.
        // (The address sanitizer keeps freed memory in quarantine, so its figure says nothing.)
        QVERIFY2(memoryPeak - memoryBefore < 120 * 1024,
                 qPrintable(QStringLiteral("own memory grew by %1 MB")
                                .arg((memoryPeak - memoryBefore) / 1024)));
#endif
        // After the write time-out the kept answers are gone with their connections: a client
        // that starts reading late gets only what the kernel held for it.
        QTest::qWait(5000);
        for (const auto& n : nonReaders)
            if (n->kept)
                QVERIFY(n->drain() < qint64(n->answerSize));
        QCOMPARE(echo(*fixture_, "after the crowd"), QStringLiteral("after the crowd"));
    }

    void simultaneousBasketChangesLoseNothing() {
        const quint16 port = fixture_->port();
        const int item = 211, other = 212;
        auto peek = [&](const QString& sql) {
            qint64 n = -1;
            {
                QSqlDatabase db = fixture_->openDatabase("peek");
                n = count(db, sql);
                db.close();
            }
            QSqlDatabase::removeDatabase("peek");
            return n;
        };
        CustomerLine dealer(port, "DEMO-4");
        dealer.call("SepetHepsiniSil", {wire::Value::record(dealer.login)});
        const QString inBasket =
            QStringLiteral(
                "SELECT COALESCE(SUM(miktar), 0) FROM basket WHERE carino = %1 AND "
                "stokno = %2")
                .arg(dealer.carino)
                .arg(item);

        // Adds of an item not yet in the basket: one line holding every add.
        const QList<QVariant> adds =
            atOnce(port, "DEMO-4", 12, [&](CustomerLine& c, int) { return c.add(item); });
        QCOMPARE(adds, QList<QVariant>(12, 1));
        QCOMPARE(peek(inBasket), 12);

        // More adds of that item beside an order that takes its line: each unit is either in the
        // order or still in the basket.
        const QList<QVariant> withOrder = atOnce(port, "DEMO-4", 8, [&](CustomerLine& c, int i) {
            if (i > 0)
                return c.add(item);
            return c.call(
                "SiparisKaydet",
                {wire::Value::record(c.login), wire::Value::integer(c.carino),
                 wire::Value::integer(1), wire::Value::integer(1), wire::Value::text("aynı anda"),
                 wire::Value::integer(c.sirano), wire::Value::integer(1)});
        });
        QCOMPARE(withOrder.first(), QVariant(true));
        QCOMPARE(withOrder.mid(1), QList<QVariant>(7, 1));
        const qint64 ordered =
            peek(QStringLiteral("SELECT SUM(l.miktar) FROM order_lines l JOIN orders o ON o.idno = "
                                "l.idno WHERE o.musteri_notu = 'aynı anda' AND l.stokno = %1")
                     .arg(item));
        QCOMPARE(ordered + peek(inBasket), 12 + 7);

        // Deletes of one line: only the delete that took it answers 1.
        dealer.add(other);
        const qint64 line =
            peek(QStringLiteral("SELECT sirano FROM basket WHERE carino = %1 AND stokno = %2")
                     .arg(dealer.carino)
                     .arg(other));
        const QList<QVariant> deletes = atOnce(port, "DEMO-4", 8, [&](CustomerLine& c, int) {
            return c.call("SepetSatirSil",
                          {wire::Value::record(c.login), wire::Value::integer(int(line)),
                           wire::Value::text("")});
        });
        QCOMPARE(deletes.count(QVariant(1)), 1);
        QCOMPARE(deletes.count(QVariant(0)), 7);
    }

    void killDuringOrdersLeavesNoHalfOrder() {
        std::atomic<bool> stop{false};
        std::atomic<int> ordered{0};
        std::vector<std::thread> customers;
        const QStringList computers = {"DEMO-3", "DEMO-4", "PC-0004", "PC-0006"};
        const quint16 port = fixture_->port();
        for (int c = 0; c < computers.size(); ++c) {
            customers.emplace_back([&, c] {
                try {
                    wire::Channel ch;
                    ch.open("127.0.0.1", port, wire::Channel::Timeouts{2000, 10000});
                    const QByteArray login =
                        ch.call(wire::Request{kPrefix + "BuyukGetir",
                                              {wire::Value::text(computers[c])}})
                            .values.value(0)
                            .bytes();
                    const QJsonObject fields =
                        QJsonDocument::fromJson(login).object()["fields"].toObject();
                    const int carino = fields["FCARINO"].toInt(),
                              sirano = fields["FSirano"].toInt();
                    testsupport::openDemoSession(ch, fields["FADI"].toString());
                    for (int round = 0; !stop.load(); ++round) {
                        for (int k = 0; k < 3; ++k)
                            ch.call(wire::Request{
                                kPrefix + "SepetEkle2",
                                {wire::Value::record(login), wire::Value::integer(carino),
                                 wire::Value::integer(1 + (round * 7 + k * 13 + c) % 300),
                                 wire::Value::text("B"), wire::Value::text("S"),
                                 wire::Value::real(1 + k), wire::Value::real(20),
                                 wire::Value::real(10), wire::Value::real(0),
                                 wire::Value::integer(sirano), wire::Value::integer(0),
                                 wire::Value::real(0), wire::Value::real(0),
                                 wire::Value::real(0)}});
                        const wire::Response r = ch.call(
                            wire::Request{kPrefix + "SiparisKaydet",
                                          {wire::Value::record(login), wire::Value::integer(carino),
                                           wire::Value::integer(1), wire::Value::integer(1),
                                           wire::Value::text("yük testi"),
                                           wire::Value::integer(sirano), wire::Value::integer(1)}});
                        if (r.values.value(0).toBoolean())
                            ++ordered;
                    }
                } catch (const wire::Error&) {
                    // The server went away: that is the point of this test.
                }
            });
        }
        QElapsedTimer t;
        t.start();
        while (ordered.load() < 8 && t.elapsed() < 20000)
            QTest::qWait(20);
        QTest::qWait(150);
        fixture_->kill();
        stop = true;
        for (auto& th : customers)
            th.join();
        QVERIFY(ordered.load() >= 8);

        QVERIFY2(fixture_->start(), qPrintable(fixture_->error()));
        QCOMPARE(echo(*fixture_, "back"), QStringLiteral("back"));
        {
            QSqlDatabase db = fixture_->openDatabase("check");
            QVERIFY(db.isOpen());
            // No order without lines, no line both ordered and still in the basket, and every
            // stored line's amounts add up.
            QCOMPARE(count(db,
                           "SELECT COUNT(*) FROM orders o WHERE NOT EXISTS "
                           "(SELECT 1 FROM order_lines l WHERE l.idno = o.idno)"),
                     0);
            QCOMPARE(count(db,
                           "SELECT COUNT(*) FROM order_lines l JOIN basket b ON b.sirano = "
                           "l.sepet_sirano"),
                     0);
            QCOMPARE(
                count(db,
                      "SELECT COUNT(*) FROM order_lines WHERE tutar - indirim_tutar <> net_tutar"),
                0);
            QVERIFY(count(db, "SELECT COUNT(*) FROM orders WHERE musteri_notu = 'yük testi'") >=
                    ordered.load());
            db.close();
        }
        QSqlDatabase::removeDatabase("check");
    }
};

QTEST_GUILESS_MAIN(TstServerRobustness)
#include "tst_server_robustness.moc"
