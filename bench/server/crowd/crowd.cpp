// Callers of EchoString (a connection per call, as the desktop client makes them) while crowds of
// bad clients hold the server, each figure against the same callers on a quiet server, in one run:
//   slow readers: clients that ask for a large answer (EchoString of --answer-mb megabytes) and
//     never read more than its header (they come first, the callers call while they hold);
//   hostile: clients that send half a request frame and stop, and clients that send garbage on a
//     new connection every --garbage-pause-ms.
//
// usage: crowd --port P [--host H] [--seconds S] [--callers N] [--readers N] [--answer-mb N]
//              [--half-frames N] [--garbage N] [--garbage-pause-ms N]
// prints one line of JSON.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "load_figures.h"
#include "wire/channel.h"
#include "wire/error.h"
#include "wire/frame.h"

namespace {

const QString kEcho = QStringLiteral("TServerMethods1.EchoString");

struct Options {
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 0;
    int seconds = 5;
    int callers = 16;
    int readers = 50;
    int answerMb = 8;
    int halfFrames = 500;
    int garbage = 50;
    int garbagePauseMs = 100;
};

Options parseOptions(const QStringList& words) {
    Options o;
    for (qsizetype i = 0; i + 1 < words.size(); i += 2) {
        const QString& key = words[i];
        bool ok = true;
        const int number = words[i + 1].toInt(&ok);
        if (key == u"--host") {
            o.host = words[i + 1];
            ok = true;
        } else if (key == u"--port")
            o.port = quint16(number);
        else if (key == u"--seconds")
            o.seconds = number;
        else if (key == u"--callers")
            o.callers = number;
        else if (key == u"--readers")
            o.readers = number;
        else if (key == u"--answer-mb")
            o.answerMb = number;
        else if (key == u"--half-frames")
            o.halfFrames = number;
        else if (key == u"--garbage")
            o.garbage = number;
        else if (key == u"--garbage-pause-ms")
            o.garbagePauseMs = number;
        else
            throw std::runtime_error("unknown option " + key.toStdString());
        if (!ok)
            throw std::runtime_error("not a number: " + words[i + 1].toStdString());
    }
    if (o.port == 0 || words.size() % 2 != 0)
        throw std::runtime_error(
            "usage: crowd --port P [--host H] [--seconds S] [--callers N] "
            "[--readers N] [--answer-mb N] [--half-frames N] [--garbage N] "
            "[--garbage-pause-ms N]");
    return o;
}

/// A blocking loopback socket; with a small receive buffer when `receiveBuffer` > 0.
int connectTo(const Options& o, int receiveBuffer = 0) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (receiveBuffer > 0)
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    const timeval wait{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(o.port);
    ::inet_pton(AF_INET, o.host.toLatin1().constData(), &addr.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool sendAll(int fd, const QByteArray& bytes) {
    for (qsizetype sent = 0; sent < bytes.size();) {
        const ssize_t n =
            ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

struct Rate {
    double callsPerSecond = 0;
    double p99Ms = 0;
    int failures = 0;
};

/// The callers for o.seconds.
Rate measureCallers(const Options& o) {
    LoadFigures figures;
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < o.callers; ++i)
        threads.emplace_back([&, i] {
            const QString text = QStringLiteral("hello %1").arg(i);
            while (!stop.load()) {
                QElapsedTimer t;
                t.start();
                try {
                    wire::Channel c;
                    c.open(o.host, o.port, wire::Channel::Timeouts{2000, 10000});
                    if (c.call(wire::Request{kEcho, {wire::Value::text(text)}})
                            .values.value(0)
                            .toText() != text)
                        throw wire::Error(QStringLiteral("crowd"), QStringLiteral("wrong answer"));
                    figures.addLatency(double(t.nsecsElapsed()) / 1e6);
                } catch (const wire::Error& e) {
                    figures.addFailure(e.fullText());
                }
            }
        });
    std::this_thread::sleep_for(std::chrono::seconds(o.seconds));
    stop = true;
    for (auto& t : threads)
        t.join();
    return Rate{figures.count() / double(o.seconds), figures.percentileMs(0.99),
                figures.failures()};
}

struct Readers {
    std::vector<int> sockets;
    int kept = 0;     ///< got the header of their answer
    int refused = 0;  ///< got an error frame instead
};

/// Clients that each ask for a large answer and read only its header, arriving ten at a time.
void startReaders(const Options& o, Readers& readers) {
    const QByteArray request = wire::encodeRequestFrame(
        wire::Request{kEcho, {wire::Value::text(QString(o.answerMb << 20, u'x'))}});
    std::mutex mutex;
    std::atomic<int> next{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 10; ++t)
        threads.emplace_back([&] {
            while (next++ < o.readers) {
                const int fd = connectTo(o, 4096);
                if (fd < 0)
                    continue;
                char header[wire::kFrameHeaderSize];
                const bool answered =
                    sendAll(fd, request) &&
                    ::recv(fd, header, sizeof header, MSG_WAITALL) == ssize_t(sizeof header);
                std::lock_guard lock(mutex);
                readers.sockets.push_back(fd);
                if (!answered)
                    continue;
                if (wire::parseFrameHeader(QByteArrayView(header, sizeof header),
                                           wire::kMaxResponseBytes)
                        .type == wire::FrameType::Error)
                    ++readers.refused;
                else
                    ++readers.kept;
            }
        });
    for (auto& t : threads)
        t.join();
}

void printJson(const char* key, double value, bool last = false) {
    std::printf("\"%s\": %.2f%s", key, value, last ? "}\n" : ", ");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Options o;
    try {
        o = parseOptions(app.arguments().mid(1));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "crowd: %s\n", e.what());
        return 64;
    }

    const Rate quiet = measureCallers(o);

    // Slow readers: the crowd comes, then the callers call while it holds its answers unread.
    Readers readers;
    startReaders(o, readers);
    const Rate slow = measureCallers(o);
    for (int fd : readers.sockets)
        ::close(fd);

    // Hostile: half frames held open, garbage at a steady pace.
    std::vector<int> halves;
    const QByteArray frame =
        wire::encodeRequestFrame(wire::Request{kEcho, {wire::Value::text(QStringLiteral("z"))}});
    for (int i = 0; i < o.halfFrames; ++i) {
        const int fd = connectTo(o);
        if (fd >= 0 && sendAll(fd, frame.left(frame.size() / 2)))
            halves.push_back(fd);
    }
    std::atomic<bool> garbageStop{false};
    std::vector<std::thread> garbage;
    for (int i = 0; i < o.garbage; ++i)
        garbage.emplace_back([&] {
            const QByteArray junk("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
            while (!garbageStop.load()) {
                const int fd = connectTo(o);
                if (fd >= 0) {
                    sendAll(fd, junk);
                    char answer[512];
                    [[maybe_unused]] ssize_t n = ::recv(fd, answer, sizeof answer, 0);
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(o.garbagePauseMs));
            }
        });
    const Rate hostile = measureCallers(o);
    garbageStop = true;
    for (auto& t : garbage)
        t.join();
    for (int fd : halves)
        ::close(fd);

    std::printf("{");
    printJson("quiet_calls_per_second", quiet.callsPerSecond);
    printJson("quiet_p99_ms", quiet.p99Ms);
    printJson("slow_readers_calls_per_second", slow.callsPerSecond);
    printJson("slow_readers_ratio",
              quiet.callsPerSecond > 0 ? slow.callsPerSecond / quiet.callsPerSecond : 0);
    printJson("readers_kept", readers.kept);
    printJson("readers_refused", readers.refused);
    printJson("hostile_half_frames", double(halves.size()));
    printJson("hostile_p99_ms", hostile.p99Ms);
    printJson("hostile_p99_ratio", quiet.p99Ms > 0 ? hostile.p99Ms / quiet.p99Ms : 0);
    printJson("failures", quiet.failures + slow.failures + hostile.failures, true);
    return 0;
}
