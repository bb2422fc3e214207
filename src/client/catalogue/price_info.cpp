/*
 * Builds the multi-line price text of the stock list's custom column from the row's price fields
 * and draws it into a cell.
 */
#include "client/catalogue/price_info.h"

#include <QPainter>
#include <QRect>

#include "workstation/money.h"
#include "wire/client_table.h"

namespace catalogue {

namespace {

// A missing column or a null cell counts as 0, so a table without KAMPFIYAT gives no campaign
// line.
double amount(const wire::ClientTable& table, int row, QStringView field) {
    const int col = table.columnIndex(field);
    return col < 0 || table.isNull(row, col) ? 0.0 : table.numberAt(row, col);
}

}  // namespace

QString fiyatBilgisiMetni(const wire::ClientTable& stok, int row) {
    const QString lineEnd = QStringLiteral("\r\n");
    QString text = u"Liste Fiyatı: "_qs + formatNumber(amount(stok, row, u"LISTEFIYAT1")) + lineEnd;
    const double kampanya = amount(stok, row, u"KAMPFIYAT");
    // Only a positive campaign price adds its line; 0 or a negative value leaves it out.
    if (kampanya > 0) {
        text += u"Kampanyalı Fiyat: "_qs + formatNumber(kampanya) + lineEnd;
    }
    text += u"NetFiyat: "_qs + formatNumber(amount(stok, row, u"NETFIYAT")) + lineEnd;
    text += u"KDV li Fiyat: "_qs + formatNumber(amount(stok, row, u"KDVDAHIL")) + lineEnd;
    return text;
}

void drawFiyatBilgisi(QPainter* painter, const QRect& cell, const QString& text) {
    // The painter draws CR LF as two breaks; one break per line is what the cell means.
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Only the final break is removed, so the last line adds no empty line that would shift the
    // vertical centring.
    if (lines.endsWith(u'\n')) {
        lines.chop(1);
    }
    painter->drawText(cell.adjusted(10, 0, -10, 0), Qt::AlignRight | Qt::AlignVCenter, lines);
}

}  // namespace catalogue
