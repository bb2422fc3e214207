#include "server/net/listener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "server/net/frame_reader.h"
#include "server/net/request_handler.h"
#include "server/net/tls_context.h"
#include "wire/error.h"
#include "wire/frame.h"

namespace server {
namespace {

qint64 nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/// Answers up to this size are always kept for their client: they are bounded by the number of
/// connections, and refusing them would stop even the smallest calls while a crowd of slow readers
/// holds the room for large answers.
constexpr qsizetype kAlwaysKeptAnswerBytes = 64 * 1024;

/// The events a connection that waits for a request watches.
constexpr uint32_t kReadable = EPOLLIN | EPOLLRDHUP;

/// A refused connection is closed at the latest after this time or this many bytes read after the
/// refusal: closing with unread bytes would reset it, and a reset may destroy the error frame on
/// its way to the client before the client has read it.
constexpr qint64 kLingerMs = 2000;
constexpr qsizetype kLingerBytes = 1024 * 1024;

/// Connections refused by a full server that may linger so beyond the connection limit; a refusal
/// past them is closed at once.
constexpr int kBusyLingerSlots = 64;

const char* const kServerBusyText = "the server has too many connections; try again";

/// The first byte of every TLS connection: the record type of the client's hello.
constexpr unsigned char kTlsHandshakeRecord = 0x16;

struct Connection {
    enum class Phase {
        Reading,    ///< the I/O thread reads the next request
        Running,    ///< a worker owns the request: the I/O thread neither reads nor closes it
        Writing,    ///< the I/O thread writes the answer as the client takes it
        Handshake,  ///< a TLS connection's handshake is under way
        Closing,    ///< refused: what the client still sends is read and dropped until it closes
    };

    Connection(int socket, SSL* tlsState)
        : fd(socket), tls(tlsState), reader(wire::kMaxRequestBytes) {}
    ~Connection() {
        if (tls)
            SSL_free(tls);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int fd;
    SSL* tls;                      ///< nullptr on a plain TCP connection
    uint32_t watched = kReadable;  ///< the events epoll reports for it
    bool helloSeen = false;        ///< the first byte of a TLS connection was a TLS record
    bool tlsBroken = false;        ///< OpenSSL failed on it: no close notification is sent
    bool overLimit = false;        ///< refused by a full server: not counted in `open`
    FrameReader reader;
    qint64 deadline = 0;
    Phase phase = Phase::Reading;
    QByteArray answer;
    qsizetype sent = 0;
    qsizetype charged = 0;   ///< bytes of the answer counted against the bound on waiting answers
    qsizetype lingered = 0;  ///< bytes read and dropped after a refusal
};

struct Job {
    Connection* connection;
    wire::FrameHeader header;
    QByteArray payload;
};

struct Completion {
    Connection* connection;
    QByteArray answer;
};

QByteArray errorFrame(const char* className, const QString& message) {
    return wire::encodeErrorFrame(wire::Failure{QString::fromLatin1(className), message});
}

}  // namespace

struct Listener::Impl {
    Impl(ListenerOptions o, RequestHandler& h) : options(std::move(o)), handler(h) {}

    ListenerOptions options;
    RequestHandler& handler;
    int listenFd = -1;
    int epollFd = -1;
    int wakeFd = -1;
    std::atomic<bool> stopping{false};

    std::vector<std::unique_ptr<Connection>> byFd;  // I/O thread only
    int lingeringBusy = 0;                          // I/O thread only: refusals of a full server
    // Written by the I/O thread only; atomic so that status() may read them from anywhere.
    std::atomic<int> open{0};
    std::atomic<int> inFlight{0};
    std::atomic<int> writing{0};
    std::atomic<qint64> pendingBytes{0};
    std::atomic<qint64> refusedAnswers{0};
    std::atomic<qint64> droppedReaders{0};
    std::atomic<qint64> droppedHandshakes{0};

    std::mutex jobMutex;
    std::condition_variable jobReady;
    std::deque<Job> jobs;
    bool workersStop = false;
    std::vector<std::thread> workers;

    std::mutex doneMutex;
    std::vector<Completion> done;

    void wake() {
        const quint64 one = 1;
        [[maybe_unused]] ssize_t n = ::write(wakeFd, &one, sizeof one);
    }

