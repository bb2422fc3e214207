#pragma once

#include <QString>
#include <memory>

struct ssl_ctx_st;
struct ssl_st;

namespace server {

/// The server's certificate and private key, loaded once, from which each encrypted connection
/// gets its TLS state (OpenSSL). TLS 1.2 is the oldest version it speaks.
class TlsContext {
public:
    /// Loads the certificate chain and the key (both PEM). Throws std::runtime_error saying which
    /// file could not be read, or that the key does not belong to the certificate.
    static std::shared_ptr<const TlsContext> load(const QString& certificateFile,
                                                  const QString& keyFile);
    ~TlsContext();
    TlsContext(const TlsContext&) = delete;
    TlsContext& operator=(const TlsContext&) = delete;

    /// A new server-side TLS state for an accepted socket (SSL_free it); nullptr when OpenSSL is
    /// out of memory.
    ssl_st* accept(int socket) const;

private:
    TlsContext() = default;
    ssl_ctx_st* ctx_ = nullptr;
};

}  // namespace server
