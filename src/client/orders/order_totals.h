#pragma once

namespace wire {
class ClientTable;
}

namespace orders {

/// The totals of a list of order lines (an order's detail, the open balances).
struct OrderTotals {
    double toplam = 0;       ///< "Toplam:" the lines' TUTAR
    double indirim = 0;      ///< "İndirim Toplam:" the lines' INDIRIMTUTAR
    double net = 0;          ///< "Ara Toplam:"
    double vergi = 0;        ///< "Vergi:"
    double genelToplam = 0;  ///< "Genel Toplam:"
};

/// Sums TUTAR and INDIRIMTUTAR row by row, rounding to two decimals after every addition; the net
/// is their rounded difference. The tax is 20 % of the net while every line carries a 20 % rate;
/// when some line's KDV is another rate, a flat 20 % would promise an amount the order does not
/// carry, so the tax is then the lines' own VERGITUTARI, summed with the same rounding. The grand
/// total is the rounded net plus tax. A table without rows or without the columns gives zeros.
OrderTotals orderTotals(const wire::ClientTable& lines);

}  // namespace orders
