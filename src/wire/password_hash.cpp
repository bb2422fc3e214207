/*
 * Wraps libsodium's password hashing: hashPassword makes a self-describing hash string,
 * verifyPassword checks a typed password against one, and isPasswordHash tells such strings from
 * clear text.
 */
#include "wire/password_hash.h"

#include <sodium.h>

#include <stdexcept>

namespace wire {

namespace {

void initialiseLibrary() {
    // Runs once per process; if initialisation fails, every later call throws again.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

}  // namespace

QString hashPassword(const QString& password, HashCost cost) {
    initialiseLibrary();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const bool demo = cost == HashCost::Demo;
    // Demo uses the library's minimum work and memory limits, Interactive its interactive ones.
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()),
                          demo ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          demo ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) !=
        0)
        throw std::runtime_error("not enough memory to hash a password");
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& password, const QString& storedHash) {
    // Clear text fails here without reaching the library, even when it equals the password.
    if (!isPasswordHash(storedHash))
        return false;
    initialiseLibrary();
    const QByteArray hash = storedHash.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

bool isPasswordHash(const QString& stored) {
    return stored.startsWith(QLatin1StringView("$argon2")) &&
           stored.size() < int(crypto_pwhash_STRBYTES);
}

}  // namespace wire
