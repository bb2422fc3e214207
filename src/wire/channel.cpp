/*
 * The blocking client side of the wire protocol, over a plain or a TLS socket. open() connects
 * within Timeouts::connectMs; for TLS it also checks the server certificate within the same
 * deadline and records a reason for the user in tlsProblem_. call() sends one request frame,
 * adding the channel's session token when the request has none, then reads the header and payload
 * under one callMs deadline. It returns the decoded response or throws the server's error. A
 * transport fault or unreadable frame closes the channel until open() is called again, and
 * callMethod() adds argument checks and the method name prefix.
 */
#include "wire/channel.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>

#include "wire/byte_reader.h"
#include "wire/error.h"
#include "wire/large_buffer.h"

namespace wire {

namespace {

[[noreturn]] void throwTransport(const QString& message) {
    throw Error(QString::fromLatin1(kTransportErrorClass), message);
}

// Payload buffers grow with the data that arrives, so a peer announcing a large frame gets no
// large allocation before it sends the bytes.
constexpr qsizetype kFirstChunk = qsizetype(1) << 20;

/// Why one check of the server's certificate failed, for the user.
QString certificateProblem(const QSslError& error) {
    // Several verifier codes about an unknown or untrusted signer share one text, so
    // openEncrypted() lists that text only once.
    switch (error.error()) {
        case QSslError::UnableToGetLocalIssuerCertificate:
        case QSslError::UnableToGetIssuerCertificate:
        case QSslError::UnableToVerifyFirstCertificate:
        case QSslError::SelfSignedCertificate:
        case QSslError::SelfSignedCertificateInChain:
        case QSslError::CertificateUntrusted:
            return QStringLiteral("sertifikayı güvenilen bir sertifika yetkilisi imzalamamış");
        case QSslError::HostNameMismatch:
            return QStringLiteral("sertifika bu sunucunun adına verilmemiş");
        case QSslError::CertificateExpired:
            return QStringLiteral("sertifikanın süresi dolmuş");
        case QSslError::CertificateNotYetValid:
            return QStringLiteral("sertifika henüz geçerli değil");
        case QSslError::CertificateRevoked:
            return QStringLiteral("sertifika iptal edilmiş");
        case QSslError::NoPeerCertificate:
            return QStringLiteral("sunucu sertifika göstermedi");
        default:
            return error.errorString();  // Qt's own text, Turkish with its translations loaded
    }
}

/// The authorities of a CA file; throws wire::Error (ETransportError) when there are none.
QList<QSslCertificate> trustedAuthorities(const QString& caFile) {
    QFile file(caFile);
    if (!file.open(QIODevice::ReadOnly))
        throwTransport(QStringLiteral("Güvenilen sertifika yetkilisi dosyası okunamadı: %1 (%2)")
                           .arg(caFile, file.errorString()));
    // fromData reads PEM by default, so a file with no PEM certificates yields none and is refused
    // below.
    const QList<QSslCertificate> authorities = QSslCertificate::fromData(file.readAll());
    if (authorities.isEmpty())
        throwTransport(
            QStringLiteral("Güvenilen sertifika yetkilisi dosyasında PEM sertifika yok: %1")
                .arg(caFile));
    return authorities;
}

/// A connection that could not be made, with the socket's reason.
[[noreturn]] void throwNotConnected(QAbstractSocket& socket, const QString& host, quint16 port,
                                    int connectMs) {
    // A timeout is reported with the configured milliseconds rather than Qt's generic text.
    const QString reason = socket.error() == QAbstractSocket::SocketTimeoutError
                               ? QStringLiteral("%1 ms içinde yanıt gelmedi").arg(connectMs)
                               : socket.errorString();
    socket.abort();
    throwTransport(
        QStringLiteral("%1:%2 adresine bağlanılamadı: %3").arg(host).arg(port).arg(reason));
}

}  // namespace

Channel::Channel() = default;

Channel::~Channel() {
    close();
}

void Channel::open(const QString& host, quint16 port, Timeouts timeouts, const Tls& tls) {
    // Reopening first drops any previous connection; the session token is left as it is.
    close();
    timeouts_ = timeouts;
    tlsProblem_.clear();
    if (tls.enabled) {
        openEncrypted(host, port, tls);
        return;
    }
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(host, port);
    if (!socket->waitForConnected(timeouts.connectMs))
        throwNotConnected(*socket, host, port, timeouts.connectMs);
    // Turns off Nagle's algorithm so that small request frames go out at once.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    socket_ = std::move(socket);
}

void Channel::openEncrypted(const QString& host, quint16 port, const Tls& tls) {
    // One deadline covers the TCP connect and the TLS handshake together: if connecting takes 3 s
    // of a 5 s budget, the handshake gets the remaining 2 s.
    const QDeadlineTimer deadline(timeouts_.connectMs);
    // Records the reason for the caller, then throws ETransportError.
    auto refuse = [&](const QString& problem) {
        tlsProblem_ = problem;
        throwTransport(problem);
    };
    if (!QSslSocket::supportsSsl())
        refuse(QStringLiteral("Bu bilgisayarda şifreli bağlantı (TLS) desteği yok: %1")
                   .arg(QSslSocket::sslLibraryVersionString()));
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Servers offering only TLS older than 1.2 are refused, and the peer's certificate must
    // verify.
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!tls.caFile.isEmpty()) {
        try {
            // A CA file replaces the default authorities, so only servers signed by its
            // certificates are accepted.
            configuration.setCaCertificates(trustedAuthorities(tls.caFile));
        } catch (const Error& e) {
            refuse(e.message());
        }
    }

