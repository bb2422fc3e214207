/*
 * Builds the PDF reports behind RaporGetir. The handler checks the request and the user, then
 * picks one of three builders by report number and account. The chosen builder fills a
 * ReportDocument with title, columns, rows and totals from the movements table, and the document
 * is rendered to a PDF stream. Amounts are read and summed as integer kuruş and turned into lira
 * only for display. An end day is included by querying for stored dates before the following day.
 */
#include <QDate>
#include <QSqlQuery>

#include "server/dispatch/caller.h"
#include "server/dispatch/errors.h"
#include "server/dispatch/method_table.h"
#include "server/handlers/shared_queries.h"
#include "server/media/report_pdf.h"
#include "server/rules/money.h"
#include "server/rules/stored_date.h"
#include "server/storage/db_connection.h"

namespace server {
namespace {

const QString kDealer = QStringLiteral("VARLENTA OTOMOTİV YEDEK PARÇA");

// Reads only the first row and then finishes the query. An unknown account gives an empty title,
// not an error.
QString accountTitle(DbConnection& db, int carino) {
    QSqlQuery& q =
        db.run(QStringLiteral("SELECT carikod, cariadi FROM accounts WHERE carino = ?"), {carino});
    QString title;
    if (q.next())
        title = q.value(0).toString() + u' ' + q.value(1).toString();
    q.finish();
    return title;
}

/// Report 6 for one account: its statement up to the day, with the running balance.
media::ReportDocument accountSummary(DbConnection& db, int carino, const QDate& day) {
    media::ReportDocument r;
    r.title = QStringLiteral("Cari Özeti");
    r.subtitle = accountTitle(db, carino) +
                 QStringLiteral(" - %1 tarihine kadar").arg(day.toString("dd.MM.yyyy"));
    r.issuer = kDealer;
    r.columns = {"Tarih", "Tür", "Evrak No", "Açıklama", "Borç", "Alacak", "Bakiye"};
    r.moneyColumns = {4, 5, 6};
    // "tarih < day + 1" includes movements stamped at any time on the report day itself.
    QSqlQuery& q = db.run(QStringLiteral("SELECT tarih, turadi, evrakno, aciklama, borc, alacak "
                                         "FROM movements WHERE carino = ? AND tarih < ? "
                                         "ORDER BY tarih, idno"),
                          {carino, toStoredDay(day.addDays(1))});
    // Borç and alacak are summed as running totals, and each row's Bakiye is the balance after
    // that row. For example, a debit of 1000 kuruş and then a credit of 400 show 10.00 and then
    // 6.00.
    Kurus borc = 0, alacak = 0;
    while (q.next()) {
        borc += q.value(4).toLongLong();
        alacak += q.value(5).toLongLong();
        // Only the first ten characters are parsed as an ISO date, so a stored time of day is
        // dropped from the Tarih column.
        r.rows.append({QDate::fromString(q.value(0).toString().left(10), Qt::ISODate), q.value(1),
                       q.value(2), q.value(3), toLira(q.value(4).toLongLong()),
                       toLira(q.value(5).toLongLong()), toLira(borc - alacak)});
    }
    // The final balance is also written out by balanceWord in the Açıklama column, alongside the
    // summed debit, credit and balance.
    r.totals = {"Toplam",     QVariant(),     QVariant(),           balanceWord(borc - alacak),
                toLira(borc), toLira(alacak), toLira(borc - alacak)};
    return r;
}

/// Report 6 without an account: every account's open balance on the day, for one
/// representative (by the user's name or the representative's name) or for all (".").
media::ReportDocument receivables(DbConnection& db, const QString& representative,
                                  const QDate& day) {
    // 0 means every representative; "." or a blank name selects it.
    int saticino = 0;
    if (representative.trimmed() != u"." && !representative.trimmed().isEmpty()) {
        QVariant v =
            db.scalar(QStringLiteral("SELECT saticino FROM users WHERE adi = ?"), {representative});
        // The user's saticino is tried first. When no user has the name, or that user's saticino
        // is NULL, the representatives table is tried.
        if (!v.isValid() || v.isNull())
            v = db.scalar(QStringLiteral("SELECT saticino FROM representatives WHERE adi = ?"),
                          {representative});
        // A name found in neither table gives -1. The "? = 0" shortcut then no longer applies, and
        // only accounts whose saticino is -1 are listed.
        saticino = v.isValid() ? v.toInt() : -1;
    }
    media::ReportDocument r;
    r.title = QStringLiteral("Cari Toplu Alacak Vadeleri");
    r.subtitle =
        QStringLiteral("%1 tarihi itibarıyla").arg(day.toString("dd.MM.yyyy")) +
        (saticino != 0 ? QStringLiteral(" - temsilci: %1").arg(representative) : QString());
    r.issuer = kDealer;
    r.columns = {"Cari Kod", "Cari Adı", "Temsilci", "Vade (Gün)", "Son Hareket", "Bakiye"};
    r.moneyColumns = {5};
    // saticino is bound twice, once per "?". HAVING keeps only accounts whose balance on the day
    // is a positive debt, so settled accounts and accounts in credit are left out.
    QSqlQuery& q =
        db.run(QStringLiteral(
                   "SELECT a.carikod, a.cariadi, COALESCE(rp.adi, ''), a.vade, MAX(m.tarih), "
                   "SUM(m.borc - m.alacak) FROM accounts a JOIN movements m ON m.carino = a.carino "
                   "LEFT JOIN representatives rp ON rp.saticino = a.saticino "
                   "WHERE m.tarih < ? AND (? = 0 OR a.saticino = ?) "
                   "GROUP BY a.carino, a.carikod, a.cariadi, rp.adi, a.vade "
                   "HAVING SUM(m.borc - m.alacak) > 0 ORDER BY a.carikod"),
               {toStoredDay(day.addDays(1)), saticino, saticino});
    Kurus total = 0;
    while (q.next()) {
        total += q.value(5).toLongLong();
        r.rows.append({q.value(0), q.value(1), q.value(2), q.value(3),
                       QDate::fromString(q.value(4).toString().left(10), Qt::ISODate),
                       toLira(q.value(5).toLongLong())});
    }
    r.totals = {"Toplam", QVariant(), QVariant(), QVariant(), QVariant(), toLira(total)};
    return r;
}

/// Report 7: the account's purchases and sales in the period by kind of movement.
media::ReportDocument salesTable(DbConnection& db, int carino, const QString& representative,
                                 const QDate& from, const QDate& to) {
    media::ReportDocument r;
    r.title = QStringLiteral("Cari Alış Satış Tablosu (Satıcılı)");
    r.subtitle =
        accountTitle(db, carino) +
        QStringLiteral(" - %1 / %2").arg(from.toString("dd.MM.yyyy"), to.toString("dd.MM.yyyy")) +
        (representative.isEmpty() ? QString()
                                  : QStringLiteral(" - temsilci: %1").arg(representative));
    r.issuer = kDealer;
    // Landscape leaves room for the seventh column, Temsilci.
    r.landscape = true;
    r.columns = {"Tarih", "Tür", "Evrak No", "Temsilci", "Açıklama", "Borç", "Alacak"};
    r.moneyColumns = {5, 6};
    // The period runs from the start of `from` through the whole of `to`.
    QSqlQuery& q =
        db.run(QStringLiteral("SELECT tarih, turadi, evrakno, saticiadi, aciklama, borc, alacak "
                              "FROM movements WHERE carino = ? AND tarih >= ? AND tarih < ? "
                              "ORDER BY tarih, idno"),
               {carino, toStoredDay(from), toStoredDay(to.addDays(1))});
    Kurus borc = 0, alacak = 0;
    while (q.next()) {
        borc += q.value(5).toLongLong();
        alacak += q.value(6).toLongLong();
        r.rows.append({QDate::fromString(q.value(0).toString().left(10), Qt::ISODate), q.value(1),
                       q.value(2), q.value(3), q.value(4), toLira(q.value(5).toLongLong()),
                       toLira(q.value(6).toLongLong())});
    }
    r.totals = {"Toplam",   QVariant(),   QVariant(),    QVariant(),
                QVariant(), toLira(borc), toLira(alacak)};
    return r;
}

/// Reports are for the dealer's staff: `idno` must be the user number of an active representative
/// (role 1 or 2).
void requireStaffUser(DbConnection& db, int sirano) {
    // A user who does not exist, has a role other than 1 or 2, or is not active is denied.
    QSqlQuery& q =
        db.run(QStringLiteral("SELECT musteritipi, aktif FROM users WHERE sirano = ?"), {sirano});
    const bool staff =
        q.next() && (q.value(0).toInt() == 1 || q.value(0).toInt() == 2) && q.value(1).toInt() == 1;
    q.finish();
    if (!staff)
        throwDenied(
            QStringLiteral("Raporlar yalnız satış temsilcilerine açıktır (kullanıcı numarası %1).")
                .arg(sirano));
}

}  // namespace

wire::Response raporGetir(CallContext& call) {
    // Argument positions: 0 report number, 1 section, 2 user number, 3 account, 4 representative
    // name, 5 and 6 the first and last day.
    const int raporno = call.integer(0), bolum = call.integer(1), carino = call.integer(3);
    const QString representative = call.text(4);
    checkLength(representative, 50, "Temsilci adı");
    if (raporno != bolum)
        throwInvalid(QStringLiteral("Rapor numarası (%1) ile bölüm (%2) aynı olmalı.")
                         .arg(raporno)
                         .arg(bolum));
    // The user is checked before the dates are read and before the account is looked up.
    requireStaffUser(call.db, call.integer(2));
    const QDate from = call.day(5), to = call.day(6);
    if (carino != 0)
        requireAccount(call.db, carino);
    media::ReportDocument doc;
    // Report 6 uses only the first day: with an account it is that account's statement, and
    // without one it is the receivables list. Report 7 needs an account, and every other
    // combination is rejected.
    if (raporno == 6 && carino != 0)
        doc = accountSummary(call.db, carino, from);
    else if (raporno == 6)
        doc = receivables(call.db, representative, from);
    else if (raporno == 7 && carino != 0)
        doc = salesTable(call.db, carino, representative, from, to);
    else
        throwInvalid(QStringLiteral("Rapor %1 tanımlı değil (cari %2).").arg(raporno).arg(carino));
    // Set after the document is built, so the printed time reflects when the report was made.
    doc.printedAt = QDateTime::currentDateTime();
    return streamAnswer(media::renderReportPdf(doc));
}

}  // namespace server
