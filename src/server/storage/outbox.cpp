#include "server/storage/outbox.h"

#include <QJsonDocument>
#include <QSqlQuery>

#include "server/rules/stored_date.h"
#include "server/storage/db_connection.h"

namespace server {
namespace {

const QString kEntryColumns = QStringLiteral(
    "SELECT o.sirano, o.tarih, o.yontem, o.idsi, o.baslik, o.konu, o.alanlar, o.deneme, "
    "o.son_hata, COALESCE(o.gonderildi, ''), COALESCE(o.sonraki, ''), "
    "COALESCE(o.mesaj_kimligi, ''), COALESCE(p.sirano, 0), COALESCE(u.adi, ''), "
    "COALESCE(a.carikod, ''), COALESCE(a.cariadi, '') FROM outbox o "
    "LEFT JOIN password_requests p ON p.outbox_sirano = o.sirano "
    "LEFT JOIN workstations w ON w.bilgisayarid = o.idsi "
    "LEFT JOIN users u ON u.sirano = w.sirano "
    "LEFT JOIN accounts a ON a.carino = u.carino ");

OutboxEntry entryAt(const QSqlQuery& q) {
    OutboxEntry e;
    e.number = q.value(0).toInt();
    e.storedAt = q.value(1).toString();
    e.method = q.value(2).toString();
    e.computerId = q.value(3).toString();
    e.subject = q.value(4).toString();
    e.text = q.value(5).toString();
    e.fields = QJsonDocument::fromJson(q.value(6).toString().toUtf8()).object();
    e.attempts = q.value(7).toInt();
    e.lastError = q.value(8).toString();
    e.sentAt = q.value(9).toString();
    e.nextAttemptUtc = q.value(10).toString();
    e.messageId = q.value(11).toString();
    e.passwordRequest = q.value(12).toInt();
    e.boundUser = q.value(13).toString();
    e.accountCode = q.value(14).toString();
    e.accountName = q.value(15).toString();
    return e;
}

}  // namespace

QString utcText(const QDateTime& t) {
    return t.toUTC().toString(Qt::ISODate);
}

int enqueueMail(DbConnection& db, const OutboxMail& mail) {
    QJsonObject fields = mail.fields;
    fields.remove(QStringLiteral("sifre"));
    return db
        .scalar(
            QStringLiteral("INSERT INTO outbox (tarih, yontem, idsi, baslik, konu, alanlar, "
                           "sonraki) VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING sirano"),
            {toStoredDate(QDateTime::currentDateTime()), mail.method, mail.computerId, mail.subject,
             mail.text, QString::fromUtf8(QJsonDocument(fields).toJson(QJsonDocument::Compact)),
             utcText(QDateTime::currentDateTimeUtc())})
        .toInt();
}

std::optional<OutboxEntry> claimDueMail(DbConnection& db, const QDateTime& now,
                                        const QDateTime& leaseUntil, const QString& newMessageId) {
    QSqlQuery& due =
        db.run(QStringLiteral("SELECT sirano, sonraki FROM outbox WHERE sonraki IS NOT NULL AND "
                              "sonraki <= ? ORDER BY sonraki, sirano LIMIT 1"),
               {utcText(now)});
    if (!due.next()) {
        due.finish();
        return std::nullopt;
    }
    const int number = due.value(0).toInt();
    const QString dueAt = due.value(1).toString();
    due.finish();
    // Taken only if nobody took it since it was read: the due time is part of the condition.
    QSqlQuery& claim =
        db.run(QStringLiteral("UPDATE outbox SET sonraki = ?, deneme = deneme + 1, "
                              "mesaj_kimligi = COALESCE(mesaj_kimligi, ?) WHERE sirano = ? AND "
                              "sonraki = ?"),
               {utcText(leaseUntil), newMessageId, number, dueAt});
    if (claim.numRowsAffected() != 1)
        return std::nullopt;
    QSqlQuery& row = db.run(kEntryColumns + QStringLiteral("WHERE o.sirano = ?"), {number});
    std::optional<OutboxEntry> entry;
    if (row.next())
        entry = entryAt(row);
    row.finish();
    return entry;
}

QDateTime nextMailDue(DbConnection& db) {
    const QVariant v =
        db.scalar(QStringLiteral("SELECT MIN(sonraki) FROM outbox WHERE sonraki IS NOT NULL"));
    return v.isNull() ? QDateTime() : QDateTime::fromString(v.toString(), Qt::ISODate);
}

void markMailSent(DbConnection& db, int number) {
    db.run(QStringLiteral("UPDATE outbox SET sonraki = NULL, gonderildi = ?, son_hata = '' "
                          "WHERE sirano = ?"),
           {toStoredDate(QDateTime::currentDateTime()), number});
}

void scheduleMailRetry(DbConnection& db, int number, const QDateTime& at, const QString& error) {
    db.run(QStringLiteral("UPDATE outbox SET sonraki = ?, son_hata = ? WHERE sirano = ? AND "
                          "sonraki IS NOT NULL"),
           {utcText(at), error.left(500), number});
}

QList<OutboxEntry> latestOutbox(DbConnection& db, int limit) {
    QSqlQuery& q =
        db.run(kEntryColumns + QStringLiteral("ORDER BY o.sirano DESC LIMIT ?"), {limit});
    QList<OutboxEntry> list;
    while (q.next())
        list.append(entryAt(q));
    q.finish();
    return list;
}

}  // namespace server
