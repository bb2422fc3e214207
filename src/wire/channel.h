#pragma once

#include <QString>
#include <memory>

#include "wire/frame.h"
#include "wire/methods/method_call.h"

class QSslSocket;
class QTcpSocket;

namespace wire {

/// One TCP connection to a varlenta-server, used by one thread with blocking calls. Several
/// calls may follow one another on it. It speaks TLS when asked to, with the same frames inside.
class Channel {
public:
    struct Timeouts {
        /// per connect attempt, the TLS handshake included: a dropped SYN must not freeze a window
        int connectMs = 3000;
        int callMs = 60000;  ///< from sending a request to the last byte of its answer
    };

    /// The encrypted transport: off, the default, for a server started without a certificate.
    struct Tls {
        bool enabled = false;
        /// Certificates (PEM) of the authorities trusted for the server's certificate, e.g. a
        /// dealer's own; empty: those the system trusts.
        QString caFile;
    };

    Channel();
    ~Channel();
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    /// Throws wire::Error (ETransportError) when the server cannot be reached in time, or, with
    /// TLS, when the handshake fails or the server's certificate is not trusted: the certificate
    /// is checked against the trusted authorities and the host name, and nothing is let pass.
    void open(const QString& host, quint16 port, Timeouts timeouts, const Tls& tls);
    void open(const QString& host, quint16 port, Timeouts timeouts) {
        open(host, port, timeouts, Tls{});
    }
    void open(const QString& host, quint16 port) { open(host, port, Timeouts{}); }
    void close();  ///< closing a closed channel does nothing
    bool isOpen() const;
    /// Why the last open() could not set up TLS, in Turkish for the user: an untrusted
    /// certificate, a failed handshake, an unreadable authority file. Empty when it could, and
    /// when TLS was off or the server could not be reached at all.
    const QString& tlsProblem() const { return tlsProblem_; }

    /// The session token every later request carries in its header (empty: none).
    void setSessionToken(const QByteArray& token) { token_ = token; }
    const QByteArray& sessionToken() const { return token_; }

    /// Sends one request, with the session token when one is set, and waits for its answer. A
    /// remote failure throws wire::Error with the server's class name and message; a broken or
    /// timed-out connection throws ETransportError and closes the channel; a malformed answer
    /// throws EProtocolError and closes the channel.
    Response call(const Request& request);

private:
    void openEncrypted(const QString& host, quint16 port, const Tls& tls);

    std::unique_ptr<QTcpSocket> socket_;
    QSslSocket* encrypted_ = nullptr;  ///< socket_ when it speaks TLS
    Timeouts timeouts_;
    QByteArray token_;
    QString tlsProblem_;
};

/// The one way a remote method is called: checks the arguments, sends
/// "TServerMethods1." + name with them over the channel, waits for the answer and checks it.
/// Remote failures and transport errors throw wire::Error as Channel::call does.
MethodAnswer callMethod(Channel& channel, const MethodSpec& method,
                        const QList<Value>& inArguments);

}  // namespace wire
