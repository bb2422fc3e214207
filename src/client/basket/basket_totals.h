#pragma once

namespace wire {
class ClientTable;
}

namespace basket {

/// The totals of the marked basket lines (SEC = 1). Every sum is rounded to two decimals after
/// each addition.
struct BasketTotals {
    double toplam = 0;       ///< T: sum of TUTAR
    double indirim = 0;      ///< I: sum of INDIRIMTUTAR
    double araToplam = 0;    ///< N = T - I
    double vergi = 0;        ///< V: sum of the lines' own VERGITUTARI
    double genelToplam = 0;  ///< G = N + V
};

/// Adds up the marked lines of the basket table. The tax is each line's own tax amount as the
/// server computed it at the line's rate, so the grand total is what the server's order will
/// carry even when lines have different VAT rates. A table without rows gives zeros.
BasketTotals basketTotals(const wire::ClientTable& sepet);

}  // namespace basket
