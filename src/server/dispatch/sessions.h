#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "server/dispatch/caller.h"

namespace server {

class DbConnection;

/// How long a session token is honoured after it was issued.
inline constexpr qint64 kSessionSeconds = 12 * 3600;

/// Issues a new session token for user `sirano` (valid for `lifetimeSeconds`) and stores only its
/// SHA-256 digest. Returns the token's kSessionTokenSize random bytes. Runs inside the caller's
/// write transaction.
QByteArray openSession(DbConnection& db, int sirano, qint64 lifetimeSeconds = kSessionSeconds);

/// The user behind a session token: an unexpired session of an active user. Throws
/// EAccessDenied otherwise (unknown, expired or revoked token, disabled user). The caller acts for
/// its own account; a representative for none until a login record names one.
Caller sessionCaller(DbConnection& db, QByteArrayView token);

/// Ends every session of user `sirano` at once; returns how many ended.
int endSessions(DbConnection& db, int sirano);

/// The stored form of a token: its SHA-256 digest in hexadecimal.
QString tokenDigest(QByteArrayView token);

}  // namespace server