    void watch(Connection* c, uint32_t events) {
        if (c->watched == events)
            return;
        c->watched = events;
        epoll_event ev{};
        ev.events = events;
        ev.data.fd = c->fd;
        ::epoll_ctl(epollFd, EPOLL_CTL_MOD, c->fd, &ev);
    }

    void charge(Connection* c, qsizetype bytes) {
        pendingBytes += bytes - c->charged;
        c->charged = bytes;
    }

    void closeConnection(Connection* c) {
        Q_ASSERT(c->phase != Connection::Phase::Running);
        if (c->phase == Connection::Phase::Writing)
            --writing;
        charge(c, 0);
        if (c->tls && !c->tlsBroken && c->phase != Connection::Phase::Handshake) {
            ERR_clear_error();
            SSL_shutdown(c->tls);  // one attempt at the close notification; never waits
        }
        const int fd = c->fd;
        ::epoll_ctl(epollFd, EPOLL_CTL_DEL, fd, nullptr);
        ::close(fd);
        if (c->overLimit)
            --lingeringBusy;
        else
            --open;
        byFd[size_t(fd)].reset();
    }

    void refuse(Connection* c, const char* className, const QString& message) {
        const QByteArray frame = errorFrame(className, message);
        // Best effort without waiting: a client that sends garbage gets no worker's time.
        const bool tls = c->tls && c->phase != Connection::Phase::Handshake;
        const ssize_t n = tls ? tlsWrite(c, frame.constData(), frame.size())
                              : ::send(c->fd, frame.constData(), size_t(frame.size()),
                                       MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n != frame.size()) {
            closeConnection(c);
            return;
        }
        if (tls) {
            ERR_clear_error();
            SSL_shutdown(c->tls);
        }
        c->tlsBroken = c->tls != nullptr;  // the close notification has gone, or cannot go
        // The client reads the frame and then the end of the stream, not a reset.
        ::shutdown(c->fd, SHUT_WR);
        c->phase = Connection::Phase::Closing;
        c->deadline = nowMs() + kLingerMs;
        watch(c, kReadable);
        dropUnread(c);
    }

    void dropUnread(Connection* c) {
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t n = ::recv(c->fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            c->lingered += std::max<ssize_t>(n, 0);
            if (n <= 0 || c->lingered > kLingerBytes) {
                closeConnection(c);
                return;
            }
        }
    }

    // --- TLS: reads and writes with the results recv(2) and send(2) give, so that the plain
    // connections' code path stays as it is. Waiting for the socket sets errno to EAGAIN and
    // watches the event OpenSSL needs (a read may have to write, a write may have to read).

    ssize_t tlsRead(Connection* c, char* buffer, qsizetype size) {
        ERR_clear_error();
        const int n = SSL_read(c->tls, buffer, int(size));
        if (n > 0)
            return n;
        switch (SSL_get_error(c->tls, n)) {
            case SSL_ERROR_WANT_READ:
                watch(c, kReadable);
                errno = EAGAIN;
                return -1;
            case SSL_ERROR_WANT_WRITE:
                watch(c, kReadable | EPOLLOUT);
                errno = EAGAIN;
                return -1;
            case SSL_ERROR_ZERO_RETURN:
                return 0;  // the client's close notification
            default:
                c->tlsBroken = true;
                ERR_clear_error();
                return 0;
        }
    }

    ssize_t tlsWrite(Connection* c, const char* data, qsizetype size) {
        ERR_clear_error();
        const int n = SSL_write(c->tls, data, int(std::min<qsizetype>(size, 1 << 30)));
        if (n > 0)
            return n;
        switch (SSL_get_error(c->tls, n)) {
            case SSL_ERROR_WANT_WRITE:
                watch(c, EPOLLOUT);
                errno = EAGAIN;
                return -1;
            case SSL_ERROR_WANT_READ:
                watch(c, kReadable);
                errno = EAGAIN;
                return -1;
            default:
                c->tlsBroken = true;
                ERR_clear_error();
                errno = EPIPE;
                return -1;
        }
    }

