#include <QDate>
#include <QSqlQuery>

#include "server/dispatch/caller.h"
#include "server/dispatch/errors.h"
#include "server/dispatch/method_table.h"
#include "server/handlers/result_table.h"
#include "server/handlers/shared_queries.h"
#include "server/media/card_receipt_pdf.h"
#include "server/media/money_text.h"
#include "server/rules/money.h"
#include "server/rules/stored_date.h"
#include "server/storage/db_connection.h"
#include "wire/ole_date.h"

namespace server {
namespace {

ResultColumn zeroColumn(const char* name) {
    return fixedColumn(columnDef(name, wire::FieldType::Real), 0.0);
}

ResultColumn emptyTextColumn(const char* name, int size) {
    return fixedColumn(columnDef(name, wire::FieldType::Text, size), QString());
}

// The running balance of the statement, oldest movement first.
constexpr char kRunningBalance[] =
    "SUM(borc - alacak) OVER (ORDER BY tarih, idno ROWS UNBOUNDED PRECEDING)";

wire::Response cariEkstreVer(CallContext& call) {
    using enum wire::FieldType;
    static const ResultTable statement({
        intColumn("CARINO", "carino"),
        dateColumn("TARIH", "tarih"),
        textColumn("TURADI", 50, "turadi"),
        textColumn("EVRAK", 30, "evrakno"),
        moneyColumn("BORC", "borc"),
        moneyColumn("ALACAK", "alacak"),
        textColumn("KUR", 5, "kur"),
        moneyColumn("BAKIYE", kRunningBalance),
        // "B" while the account owes, "A" while it is in credit.
        derivedColumn(columnDef("D", Text, 1), {kRunningBalance},
                      [](const QVariant* v) {
                          const Kurus running = v[0].toLongLong();
                          return QVariant(running > 0   ? QStringLiteral("B")
                                          : running < 0 ? QStringLiteral("A")
                                                        : QStringLiteral(" "));
                      }),
        intColumn("IDNO", "idno"),
        textColumn("ACIKLAMA", 100, "aciklama"),
    });
    return answer(statement.reader(
        call.db, QStringLiteral("FROM movements WHERE carino = ? ORDER BY tarih, idno"),
        {call.integer(0)}));
}

const ResultTable& invoiceLineTable() {
    using enum wire::FieldType;
    static const ResultTable table({
        textColumn("OEMNO", 30, "s.oemno"),
        textColumn("STOKADI", 100, "s.adi"),
        textColumn("FINISHKOD", 30, "s.finishkod"),
        textColumn("MARKA", 50, "s.marka"),
        textColumn("MODEL", 50, "s.model"),
        textColumn("ANAGRUP", 50, "s.anagrup"),
        textColumn("BIRIM", 10, "s.birim"),
        realColumn("STOKHAR_MIKTAR", "l.miktar"),
        moneyColumn("STOKHAR_TLBIRIMFIYATI", "l.birimfiyat"),
        moneyColumn("STOKHAR_TLTUTAR", "l.tutar"),
        realColumn("STOKHAR_INDIRIM1", "l.ind1"),
        realColumn("STOKHAR_INDIRIM2", "l.ind2"),
        realColumn("KDV", "l.kdv"),
        moneyColumn("STOKHAR_TOPLAMINDIRIM", "l.indirim_tutar"),
        moneyColumn("STOKHAR_TOPLAMMASRAF", "l.masraf"),
        moneyColumn("STOKHAR_NETTLBIRIMFIYATI", "l.net_birim"),
        moneyColumn("STOKHAR_NETTLTUTAR", "l.net_tutar"),
        textColumn("OZELKOD", 30, "s.ozelkod"),
        textColumn("BARKOD", 50, "s.barkod"),
        dateColumn("STOKHAR_HAREKETTARIHI", "m.tarih"),
        textColumn("STOKHAR_HAREKETTIPI2", 50, "m.turadi"),
        textColumn("EVRAKNO", 30, "m.evrakno"),
        moneyColumn("STOKHAR_TLVERGI", "l.vergi_tutar"),
        textColumn("IRSALIYEEVRAKNO", 30, "l.irsaliye_no"),
        dateColumn("STOKHAR_IRSTARIHI", "m.tarih"),
        textColumn("SATIRACIKLMASI", 100, "l.satir_aciklama"),
        clockColumn("STOKHAR_SAAT", "m.tarih"),
        intColumn("STOKHAR_VADE", "m.vade_gun"),
        // The order the line came from, empty when none.
        derivedColumn(
            columnDef("SIPARISEVRAKNO", Text, 30), {"l.siparis_idno"},
            [](const QVariant* v) { return QVariant(v[0].toInt() ? v[0].toString() : QString()); }),
        fixedColumn(columnDef("SIPARISTARIHI", Date), QVariant()),
        fixedColumn(columnDef("IRSALIYETIP2", Text, 30), QStringLiteral("Toptan")),
        zeroColumn("STOKHAR_INDIRIM3"),
        zeroColumn("STOKHAR_INDIRIM4"),
        zeroColumn("STOKHAR_INDIRIM5"),
        zeroColumn("STOKHAR_INDIRIM6"),
        zeroColumn("STOKHAR_INDIRIM7"),
        zeroColumn("STOKHAR_INDIRIM8"),
        zeroColumn("STOKHAR_DOVIZBIRIMFIYATI"),
        zeroColumn("STOKHAR_DOVIZVERGI"),
        zeroColumn("STOKHAR_DOVIZTUTAR"),
        emptyTextColumn("STOKHAR_PARTI", 20),
        emptyTextColumn("STOKHAR_BEDEN", 20),
        emptyTextColumn("STOKHAR_RENK", 20),
        zeroColumn("STOKHAR_MASRAF1"),
        zeroColumn("STOKHAR_MASRAF2"),
        zeroColumn("STOKHAR_DOVIZTOPLAMINDIRIM"),
        zeroColumn("STOKHAR_DOVIZTOPLAMMASRAF"),
        zeroColumn("STOKHAR_NETDOVIZBIRIMFIYATI"),
        zeroColumn("STOKHAR_NETDOVIZTUTAR"),
        fixedColumn(columnDef("STOKHAR_KURTL", Real), 1.0),
        emptyTextColumn("SIPARISTIPI", 20),
        fixedColumn(columnDef("IRSALIYETIPINO", Integer), 1),
        textColumn("STOKCARIKOD", 25, "a.carikod"),
        fixedColumn(columnDef("SUBE_NO", Integer), 1),
        intColumn("STOKHAR_CARINO", "m.carino"),
        fixedColumn(columnDef("KUR_KURSIMGE", Text, 5), QStringLiteral("TL")),
        textColumn("SATICIADI", 50, "m.saticiadi"),
        textColumn("URETICIKODU", 30, "s.ureticikodu"),
        textColumn("DPKOD", 20, "s.dpkod"),
        textColumn("ENADI", 100, "s.adi"),
        textColumn("PKOD", 20, "s.pkod"),
        textColumn("BELGENO", 30, "m.evrakno"),
        intColumn("IDNO", "m.idno"),
    });
    return table;
}

/// Throws unless the document exists and belongs to carino (when carino is not 0).
void requireDocument(DbConnection& db, int idno, int carino) {
    const QVariant owner =
        db.scalar(QStringLiteral("SELECT carino FROM movements WHERE idno = ?"), {idno});
    if (!owner.isValid())
        throwNotFound(QStringLiteral("Evrak bulunamadı: %1").arg(idno));
    if (carino != 0 && owner.toInt() != carino)
        throwDenied(QStringLiteral("Evrak %1 başka bir cari hesaba ait.").arg(idno));
}

wire::Response faturaGetir(CallContext& call) {
    const int carino = call.integer(0), idno = call.integer(1);
    requireDocument(call.db, idno, carino);
    return answer(invoiceLineTable().reader(call.db, QStringLiteral(R"(
        FROM invoice_lines l
        JOIN movements m ON m.idno = l.idno
        JOIN stock s ON s.stokno = l.stokno
        JOIN accounts a ON a.carino = m.carino
        WHERE l.idno = ?
        ORDER BY l.sirano)"),
                                            {idno}));
}

wire::Response faturaAltGetir(CallContext& call) {
    using enum wire::FieldType;
    static const ResultTable totals({
        moneyColumn("TOPLAM", "COALESCE(SUM(tutar), 0)"),
        moneyColumn("TOPLAMINDIRIM", "COALESCE(SUM(indirim_tutar), 0)"),
        moneyColumn("MATRAH", "COALESCE(SUM(net_tutar), 0)"),
        moneyColumn("KDVTUTAR", "COALESCE(SUM(vergi_tutar), 0)"),
        derivedColumn(columnDef("KDVDAHIL", Real),
                      {"COALESCE(SUM(net_tutar), 0)", "COALESCE(SUM(vergi_tutar), 0)"},
                      [](const QVariant* v) {
                          return QVariant(toLira(v[0].toLongLong() + v[1].toLongLong()));
                      }),
    });
    const int idno = call.integer(0);
    requireDocument(call.db, idno, 0);
    return answer(
        totals.reader(call.db, QStringLiteral("FROM invoice_lines WHERE idno = ?"), {idno}));
}

wire::Response tahsilat(CallContext& call) {
    using enum wire::FieldType;
    static const ResultTable instruments({
        dateColumn("Tarih", "tarih"),
        textColumn("Türü", 30, "turu"),
        textColumn("Cins", 30, "cins"),
        dateColumn("Vade", "vade"),
        moneyColumn("Tutar", "tutar"),
        textColumn("Açıklama", 100, "aciklama"),
        textColumn("EvrakNo", 30, "evrakno"),
        textColumn("Ref", 30, "ref"),
        clockColumn("Saat", "tarih"),
        fixedColumn(columnDef("Kur", Text, 5), QStringLiteral("TL")),
        fixedColumn(columnDef("KurTL", Real), 1.0),
        moneyColumn("Döviz Tutar", "tutar"),
    });
    const int idno = call.integer(0);
    requireDocument(call.db, idno, 0);
    return answer(instruments.reader(
        call.db, QStringLiteral("FROM collection_lines WHERE idno = ? ORDER BY sirano"), {idno}));
}

wire::Response sanalposSiranoVer(CallContext& call) {
    const QVariant v = call.db.scalar(
        QStringLiteral("SELECT sirano FROM card_payments WHERE idno = ?"), {call.integer(0)});
    return answer(wire::Value::integer(v.isValid() ? v.toInt() : 0));
}

wire::Response sAnalPosPdfVer(CallContext& call) {
    QSqlQuery& q = call.db.run(QStringLiteral(R"(
            SELECT p.sirano, p.tarih, p.kart_sahibi, p.kart_no, p.tutar, p.taksit, p.onay_kodu,
                a.carikod, a.cariadi, m.evrakno
            FROM card_payments p
            JOIN movements m ON m.idno = p.idno
            JOIN accounts a ON a.carino = m.carino
            WHERE p.sirano = ?)"),
                               {call.integer(0)});
    if (!q.next())
        return streamAnswer({});
    media::CardReceipt r;
    r.dealerName = QStringLiteral("VARLENTA OTOMOTİV YEDEK PARÇA");
    r.paymentNumber = q.value(0).toLongLong();
    r.paidAt = wire::oleDateToDateTime(storedDateToOle(q.value(1).toString()));
    r.cardHolder = q.value(2).toString();
    r.cardNumber = q.value(3).toString();
    r.amount = toLira(q.value(4).toLongLong());
    r.installments = q.value(5).toInt();
    r.authorisationCode = q.value(6).toString();
    r.accountCode = q.value(7).toString();
    r.accountName = q.value(8).toString();
    r.description = QStringLiteral("Cari hesap ödemesi, tahsilat %1").arg(q.value(9).toString());
    q.finish();
    return streamAnswer(media::renderCardReceiptPdf(r));
}

wire::Response cariDurumVer(CallContext& call) {
    const int carino = call.integer(0);
    requireAccount(call.db, carino);
    return answer(wire::Value::text(
        QString::number(toLira(accountTotals(call.db, carino).bakiye()), 'f', 2)));
}

/// Debits not covered by credits (oldest debit covered first) whose due day plus the account's
/// grace days has passed.
wire::Response cariVadeGunGecmismiBul(CallContext& call) {
    const int carino = call.integer(0);
    requireAccount(call.db, carino);
    const int grace =
        call.db
            .scalar(QStringLiteral("SELECT vadekontrolgun FROM accounts WHERE carino = ?"),
                    {carino})
            .toInt();
    QSqlQuery& q = call.db.run(QStringLiteral("SELECT tarih, vade_gun, borc, alacak FROM movements "
                                              "WHERE carino = ? ORDER BY tarih, idno"),
                               {carino});
    struct Debit {
        QDate due;
        Kurus open;
    };
    QList<Debit> debits;
    Kurus credit = 0;
    while (q.next()) {
        const QDate day = QDate::fromString(q.value(0).toString().left(10), Qt::ISODate);
        if (q.value(2).toLongLong() > 0)
            debits.append({day.addDays(q.value(1).toInt()), q.value(2).toLongLong()});
        credit += q.value(3).toLongLong();
    }
    const QDate today = QDate::currentDate();
    Kurus overdue = 0;
    QDate oldest;
    for (Debit& d : debits) {
        const Kurus used = std::min(credit, d.open);
        credit -= used;
        d.open -= used;
        if (d.open > 0 && d.due.addDays(grace) < today) {
            overdue += d.open;
            if (!oldest.isValid())
                oldest = d.due;
        }
    }
    if (overdue <= 0)
        return answer(wire::Value::text(QString()));
    return answer(wire::Value::text(
        QStringLiteral(
            "Vadesi geçmiş %1 TL bakiyeniz bulunmaktadır (en eski vade %2, %3 gün gecikme).")
            .arg(media::formatMoney(toLira(overdue)), oldest.toString(QStringLiteral("dd.MM.yyyy")))
            .arg(oldest.daysTo(today))));
}

}  // namespace

void registerAccountHandlers(MethodTable& table) {
    table.add("CariEkstreVer", cariEkstreVer);
    table.add("FaturaGetir", faturaGetir);
    table.add("FaturaAltGetir", faturaAltGetir);
    table.add("Tahsilat", tahsilat);
    table.add("SanalposSiranoVer", sanalposSiranoVer);
    table.add("SAnalPosPdfVer", sAnalPosPdfVer);
    table.add("CariDurumVer", cariDurumVer);
    table.add("CariVadeGunGecmismiBul", cariVadeGunGecmismiBul);
}

}  // namespace server
