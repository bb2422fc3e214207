/*
 * Turns a chosen row of a list or of the basket into a basket line. The adders fill a
 * Tstokayarinti dialog from the row, run it modally and send the confirmed quantity and price
 * through SepetSatiriEkle; openStockItem sends an item already in the basket to its existing line
 * instead. Each server exchange opens shared.bagc with BaglantiKur and closes it with a scope
 * guard. Customer types 1 and 2 may edit the unit price, and followEditedPrice then keeps the
 * dialog's derived amounts in step with it.
 */
#include "client/catalogue/stock_line.h"

#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSpinBox>
#include <memory>

#include "client/app/shared_state.h"
#include "client/catalogue/money_edit.h"
#include "client/catalogue/stock_line_dialog.h"
#include "client/server/baglanti_kur.h"
#include "client/server/server_connection.h"
#include "client/server/server_methods_client.h"
#include "client/server/table_results.h"
#include "client/ui/mesaj_goster.h"
#include "wire/client_table.h"
#include "wire/error.h"
#include "wire/records/sonuc_bilgisi.h"
#include "workstation/money.h"

namespace catalogue {

namespace {

/// The cells of one row, read by field name; an absent field or a null cell reads as 0 or "".
class Row {
public:
    Row(const wire::ClientTable& table, int row) : table_(table), row_(row) {}