    /// Takes a TLS connection's handshake as far as the bytes that have arrived allow; then reads
    /// the first request, which often comes with the end of the handshake.
    void handshake(Connection* c) {
        if (!c->helloSeen) {
            // A plain client on this port would wait for an answer the TLS side never gives: it
            // gets an error frame it can read instead.
            unsigned char first = 0;
            const ssize_t n = ::recv(c->fd, &first, 1, MSG_PEEK);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                return;
            if (n <= 0) {
                closeConnection(c);
                return;
            }
            if (first != kTlsHandshakeRecord) {
                refuse(c, wire::kProtocolErrorClass,
                       QStringLiteral("Sunucu yalnız şifreli (TLS) bağlantı kabul ediyor; "
                                      "bağlantı ayarlarında TLS'i açın."));
                return;
            }
            c->helloSeen = true;
        }
        ERR_clear_error();
        const int done = SSL_do_handshake(c->tls);
        if (done == 1) {
            c->phase = Connection::Phase::Reading;
            c->deadline = nowMs() + options.idleTimeoutMs;
            watch(c, kReadable);
            readFrom(c);
            return;
        }
        switch (SSL_get_error(c->tls, done)) {
            case SSL_ERROR_WANT_READ:
                watch(c, kReadable);
                return;
            case SSL_ERROR_WANT_WRITE:
                watch(c, EPOLLOUT);
                return;
            default:
                c->tlsBroken = true;
                ERR_clear_error();
                closeConnection(c);
        }
    }

    /// Takes an accepted socket into the event loop, waiting for its first bytes.
    Connection* adopt(int fd, SSL* tls) {
        if (byFd.size() <= size_t(fd))
            byFd.resize(size_t(fd) + 64);
        byFd[size_t(fd)] = std::make_unique<Connection>(fd, tls);
        epoll_event ev{};
        ev.events = kReadable;
        ev.data.fd = fd;
        ::epoll_ctl(epollFd, EPOLL_CTL_ADD, fd, &ev);
        return byFd[size_t(fd)].get();
    }

    void acceptAll() {
        // A bounded batch: with clients reconnecting as fast as they are served, an endless accept
        // loop would never get back to the answers and closes waiting in the event loop.
        for (int batch = 0; batch < 32; ++batch) {
            const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == EINTR)
                    continue;
                return;  // EAGAIN, or out of descriptors: try again on the next event
            }
            if (open >= options.maxConnections && !stopping.load() && !options.tls &&
                lingeringBusy < kBusyLingerSlots) {
                Connection* c = adopt(fd, nullptr);
                c->overLimit = true;
                ++lingeringBusy;
                refuse(c, "EServerBusy", QString::fromLatin1(kServerBusyText));
                continue;
            }
            if (open >= options.maxConnections || stopping.load()) {
                if (!options.tls) {  // a TLS client could not read an unencrypted refusal
                    const QByteArray frame =
                        errorFrame("EServerBusy", QString::fromLatin1(kServerBusyText));
                    [[maybe_unused]] ssize_t n = ::send(fd, frame.constData(), size_t(frame.size()),
                                                        MSG_NOSIGNAL | MSG_DONTWAIT);
                }
                ::close(fd);
                continue;
            }
            const int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            SSL* tls = nullptr;
            if (options.tls && !(tls = options.tls->accept(fd))) {
                ::close(fd);
                continue;
            }
            Connection* c = adopt(fd, tls);
            ++open;
            if (tls) {
                c->phase = Connection::Phase::Handshake;
                c->deadline = nowMs() + options.frameTimeoutMs;
                handshake(c);  // the client's hello often arrives with the connection
                continue;
            }
            c->deadline = nowMs() + options.idleTimeoutMs;
            readFrom(c);  // the request often arrives with the connection
        }
    }

