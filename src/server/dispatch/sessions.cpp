#include "server/dispatch/sessions.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRandomGenerator>
#include <QSqlQuery>

#include "server/dispatch/errors.h"
#include "server/storage/db_connection.h"
#include "server/storage/row_cursor.h"
#include "wire/frame.h"

namespace server {

QString tokenDigest(QByteArrayView token) {
    return QString::fromLatin1(QCryptographicHash::hash(token, QCryptographicHash::Sha256).toHex());
}

QByteArray openSession(DbConnection& db, int sirano, qint64 lifetimeSeconds) {
    QByteArray token(wire::kSessionTokenSize, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(token.data()),
                                         reinterpret_cast<quint32*>(token.data() + token.size()));
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Expired sessions of the user are of no further use.
    db.run(QStringLiteral("DELETE FROM sessions WHERE sirano = ? AND expires < ?"), {sirano, now});
    db.run(QStringLiteral("INSERT INTO sessions (token_hash, sirano, issued, expires) "
                          "VALUES (?, ?, ?, ?)"),
           {tokenDigest(token), sirano, now, now + lifetimeSeconds});
    return token;
}

Caller sessionCaller(DbConnection& db, QByteArrayView token) {
    RowCursor& row = db.select(QStringLiteral(R"(
        SELECT u.sirano, u.adi, u.musteritipi, COALESCE(u.carino, 0), COALESCE(u.saticino, 0)
        FROM sessions s JOIN users u ON u.sirano = s.sirano
        WHERE s.token_hash = ? AND s.expires > ? AND u.aktif = 1)"),
                               {tokenDigest(token), QDateTime::currentSecsSinceEpoch()});
    if (!row.next())
        throwDenied(QStringLiteral(
            "Oturum geçersiz veya süresi dolmuş; lütfen programa yeniden giriş yapınız."));
    Caller c;
    c.sirano = int(row.integer(0));
    c.name = QString::fromUtf8(row.utf8(1));
    c.role = int(row.integer(2));
    c.carino = c.isStaff() ? 0 : int(row.integer(3));
    c.saticino = int(row.integer(4));
    row.finish();
    return c;
}

int endSessions(DbConnection& db, int sirano) {
    return db.run(QStringLiteral("DELETE FROM sessions WHERE sirano = ?"), {sirano})
        .numRowsAffected();
}

}  // namespace server
