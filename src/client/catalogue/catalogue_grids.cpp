/*
 * Defines the columns and looks of three catalogue grids: the stock list, new items and campaign
 * items. Each column entry gives the field, its caption, a number from 1 to 3, kShown, kHidden or
 * kLocked, and optionally a cell kind and alignment, in the order the list holds them. Each
 * appearance function starts from the GridAppearance defaults and changes only what differs for
 * its grid.
 */
#include "client/catalogue/catalogue_grids.h"

#include "client/app/theme.h"

namespace catalogue {

namespace {

using ui::CellKind;
using ui::GridColumn;

using ui::column;
using ui::kHidden;
using ui::kLocked;
using ui::kShown;

}  // namespace

ui::GridColumns stockListColumns() {
    // A short name for the cell kind most text columns here use.
    const CellKind wrapped = CellKind::WrappedText;
    // Built apart from the list because it also needs a left-aligned header.
    GridColumn fiyatBilgisi = column("FiyatBilgisi", "Fiyat Bilgisi", 2, kHidden, CellKind::Custom);
    fiyatBilgisi.headerAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    // The warehouse states show as StockState cells captioned İzmir and Antalya, while their
    // counts DEPOBIRADET and DEPOIKIADET stay locked. FIYAT carries the same caption as
    // LISTEFIYAT1 but is hidden, so the caption appears once. PKOD goes through silentColumn.
    return {
        column("DEPOBIRDURUM", "İzmir", 1, kShown, CellKind::StockState),
        column("DURUM", "Durum", 1, kHidden, CellKind::StockState, Qt::AlignCenter),
        column("DEPOIKIDURUM", "Antalya", 1, kShown, CellKind::StockState),
        column("OEM1", "Oem1", 2, kHidden, wrapped),
        column("OEM2", "Oem2", 2, kHidden, wrapped),
        column("OEM3", "Oem3", 2, kHidden, wrapped),
        column("BARKOD", "Barkod", 2, kShown, wrapped),
        column("ADI", "Açıklama", 3, kShown, wrapped),
        column("OEM4", "Oem4", 2, kHidden, wrapped),
        column("STOK_STOKNO", "", 1, kLocked),
        column("FINISHKOD", "Finish Kod", 2, kHidden, wrapped),
        column("URETICIKODU", "Üretici Kod", 2, kHidden, wrapped),
        column("RESIM", "Resim", 1, kShown, CellKind::Picture),
        column("BARKOD_BARKODNO", "", 1, kLocked),
        column("DIGERADI", "Diğer Adı", 3, kHidden, wrapped),
        column("DPKOD", "", 2, kLocked),
        column("OEMNO", "Oem No", 2, kHidden, wrapped),
        column("BIRIM", "Birim", 1, kHidden, wrapped),
        column("MARKA", "Marka", 2, kShown, wrapped),
        column("MODEL", "Model", 2, kShown, wrapped),
        column("ANAGRUP", "Ana Grup", 2, kHidden, wrapped),
        column("OZELKOD", "Özel Kod", 2, kShown, wrapped),
        column("KALAN", "", 1, kLocked),
        column("DEPOBIRADET", "IZMIRADET", 1, kLocked, CellKind::Text, Qt::AlignRight),
        column("DEPOIKIADET", "ANTALYAADET", 1, kLocked, CellKind::Text, Qt::AlignRight),
        ui::silentColumn("PKOD", 1, kLocked),
        column("KDV", "", 1, kHidden),
        column("ALINANSIPARIS", "", 1, kLocked),
        column("VERILENSIPARIS", "", 1, kLocked),
        column("LISTEFIYAT1", "Liste Fiyatı", 2, kShown),
        column("KAMPFIYAT", "Kampanyalı Fiyat", 2, kShown),
        column("FIYAT", "Liste Fiyatı", 2, kHidden),
        column("Y", "Yeni", 1, kShown, CellKind::Flag),
        column("K", "Kampanyalı", 1, kShown, CellKind::Flag),
        column("INDIRIMYAZI", "İndirim Oran", 2, kShown, CellKind::Text, Qt::AlignCenter),
        column("NETFIYAT", "Net Fiyatı", 2, kShown),
        column("KDVDAHIL", "KDV Dahil Fiyat", 3, kShown),
        fiyatBilgisi,
    };
}

// The new items grid uses plain cells: no wrapped text, picture or stock state kind. It shows
// FINISHKOD and BIRIM, which the stock list hides.
ui::GridColumns newItemsColumns() {
    // INDIRIMYAZI is shown while INDIRIM stays locked, and the hidden FIYAT is captioned "Liste
    // Fiyatı2" so it differs from LISTEFIYAT1.
    return {
        column("OEM1", "Oem1", 2, kHidden),
        column("OEM2", "Oem2", 2, kHidden),
        column("OEM3", "Oem3", 2, kHidden),
        column("BARKOD", "Barkod", 2, kShown),
        column("ADI", "Açıklama", 3, kShown),
        column("OEM4", "Oem4", 2, kHidden),
        column("STOK_STOKNO", "", 1, kLocked),
        column("FINISHKOD", "Finish Kod", 2, kShown),
        column("URETICIKODU", "Üretici Kod", 2, kHidden),
        column("BARKOD_BARKODNO", "", 1, kLocked),
        column("DIGERADI", "Diğer Adı", 3, kHidden),
        column("DPKOD", "", 2, kLocked),
        column("OEMNO", "Oem No", 2, kHidden),
        column("BIRIM", "Birim", 1, kShown),
        column("MARKA", "Marka", 2, kShown),
        column("MODEL", "Model", 2, kShown),
        column("ANAGRUP", "Ana Grup", 2, kHidden),
        column("OZELKOD", "Özel Kod", 2, kHidden),
        column("KALAN", "", 1, kLocked),
        ui::silentColumn("PKOD", 1, kLocked),
        column("KDV", "", 1, kHidden),
        column("ALINANSIPARIS", "", 1, kLocked),
        column("VERILENSIPARIS", "", 1, kLocked),
        column("FIYAT", "Liste Fiyatı2", 2, kHidden),
        column("K", "Kampanyalı", 1, kShown, CellKind::Flag),
        column("LISTEFIYAT1", "Liste Fiyatı", 2, kShown),
        column("KAMPFIYAT", "Kampanyalı Fiyatı", 2, kShown),
        column("INDIRIMYAZI", "Indirim Oran", 2, kShown, CellKind::Text, Qt::AlignCenter),
        column("INDIRIM", "İndirim Oran", 1, kLocked),
        column("NETFIYAT", "Net Fiyatı", 2, kShown),
        column("KDVDAHIL", "KDV Dahil Fiyat", 2, kShown),
    };
}

// Given to the ItemListPage of CampaignPage.
ui::GridColumns campaignColumns() {
    // Text cells of the campaign list wrap and sit in the middle of their rows.
    const CellKind wrapped = CellKind::WrappedText;
    // Here ESKIFIYAT is the shown "Liste Fiyatı" and FIYAT is the campaign price, unlike the stock
    // list, where FIYAT is hidden. DURUM comes last, shown as a centred StockState cell.
    return {
        column("OEM1", "Oem1", 2, kHidden, wrapped),
        column("OEM2", "Oem2", 2, kHidden, wrapped),
        column("OEM3", "Oem3", 2, kHidden, wrapped),
        column("BARKOD", "Barkod", 2, kShown, wrapped),
        column("ADI", "Açıklama", 3, kShown, wrapped),
        column("OEM4", "Oem4", 2, kHidden, wrapped),
        column("STOK_STOKNO", "", 1, kLocked),
        column("RESIM", "Resim", 1, kShown, CellKind::Picture),
        column("FINISHKOD", "Finish Kod", 2, kShown, wrapped),
        column("URETICIKODU", "Üretici Kod", 2, kHidden, wrapped),
        column("BARKOD_BARKODNO", "", 1, kLocked),
        column("DIGERADI", "Diğer Adı", 3, kHidden, wrapped),
        column("DPKOD", "", 2, kLocked),
        column("OEMNO", "Oem No", 2, kHidden, wrapped),
        column("BIRIM", "Birim", 1, kShown, wrapped),
        column("MARKA", "Marka", 2, kShown, wrapped),
        column("MODEL", "Model", 2, kShown, wrapped),
        column("ANAGRUP", "Ana Grup", 2, kHidden, wrapped),
        column("OZELKOD", "Özel Kod", 2, kHidden, wrapped),
        column("KALAN", "", 1, kLocked),
        ui::silentColumn("PKOD", 1, kLocked),
        column("KDV", "", 1, kHidden),
        column("ALINANSIPARIS", "", 1, kLocked),
        column("VERILENSIPARIS", "", 1, kLocked),
        column("ESKIFIYAT", "Liste Fiyatı", 2, kShown),
        column("FIYAT", "Kampanyalı Fiyatı", 2, kShown),
        column("Y", "Yeni", 1, kShown, CellKind::Flag),
        column("K", "Kampanyalı", 1, kShown, CellKind::Flag),
        column("INDIRIM", "İndirim Oran", 1, kLocked),
        column("INDIRIMYAZI", "İndirim Oran", 2, kShown, wrapped, Qt::AlignCenter),
        column("NETFIYAT", "Net Fiyatı", 2, kShown),
        column("KDVDAHIL", "KDV Dahil Fiyat", 2, kShown),
        column("DURUM", "Durum", 1, kShown, CellKind::StockState, Qt::AlignCenter),
    };
}

ui::GridAppearance stockListAppearance() {
    ui::GridAppearance look;  // Arial 13, grey even rows, blue headers: the shared defaults
    // Of the three grids only the stock list turns the row indicator on.
    look.rowIndicator = true;
    // All three grids set row height 60 and header height 40.
    look.rowHeight = 60;
    look.headerHeight = 40;
    return look;
}

ui::GridAppearance newItemsAppearance() {
    ui::GridAppearance look;
    // Rows alternate white and light grey instead of using the default even-row grey.
    look.evenRow = Qt::white;
    look.oddRow = QColor(239, 239, 239);
    // The font comes from the app's uiFont rather than the grid default.
    look.font = app::uiFont(13);
    look.rowHeight = 60;
    look.headerHeight = 40;
    return look;
}

ui::GridAppearance campaignAppearance() {
    ui::GridAppearance look;
    // The campaign grid uses the grid's default font at size 11, not bold.
    look.font = ui::GridAppearance::defaultFont(11, false);
    look.rowHeight = 60;
    look.headerHeight = 40;
    return look;
}

}  // namespace catalogue
