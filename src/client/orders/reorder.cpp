/*
 * Re-orders an earlier order's lines. The lines are merged by stock number into items, and each
 * item is looked up again in the stock search for today's price, VAT, K and four discounts. Each
 * found item then either raises the quantity on its basket line or becomes a new line. All
 * requests go through one TServerMethods1Client on the shared connection, which is opened first
 * and closed on success and on failure. Afterwards the basket page is reloaded when something went
 * in, and the user sees the count and the barcodes not found.
 */
#include "client/orders/reorder.h"

#include <QList>
#include <QStringList>
#include <algorithm>
#include <array>

#include "client/app/error_display.h"
#include "client/app/shared_state.h"
#include "client/server/baglanti_kur.h"
#include "client/server/server_connection.h"
#include "client/server/server_methods_client.h"
#include "client/ui/mesaj_goster.h"
#include "wire/client_table.h"
#include "wire/records/sonuc_bilgisi.h"

namespace orders {
namespace {

/// One item to order again, with the price it is sent at.
struct Item {
    // fiyat, ind and k stay 0 until priceToday fills them from the stock search row.
    int stokno = 0;
    QString barkod;
    QString stokadi;
    double miktar = 0;
    double kdv = 0;
    double fiyat = 0;
    std::array<double, 4> ind{};
    int k = 0;
};

// Like text below, gives the empty value for a missing column or a null cell, so absent fields
// read as 0 or an empty string instead of failing.
double number(const wire::ClientTable& t, int row, QStringView field) {
    const int col = t.columnIndex(field);
    return col < 0 || t.isNull(row, col) ? 0.0 : t.numberAt(row, col);
}

QString text(const wire::ClientTable& t, int row, QStringView field) {
    const int col = t.columnIndex(field);
    return col < 0 || t.isNull(row, col) ? QString() : t.textAt(row, col);
}

/// The order's items, one per stock number, quantities of repeated items added up.
QList<Item> itemsOf(const wire::ClientTable& lines) {
    QList<Item> items;
    for (int row = 0; row < lines.rowCount(); ++row) {
        // Rows without a positive stock number or quantity are skipped. The int cast drops any
        // fraction of STOK_STOKNO.
        const int stokno = int(number(lines, row, u"STOK_STOKNO"));
        const double miktar = number(lines, row, u"MIKTAR");
        if (stokno <= 0 || miktar <= 0) {
            continue;
        }
        // The linear search keeps items in order of first appearance. A repeat adds only its
        // quantity; barcode, name and VAT stay those of the first row. Example: rows (7, qty 2)
        // and (7, qty 3) give one item 7 with quantity 5.
        auto same = std::find_if(items.begin(), items.end(),
                                 [stokno](const Item& i) { return i.stokno == stokno; });
        if (same != items.end()) {
            same->miktar += miktar;
            continue;
        }
        Item item;
        item.stokno = stokno;
        item.barkod = text(lines, row, u"BARKOD");
        item.stokadi = text(lines, row, u"STOKADI");
        item.miktar = miktar;
        item.kdv = number(lines, row, u"KDV");
        items << item;
    }
    return items;
}

// Each server call is given its own heap copy of the record, filled by Kopyala.
TSonucBilgisi* copyOf(const TSonucBilgisi& record) {
    auto* copy = new TSonucBilgisi;
    copy->Kopyala(record);
    return copy;
}

/// Today's price, discounts and VAT of the item from the stock search; false when the search no
/// longer finds it.
bool priceToday(TServerMethods1Client& proxy, const TSonucBilgisi& bilgi, Item& item) {
    // A barcode shorter than three characters after trimming is not searched and counts as not
    // found.
    if (item.barkod.trimmed().size() < 3) {
        return false;
    }
    const auto found = proxy.StokAraGetirVarlenta(item.barkod, copyOf(bilgi));
    if (!found) {
        return false;
    }
    // The search may return several rows; only the one carrying the item's stock number is used. A
    // barcode that now finds only other stock numbers counts as missing.
    for (int row = 0; row < found->rowCount(); ++row) {
        if (int(number(*found, row, u"STOK_STOKNO")) != item.stokno) {
            continue;
        }
        item.fiyat = number(*found, row, u"FIYAT");
        item.kdv = number(*found, row, u"KDV");
        item.k = int(number(*found, row, u"K"));
        item.ind = {number(*found, row, u"IND1"), number(*found, row, u"IND2"),
                    number(*found, row, u"IND3"), number(*found, row, u"IND4")};
        // The name from the order lines is kept; ADI fills it only when that name is empty.
        if (item.stokadi.isEmpty()) {
            item.stokadi = text(*found, row, u"ADI");
        }
        return true;
    }
    return false;
}

/// The basket line holding `stokno`, or -1.
int basketRow(const wire::ClientTable& basket, int stokno) {
    for (int row = 0; row < basket.rowCount(); ++row) {
        if (int(number(basket, row, u"STOKNO")) == stokno) {
            return row;
        }
    }
    return -1;
}

/// Sends one item: raises the quantity of its basket line, or adds a new line.
void send(TServerMethods1Client& proxy, const TSonucBilgisi& bilgi, const wire::ClientTable& basket,
          const Item& item) {
    const int carino = bilgi.CARINO();
    // An item already in the basket keeps that line's barcode, name, VAT, unit price, discounts
    // and SIRANO. Only MIKTAR grows, by the re-ordered quantity, so today's price looked up by
    // priceToday does not reach that line.
    const int row = basketRow(basket, item.stokno);
    if (row >= 0) {
        proxy.SepetGuncelle2(
            copyOf(bilgi), carino, 0, text(basket, row, u"BARKOD"), text(basket, row, u"STOKADI"),
            number(basket, row, u"MIKTAR") + item.miktar, int(number(basket, row, u"KDV")),
            number(basket, row, u"BIRIMFIYAT"), number(basket, row, u"INDIRIMORANI1"),
            bilgi.Sirano(), int(number(basket, row, u"SIRANO")),
            number(basket, row, u"INDIRIMORANI2"), number(basket, row, u"INDIRIMORANI3"),
            number(basket, row, u"INDIRIMORANI4"));
        return;
    }
    // A new line goes in with today's price, the VAT truncated to int, the first discount before
    // Sirano, then K and the other three discounts.
    proxy.SepetEkle2(copyOf(bilgi), carino, item.stokno, item.barkod, item.stokadi, item.miktar,
                     int(item.kdv), item.fiyat, item.ind[0], bilgi.Sirano(), item.k, item.ind[1],
                     item.ind[2], item.ind[3]);
}

}  // namespace

int TekrarSiparis(app::SharedState& shared, const wire::ClientTable& lines, QWidget* owner) {
    QList<Item> items = itemsOf(lines);
    if (items.isEmpty()) {
        return 0;
    }
    ServerConnection& bagc = shared.bagc;
    const TSonucBilgisi& bilgi = shared.sbilgi;
    if (!BaglantiKur(bagc, true)) {
        return 0;
    }
    int added = 0;
    QStringList missing;
    try {
        TServerMethods1Client proxy(bagc);
        // The basket is read once, before the loop. Items are unique by stock number, so no item
        // needs a fresh read. When no basket comes back, an empty table stands in and every found
        // item becomes a new line.
        const auto basket = proxy.SepetVer2(bilgi.CARINO());
        const wire::ClientTable empty;
        for (Item& item : items) {
            if (!priceToday(proxy, bilgi, item)) {
                missing << item.barkod;
                continue;
            }
            send(proxy, bilgi, basket ? *basket : empty, item);
            ++added;
        }
    } catch (...) {
        bagc.close();
        if (added > 0 && shared.basket) {
            shared.basket->SepetiYukle();
        }
        app::showError(std::current_exception());
        return added;
    }
    bagc.close();
    if (added > 0 && shared.basket) {
        shared.basket->SepetiYukle();
    }
    // Example: three items with one not found give "2 satır sepete eklendi." followed by a second
    // line naming that item's barcode.
    QString message = QStringLiteral("%1 satır sepete eklendi.").arg(added);
    if (!missing.isEmpty()) {
        message += QStringLiteral("\nStok listesinde artık bulunmayan ürünler eklenmedi: %1")
                       .arg(missing.join(QStringLiteral(", ")));
    }
    ui::MesajGoster(message, ui::MessageKind::Information, {ui::MessageButton::Ok},
                    ui::MessageButton::Ok, owner);
    return added;
}

}  // namespace orders
