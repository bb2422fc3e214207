#include "client/account/grid_columns.h"

namespace account {
namespace {

using ui::ColumnVisibility;
using ui::GridColumn;
using ui::GridColumns;

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

GridColumn untitled(const char* field, ColumnVisibility visibility) {
    GridColumn c = gridColumn(field, "", visibility);
    c.captionSuppressed = true;
    return c;
}

GridColumn aligned(GridColumn c, Qt::Alignment alignment) {
    c.alignment = alignment;
    return c;
}

}  // namespace

GridColumn gridColumn(const char* field, const char* caption, ColumnVisibility visibility) {
    GridColumn c;
    c.field = QString::fromUtf8(field);
    c.caption = QString::fromUtf8(caption);
    c.visibility = visibility;
    return c;
}

GridColumns statementColumns() {
    return {untitled("CARINO", ColumnVisibility::HiddenLocked),
            aligned(gridColumn("TARIH", "Tarih"), kLeft),
            gridColumn("TURADI", "Tür Adı"),
            gridColumn("EVRAK", "Evrak No"),
            aligned(gridColumn("BORC", "Borç"), kRight),
            aligned(gridColumn("ALACAK", "Alacak"), kRight),
            gridColumn("KUR", "Kur"),
            aligned(gridColumn("BAKIYE", "Bakiye"), kRight),
            aligned(untitled("D", ColumnVisibility::Shown), Qt::AlignCenter),
            untitled("IDNO", ColumnVisibility::HiddenLocked),
            gridColumn("ACIKLAMA", "Açıklama")};
}

GridColumns invoiceColumns() {
    constexpr ColumnVisibility hidden = ColumnVisibility::Hidden;
    GridColumns columns = {gridColumn("OEMNO", "Oem No"),
                           gridColumn("STOKADI", "Açıklama"),
                           gridColumn("FINISHKOD", "Finish Kod"),
                           gridColumn("MARKA", "Marka"),
                           gridColumn("MODEL", "Model"),
                           gridColumn("ANAGRUP", "Ana Grup"),
                           gridColumn("BIRIM", "Birim"),
                           gridColumn("STOKHAR_MIKTAR", "Miktar"),
                           gridColumn("STOKHAR_TLBIRIMFIYATI", "Birim Fiyat"),
                           gridColumn("STOKHAR_TLTUTAR", "Tutar"),
                           gridColumn("STOKHAR_INDIRIM1", "%İnd1 "),
                           gridColumn("STOKHAR_INDIRIM2", "%İnd2"),
                           gridColumn("KDV", "Kdv"),
                           gridColumn("STOKHAR_TOPLAMINDIRIM", "İndirim Tutarı"),
                           gridColumn("STOKHAR_TOPLAMMASRAF", "Masraf Toplamı"),
                           gridColumn("STOKHAR_NETTLBIRIMFIYATI", "Net Birim Fiyat"),
                           gridColumn("STOKHAR_NETTLTUTAR", "Net Tutar"),
                           gridColumn("OZELKOD", "Özel Kod", hidden),
                           gridColumn("BARKOD", "Barkod", hidden),
                           gridColumn("STOKHAR_HAREKETTARIHI", "Tarih", hidden),
                           gridColumn("STOKHAR_HAREKETTIPI2", "Türü", hidden),
                           gridColumn("EVRAKNO", "Evrak No", hidden),
                           gridColumn("STOKHAR_TLVERGI", "Vergi", hidden),
                           gridColumn("IRSALIYEEVRAKNO", "İrsaliye No", hidden),
                           gridColumn("STOKHAR_IRSTARIHI", "İrsaliye Tarihi", hidden),
                           gridColumn("SATIRACIKLMASI", "Açıklama", hidden),
                           gridColumn("STOKHAR_SAAT", "Saat", hidden),
                           gridColumn("STOKHAR_VADE", "Vade(Gün)", hidden),
                           gridColumn("SIPARISEVRAKNO", "Sipariş EvrakNo", hidden),
                           gridColumn("SIPARISTARIHI", "Sipariş Tarihi", hidden),
                           gridColumn("IRSALIYETIP2", "İrsaliye Tipi", hidden)};
    for (int n = 3; n <= 8; ++n) {
        const QByteArray field = "STOKHAR_INDIRIM" + QByteArray::number(n);
        const QByteArray caption = "%İnd" + QByteArray::number(n);
        columns << gridColumn(field.constData(), caption.constData(),
                              ColumnVisibility::HiddenLocked);
    }
    for (const char* field :
         {"STOKHAR_DOVIZBIRIMFIYATI", "STOKHAR_DOVIZVERGI", "STOKHAR_DOVIZTUTAR", "STOKHAR_PARTI",
          "STOKHAR_BEDEN", "STOKHAR_RENK", "STOKHAR_MASRAF1", "STOKHAR_MASRAF2",
          "STOKHAR_DOVIZTOPLAMINDIRIM", "STOKHAR_DOVIZTOPLAMMASRAF", "STOKHAR_NETDOVIZBIRIMFIYATI",
          "STOKHAR_NETDOVIZTUTAR", "STOKHAR_KURTL", "SIPARISTIPI", "IRSALIYETIPINO", "STOKCARIKOD",
          "SUBE_NO", "STOKHAR_CARINO", "KUR_KURSIMGE"}) {
        columns << gridColumn(field, "", ColumnVisibility::HiddenLocked);
    }
    columns << gridColumn("SATICIADI", "Satıcısı", ColumnVisibility::HiddenLocked);
    for (const char* field : {"URETICIKODU", "DPKOD", "ENADI", "PKOD", "BELGENO", "IDNO"}) {
        columns << gridColumn(field, "", ColumnVisibility::HiddenLocked);
    }
    return columns;
}

GridColumns collectionColumns() {
    constexpr ColumnVisibility hidden = ColumnVisibility::Hidden;
    constexpr ColumnVisibility locked = ColumnVisibility::HiddenLocked;
    // An empty caption shows the field name, as the server wrote it.
    return {gridColumn("Tarih", ""),
            gridColumn("Türü", ""),
            gridColumn("Cins", ""),
            gridColumn("Vade", ""),
            gridColumn("Tutar", ""),
            gridColumn("Açıklama", ""),
            gridColumn("EvrakNo", "", hidden),
            gridColumn("Ref", "", hidden),
            gridColumn("Saat", "", hidden),
            gridColumn("Kur", "", locked),
            gridColumn("KurTL", "", locked),
            gridColumn("Döviz Tutar", "", locked)};
}

}  // namespace account
