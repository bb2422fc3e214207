#pragma once

#include <QString>
#include <memory>

#include "wire/frame.h"
#include "wire/methods/method_call.h"

class QTcpSocket;

namespace wire {

/// One TCP connection to a varlenta-server, used by one thread with blocking calls. Several
/// calls may follow one another on it.
class Channel {
public:
    struct Timeouts {
        int connectMs = 3000;  ///< per connect attempt: a dropped SYN must not freeze a window
        int callMs = 60000;    ///< from sending a request to the last byte of its answer
    };

    Channel();
    ~Channel();
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    /// Throws wire::Error (ETransportError) when the server cannot be reached in time.
    void open(const QString& host, quint16 port, Timeouts timeouts);
    void open(const QString& host, quint16 port) { open(host, port, Timeouts{}); }
    void close();  ///< closing a closed channel does nothing
    bool isOpen() const;

    /// The session token every later request carries in its header (empty: none).
    void setSessionToken(const QByteArray& token) { token_ = token; }
    const QByteArray& sessionToken() const { return token_; }

    /// Sends one request, with the session token when one is set, and waits for its answer. A
    /// remote failure throws wire::Error with the server's class name and message; a broken or
    /// timed-out connection throws ETransportError and closes the channel; a malformed answer
    /// throws EProtocolError and closes the channel.
    Response call(const Request& request);

private:
    std::unique_ptr<QTcpSocket> socket_;
    Timeouts timeouts_;
    QByteArray token_;
};

/// The one way a remote method is called: checks the arguments, sends
/// "TServerMethods1." + name with them over the channel, waits for the answer and checks it.
/// Remote failures and transport errors throw wire::Error as Channel::call does.
MethodAnswer callMethod(Channel& channel, const MethodSpec& method,
                        const QList<Value>& inArguments);

}  // namespace wire
