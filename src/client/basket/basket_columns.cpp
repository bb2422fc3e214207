/*
 * Builds the basket grid's column table as one list in display order. Two columns are prepared
 * first because they need settings beyond what the column helper takes. Each entry pairs a table
 * field name with a caption, a width weight, a visibility and, optionally, a cell kind. The page
 * looks columns up by field name, and for the mark toggle by caption.
 */
#include "client/basket/basket_columns.h"

namespace basket {

namespace {

using ui::CellKind;
using ui::GridColumn;

using ui::column;
using ui::kHidden;
using ui::kLocked;
using ui::kShown;

}  // namespace

ui::GridColumns basketColumns() {
    // Antalya is the only stock-state column given state descriptions; İzmir and DURUM share the
    // StockState cell kind without them.
    GridColumn antalya = column("DEPOIKIDURUM", "Antalya", 1, kShown, CellKind::StockState);
    antalya.showStateDescription = true;
    antalya.stateDescriptions = {QStringLiteral("Yok"),
                                 QStringLiteral("VaR"),
                                 QStringLiteral("Telefon Açınız"),
                                 QStringLiteral("Yolda"),
                                 QStringLiteral("Özel Sipariş"),
                                 QStringLiteral("Tedarik Sürecinde")};
    // Built apart only to centre its text; the discount rate and discount amount columns after it
    // are locked.
    GridColumn indirimYazi = column("INDIRIMYAZI", "İndirim Oran", 2, kShown);
    indirimYazi.alignment = Qt::AlignCenter;

    // BasketPage depends on several entries here. Deitir1Click recognises the mark column by the
    // caption "Seç", the footer sums VERILISTARIHI, MIKTAR and NETTUTAR, and applyRole changes
    // KALAN and DURUM. Renaming those fields or that caption breaks the page.
    return {
        column("SEC", "Seç", 1, kShown, CellKind::CheckBox),
        column("DEPOBIRDURUM", "İzmir", 1, kShown, CellKind::StockState),
        antalya,
        column("VERILISTARIHI", "Sipariş Tarihi", 1, kShown),
        column("SIRANO", "", 0, kLocked),
        column("SIPARISNO", "Sipariş No", 0, kHidden),
        column("CARINO", "", 0, kLocked),
        column("TARIH", "Tarih", 1, kHidden),
        column("AKTAR", "", 0, kLocked),
        column("STOKNO", "", 0, kLocked),
        column("BARKOD", "Barkod", 2, kShown),
        column("FINISHKOD", "FinishKod", 2, kShown),
        column("OEMNO", "OEMNo", 2, kShown),
        column("STOKADI", "Stok Açıklama", 3, kShown),
        column("MIKTAR", "Miktar", 1, kShown),
        column("BIRIMFIYAT", "Birim Fiyat", 1, kShown),
        column("TUTAR", "Tutar", 1, kShown),
        indirimYazi,
        column("INDIRIMORANI1", "İndirim Oranı %", 1, kLocked),
        column("INDIRIMORANI2", "", 1, kLocked),
        column("INDIRIMORANI3", "", 1, kLocked),
        column("INDIRIMTUTAR", "İndirim Tutar", 1, kLocked),
        column("NETBIRIMFIYAT", "Net Fiyat", 1, kShown),
        column("KDV", "", 1, kShown),
        column("VERGITUTARI", "Vergi Tutarı", 1, kShown),
        column("NETTUTAR", "Net Tutar", 1, kShown),
        column("KUR", "Kur", 1, kHidden),
        column("KURTL", "", 1, kLocked),
        column("VERENIDNO", "", 1, kLocked),
        column("SAAT", "Saat", 1, kHidden),
        column("TESLIMID", "", 1, kLocked),
        column("KARGOID", "", 1, kLocked),
        column("ACIKLAMA", "Açıklama", 1, kHidden),
        column("IDNO", "", 1, kLocked),
        column("VERENSIRANO", "", 1, kLocked),
        column("VEREN", "Veren", 1, kShown),
        column("CARIKOD", "Cari Kod", 1, kLocked),
        column("CARIADI", "Cari Adı", 1, kLocked),
        column("OEM1", "", 1, kHidden),
        column("OEM2", "", 1, kHidden),
        column("OEM3", "", 1, kHidden),
        column("OEM4", "", 1, kHidden),
        column("STOK_STOKNO", "", 1, kLocked),
        column("URETICIKODU", "", 1, kLocked),
        column("DIGERADI", "", 1, kHidden),
        column("DPKOD", "", 1, kHidden),
        column("MARKA", "Marka", 1, kHidden),
        column("MODEL", "Model", 1, kHidden),
        column("ANAGRUP", "Ana Grup", 1, kHidden),
        column("OZELKOD", "Özel Kod", 1, kHidden),
        column("PKOD", "", 1, kHidden),
        column("DURUM", "Durum", 1, kHidden, CellKind::StockState),
        column("KALAN", "Kalan", 1, kLocked),
        column("INDIRIMORANI4", "", 0, kHidden),
    };
}

}  // namespace basket
