#include "client/basket/basket_page.h"

#include <QStringList>

#include "client/ui/grid/data_grid.h"

namespace basket {

BasketPage::BasketPage(app::SharedState& shared, QWidget* sheet) : Page(shared, sheet) {
    cxGrid2 = addGrid(QStringLiteral("cxGrid2"), QStringLiteral("cxGridDBTableView1"));
    cxGrid2->attach(&sepet);
    PopupMenu1 = addContextMenu(QStringLiteral("PopupMenu1"), cxGrid2,
                                {QStringLiteral("Satır Değiştir"), QStringLiteral("Satır Sil"),
                                 QStringLiteral("Hepsini Sil")});
    shared.basket = this;
}

void BasketPage::SepetiYukle() {}

bool BasketPage::isLoaded() const {
    return sepet.isOpen();
}

int BasketPage::lineOfStock(int stockNo) const {
    const int stokno = sepet.columnIndex(u"STOKNO");
    const int sirano = sepet.columnIndex(u"SIRANO");
    if (stokno < 0 || sirano < 0) {
        return -1;
    }
    for (int row = 0; row < sepet.rowCount(); ++row) {
        if (sepet.integerAt(row, stokno) == stockNo) {
            return sepet.integerAt(row, sirano);
        }
    }
    return -1;
}

void BasketPage::SepetSatiriDegistir(int) {}

}  // namespace basket
