#include "test_peer.h"

#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <future>

#include "wire/client_table.h"
#include "wire/error.h"
#include "wire/methods/method_catalogue.h"

namespace {

// Bounds how long a read, pause or accept wait takes to notice stopping_.
constexpr int kPollMs = 20;

/// Reads exactly `size` bytes; false when the peer goes away or the test peer stops.
bool readExactly(QTcpSocket& socket, char* into, qint64 size, const std::atomic<bool>& stopping) {
    // Bytes already buffered are consumed before stopping_ is checked. A waitForReadyRead timeout
    // alone does not end the read; only a timeout with the socket no longer connected does.
    qint64 done = 0;
    while (done < size) {
        const qint64 got = socket.read(into + done, size - done);
        if (got < 0)
            return false;
        done += got;
        if (done == size)
            break;
        if (stopping)
            return false;
        if (!socket.waitForReadyRead(kPollMs) && socket.state() != QAbstractSocket::ConnectedState)
            return false;
    }
    return true;
}

void pause(int ms, const std::atomic<bool>& stopping) {
    // Sleeps in steps of at most kPollMs so a stop cuts a long delay short; a delay of 0 returns
    // at once.
    const QDeadlineTimer until(ms);
    while (!until.hasExpired() && !stopping)
        QThread::msleep(qMin<qint64>(kPollMs, until.remainingTime()));
}

// Placeholder of each kind for default answers: zero, empty text, false, "[]", an empty table or
// stream; other kinds become a typed null.
wire::Value emptyValue(wire::Kind kind) {
    using wire::Kind;
    switch (kind) {
        case Kind::Text:
            return wire::Value::text(QString());
        case Kind::Integer:
            return wire::Value::integer(0);
        case Kind::LongInteger:
            return wire::Value::longInteger(0);
        case Kind::Real:
            return wire::Value::real(0);
        case Kind::Date:
            return wire::Value::date(0);
        case Kind::Boolean:
            return wire::Value::boolean(false);
        case Kind::JsonArray:
            return wire::Value::jsonArray("[]");
        case Kind::RowReader:
        case Kind::TablePacket:
            return wire::Value::table(kind, std::make_shared<wire::ClientTable>());
        case Kind::Stream:
            return wire::Value::stream(QByteArray());
        default:
            return wire::Value::null(kind);
    }
}

}  // namespace

/// Hands the descriptor of every accepted connection to the test peer without a Qt event loop.
class TestPeer::Listener : public QTcpServer {
public:
    explicit Listener(TestPeer& peer) : peer_(peer) {}

protected:
    // Runs on the accept thread inside waitForNewConnection(). The lambda holds the TestPeer
    // rather than the Listener, which lives only as long as the accept thread. The new thread's
    // replyTo() takes mutex_ too, so it waits until this returns.
    void incomingConnection(qintptr socketDescriptor) override {
        QMutexLocker lock(&peer_.mutex_);
        ++peer_.connections_;
        TestPeer* peer = &peer_;
        peer_.connectionThreads_.emplace_back(
            [peer, socketDescriptor] { peer->serve(socketDescriptor); });
    }

private:
    TestPeer& peer_;
};

PeerReply PeerReply::values(QList<wire::Value> values) {
    PeerReply reply;
    reply.answer = std::move(values);
    return reply;
}

PeerReply PeerReply::failure(const QString& className, const QString& message) {
    PeerReply reply;
    reply.action = Action::Failure;
    reply.error = {className, message};
    return reply;
}

// With keepOpen false the connection ends right after the bytes are sent.
PeerReply PeerReply::raw(QByteArray bytes, bool keepOpen) {
    PeerReply reply;
    reply.action = Action::Raw;
    reply.bytes = std::move(bytes);
    reply.keepOpen = keepOpen;
    return reply;
}

PeerReply PeerReply::close() {
    PeerReply reply;
    reply.action = Action::Close;
    return reply;
}

// Returns a delayed copy, so the original reply stays usable without a delay.
PeerReply PeerReply::after(int ms) const {
    PeerReply reply = *this;
    reply.delayMs = ms;
    return reply;
}

// With any other Start value, listen() is left to the caller, e.g. to bind a chosen port.
TestPeer::TestPeer(Start start) {
    if (start == Listening && !listen())
        throw std::runtime_error("the test peer cannot listen");
}

TestPeer::~TestPeer() {
    // Set first so the accept loop, readExactly() and pause() all return within about one poll
    // step.
    stopping_ = true;
    if (acceptThread_.joinable())
        acceptThread_.join();
    // No connection thread starts once the accept thread has ended.
    for (std::thread& thread : connectionThreads_)
        thread.join();
}

bool TestPeer::listen(quint16 port) {
    // A second listen() while the accept thread exists returns false.
    if (acceptThread_.joinable())
        return false;
    // The QTcpServer is created on the accept thread that uses it; the promise hands its port
    // back, 0 when binding fails. Capturing bound by reference holds because get() below waits for
    // set_value().
    std::promise<quint16> bound;
    std::future<quint16> boundPort = bound.get_future();
    acceptThread_ = std::thread([this, port, &bound] {
        Listener listener(*this);
        if (!listener.listen(QHostAddress::LocalHost, port)) {
            bound.set_value(0);
            return;
        }
        bound.set_value(listener.serverPort());
        while (!stopping_)
            listener.waitForNewConnection(kPollMs);
    });
    port_ = boundPort.get();
    if (port_ == 0) {
        // The accept thread has already returned; joining it lets listen() be called again.
        acceptThread_.join();
        return false;
    }
    return true;
}

