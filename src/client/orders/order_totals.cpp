/*
 * Turns a table of order lines into the five totals of OrderTotals in one pass over the rows.
 * Missing columns and null cells read as 0, and the pass notes whether any line carries a VAT rate
 * other than 20.
 */
#include "client/orders/order_totals.h"

#include "workstation/money.h"
#include "wire/client_table.h"

namespace orders {
namespace {

constexpr double kStandardRate = 20;

double cell(const wire::ClientTable& table, int row, int col) {
    return col < 0 || table.isNull(row, col) ? 0.0 : table.numberAt(row, col);
}

}  // namespace

OrderTotals orderTotals(const wire::ClientTable& lines) {
    const int tutar = lines.columnIndex(u"TUTAR");
    const int indirim = lines.columnIndex(u"INDIRIMTUTAR");
    const int kdv = lines.columnIndex(u"KDV");
    const int vergi = lines.columnIndex(u"VERGITUTARI");
    OrderTotals t;
    double ownTax = 0;
    bool otherRate = false;
    for (int row = 0; row < lines.rowCount(); ++row) {
        t.toplam = IkiHaneYuvarla(t.toplam + cell(lines, row, tutar));
        t.indirim = IkiHaneYuvarla(t.indirim + cell(lines, row, indirim));
        ownTax = IkiHaneYuvarla(ownTax + cell(lines, row, vergi));
        if (kdv >= 0 && !lines.isNull(row, kdv) && lines.numberAt(row, kdv) != kStandardRate) {
            otherRate = true;
        }
    }
    t.net = IkiHaneYuvarla(t.toplam - t.indirim);
    // With every KDV at 20 and a net of 100, the tax is IkiHaneYuvarla(120) − 100 = 20. One line
    // at 10 switches to the summed VERGITUTARI instead. A null KDV never counts as another rate.
    t.vergi = otherRate ? ownTax : IkiHaneYuvarla(t.net * 1.2) - t.net;
    t.genelToplam = IkiHaneYuvarla(t.net + t.vergi);
    return t;
}

}  // namespace orders
