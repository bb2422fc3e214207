/*
 * Sums the amount, discount and tax columns over the basket's marked lines, then derives the
 * subtotal and grand total from those sums.
 */
#include "client/basket/basket_totals.h"

#include "wire/client_table.h"
#include "workstation/money.h"

namespace basket {

BasketTotals basketTotals(const wire::ClientTable& sepet) {
    BasketTotals t;
    const int sec = sepet.columnIndex(u"SEC");
    // Without a SEC column nothing counts as marked, so all totals stay zero.
    if (sec < 0) {
        return t;
    }
    const int tutar = sepet.columnIndex(u"TUTAR");
    const int indirim = sepet.columnIndex(u"INDIRIMTUTAR");
    const int vergi = sepet.columnIndex(u"VERGITUTARI");
    // A missing column or a null cell counts as 0 rather than skipping the line.
    auto value = [&](int row, int col) {
        return col < 0 || sepet.isNull(row, col) ? 0.0 : sepet.numberAt(row, col);
    };
    for (int row = 0; row < sepet.rowCount(); ++row) {
        // Only SEC exactly 1 counts; null, 0 or any other value is skipped.
        if (sepet.isNull(row, sec) || sepet.numberAt(row, sec) != 1) {
            continue;
        }
        t.toplam = IkiHaneYuvarla(t.toplam + value(row, tutar));
        t.indirim = IkiHaneYuvarla(t.indirim + value(row, indirim));
        t.vergi = IkiHaneYuvarla(t.vergi + value(row, vergi));
    }
    // For example, 100.00 - 12.50 gives 87.50, and adding a tax of 17.50 gives 105.00.
    t.araToplam = IkiHaneYuvarla(t.toplam - t.indirim);
    t.genelToplam = IkiHaneYuvarla(t.araToplam + t.vergi);
    return t;
}

}  // namespace basket
