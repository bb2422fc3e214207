#pragma once

#include <QString>
#include <QThread>
#include <memory>

namespace server {
class ConnectionPool;
}

namespace web {

class PaymentProvider;

struct WebOptions {
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 0;        ///< 0 picks a free one
    QString downloadFolder;  ///< served under /exe/ (the client's setup); empty serves nothing
};

/// The dealer's web pages (the access request and card payment pages) on their own thread with
/// Qt's HTTP server and its own database connection from the pool. The main listener's loop does
/// not run Qt events, so this thread runs its own.
class WebServer {
public:
    WebServer(WebOptions options, server::ConnectionPool& pool,
              std::unique_ptr<PaymentProvider> provider);
    ~WebServer();
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    /// Starts the thread and listens; returns the bound port. Throws std::runtime_error when the
    /// address cannot be bound.
    quint16 start();
    /// Lets the request in progress finish, closes the socket and ends the thread.
    void stop();

private:
    class Thread;
    std::unique_ptr<Thread> thread_;
};

}  // namespace web
