#pragma once

#include <QString>

class QPainter;
class QRect;

namespace wire {
class ClientTable;
}

namespace catalogue {

/// The text of the stock list's "Fiyat Bilgisi" cell for `row` of `stok`: list price, the
/// campaign price only where there is one, net price and price with VAT, one line each, every
/// line ended by CR LF.
QString fiyatBilgisiMetni(const wire::ClientTable& stok, int row);

/// Draws that text right-aligned and vertically centred in `cell`, 10 pixels in from either side.
void drawFiyatBilgisi(QPainter* painter, const QRect& cell, const QString& text);

}  // namespace catalogue
