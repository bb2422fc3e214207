#pragma once

#include <functional>

class QWidget;
class ServerConnection;

namespace wire {
class ClientTable;
}

namespace app {
struct SharedState;
}

namespace catalogue {

class Tstokayarinti;

/// Opens the stock line dialog for a row of a list and sends the new line when confirmed. The
/// table is the list's (`stok`, `YENILER` or `kampstok`), `row` a row of it.
using StockRowOpener =
    std::function<void(app::SharedState& shared, const wire::ClientTable& table, int row)>;

/// An item of the stock list (`stok`).
void StokSatiriEkle(app::SharedState& shared, const wire::ClientTable& stok, int row);
/// An item of the new-items list (`YENILER`).
void YeniStokEkle(app::SharedState& shared, const wire::ClientTable& yeniler, int row);
/// An item of the campaign list (`kampstok`); its unit price is never editable.
void KampanyaliStokEkle(app::SharedState& shared, const wire::ClientTable& kampstok, int row);

/// Choosing an item of a list (double click, Enter, "Sepete Ekle"): an item already in the basket
/// opens its basket line for change (the basket is loaded first if it never was); any other item
/// opens with `opener`. A row of -1 does nothing.
void openStockItem(app::SharedState& shared, const wire::ClientTable& table, int row,
                   const StockRowOpener& opener);

/// Sends a new basket line built from `row` of `source` with `SepetEkle2` on `bagc` and reloads
/// the basket when the server took it (result 1). `fiyat` is the unit price sent. Returns the
/// server's result, 0 when the connection did not open (the connection message was shown).
int SepetSatiriEkle(app::SharedState& shared, const wire::ClientTable& source, int row,
                    double miktar, double fiyat);

/// Sends the change of basket line `row` of `sepet` with `SepetGuncelle2` on `bagc`. Returns the
/// server's result, 0 when the connection did not open.
int SepetSatiriGuncelle(app::SharedState& shared, const wire::ClientTable& sepet, int row,
                        double miktar, double birimfiyat);

/// Fetches the item's picture (`ResimVer5`, received by the stream receipt rule) into the dialog.
/// A connection that does not open shows the connection message; an error shows its class and
/// message; either way the dialog opens without a picture.
void StokResmiAl(ServerConnection& bagc, int stokno, Tstokayarinti& dialog);

/// Opens the stock line dialog for row `row` of the basket table `sepet` (the line's quantity,
/// prices and picture) and, when the user confirms, sends the change (`SepetSatiriGuncelle`). The
/// caller reloads the basket afterwards, whatever the result.
void openBasketLine(app::SharedState& shared, const wire::ClientTable& sepet, int row);

}  // namespace catalogue
