#include "client/account/grid_columns.h"

namespace account {
namespace {

using ui::ColumnVisibility;
using ui::GridColumn;
using ui::GridColumns;

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

GridColumn aligned(GridColumn c, Qt::Alignment alignment) {
    c.alignment = alignment;
    return c;
}

}  // namespace

GridColumns statementColumns() {
    return {ui::silentColumn("CARINO", 1, ColumnVisibility::HiddenLocked),
            ui::column("TARIH", "Tarih", 1, ui::kShown, ui::CellKind::Text, kLeft),
            ui::column("TURADI", "Tür Adı"),
            ui::column("EVRAK", "Evrak No"),
            ui::column("BORC", "Borç", 1, ui::kShown, ui::CellKind::Text, kRight),
            ui::column("ALACAK", "Alacak", 1, ui::kShown, ui::CellKind::Text, kRight),
            ui::column("KUR", "Kur"),
            ui::column("BAKIYE", "Bakiye", 1, ui::kShown, ui::CellKind::Text, kRight),
            aligned(ui::silentColumn("D", 1, ColumnVisibility::Shown), Qt::AlignCenter),
            ui::silentColumn("IDNO", 1, ColumnVisibility::HiddenLocked),
            ui::column("ACIKLAMA", "Açıklama")};
}

GridColumns invoiceColumns() {
    constexpr ColumnVisibility hidden = ColumnVisibility::Hidden;
    GridColumns columns = {ui::column("OEMNO", "Oem No"),
                           ui::column("STOKADI", "Açıklama"),
                           ui::column("FINISHKOD", "Finish Kod"),
                           ui::column("MARKA", "Marka"),
                           ui::column("MODEL", "Model"),
                           ui::column("ANAGRUP", "Ana Grup"),
                           ui::column("BIRIM", "Birim"),
                           ui::column("STOKHAR_MIKTAR", "Miktar"),
                           ui::column("STOKHAR_TLBIRIMFIYATI", "Birim Fiyat"),
                           ui::column("STOKHAR_TLTUTAR", "Tutar"),
                           ui::column("STOKHAR_INDIRIM1", "%İnd1 "),
                           ui::column("STOKHAR_INDIRIM2", "%İnd2"),
                           ui::column("KDV", "Kdv"),
                           ui::column("STOKHAR_TOPLAMINDIRIM", "İndirim Tutarı"),
                           ui::column("STOKHAR_TOPLAMMASRAF", "Masraf Toplamı"),
                           ui::column("STOKHAR_NETTLBIRIMFIYATI", "Net Birim Fiyat"),
                           ui::column("STOKHAR_NETTLTUTAR", "Net Tutar"),
                           ui::column("OZELKOD", "Özel Kod", 1, hidden),
                           ui::column("BARKOD", "Barkod", 1, hidden),
                           ui::column("STOKHAR_HAREKETTARIHI", "Tarih", 1, hidden),
                           ui::column("STOKHAR_HAREKETTIPI2", "Türü", 1, hidden),
                           ui::column("EVRAKNO", "Evrak No", 1, hidden),
                           ui::column("STOKHAR_TLVERGI", "Vergi", 1, hidden),
                           ui::column("IRSALIYEEVRAKNO", "İrsaliye No", 1, hidden),
                           ui::column("STOKHAR_IRSTARIHI", "İrsaliye Tarihi", 1, hidden),
                           ui::column("SATIRACIKLMASI", "Açıklama", 1, hidden),
                           ui::column("STOKHAR_SAAT", "Saat", 1, hidden),
                           ui::column("STOKHAR_VADE", "Vade(Gün)", 1, hidden),
                           ui::column("SIPARISEVRAKNO", "Sipariş EvrakNo", 1, hidden),
                           ui::column("SIPARISTARIHI", "Sipariş Tarihi", 1, hidden),
                           ui::column("IRSALIYETIP2", "İrsaliye Tipi", 1, hidden)};
    for (int n = 3; n <= 8; ++n) {
        const QByteArray field = "STOKHAR_INDIRIM" + QByteArray::number(n);
        const QByteArray caption = "%İnd" + QByteArray::number(n);
        columns << ui::column(field.constData(), caption.constData(), 1, ui::kLocked);
    }
    for (const char* field :
         {"STOKHAR_DOVIZBIRIMFIYATI", "STOKHAR_DOVIZVERGI", "STOKHAR_DOVIZTUTAR", "STOKHAR_PARTI",
          "STOKHAR_BEDEN", "STOKHAR_RENK", "STOKHAR_MASRAF1", "STOKHAR_MASRAF2",
          "STOKHAR_DOVIZTOPLAMINDIRIM", "STOKHAR_DOVIZTOPLAMMASRAF", "STOKHAR_NETDOVIZBIRIMFIYATI",
          "STOKHAR_NETDOVIZTUTAR", "STOKHAR_KURTL", "SIPARISTIPI", "IRSALIYETIPINO", "STOKCARIKOD",
          "SUBE_NO", "STOKHAR_CARINO", "KUR_KURSIMGE"}) {
        columns << ui::column(field, "", 1, ColumnVisibility::HiddenLocked);
    }
    columns << ui::column("SATICIADI", "Satıcısı", 1, ColumnVisibility::HiddenLocked);
    for (const char* field : {"URETICIKODU", "DPKOD", "ENADI", "PKOD", "BELGENO", "IDNO"}) {
        columns << ui::column(field, "", 1, ColumnVisibility::HiddenLocked);
    }
    return columns;
}

GridColumns collectionColumns() {
    constexpr ColumnVisibility hidden = ColumnVisibility::Hidden;
    constexpr ColumnVisibility locked = ColumnVisibility::HiddenLocked;
    // An empty caption shows the field name, as the server wrote it.
    return {ui::column("Tarih", ""),
            ui::column("Türü", ""),
            ui::column("Cins", ""),
            ui::column("Vade", ""),
            ui::column("Tutar", ""),
            ui::column("Açıklama", ""),
            ui::column("EvrakNo", "", 1, hidden),
            ui::column("Ref", "", 1, hidden),
            ui::column("Saat", "", 1, hidden),
            ui::column("Kur", "", 1, locked),
            ui::column("KurTL", "", 1, locked),
            ui::column("Döviz Tutar", "", 1, locked)};
}

}  // namespace account
