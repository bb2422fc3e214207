#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <memory>

namespace server {

class RequestHandler;
class TlsContext;

/// What the listener holds at one moment and what it has refused since it started.
struct ListenerStatus {
    int connections = 0;
    int callsRunning = 0;
    int answersWaiting = 0;         ///< answers the client has not taken entirely yet
    qint64 answerBytesWaiting = 0;  ///< their bytes not yet handed to the kernel
    qint64 answersRefused = 0;      ///< answers replaced by EServerBusy for want of room
    qint64 slowReadersDropped = 0;  ///< connections closed because the answer was not taken in time
    qint64 handshakesDropped = 0;   ///< TLS connections closed because the handshake took too long
};

struct ListenerOptions {
    QString host = QStringLiteral("0.0.0.0");
    quint16 port = 9090;
    int workers = 16;            ///< threads that run calls (each with its own database connection)
    int maxConnections = 1024;   ///< further connections get a "busy" error frame and are closed
    int frameTimeoutMs = 15000;  ///< a started frame must be complete within this time
    int idleTimeoutMs = 60000;   ///< a connection without a started frame is closed after this
    int writeTimeoutMs = 60000;  ///< an answer must be taken by the client within this time
    /// Answers waiting for their clients hold at most this much together; a larger answer that
    /// would go over it is replaced by an EServerBusy error frame.
    qint64 maxPendingAnswerBytes = qint64(256) << 20;
    /// When set, every connection speaks TLS with this certificate and the same frames inside; a
    /// client has frameTimeoutMs to finish its handshake. Plain TCP when unset.
    std::shared_ptr<const TlsContext> tls;
    int statusIntervalMs = 0;  ///< how often onStatus is called (0: never)
    std::function<void(const ListenerStatus&)> onStatus;
};

/// The server's one listening socket and its connections. One I/O thread (the caller of run())
/// accepts, reads frames and writes answers without blocking; complete requests go to a fixed pool
/// of worker threads, which call the handler and hand the answer back. A slow or silent client
/// only ever holds its own connection and the bytes of its answer, never a worker.
class Listener {
public:
    Listener(ListenerOptions options, RequestHandler& handler);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    /// Binds and listens; throws std::runtime_error. Returns the bound port.
    quint16 bind();
    /// Serves until stop(); then lets the calls in progress finish and returns.
    void run();
    /// Safe from a signal handler and from any thread.
    void stop();

    QString boundHost() const;
    /// Safe from any thread.
    ListenerStatus status() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace server
