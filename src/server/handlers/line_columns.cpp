/*
 * Defines the columns that basket lines and order lines share, and the result table of order lines
 * built from them. A column pairs a wire name and type with an SQL expression, with a lambda that
 * derives its value from several expressions, or with a constant. orderLineTable copies shared
 * columns by name and adds the columns that only orders have, in the order it lists them.
 * orderLinesFrom supplies the joins that define the aliases l, o, s, a, u, d and k, which every
 * expression relies on. Both results are function-local statics, built once on first use.
 */
#include "server/handlers/line_columns.h"

#include <algorithm>

#include "server/rules/money.h"
#include "server/rules/states.h"

namespace server {
const QList<ResultColumn>& sharedLineColumns() {
    using enum wire::FieldType;
    // As a function-local static the list is initialised once, even under concurrent first calls,
    // and the returned reference stays valid for the rest of the program.
    static const QList<ResultColumn> columns = {
        intColumn("DEPOBIRDURUM", "s.depo1_durum"),
        intColumn("DEPOIKIDURUM", "s.depo2_durum"),
        derivedColumn(columnDef("DURUM", Integer), {"s.depo1_durum", "s.depo2_durum"},
                      [](const QVariant* v) {
                          // v holds the values in the order of the expression list: v[0] is
                          // depo1_durum and v[1] is depo2_durum, combined by overallStockState.
                          return QVariant(overallStockState(v[0].toInt(), v[1].toInt()));
                      }),
        fixedColumn(columnDef("AKTAR", Integer), 0),
        intColumn("STOKNO", "l.stokno"),
        intColumn("STOK_STOKNO", "l.stokno"),
        textColumn("BARKOD", 50, "s.barkod"),
        textColumn("FINISHKOD", 30, "s.finishkod"),
        textColumn("OEMNO", 30, "s.oemno"),
        textColumn("STOKADI", 100, "s.adi"),
        textColumn("OEM1", 30, "s.oem1"),
        textColumn("OEM2", 30, "s.oem2"),
        textColumn("OEM3", 30, "s.oem3"),
        textColumn("OEM4", 30, "s.oem4"),
        textColumn("URETICIKODU", 30, "s.ureticikodu"),
        textColumn("DIGERADI", 100, "s.digeradi"),
        textColumn("DPKOD", 20, "s.dpkod"),
        textColumn("MARKA", 50, "s.marka"),
        textColumn("MODEL", 50, "s.model"),
        textColumn("ANAGRUP", 50, "s.anagrup"),
        textColumn("OZELKOD", 30, "s.ozelkod"),
        textColumn("PKOD", 20, "s.pkod"),
        derivedColumn(columnDef("MIKTAR", Real), {"l.miktar"},
                      [](const QVariant* v) { return QVariant(v[0].toDouble()); }),
        moneyColumn("BIRIMFIYAT", "l.birimfiyat"),
        moneyColumn("TUTAR", "l.tutar"),
        discountTextColumn("INDIRIMYAZI", "l"),
        realColumn("INDIRIMORANI1", "l.ind1"),
        realColumn("INDIRIMORANI2", "l.ind2"),
        realColumn("INDIRIMORANI3", "l.ind3"),
        realColumn("INDIRIMORANI4", "l.ind4"),
        moneyColumn("INDIRIMTUTAR", "l.indirim_tutar"),
        moneyColumn("NETBIRIMFIYAT", "l.net_birim"),
        realColumn("KDV", "l.kdv"),
        moneyColumn("VERGITUTARI", "l.vergi_tutar"),
        moneyColumn("NETTUTAR", "l.net_tutar"),
        derivedColumn(columnDef("KDVLITUTAR", Real), {"l.net_tutar", "l.vergi_tutar"},
                      [](const QVariant* v) {
                          // The two amounts are added as integers and converted once by toLira, so
                          // 1000 plus 180 becomes toLira(1180).
                          return QVariant(toLira(v[0].toLongLong() + v[1].toLongLong()));
                      }),
        fixedColumn(columnDef("KUR", Text, 5), QStringLiteral("TL")),
        fixedColumn(columnDef("KURTL", Real), 1.0),
        intColumn("VERENIDNO", "l.verenid"),
        intColumn("VERENSIRANO", "l.verenid"),
        textColumn("VEREN", 50, "COALESCE(u.gorunen_ad, '')"),
        textColumn("CARIKOD", 25, "a.carikod"),
        textColumn("CARIADI", 100, "a.cariadi"),
    };
    // Every caller gets a reference to this same list.
    return columns;
}

const ResultTable& orderLineTable() {
    using enum wire::FieldType;
    // An immediately invoked lambda lets the static be built with the shared-column lookup in
    // scope, and it runs only once.
    static const ResultTable table = [] {
        const QList<ResultColumn>& line = sharedLineColumns();
        // columnNamed takes the shared definition with that name from line. Each name passed here
        // must appear in sharedLineColumns.
        auto shared = [&](const char* name) { return columnNamed(line, name); };
        return ResultTable({
            dateColumn("VERILISTARIHI", "o.tarih"),
            shared("BARKOD"),
            shared("FINISHKOD"),
            shared("OEMNO"),
            shared("STOKADI"),
            shared("MIKTAR"),
            shared("BIRIMFIYAT"),
            shared("TUTAR"),
            shared("INDIRIMYAZI"),
            shared("NETBIRIMFIYAT"),
            shared("KDV"),
            shared("VERGITUTARI"),
            shared("NETTUTAR"),
            shared("VEREN"),
            derivedColumn(columnDef("TESLIMEDILEN", Real), {"l.teslimedilen"},
                          [](const QVariant* v) { return QVariant(v[0].toDouble()); }),
            // The open balance: ordered − delivered − cancelled.
            derivedColumn(columnDef("KALAN", Real), {"l.miktar", "l.teslimedilen", "l.iptal"},
                          [](const QVariant* v) {
                              // The balance never goes below 0. For example, 10 ordered, 8
                              // delivered and 3 cancelled gives -1, which is clamped to 0.
                              return QVariant(std::max(
                                  0.0, v[0].toDouble() - v[1].toDouble() - v[2].toDouble()));
                          }),
            shared("DURUM"),
            intColumn("SIPARISNO", "o.idno"),
            dayColumn("TARIH", "o.tarih"),
            shared("INDIRIMORANI1"),
            shared("INDIRIMORANI2"),
            shared("INDIRIMORANI3"),
            shared("INDIRIMORANI4"),
            shared("KUR"),
            clockColumn("SAAT", "o.tarih"),
            textColumn("ACIKLAMA", 100, "s.adi"),
            shared("OEM1"),
            shared("OEM2"),
            shared("OEM3"),
            shared("OEM4"),
            shared("DIGERADI"),
            shared("DPKOD"),
            shared("MARKA"),
            shared("MODEL"),
            shared("ANAGRUP"),
            shared("OZELKOD"),
            shared("PKOD"),
            intColumn("SIRANO", "l.sepet_sirano"),
            intColumn("CARINO", "o.carino"),
            shared("AKTAR"),
            shared("STOKNO"),
            shared("INDIRIMTUTAR"),
            shared("KURTL"),
            shared("VERENIDNO"),
            intColumn("TESLIMID", "o.teslim_id"),
            intColumn("KARGOID", "o.kargo_tur"),
            intColumn("IDNO", "o.idno"),
            shared("VERENSIRANO"),
            shared("CARIKOD"),
            shared("CARIADI"),
            shared("STOK_STOKNO"),
            shared("URETICIKODU"),
            textColumn("TESLIM", 50, "COALESCE(d.adi, '')"),
            textColumn("KARGO", 50, "COALESCE(k.adi, '')"),
            realColumn("ELDEKI", "s.depo1_adet + s.depo2_adet"),
            moneyColumn("ILKFIYAT", "l.ilkfiyat"),
            realColumn("ALINANSIPARIS", "s.alinansiparis"),
            realColumn("VERILENSIPARIS", "s.verilensiparis"),
            intColumn("STOKHAR_NO", "l.stokhar_no"),
            derivedColumn(columnDef("SIPARISDURUMU", Text, 30), {"o.durum"},
                          [](const QVariant* v) { return QVariant(orderStateName(v[0].toInt())); }),
        });
    }();
    // Returns the table built on the first call.
    return table;
}

// The inner joins drop any line whose order, stock item or account row is absent. The LEFT JOINs
// keep lines that have no user, delivery kind or cargo kind, and the columns' COALESCE then yields
// ''.
QString orderLinesFrom() {
    return QStringLiteral(R"(
        FROM order_lines l
        JOIN orders o ON o.idno = l.idno
        JOIN stock s ON s.stokno = l.stokno
        JOIN accounts a ON a.carino = o.carino
        LEFT JOIN users u ON u.sirano = l.verenid
        LEFT JOIN delivery_kinds d ON d.id = o.teslim_id
        LEFT JOIN cargo_kinds k ON k.id = o.kargo_tur
    )");
}

}  // namespace server