    void readFrom(Connection* c) {
        char buffer[64 * 1024];
        for (;;) {
            const qsizetype want = std::min<qsizetype>(c->reader.wanted(), sizeof buffer);
            const ssize_t n =
                c->tls ? tlsRead(c, buffer, want) : ::recv(c->fd, buffer, size_t(want), 0);
            if (n == 0) {
                closeConnection(c);
                return;
            }
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                if (errno != EAGAIN && errno != EWOULDBLOCK)
                    closeConnection(c);
                return;
            }
            const bool wasEmpty = c->reader.state() == FrameReader::State::Empty;
            switch (c->reader.feed(buffer, n)) {
                case FrameReader::State::Refused:
                    refuse(c, wire::kProtocolErrorClass, c->reader.refusal());
                    return;
                case FrameReader::State::Complete:
                    dispatch(c);
                    return;
                default:
                    if (wasEmpty)
                        c->deadline = nowMs() + options.frameTimeoutMs;
            }
        }
    }

    void dispatch(Connection* c) {
        c->phase = Connection::Phase::Running;
        watch(c, 0);
        ++inFlight;
        {
            std::lock_guard lock(jobMutex);
            const wire::FrameHeader header = c->reader.header();
            jobs.push_back(Job{c, header, c->reader.takePayload()});
        }
        jobReady.notify_one();
    }

    void finishCompleted() {
        std::vector<Completion> batch;
        {
            std::lock_guard lock(doneMutex);
            batch.swap(done);
        }
        for (Completion& d : batch) {
            --inFlight;
            handOver(d.connection, std::move(d.answer));
        }
    }

    /// The worker is done with the connection; its answer goes out as fast as the client takes it.
    void handOver(Connection* c, QByteArray answer) {
        if (answer.size() > kAlwaysKeptAnswerBytes &&
            pendingBytes.load() + answer.size() > options.maxPendingAnswerBytes) {
            ++refusedAnswers;
            answer = errorFrame("EServerBusy",
                                QStringLiteral("the server holds too many answers its clients have "
                                               "not taken yet; try again"));
        }
        c->phase = Connection::Phase::Writing;
        ++writing;
        c->answer = std::move(answer);
        c->sent = 0;
        c->deadline = nowMs() + options.writeTimeoutMs;
        writeTo(c);
    }

    /// Hands the kernel as much of the answer as it takes; when all is written the connection
    /// waits for the next request. The connection may be closed afterwards.
    void writeTo(Connection* c) {
        while (c->sent < c->answer.size()) {
            const char* from = c->answer.constData() + c->sent;
            const qsizetype left = c->answer.size() - c->sent;
            const ssize_t n =
                c->tls ? tlsWrite(c, from, left) : ::send(c->fd, from, size_t(left), MSG_NOSIGNAL);
            if (n > 0) {
                c->sent += n;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                charge(c, c->answer.size() - c->sent);
                if (!c->tls)
                    watch(c, EPOLLOUT);  // TLS watches what OpenSSL waits for
                return;
            }
            closeConnection(c);
            return;
        }
        charge(c, 0);
        c->answer = QByteArray();
        c->phase = Connection::Phase::Reading;
        --writing;
        if (stopping.load()) {
            closeConnection(c);
            return;
        }
        c->deadline = nowMs() + options.idleTimeoutMs;
        watch(c, kReadable);
        // A request that came in the same TLS record as the last one waits inside OpenSSL, where
        // epoll does not see it.
        if (c->tls && SSL_has_pending(c->tls))
            readFrom(c);
    }

    void closeExpired() {
        const qint64 now = nowMs();
        for (auto& slot : byFd) {
            if (!slot || slot->phase == Connection::Phase::Running || now <= slot->deadline)
                continue;
            if (slot->phase == Connection::Phase::Writing)
                ++droppedReaders;
            else if (slot->phase == Connection::Phase::Handshake)
                ++droppedHandshakes;
            closeConnection(slot.get());
        }
    }

    /// On stopping: the connections waiting for a request go; answers still being written stay.
    void closeIdle() {
        for (auto& slot : byFd)
            if (slot && (slot->phase == Connection::Phase::Reading ||
                         slot->phase == Connection::Phase::Handshake ||
                         slot->phase == Connection::Phase::Closing))
                closeConnection(slot.get());
    }

    void workerLoop() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(jobMutex);
                jobReady.wait(lock, [&] { return workersStop || !jobs.empty(); });
                if (jobs.empty())
                    break;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            QByteArray answer = handler.handle(job.header, job.payload);
            job.payload = QByteArray();
            {
                std::lock_guard lock(doneMutex);
                done.push_back(Completion{job.connection, std::move(answer)});
            }
            wake();
        }
        handler.threadFinished();
    }
};

Listener::Listener(ListenerOptions options, RequestHandler& handler)
    : d_(std::make_unique<Impl>(std::move(options), handler)) {}

Listener::~Listener() {
    for (auto& slot : d_->byFd)
        if (slot)
            ::close(slot->fd);
    if (d_->listenFd >= 0)
        ::close(d_->listenFd);
    if (d_->epollFd >= 0)
        ::close(d_->epollFd);
    if (d_->wakeFd >= 0)
        ::close(d_->wakeFd);
}