// Returns a port the OS had free a moment ago; the probe releases it on return, so nothing listens
// there.
quint16 TestPeer::unusedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Keyed by the method name without the server class prefix; a later rule for the same name
// replaces the earlier one.
void TestPeer::answer(const QString& method, PeerRule rule) {
    QMutexLocker lock(&mutex_);
    rules_.insert(method, std::move(rule));
}

void TestPeer::answer(const QString& method, const PeerReply& reply) {
    // The reply is copied into the rule, so every matching request gets the same reply.
    answer(method, [reply](const wire::Request&) { return reply; });
}

QList<wire::Request> TestPeer::requests() const {
    // A copy is taken under the lock, so callers can read it while connection threads keep
    // appending.
    QMutexLocker lock(&mutex_);
    return requests_;
}

QStringList TestPeer::methods() const {
    QStringList texts;
    for (const wire::Request& request : requests())
        texts << request.method;
    return texts;
}

int TestPeer::connectionCount() const {
    QMutexLocker lock(&mutex_);
    return connections_;
}

// Only names carrying the server class prefix are looked up; any other or unknown name gets an
// EPeerError failure. Out parameters come first in declaration order, then the result, e.g. one
// Integer out parameter and a Text result give {0, ""}.
PeerReply TestPeer::defaultReply(const wire::Request& request) {
    const QString prefix = QString::fromLatin1(wire::kServerClassPrefix);
    const wire::MethodSpec* method =
        request.method.startsWith(prefix)
            ? wire::findMethod(QStringView(request.method).mid(prefix.size()))
            : nullptr;
    if (!method)
        return PeerReply::failure(QStringLiteral("EPeerError"),
                                  request.method + QStringLiteral(" is unknown"));
    QList<wire::Value> values;
    for (const wire::ParamSpec& param : method->params) {
        if (param.out)
            values << emptyValue(param.kind);
    }
    if (method->result != wire::Kind::None)
        values << emptyValue(method->result);
    return PeerReply::values(values);
}

// The request is logged before a rule is chosen, so requests() also lists those answered by
// default. The rule runs after the lock is released, so it can call requests() or answer() without
// deadlocking on mutex_.
PeerReply TestPeer::replyTo(const wire::Request& request) {
    PeerRule rule;
    {
        QMutexLocker lock(&mutex_);
        requests_.append(request);
        const QString prefix = QString::fromLatin1(wire::kServerClassPrefix);
        const QString name =
            request.method.startsWith(prefix) ? request.method.mid(prefix.size()) : request.method;
        // Without a rule, value() yields an empty function, which selects defaultReply().
        rule = rules_.value(name);
    }
    return rule ? rule(request) : defaultReply(request);
}

void TestPeer::serve(qintptr socketDescriptor) {
    // The socket is built on this connection thread from the descriptor, so all its blocking calls
    // happen here.
    QTcpSocket socket;
    if (!socket.setSocketDescriptor(socketDescriptor))
        return;
    auto send = [&socket](const QByteArray& bytes) {
        socket.write(bytes);
        // Blocks until the written bytes have left the buffer or a one-second wait passes without
        // progress.
        while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(1000)) {
        }
    };
    while (!stopping_) {
        char header[wire::kFrameHeaderSize];
        // Each frame is a fixed-size header giving the payload and token sizes, followed by the
        // payload.
        if (!readExactly(socket, header, wire::kFrameHeaderSize, stopping_))
            return;
        wire::Request request;
        try {
            // Any wire::Error from parsing or decoding is answered with one error frame carrying
            // its class name and message, and then the connection ends.
            const wire::FrameHeader parsed = wire::parseFrameHeader(
                QByteArrayView(header, wire::kFrameHeaderSize), wire::kMaxRequestBytes);
            QByteArray payload(qsizetype(parsed.payloadSize), Qt::Uninitialized);
            if (!readExactly(socket, payload.data(), payload.size(), stopping_))
                return;
            request = wire::decodeRequestPayload(payload, parsed.tokenSize);
        } catch (const wire::Error& error) {
            send(wire::encodeErrorFrame({error.className(), error.message()}));
            return;
        }
        const PeerReply reply = replyTo(request);
        // The delay applies before every action, including Close.
        pause(reply.delayMs, stopping_);
        switch (reply.action) {
            case PeerReply::Action::Values:
                send(wire::encodeResponseFrame({reply.answer}));
                break;
            case PeerReply::Action::Failure:
                send(wire::encodeErrorFrame(reply.error));
                break;
            case PeerReply::Action::Raw:
                send(reply.bytes);
                if (!reply.keepOpen)
                    return;
                break;
            case PeerReply::Action::Close:
                // Returning destroys the socket, which closes the connection without a reply.
                return;
        }
    }
}