    auto socket = std::make_unique<QSslSocket>();
    socket->setSslConfiguration(configuration);
    socket->connectToHostEncrypted(host, port);
    if (!socket->waitForConnected(int(deadline.remainingTime())))
        throwNotConnected(*socket, host, port, timeouts_.connectMs);
    if (!socket->waitForEncrypted(int(deadline.remainingTime()))) {
        QStringList problems;
        for (const QSslError& error : socket->sslHandshakeErrors()) {
            const QString problem = certificateProblem(error);
            // Duplicates are dropped, since several errors can map to the same text.
            if (!problems.contains(problem))
                problems << problem;
        }
        const QString where = QStringLiteral("%1:%2").arg(host).arg(port);
        QString problem;
        if (!problems.isEmpty())
            problem = QStringLiteral(
                          "Sunucunun sertifikası doğrulanamadı (%1): %2. Bağlantı "
                          "kurulmadı.")
                          .arg(where, problems.join(QStringLiteral("; ")));
        else if (socket->error() == QAbstractSocket::SocketTimeoutError)
            problem = QStringLiteral(
                          "Sunucuyla şifreli bağlantı (TLS) %1 ms içinde kurulamadı "
                          "(%2).")
                          .arg(timeouts_.connectMs)
                          .arg(where);
        else
            problem = QStringLiteral(
                          "Sunucuyla şifreli bağlantı (TLS) kurulamadı (%1): %2. "
                          "Sunucu TLS ile başlatılmamış olabilir.")
                          .arg(where, socket->errorString());
        socket->abort();
        refuse(problem);
    }
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // encrypted_ is a non-owning pointer to the same socket that socket_ owns; it is used to count
    // encrypted bytes that are still queued.
    encrypted_ = socket.get();
    socket_ = std::move(socket);
}

void Channel::close() {
    // Cleared first so that it never points at a destroyed socket; on a channel that is already
    // closed, nothing else happens.
    encrypted_ = nullptr;
    if (!socket_)
        return;
    socket_->abort();
    socket_.reset();
}

bool Channel::isOpen() const {
    return socket_ && socket_->state() == QAbstractSocket::ConnectedState;
}