quint16 Listener::bind() {
    QString host = d_->options.host;
    if (host == u"localhost")
        host = QStringLiteral("127.0.0.1");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(d_->options.port);
    if (::inet_pton(AF_INET, host.toLatin1().constData(), &addr.sin_addr) != 1)
        throw std::runtime_error("not an IPv4 address: " + host.toStdString());
    d_->listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (d_->listenFd < 0)
        throw std::runtime_error(std::strerror(errno));
    const int one = 1;
    ::setsockopt(d_->listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (::bind(d_->listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) < 0 ||
        ::listen(d_->listenFd, 4096) < 0)
        throw std::runtime_error("cannot listen on " + host.toStdString() + ":" +
                                 std::to_string(d_->options.port) + ": " + std::strerror(errno));
    socklen_t len = sizeof addr;
    ::getsockname(d_->listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
    d_->options.port = ntohs(addr.sin_port);
    d_->options.host = host;

    d_->epollFd = ::epoll_create1(EPOLL_CLOEXEC);
    d_->wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (d_->epollFd < 0 || d_->wakeFd < 0)
        throw std::runtime_error(std::strerror(errno));
    for (int fd : {d_->listenFd, d_->wakeFd}) {
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.fd = fd;
        ::epoll_ctl(d_->epollFd, EPOLL_CTL_ADD, fd, &ev);
    }
    return d_->options.port;
}

QString Listener::boundHost() const {
    return d_->options.host;
}

ListenerStatus Listener::status() const {
    ListenerStatus s;
    s.connections = d_->open.load();
    s.callsRunning = d_->inFlight.load();
    s.answersWaiting = d_->writing.load();
    s.answerBytesWaiting = d_->pendingBytes.load();
    s.answersRefused = d_->refusedAnswers.load();
    s.slowReadersDropped = d_->droppedReaders.load();
    s.handshakesDropped = d_->droppedHandshakes.load();
    return s;
}

void Listener::stop() {
    d_->stopping.store(true);
    if (d_->wakeFd >= 0)
        d_->wake();
}

void Listener::run() {
    Impl& d = *d_;
    for (int i = 0; i < std::max(1, d.options.workers); ++i)
        d.workers.emplace_back([&d] { d.workerLoop(); });

    epoll_event events[256];
    qint64 nextSweep = nowMs() + 200;
    qint64 nextStatus = nowMs() + d.options.statusIntervalMs;
    bool listening = true;
    for (;;) {
        const int n = ::epoll_wait(d.epollFd, events, 256, 200);
        for (int i = 0; i < n; ++i) {
            const int fd = events[i].data.fd;
            if (fd == d.listenFd) {
                if (listening)
                    d.acceptAll();
            } else if (fd == d.wakeFd) {
                quint64 count;
                [[maybe_unused]] ssize_t r = ::read(d.wakeFd, &count, sizeof count);
            } else if (size_t(fd) < d.byFd.size() && d.byFd[size_t(fd)]) {
                Connection* c = d.byFd[size_t(fd)].get();
                if (c->phase == Connection::Phase::Reading)
                    d.readFrom(c);
                else if (c->phase == Connection::Phase::Writing)
                    d.writeTo(c);
                else if (c->phase == Connection::Phase::Handshake)
                    d.handshake(c);
                else if (c->phase == Connection::Phase::Closing)
                    d.dropUnread(c);
            }
        }
        d.finishCompleted();
        const qint64 now = nowMs();
        if (now >= nextSweep) {
            d.closeExpired();
            nextSweep = now + 200;
        }
        if (d.options.statusIntervalMs > 0 && d.options.onStatus && now >= nextStatus) {
            d.options.onStatus(status());
            nextStatus = now + d.options.statusIntervalMs;
        }
        if (d.stopping.load()) {
            if (listening) {
                ::epoll_ctl(d.epollFd, EPOLL_CTL_DEL, d.listenFd, nullptr);
                ::close(d.listenFd);
                d.listenFd = -1;
                listening = false;
            }
            d.closeIdle();
            if (d.inFlight.load() == 0 && d.writing.load() == 0)
                break;
        }
    }
    {
        std::lock_guard lock(d.jobMutex);
        d.workersStop = true;
    }
    d.jobReady.notify_all();
    for (std::thread& t : d.workers)
        t.join();
    d.workers.clear();
}

}  // namespace server
