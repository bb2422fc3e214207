/*
 * Holds the shared set of order-list columns and the FROM clause their SQL expressions assume.
 * Handlers pick columns from the set with columnsNamed, build a ResultTable, and append their own
 * WHERE and ORDER BY text to ordersWithTotalsFrom().
 */
#include "server/handlers/order_totals.h"

#include "server/rules/states.h"

namespace server {

const QList<ResultColumn>& orderTotalColumns() {
    // Built once, on the first call, as a function-local static. The returned reference stays
    // valid for the rest of the program, so column lists can be copied from it at any time. KUR
    // and KURTL read no SQL and send the same constant in every row.
    static const QList<ResultColumn> columns = {
        intColumn("CARINO", "o.carino"),
        intColumn("IDNO", "o.idno"),
        dateColumn("TARIH", "o.tarih"),
        fixedColumn(columnDef("KUR", wire::FieldType::Text, 5), QStringLiteral("TL")),
        fixedColumn(columnDef("KURTL", wire::FieldType::Real), 1.0),
        intColumn("VERENIDNO", "o.verenid"),
        textColumn("KARGO", 50, "COALESCE(k.adi, '')"),
        textColumn("TESLIM", 50, "COALESCE(d.adi, '')"),
        textColumn("VEREN", 50, "COALESCE(u.gorunen_ad, '')"),
        textColumn("CARIKOD", 25, "a.carikod"),
        textColumn("CARIADI", 100, "a.cariadi"),
        moneyColumn("VERGI", "t.vergi"),
        moneyColumn("NETTUTAR", "t.net"),
        moneyColumn("TUTAR", "t.tutar"),
        derivedColumn(columnDef("DURUM", wire::FieldType::Text, 100), {"o.durum"},
                      [](const QVariant* v) { return QVariant(orderStateName(v[0].toInt())); }),
        textColumn("KARGOADI", 50, "COALESCE(f.adi, '')"),
        textColumn("VERENINNOTU", 1000, "o.musteri_notu"),
        textColumn("ALANNOTU", 1000, "o.bizim_notu"),
        textColumn("SATICIADI", 50, "COALESCE(r.adi, '')"),
    };
    return columns;
}

QString ordersWithTotalsFrom() {
    // The line sums are grouped in a subquery, so each order joins exactly one row of totals.
    // Because that join is inner, an order without lines is left out of every list. The other
    // lookups are left joins, and the COALESCE in the text columns turns a missing name into ''.
    // The text ends in whitespace, so callers can append "WHERE …" directly.
    return QStringLiteral(R"(
        FROM orders o
        JOIN accounts a ON a.carino = o.carino
        JOIN (SELECT idno, SUM(vergi_tutar) AS vergi, SUM(net_tutar) AS net, SUM(tutar) AS tutar
              FROM order_lines GROUP BY idno) t ON t.idno = o.idno
        LEFT JOIN representatives r ON r.saticino = a.saticino
        LEFT JOIN cargo_kinds k ON k.id = o.kargo_tur
        LEFT JOIN delivery_kinds d ON d.id = o.teslim_id
        LEFT JOIN cargo_firms f ON f.sirano = o.kargo_firma
        LEFT JOIN users u ON u.sirano = o.verenid
    )");
}

}  // namespace server