Response Channel::call(const Request& request) {
    if (!socket_)
        throwTransport(QStringLiteral("Bağlantı açık değil"));
    const QByteArray frame =
        encodeRequestFrame(request.token.isEmpty() && !token_.isEmpty()
                               ? Request{request.method, request.params, token_}
                               : request);
    // The limit applies to the payload, header excluded; an oversized request is refused before
    // anything is sent, and the channel stays open.
    if (quint64(frame.size() - kFrameHeaderSize) > kMaxRequestBytes)
        throw Error(QString::fromLatin1(kProtocolErrorClass),
                    QStringLiteral("%1 baytlık istek %2 baytlık sınırı aşıyor")
                        .arg(frame.size() - kFrameHeaderSize)
                        .arg(kMaxRequestBytes));

    // A single deadline spans writing the request and reading the whole answer.
    const QDeadlineTimer deadline(timeouts_.callMs);
    QTcpSocket& socket = *socket_;
    auto fail = [this](const QString& message) {
        close();
        throwTransport(message);
    };
    auto timedOut = [&] {
        fail(QStringLiteral("%1: %2 ms içinde yanıt gelmedi")
                 .arg(request.method)
                 .arg(timeouts_.callMs));
    };

    // An encrypted socket holds the bytes it has encrypted but not yet written apart.
    auto unwritten = [&] {
        return socket.bytesToWrite() + (encrypted_ ? encrypted_->encryptedBytesToWrite() : 0);
    };
    if (socket.write(frame) != frame.size())
        fail(socket.errorString());
    // Loops until no bytes wait either in the socket's write buffer or in the TLS layer.
    while (unwritten() > 0) {
        if (deadline.hasExpired())
            timedOut();
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            socket.error() == QAbstractSocket::SocketTimeoutError ? timedOut()
                                                                  : fail(socket.errorString());
    }

    // Reads exactly `size` bytes into `into` starting at `at`, waiting as needed.
    auto readInto = [&](char* into, qint64 size) {
        qint64 done = 0;
        while (done < size) {
            // read() may return 0 when nothing is buffered yet; the loop then waits for more data.
            const qint64 got = socket.read(into + done, size - done);
            if (got < 0)
                fail(socket.errorString());
            done += got;
            if (done == size)
                break;
            if (deadline.hasExpired())
                timedOut();
            if (!socket.waitForReadyRead(int(deadline.remainingTime()))) {
                if (socket.error() == QAbstractSocket::SocketTimeoutError)
                    timedOut();
                // timedOut() throws, so this line runs only when the peer closed the connection or
                // the socket failed in some other way.
                fail(QStringLiteral("Sunucu %1 sırasında bağlantıyı kapattı (%2)")
                         .arg(request.method, socket.errorString()));
            }
        }
    };

    char header[kFrameHeaderSize];
    readInto(header, kFrameHeaderSize);
    FrameHeader parsed;
    try {
        // The announced payload size is checked against kMaxResponseBytes here, before any payload
        // buffer is allocated.
        parsed = parseFrameHeader(QByteArrayView(header, kFrameHeaderSize), kMaxResponseBytes);
        // The server must never send a request frame, so one is treated as a protocol error that
        // closes the channel.
        if (parsed.type == FrameType::Request)
            throwProtocolError(QStringLiteral("The server sent a request frame"));
    } catch (const Error&) {
        close();
        throw;
    }

    QByteArray payload;
    qsizetype filled = 0;
    // Each round grows the buffer to twice what has arrived, at least 1 MiB and at most the
    // payload size: a 5 MiB payload is read with targets of 1, 2, 4 and then 5 MiB.
    while (filled < qsizetype(parsed.payloadSize)) {
        const qsizetype target =
            qMin<qsizetype>(parsed.payloadSize, qMax<qsizetype>(kFirstChunk, 2 * filled));
        reserveLargeBuffer(payload, target - payload.size());  // exact: the table may keep it
        payload.resize(target);
        readInto(payload.data() + filled, target - filled);
        filled = target;
    }

    Response response;
    Failure failure;
    try {
        if (parsed.type == FrameType::Error)
            failure = decodeErrorPayload(payload);
        else
            response = decodeResponsePayload(payload);
    } catch (const Error&) {
        close();  // the stream can no longer be trusted
        throw;
    }
    // An error frame was read in full, so the channel stays open, and the server's class and
    // message are thrown.
    if (parsed.type == FrameType::Error)
        throw Error(failure.className, failure.message);
    return response;
}

MethodAnswer callMethod(Channel& channel, const MethodSpec& method,
                        const QList<Value>& inArguments) {
    // The arguments are checked before anything is sent, and the server receives the method name
    // with kServerClassPrefix in front.
    checkArguments(method, inArguments);
    Request request{QLatin1String(kServerClassPrefix) + method.name, inArguments};
    return splitAnswer(method, channel.call(request));
}

}  // namespace wire