    double number(QStringView field) const {
        const int col = table_.columnIndex(field);
        return col < 0 || table_.isNull(row_, col) ? 0.0 : table_.numberAt(row_, col);
    }
    // Integer fields are read as numbers and rounded, so a field sent as 18.0 reads as 18.
    int integer(QStringView field) const { return qRound(number(field)); }
    QString text(QStringView field) const {
        const int col = table_.columnIndex(field);
        return col < 0 || table_.isNull(row_, col) ? QString() : table_.textAt(row_, col);
    }

private:
    const wire::ClientTable& table_;
    int row_;
};

// A fresh copy is made for each send, because the server call below is given it as a released raw
// pointer.
std::unique_ptr<TSonucBilgisi> loginCopy(const TSonucBilgisi& sbilgi) {
    auto copy = std::make_unique<TSonucBilgisi>();
    copy->Kopyala(sbilgi);
    return copy;
}

// Only customer types 1 and 2 may change the unit price.
bool maySetPrice(const app::SharedState& shared) {
    const int role = shared.sbilgi.MusteriTipi();
    return role == 1 || role == 2;
}

// The name field is a parameter because list rows carry the name in ADI and basket rows in
// STOKADI.
void fillIdentity(Tstokayarinti& dialog, const Row& row, QStringView nameField) {
    dialog.barkod->setText(row.text(u"BARKOD"));
    dialog.adi->setText(row.text(nameField));
    dialog.marka->setText(row.text(u"MARKA"));
    dialog.finishkod->setText(row.text(u"FINISHKOD"));
    dialog.model->setText(row.text(u"MODEL"));
}

// Campaign rows show FIYAT as the unit price and NETFIYAT under the renamed label; kdvlifiyat, the
// basis of the first total, takes the price with VAT.
void fillCampaign(Tstokayarinti& dialog, const Row& row) {
    dialog.birimfiyat->setValue(row.number(u"FIYAT"));
    dialog.kdvdahiltutar->setValue(row.number(u"KDVDAHIL"));
    dialog.Label2->setText(QStringLiteral("Kampanyalı Fiyat:"));
    dialog.indirimoran->setText(u"Kampanyalı "_qs + row.text(u"INDIRIMYAZI"));
    dialog.indtutar->setValue(row.number(u"NETFIYAT"));
    dialog.kdvlifiyat = row.number(u"KDVDAHIL");
}

/// A dialog for a list item, its picture fetched and its identity filled.
std::unique_ptr<Tstokayarinti> itemDialog(app::SharedState& shared, const Row& row) {
    auto dialog = std::make_unique<Tstokayarinti>(shared.window);
    // The picture is fetched before any field is filled; a failed fetch leaves the dialog without
    // a picture and does not stop it from opening.
    StokResmiAl(shared.bagc, row.integer(u"STOK_STOKNO"), *dialog);
    fillIdentity(*dialog, row, u"ADI");
    return dialog;
}

/// A representative's own unit price: the net price, the price with VAT and the total follow it
/// through the row's discounts and VAT, as the server prices such a line; the row's own price
/// brings the row's amounts back.
void followEditedPrice(Tstokayarinti& dialog, const Row& row) {
    // The listed price is rounded so it compares equal to what the MoneyEdit shows. factor
    // multiplies the four discounts: IND1 10 and IND2 5 give 0.9 × 0.95 = 0.855.
    const double listed = IkiHaneYuvarla(row.number(u"FIYAT"));
    double factor = 1;
    for (QStringView rate : {u"IND1", u"IND2", u"IND3", u"IND4"}) {
        factor *= 1 - row.number(rate) / 100;
    }
    const double vat = row.number(u"KDV");
    // The row's amounts are captured as the dialog holds them now, so they can be restored when
    // the price goes back to the listed one.
    const double rowNet = dialog.indtutar->value();
    const double rowWithVat = dialog.kdvdahiltutar->value();
    const double rowFirst = dialog.kdvlifiyat;
    // textEdited fires only when the user types, so the setValue calls inside do not fire it
    // again. The dialog's own TutarHesapla on this signal was connected first and runs with the
    // old price with VAT, so the total is computed again at the end.
    QObject::connect(dialog.birimfiyat, &QLineEdit::textEdited, &dialog, [=, &dialog] {
        const double price = dialog.birimfiyat->value();
        if (price == listed) {
            dialog.indtutar->setValue(rowNet);
            dialog.kdvdahiltutar->setValue(rowWithVat);
            dialog.kdvlifiyat = rowFirst;
        } else {
            // Example: price 100, factor 0.855 and VAT 18 give a net of 85.50 and a price with VAT
            // of 100.89.
            const double net = IkiHaneYuvarla(price * factor);
            const double withVat = IkiHaneYuvarla(net * (1 + vat / 100));
            dialog.indtutar->setValue(net);
            dialog.kdvdahiltutar->setValue(withVat);
            dialog.kdvlifiyat = withVat;
        }
        dialog.TutarHesapla();
    });
}

/// Shows the dialog and sends the line when confirmed. A representative's edited unit price is
/// sent instead of the row's (the server records who set it); otherwise the row's price goes.
void confirmAndAdd(app::SharedState& shared, Tstokayarinti& dialog, const wire::ClientTable& table,
                   int row, bool priceEditable) {
    // The follower is connected before exec so that it sees every edit the user makes.
    if (priceEditable) {
        followEditedPrice(dialog, Row(table, row));
    }
    if (dialog.exec() != Tstokayarinti::kOnay) {
        return;
    }
    // The edited price is sent only if it differs from the rounded listed price; an unchanged
    // field sends FIYAT as the row holds it, not the two-decimal value shown.
    const double listed = Row(table, row).number(u"FIYAT");
    const double shown = dialog.birimfiyat->value();
    const double fiyat = priceEditable && shown != IkiHaneYuvarla(listed) ? shown : listed;
    SepetSatiriEkle(shared, table, row, dialog.adet->value(), fiyat);
}

}  // namespace

void StokSatiriEkle(app::SharedState& shared, const wire::ClientTable& stok, int row) {
    const Row values(stok, row);
    auto dialog = itemDialog(shared, values);
    const bool editable = maySetPrice(shared);
    dialog->birimfiyat->setEditable(editable);
    // K selects the pricing: 0 gives the regular discounted amounts, a positive K the campaign
    // amounts, and a negative K leaves the amount fields at their initial 0.
    const int k = values.integer(u"K");
    if (k == 0) {
        dialog->birimfiyat->setValue(values.number(u"FIYAT"));
        dialog->kdvdahiltutar->setValue(values.number(u"KDVDAHIL"));
        dialog->indirimoran->setText(u"İndirim: %"_qs + values.text(u"INDIRIMYAZI"));
        dialog->indtutar->setValue(values.number(u"NETFIYAT"));
        dialog->kdvlifiyat = values.number(u"KDVDAHIL");
    } else if (k > 0) {
        fillCampaign(*dialog, values);
    }
    confirmAndAdd(shared, *dialog, stok, row, editable);
}

void YeniStokEkle(app::SharedState& shared, const wire::ClientTable& yeniler, int row) {
    const Row values(yeniler, row);
    auto dialog = itemDialog(shared, values);
    const bool editable = maySetPrice(shared);
    dialog->birimfiyat->setEditable(editable);
    // The first total uses the server's price with VAT; a changed quantity the one computed here.
    dialog->birimfiyat->setValue(values.number(u"FIYAT"));
    dialog->kdvdahiltutar->setValue(
        IkiHaneYuvarla(values.number(u"NETFIYAT") * (values.number(u"KDV") / 100 + 1)));
    dialog->indirimoran->setText(u"İndirim:  % "_qs + values.text(u"INDIRIMYAZI"));
    dialog->indtutar->setValue(values.number(u"NETFIYAT"));
    dialog->kdvlifiyat = values.number(u"KDVDAHIL");
    // A campaign row then overwrites the regular amounts set above.
    if (values.integer(u"K") > 0) {
        fillCampaign(*dialog, values);
    }
    confirmAndAdd(shared, *dialog, yeniler, row, editable);
}

void KampanyaliStokEkle(app::SharedState& shared, const wire::ClientTable& kampstok, int row) {
    const Row values(kampstok, row);
    auto dialog = itemDialog(shared, values);
    // Campaign rows always take the campaign amounts and pass false, so the field stays read-only
    // whatever the role.
    fillCampaign(*dialog, values);
    confirmAndAdd(shared, *dialog, kampstok, row, false);
}

void openStockItem(app::SharedState& shared, const wire::ClientTable& table, int row,
                   const StockRowOpener& opener) {
    // Any row outside the table, -1 included, returns before anything is opened.
    if (row < 0 || row >= table.rowCount()) {
        return;
    }
    const int stokno = Row(table, row).integer(u"STOK_STOKNO");
    // Without a basket the item always opens as a new line through the opener.
    if (shared.basket) {
        if (!shared.basket->isLoaded()) {
            shared.basket->SepetiYukle();
        }
        // An item is never added twice: its existing line is changed instead.
        const int line = shared.basket->lineOfStock(stokno);
        if (line >= 0) {
            shared.basket->SepetSatiriDegistir(line);
            return;
        }
    }
    opener(shared, table, row);
}

int SepetSatiriEkle(app::SharedState& shared, const wire::ClientTable& source, int row,
                    double miktar, double fiyat) {
    auto bilgim = loginCopy(shared.sbilgi);
    // BaglantiKur with true shows the connection message on failure; the server is then not called
    // and 0 is returned.
    if (!BaglantiKur(shared.bagc, true)) {
        return 0;
    }
    const Row line(source, row);
    qint32 result = 0;
    {
        // The inner scope ends the proxy and closes bagc before the reload below.
        const auto closing = qScopeGuard([&shared] { shared.bagc.close(); });
        TServerMethods1Client proxy(shared.bagc);
        result = proxy.SepetEkle2(bilgim.release(), shared.sbilgi.CARINO(),
                                  line.integer(u"STOK_STOKNO"), line.text(u"BARKOD"),
                                  line.text(u"ADI"), miktar, line.integer(u"KDV"), fiyat,
                                  line.number(u"IND1"), shared.sbilgi.Sirano(), line.integer(u"K"),
                                  line.number(u"IND2"), line.number(u"IND3"), line.number(u"IND4"));
    }
    // The basket reloads over the connection just closed.
    if (result == 1 && shared.basket) {
        shared.basket->SepetiYukle();
    }
    return result;
}

int SepetSatiriGuncelle(app::SharedState& shared, const wire::ClientTable& sepet, int row,
                        double miktar, double birimfiyat) {
    auto bilgim = loginCopy(shared.sbilgi);
    if (!BaglantiKur(shared.bagc, true)) {
        return 0;
    }
    const Row line(sepet, row);
    const auto closing = qScopeGuard([&shared] { shared.bagc.close(); });
    TServerMethods1Client proxy(shared.bagc);
    // Where the add sends the stock number this sends 0, and where the add sends K it sends the
    // line's SIRANO; basket rows use STOKADI and INDIRIMORANI1..4 for the name and the discounts.
    return proxy.SepetGuncelle2(bilgim.release(), shared.sbilgi.CARINO(), 0, line.text(u"BARKOD"),
                                line.text(u"STOKADI"), miktar, line.integer(u"KDV"), birimfiyat,
                                line.number(u"INDIRIMORANI1"), shared.sbilgi.Sirano(),
                                line.integer(u"SIRANO"), line.number(u"INDIRIMORANI2"),
                                line.number(u"INDIRIMORANI3"), line.number(u"INDIRIMORANI4"));
}

void StokResmiAl(ServerConnection& bagc, int stokno, Tstokayarinti& dialog) {
    // The picture is cleared first, so every failure path leaves the dialog without a picture.
    dialog.setPicture({});
    if (!BaglantiKur(bagc, true)) {
        return;
    }
    const auto closing = qScopeGuard([&bagc] { bagc.close(); });
    try {
        TServerMethods1Client proxy(bagc);
        qint64 boy = 0;
        QIODevice* stream = proxy.ResimVer5(stokno, boy);
        // A reported length of 0 means there is no picture; the stream is read only when the
        // server reports bytes.
        if (boy != 0) {
            dialog.setPicture(receiveStream(stream, boy));
        }
    } catch (const wire::Error& error) {
        ui::MesajGoster(error.fullText(), ui::MessageKind::Error, {ui::MessageButton::Ok},
                        ui::MessageButton::Ok, dialog.parentWidget());
    }
}

void openBasketLine(app::SharedState& shared, const wire::ClientTable& sepet, int row) {
    if (row < 0 || row >= sepet.rowCount()) {
        return;
    }
    const Row line(sepet, row);
    Tstokayarinti dialog(shared.window);
    StokResmiAl(shared.bagc, line.integer(u"STOKNO"), dialog);
    fillIdentity(dialog, line, u"STOKADI");
    // A basket line keeps its price: the unit price stays read-only for every role.
    const double kdvli =
        IkiHaneYuvarla(line.number(u"NETBIRIMFIYAT") * (line.number(u"KDV") / 100 + 1));
    dialog.birimfiyat->setValue(line.number(u"BIRIMFIYAT"));
    dialog.kdvdahiltutar->setValue(kdvli);
    dialog.indtutar->setValue(line.number(u"NETBIRIMFIYAT"));
    dialog.kdvlifiyat = kdvli;
    // The line's quantity is loaded, so the first total is that quantity times kdvli.
    dialog.adet->setValue(line.integer(u"MIKTAR"));
    if (dialog.exec() == Tstokayarinti::kOnay) {
        SepetSatiriGuncelle(shared, sepet, row, dialog.adet->value(), dialog.birimfiyat->value());
    }
}

}  // namespace catalogue
