#include <QDate>
#include <QSqlQuery>

#include "server/dispatch/caller.h"
#include "server/dispatch/errors.h"
#include "server/dispatch/method_table.h"
#include "server/handlers/order_totals.h"
#include "server/handlers/result_table.h"
#include "server/handlers/shared_queries.h"
#include "server/rules/money.h"
#include "server/rules/search_text.h"
#include "server/rules/states.h"
#include "server/rules/stored_date.h"
#include "server/storage/db_connection.h"
#include "wire/records/tus_sonuclari.h"

namespace server {
namespace {

/// The accounts with their balance, basket lines and orders per state. Read from
/// accountListFrom().
const ResultTable& accountListTable() {
    using enum wire::FieldType;
    static const ResultTable table({
        intColumn("CARINO", "a.carino"),
        textColumn("CARIKOD", 25, "a.carikod"),
        textColumn("CARIADI", 100, "a.cariadi"),
        textColumn("SATICISI", 50, "COALESCE(r.adi, '')"),
        moneyColumn("TLBAKIYE", "COALESCE(m.b, 0)"),
        derivedColumn(columnDef("DURUM", Text, 20), {"COALESCE(m.b, 0)"},
                      [](const QVariant* v) { return QVariant(balanceWord(v[0].toLongLong())); }),
        intColumn("SEPET", "COALESCE(bs.n, 0)"),
        intColumn("ALINDI", "COALESCE(os.s1, 0)"),
        intColumn("ONAYLANDI", "COALESCE(os.s2, 0)"),
        intColumn("GORULDU", "COALESCE(os.s3, 0)"),
        intColumn("HAZIRLANDI", "COALESCE(os.s5, 0)"),
        intColumn("PARCALIHAZIRLANDI", "COALESCE(os.s4, 0)"),
        intColumn("SEVKEDILDI", "COALESCE(os.s6, 0)"),
        textColumn("OZELKOD", 30, "a.ozelkod"),
        textColumn("KOD1", 30, "a.kod1"),
        textColumn("KOD2", 30, "a.kod2"),
        textColumn("KOD3", 30, "a.kod3"),
        textColumn("KOD4", 30, "a.kod4"),
        textColumn("KOD5", 30, "a.kod5"),
        textColumn("TEL1", 30, "a.tel1"),
        textColumn("TEL2", 30, "a.tel2"),
        textColumn("ILCE", 50, "a.ilce"),
        textColumn("IL", 50, "a.il"),
        textColumn("GSM", 30, "a.gsm"),
        textColumn("YETKILI", 50, "a.yetkili"),
        discountTextColumn("INDIRIM", "a"),
        intColumn("VADE", "a.vade"),
        intColumn("VADEKONTROLGUN", "a.vadekontrolgun"),
        intColumn("VADEKONTROLAY", "a.vadekontrolay"),
        textColumn("VERGIDAIRESI", 50, "a.vergidairesi"),
        textColumn("VERGINO", 20, "a.vergino"),
        textColumn("ADRES1", 100, "a.adres1"),
        textColumn("ADRES2", 100, "a.adres2"),
        textColumn("ANAGRUP", 50, "a.anagrup"),
        textColumn("ALTGRUP", 50, "a.altgrup"),
        textColumn("FAX1", 30, "a.fax1"),
        textColumn("FAX2", 30, "a.fax2"),
        textColumn("EMAIL", 100, "a.email"),
    });
    return table;
}

/// Each account "a" with its representative "r", balance "m", basket line count "bs" and order
/// counts per state "os".
QString accountListFrom() {
    return QStringLiteral(R"(
        FROM accounts a
        LEFT JOIN representatives r ON r.saticino = a.saticino
        LEFT JOIN (SELECT carino, SUM(borc - alacak) AS b FROM movements GROUP BY carino) m
            ON m.carino = a.carino
        LEFT JOIN (SELECT carino, COUNT(*) AS n FROM basket GROUP BY carino) bs
            ON bs.carino = a.carino
        LEFT JOIN (SELECT carino,
                       SUM(CASE WHEN durum = 1 THEN 1 ELSE 0 END) AS s1,
                       SUM(CASE WHEN durum = 2 THEN 1 ELSE 0 END) AS s2,
                       SUM(CASE WHEN durum = 3 THEN 1 ELSE 0 END) AS s3,
                       SUM(CASE WHEN durum = 4 THEN 1 ELSE 0 END) AS s4,
                       SUM(CASE WHEN durum = 5 THEN 1 ELSE 0 END) AS s5,
                       SUM(CASE WHEN durum = 6 THEN 1 ELSE 0 END) AS s6
                   FROM orders GROUP BY carino) os
            ON os.carino = a.carino
    )");
}

/// Lists accounts; `where` filters on the counters ("" for all); `search` on code, name, place,
/// person, telephone and representative.
wire::Response accountList(CallContext& call, const QString& where, const QString& search) {
    const ResultTable& table = accountListTable();
    const QString wanted = normaliseSearchText(search);
    ResultTable::Filter keep;
    if (!wanted.isEmpty()) {
        QList<int> searched;
        for (const char* name : {"CARIKOD", "CARIADI", "ILCE", "IL", "YETKILI", "TEL1", "SATICISI"})
            searched << table.columnIndex(name);
        keep = [wanted, searched](const QVariantList& row) {
            QStringList fields;
            for (int i : searched)
                fields << row[i].toString();
            return stockSearchText(fields).contains(wanted);
        };
    }
    return answer(table.reader(
        call.db, accountListFrom() + where + QStringLiteral(" ORDER BY a.cariadi, a.carino"), {},
        keep));
}

wire::Response cariAra(CallContext& call) {
    const QString text = call.text(1);
    checkLength(text, 100, "Arama metni");
    return accountList(call, QString(), text);
}

wire::Response cariSepetVer(CallContext& call) {
    const int n = call.integer(1);
    if (n < 1 || n > 1 + kOrderStateCount)
        throwInvalid(QStringLiteral("Liste kodu 1 ile 7 arasında olmalı (gönderilen: %1).").arg(n));
    const QString having = n == 1 ? QStringLiteral("WHERE COALESCE(bs.n, 0) > 0")
                                  : QStringLiteral("WHERE COALESCE(os.s%1, 0) > 0").arg(n - 1);
    return accountList(call, having, QString());
}

wire::Response sepetSayisi(CallContext& call) {
    return answer(wire::Value::integer(
        call.db.scalar(QStringLiteral("SELECT COUNT(DISTINCT carino) FROM basket")).toInt()));
}

wire::Response tusSonuclariVer(CallContext& call) {
    QSqlQuery& q = call.db.run(QStringLiteral("SELECT durum, COUNT(*) FROM orders GROUP BY durum"));
    TTusSonuclari r;
    while (q.next()) {
        const int n = q.value(1).toInt();
        switch (OrderState(q.value(0).toInt())) {
            case OrderState::Received:
                r.SetAlindi(n);
                break;
            case OrderState::Approved:
                r.SetOnaylandi(n);
                break;
            case OrderState::Seen:
                r.SetGoruldu(n);
                break;
            case OrderState::PartlyPrepared:
                r.SetParcaliHazirlandi(n);
                break;
            case OrderState::Prepared:
                r.SetHazirlandi(n);
                break;
            case OrderState::Shipped:
                r.SetSevkEdildi(n);
                break;
        }
    }
    return answer(wire::Value::record(wire::recordToJson(r)));
}

/// Orders of the period for the caller: a representative of role 1 sees his own accounts only.
QString periodCondition(const Caller& caller) {
    return caller.role == 1 ? QStringLiteral(" AND a.saticino = %1").arg(caller.saticino)
                            : QString();
}

wire::Response raporAlinanSiparisler(CallContext& call) {
    static const ResultTable orders = [] {
        QList<ResultColumn> columns = columnsNamed(orderTotalColumns(), {"SATICIADI"});
        // The report's own layout: the order number as a real.
        columns << realColumn("IDNO", "o.idno");
        columns +=
            columnsNamed(orderTotalColumns(), {"CARINO", "TARIH", "KUR", "KURTL", "VERENIDNO",
                                               "KARGO", "TESLIM", "VEREN", "CARIKOD", "CARIADI",
                                               "DURUM", "KARGOADI", "VERGI", "NETTUTAR", "TUTAR"});
        return ResultTable(columns);
    }();
    const Caller& caller = call.caller();
    return answer(orders.reader(
        call.db,
        ordersWithTotalsFrom() + QStringLiteral("WHERE o.tarih >= ? AND o.tarih < ?") +
            periodCondition(caller) + QStringLiteral(" ORDER BY r.adi, o.tarih, o.idno"),
        {oleToStoredDay(call.real(1)), oleToStoredDay(call.real(2) + 1)}));
}

wire::Response raporEnCokSatilanStoklar(CallContext& call) {
    using enum wire::FieldType;
    static const ResultTable items({
        textColumn("BARKOD", 50, "s.barkod"),
        textColumn("KOD", 50, "s.ureticikodu"),
        textColumn("ADI", 100, "s.adi"),
        textColumn("DEPARTMAN", 50, "s.departman"),
        derivedColumn(columnDef("MIKTAR", Real), {"SUM(l.miktar)"},
                      [](const QVariant* v) { return QVariant(v[0].toDouble()); }),
        moneyColumn("NETTUTAR", "SUM(l.net_tutar)"),
        moneyColumn("TLVERGI", "SUM(l.vergi_tutar)"),
        moneyColumn("TUTAR", "SUM(l.tutar)"),
    });
    const Caller& caller = call.caller();
    return answer(items.reader(call.db,
                               QStringLiteral(R"(
            FROM order_lines l
            JOIN orders o ON o.idno = l.idno
            JOIN accounts a ON a.carino = o.carino
            JOIN stock s ON s.stokno = l.stokno
            WHERE o.tarih >= ? AND o.tarih < ?)") +
                                   periodCondition(caller) + QStringLiteral(R"(
            GROUP BY s.stokno, s.barkod, s.ureticikodu, s.adi, s.departman
            ORDER BY SUM(l.miktar) DESC, SUM(l.net_tutar) DESC, s.stokno
            LIMIT 500)"),
                               {oleToStoredDay(call.real(1)), oleToStoredDay(call.real(2) + 1)}));
}

}  // namespace

wire::Response raporGetir(CallContext& call);  // handlers/report_documents.cpp

void registerSalesRepHandlers(MethodTable& table) {
    table.add("CariAra", cariAra, Access::StaffOnly);
    table.add("CariSepetVer", cariSepetVer, Access::StaffOnly);
    table.add("SepetSayisi", sepetSayisi, Access::StaffOnly);
    table.add("TusSonuclariVer", tusSonuclariVer, Access::StaffOnly);
    table.add("RaporAlinanSiparisler", raporAlinanSiparisler, Access::StaffOnly);
    table.add("RaporEnCokSatilanStoklar", raporEnCokSatilanStoklar, Access::StaffOnly);
    table.add("RaporGetir", raporGetir, Access::StaffOnly);
}

}  // namespace server
