/*
 * Small read helpers shared by the handlers: each runs one parameterised query on the given
 * connection and falls back to zeros, an empty chain or the caller's fallback when no row comes
 * back.
 */
#include "server/handlers/shared_queries.h"

#include <QSqlQuery>

#include "server/storage/db_connection.h"
#include "server/storage/row_cursor.h"

namespace server {

AccountTotals accountTotals(DbConnection& db, int carino) {
    // COALESCE turns the NULL that SUM yields over no rows into 0, so a carino without movements
    // reads as borc 0 and alacak 0.
    QSqlQuery& q = db.run(QStringLiteral("SELECT COALESCE(SUM(borc), 0), COALESCE(SUM(alacak), 0) "
                                         "FROM movements WHERE carino = ?"),
                          {carino});
    AccountTotals t;
    if (q.next()) {
        t.borc = q.value(0).toLongLong();
        t.alacak = q.value(1).toLongLong();
    }
    // Ends the active result set once the single row is read.
    q.finish();
    return t;
}

QString balanceWord(Kurus bakiye) {
    if (bakiye > 0)
        return QStringLiteral("Borçlu");
    if (bakiye < 0)
        return QStringLiteral("Alacaklı");
    // A balance of exactly 0 yields an empty string, so nothing is shown after it.
    return {};
}

DiscountChain accountChain(DbConnection& db, int carino) {
    RowCursor& row = db.select(
        QStringLiteral("SELECT ind1, ind2, ind3, ind4 FROM accounts WHERE carino = ?"), {carino});
    DiscountChain chain;
    if (row.next())
        chain = {row.real(0), row.real(1), row.real(2), row.real(3)};
    row.finish();
    return chain;
}

QString setting(DbConnection& db, const QString& name, const QString& fallback) {
    const QVariant v =
        db.scalar(QStringLiteral("SELECT value FROM settings WHERE name = ?"), {name});
    return v.isValid() ? v.toString() : fallback;
}

}  // namespace server
