#include "server/storage/card_payment_store.h"

#include <QDateTime>
#include <QSqlQuery>

#include "server/rules/stored_date.h"
#include "server/storage/db_connection.h"
#include "wire/error.h"

namespace server {

std::optional<PaymentAccount> paymentAccount(DbConnection& db, int carino) {
    QSqlQuery& q = db.run(
        QStringLiteral("SELECT a.carikod, a.cariadi, COALESCE((SELECT SUM(m.borc - m.alacak) "
                       "FROM movements m WHERE m.carino = a.carino), 0) FROM accounts a "
                       "WHERE a.carino = ?"),
        {carino});
    std::optional<PaymentAccount> account;
    if (q.next())
        account = PaymentAccount{carino, q.value(0).toString(), q.value(1).toString(),
                                 q.value(2).toLongLong()};
    q.finish();
    return account;
}

std::optional<RecordedCardPayment> cardPaymentByKey(DbConnection& db, const QString& requestKey) {
    QSqlQuery& q =
        db.run(QStringLiteral("SELECT m.carino, p.tutar, m.idno, p.sirano, m.evrakno, p.onay_kodu, "
                              "p.kart_no FROM card_payments p JOIN movements m ON m.idno = p.idno "
                              "WHERE p.istek_anahtari = ?"),
               {requestKey});
    std::optional<RecordedCardPayment> found;
    if (q.next())
        found = RecordedCardPayment{q.value(0).toInt(),    q.value(1).toLongLong(),
                                    q.value(2).toInt(),    q.value(3).toInt(),
                                    q.value(4).toString(), q.value(5).toString(),
                                    q.value(6).toString(), true};
    q.finish();
    return found;
}

RecordedCardPayment recordCardPayment(DbConnection& db, const CardPaymentEntry& e) {
    if (auto earlier = cardPaymentByKey(db, e.requestKey))
        return *earlier;
    try {
        WriteTransaction tx(db);
        // Checked again inside the write lock: a repeat may have been recorded meanwhile.
        if (auto earlier = cardPaymentByKey(db, e.requestKey))
            return *earlier;
        const QString now = toStoredDate(QDateTime::currentDateTime());
        const QString note = QStringLiteral("Sanal POS ile kredi kartı tahsilatı");
        const int idno =
            db.scalar(QStringLiteral(
                          "INSERT INTO movements (carino, tarih, turadi, evrakno, borc, alacak, "
                          "kur, aciklama, vade_gun, saticiadi, belge_turu) SELECT a.carino, ?, "
                          "'Tahsilat', '', 0, ?, 'TL', ?, 0, COALESCE(r.adi, ''), 2 FROM accounts "
                          "a LEFT JOIN representatives r ON r.saticino = a.saticino WHERE "
                          "a.carino = ? RETURNING idno"),
                      {now, e.amount, note, e.carino})
                .toInt();
        if (idno == 0)
            throw wire::Error(QStringLiteral("ENotFound"),
                              QStringLiteral("Cari hesap bulunamadı: %1").arg(e.carino));
        const QString documentNo = QStringLiteral("SPOS%1").arg(idno, 6, 10, QChar(u'0'));
        db.run(QStringLiteral("UPDATE movements SET evrakno = ? WHERE idno = ?"),
               {documentNo, idno});
        db.run(QStringLiteral("INSERT INTO collection_lines (idno, tarih, turu, cins, vade, tutar, "
                              "aciklama, evrakno, ref) VALUES (?, ?, 'Tahsilat', 'Kredi Kartı', "
                              "?, ?, ?, ?, ?)"),
               {idno, now, toStoredDay(QDate::currentDate()), e.amount,
                QStringLiteral("Sanal POS, onay kodu %1").arg(e.authorisationCode), documentNo,
                e.authorisationCode});
        const int payment =
            db.scalar(QStringLiteral("INSERT INTO card_payments (idno, tarih, kart_sahibi, "
                                     "kart_no, tutar, taksit, onay_kodu, istek_anahtari) VALUES "
                                     "(?, ?, ?, ?, ?, ?, ?, ?) RETURNING sirano"),
                      {idno, now, e.cardHolder, e.maskedCard, e.amount, e.installments,
                       e.authorisationCode, e.requestKey})
                .toInt();
        tx.commit();
        return {e.carino,     e.amount, idno, payment, documentNo, e.authorisationCode,
                e.maskedCard, false};
    } catch (const wire::Error&) {
        // Another server recorded the same key first (the unique index refused this one).
        if (auto earlier = cardPaymentByKey(db, e.requestKey))
            return *earlier;
        throw;
    }
}

}  // namespace server
