#include "server/storage/access_requests.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlQuery>

#include "server/rules/stored_date.h"
#include "server/storage/db_connection.h"
#include "wire/error.h"

namespace server {
namespace {

[[noreturn]] void refuse(const QString& message) {
    throw wire::Error(QStringLiteral("EInvalidArgument"), message);
}

bool hasRequest(DbConnection& db, const QString& computerId) {
    return db
        .scalar(QStringLiteral("SELECT 1 FROM access_requests WHERE bilgisayarid = ?"),
                {computerId})
        .isValid();
}

void bindInTransaction(DbConnection& db, const QString& computerId, const QString& userName) {
    const QVariant user =
        db.scalar(QStringLiteral("SELECT sirano FROM users WHERE adi = ?"), {userName});
    if (!user.isValid())
        refuse(QStringLiteral("no user named ") + userName);
    db.run(QStringLiteral("DELETE FROM workstations WHERE bilgisayarid = ?"), {computerId});
    db.run(
        QStringLiteral("INSERT INTO workstations (bilgisayarid, sirano, eklenme) VALUES (?, ?, ?)"),
        {computerId, user, toStoredDate(QDateTime::currentDateTime())});
    db.run(QStringLiteral("DELETE FROM access_requests WHERE bilgisayarid = ?"), {computerId});
}

}  // namespace

void saveAccessRequest(DbConnection& db, const AccessRequest& r) {
    WriteTransaction tx(db);
    db.run(QStringLiteral(
               "INSERT INTO access_requests (bilgisayarid, firma, yetkili, telefon, email, "
               "uzak_adres, tarih) VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (bilgisayarid) DO "
               "UPDATE SET firma = excluded.firma, yetkili = excluded.yetkili, telefon = "
               "excluded.telefon, email = excluded.email, uzak_adres = excluded.uzak_adres, "
               "tarih = excluded.tarih"),
           {r.computerId, r.firm, r.contact, r.telephone, r.mail, r.remoteAddress,
            toStoredDate(QDateTime::currentDateTime())});
    tx.commit();
}

QList<AccessRequest> pendingAccessRequests(DbConnection& db) {
    QSqlQuery& q = db.run(
        QStringLiteral("SELECT bilgisayarid, firma, yetkili, telefon, email, uzak_adres, tarih "
                       "FROM access_requests ORDER BY tarih, bilgisayarid"));
    QList<AccessRequest> list;
    while (q.next())
        list.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                     q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                     q.value(6).toString()});
    q.finish();
    return list;
}

bool isComputerBound(DbConnection& db, const QString& computerId) {
    return db
        .scalar(QStringLiteral("SELECT sirano FROM workstations WHERE bilgisayarid = ?"),
                {computerId})
        .isValid();
}

bool isComputerIdentifier(const QString& id) {
    static const QRegularExpression shape(QStringLiteral("^[\\x21-\\x7E]{1,64}$"));
    return shape.match(id).hasMatch();
}

void bindComputer(DbConnection& db, const QString& computerId, const QString& userName) {
    if (!isComputerIdentifier(computerId))
        refuse(
            QStringLiteral("a computer identifier has 1 to 64 printable characters without "
                           "blanks"));
    WriteTransaction tx(db);
    bindInTransaction(db, computerId, userName);
    tx.commit();
}

void approveAccessRequest(DbConnection& db, const QString& computerId, const QString& userName) {
    WriteTransaction tx(db);
    if (!hasRequest(db, computerId))
        refuse(QStringLiteral("no access request from computer ") + computerId);
    bindInTransaction(db, computerId, userName);
    tx.commit();
}

bool rejectAccessRequest(DbConnection& db, const QString& computerId) {
    WriteTransaction tx(db);
    const bool known = hasRequest(db, computerId);
    db.run(QStringLiteral("DELETE FROM access_requests WHERE bilgisayarid = ?"), {computerId});
    tx.commit();
    return known;
}

}  // namespace server
