#include "server/storage/password_requests.h"

#include <QDateTime>
#include <QSqlQuery>

#include "server/rules/stored_date.h"
#include "server/storage/db_connection.h"
#include "wire/error.h"
#include "wire/password_hash.h"

namespace server {
namespace {

[[noreturn]] void refuse(const QString& message) {
    throw wire::Error(QStringLiteral("EInvalidArgument"), message);
}

/// Forgets the password of an open request and records what became of it.
bool close(DbConnection& db, int number, const QString& decision) {
    QSqlQuery& q = db.run(QStringLiteral("UPDATE password_requests SET sifre = '', karar = ? "
                                         "WHERE sirano = ? AND karar = ''"),
                          {decision, number});
    return q.numRowsAffected() == 1;
}

}  // namespace

void keepPasswordRequest(DbConnection& db, int outboxNumber, const QString& computerId,
                         const QString& userName, const QString& password) {
    db.run(
        QStringLiteral("INSERT INTO password_requests (outbox_sirano, idsi, kullaniciadi, "
                       "sifre, tarih) VALUES (?, ?, ?, ?, ?)"),
        {outboxNumber, computerId, userName, password, toStoredDate(QDateTime::currentDateTime())});
}

QList<PasswordRequest> openPasswordRequests(DbConnection& db) {
    QSqlQuery& q = db.run(QStringLiteral(
        "SELECT p.sirano, p.outbox_sirano, p.idsi, p.kullaniciadi, COALESCE(u.adi, ''), p.tarih "
        "FROM password_requests p LEFT JOIN workstations w ON w.bilgisayarid = p.idsi "
        "LEFT JOIN users u ON u.sirano = w.sirano WHERE p.karar = '' ORDER BY p.sirano"));
    QList<PasswordRequest> list;
    while (q.next())
        list.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(),
                     q.value(3).toString(), q.value(4).toString(), q.value(5).toString()});
    q.finish();
    return list;
}

bool grantPasswordRequest(DbConnection& db, int number, const QString& userName) {
    WriteTransaction tx(db);
    const QVariant password = db.scalar(
        QStringLiteral("SELECT sifre FROM password_requests WHERE sirano = ? AND karar = ''"),
        {number});
    if (!password.isValid())
        refuse(QStringLiteral("no open password request %1").arg(number));
    // Stored like every password: only as its hash.
    QSqlQuery& q = db.run(QStringLiteral("UPDATE users SET sifre = ? WHERE adi = ?"),
                          {wire::hashPassword(password.toString()), userName});
    if (q.numRowsAffected() != 1)
        refuse(QStringLiteral("no user named ") + userName);
    close(db, number,
          QStringLiteral("granted to %1 on %2")
              .arg(userName, toStoredDate(QDateTime::currentDateTime())));
    tx.commit();
    const QString text = password.toString();
    return text == text.toUpper();
}

bool rejectPasswordRequest(DbConnection& db, int number) {
    WriteTransaction tx(db);
    const bool open =
        close(db, number,
              QStringLiteral("rejected on %1").arg(toStoredDate(QDateTime::currentDateTime())));
    tx.commit();
    return open;
}

}  // namespace server
