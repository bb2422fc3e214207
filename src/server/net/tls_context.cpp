#include "server/net/tls_context.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <QFile>
#include <csignal>
#include <stdexcept>
#include <string>

namespace server {
namespace {

[[noreturn]] void refuse(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

/// The reasons OpenSSL gave for the last failure, oldest first; the queue is empty afterwards.
QString openSslReasons() {
    QStringList reasons;
    while (const unsigned long code = ERR_get_error()) {
        const char* reason = ERR_reason_error_string(code);
        const QString text = reason ? QString::fromLatin1(reason)
                                    : QStringLiteral("OpenSSL error %1").arg(code, 0, 16);
        if (!reasons.contains(text))
            reasons << text;
    }
    return reasons.isEmpty() ? QStringLiteral("no reason given")
                             : reasons.join(QStringLiteral("; "));
}

QByteArray readFile(const QString& path, const char* what) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        refuse(QStringLiteral("cannot read the %1 file %2: %3")
                   .arg(QLatin1String(what), path, file.errorString()));
    return file.readAll();
}

struct BioDeleter {
    void operator()(BIO* b) const { BIO_free(b); }
};
using Bio = std::unique_ptr<BIO, BioDeleter>;

Bio memoryBio(const QByteArray& bytes) {
    return Bio(BIO_new_mem_buf(bytes.constData(), int(bytes.size())));
}

/// Asked for a passphrase: there is nobody to give one (a server starts unattended), so an
/// encrypted key is refused instead of prompting on the terminal.
int noPassphrase(char*, int, int, void*) {
    return -1;
}

}  // namespace

std::shared_ptr<const TlsContext> TlsContext::load(const QString& certificateFile,
                                                   const QString& keyFile) {
    const QByteArray certificatePem = readFile(certificateFile, "certificate");
    const QByteArray keyPem = readFile(keyFile, "key");

    std::shared_ptr<TlsContext> tls(new TlsContext);
    ERR_clear_error();
    tls->ctx_ = SSL_CTX_new(TLS_server_method());
    if (!tls->ctx_)
        refuse(QStringLiteral("cannot set up TLS: ") + openSslReasons());
    SSL_CTX* ctx = tls->ctx_;

    // The first certificate is the server's, any further ones its chain up to the authority.
    Bio certificates = memoryBio(certificatePem);
    X509* leaf = PEM_read_bio_X509(certificates.get(), nullptr, noPassphrase, nullptr);
    if (!leaf)
        refuse(QStringLiteral("%1 holds no PEM certificate (%2)")
                   .arg(certificateFile, openSslReasons()));
    const int used = SSL_CTX_use_certificate(ctx, leaf);
    X509_free(leaf);
    if (used != 1)
        refuse(QStringLiteral("cannot use the certificate in %1: %2")
                   .arg(certificateFile, openSslReasons()));
    while (X509* chain = PEM_read_bio_X509(certificates.get(), nullptr, noPassphrase, nullptr)) {
        if (SSL_CTX_add0_chain_cert(ctx, chain) != 1) {
            X509_free(chain);
            refuse(QStringLiteral("cannot use the chain in %1: %2")
                       .arg(certificateFile, openSslReasons()));
        }
    }
    ERR_clear_error();  // the end of the file ends the loop with a "no start line" error

    Bio keyBio = memoryBio(keyPem);
    EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio.get(), nullptr, noPassphrase, nullptr);
    if (!key)
        refuse(QStringLiteral("%1 holds no PEM private key without a passphrase (%2)")
                   .arg(keyFile, openSslReasons()));
    const bool matches = X509_check_private_key(SSL_CTX_get0_certificate(ctx), key) == 1;
    const bool keyUsed = matches && SSL_CTX_use_PrivateKey(ctx, key) == 1;
    EVP_PKEY_free(key);
    if (!matches)
        refuse(QStringLiteral("the key in %1 does not belong to the certificate in %2")
                   .arg(keyFile, certificateFile));
    if (!keyUsed || SSL_CTX_check_private_key(ctx) != 1)
        refuse(QStringLiteral("cannot use the key in %1: %2").arg(keyFile, openSslReasons()));

    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    SSL_CTX_set_options(ctx, SSL_OP_NO_RENEGOTIATION | SSL_OP_CIPHER_SERVER_PREFERENCE);
    // Writes behave as send(2) does: a part is taken when the socket is full, and the rest is
    // offered again from the same answer later. Idle connections give their buffers back.
    SSL_CTX_set_mode(ctx, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER |
                              SSL_MODE_RELEASE_BUFFERS);
    // OpenSSL writes to the socket with write(2), which raises SIGPIPE on a connection the client
    // has reset; the listener handles that error itself.
    std::signal(SIGPIPE, SIG_IGN);
    return tls;
}

TlsContext::~TlsContext() {
    SSL_CTX_free(ctx_);
}

ssl_st* TlsContext::accept(int socket) const {
    SSL* ssl = SSL_new(ctx_);
    if (!ssl)
        return nullptr;
    SSL_set_fd(ssl, socket);
    SSL_set_accept_state(ssl);
    return ssl;
}

}  // namespace server
