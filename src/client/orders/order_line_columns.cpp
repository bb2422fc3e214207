#include "client/orders/order_line_columns.h"

#include <QEvent>
#include <QObject>
#include <QTableView>

#include "client/ui/grid/column_widths.h"
#include "client/ui/grid/data_grid.h"

namespace orders {
namespace {

using ui::CellKind;
using ui::ColumnVisibility;
using ui::GridColumn;
using ui::GridColumns;

GridColumn shown(const char* field, const char* caption, int weight) {
    GridColumn c;
    c.field = QLatin1String(field);
    c.caption = QString::fromUtf8(caption);
    c.weight = weight;
    return c;
}

/// Codes and names: on two lines where one is too narrow (the rows have room for two).
GridColumn wrapped(const char* field, const char* caption, int weight) {
    GridColumn c = shown(field, caption, weight);
    c.kind = CellKind::WrappedText;
    return c;
}

GridColumn hidden(const char* field, const char* caption = "", int weight = 1) {
    GridColumn c = shown(field, caption, weight);
    c.visibility = ColumnVisibility::Hidden;
    return c;
}

GridColumn locked(const char* field, const char* caption = "") {
    GridColumn c = shown(field, caption, 1);
    c.visibility = ColumnVisibility::HiddenLocked;
    return c;
}

GridColumn stockState() {
    GridColumn c = shown("DURUM", "Durum", 1);
    c.kind = CellKind::StockState;
    c.alignment = Qt::AlignCenter;
    return c;
}

/// The visible columns shared by the detail and balances grids.
GridColumns detailVisible() {
    GridColumn rate = shown("INDIRIMYAZI", "İn.Oranı%", 2);
    rate.alignment = Qt::AlignCenter;
    return {shown("VERILISTARIHI", "Sipariş Tarihi", 1),
            wrapped("BARKOD", "Barkod", 2),
            wrapped("FINISHKOD", "FinishKod", 2),
            wrapped("OEMNO", "OEMNo", 2),
            wrapped("STOKADI", "Stok Açıklama", 3),
            shown("MIKTAR", "Miktar", 1),
            shown("BIRIMFIYAT", "Birim Fiyat", 1),
            shown("TUTAR", "Tutar", 1),
            rate,
            shown("NETBIRIMFIYAT", "Net Fiyat", 1),
            shown("KDV", "", 1),
            shown("VERGITUTARI", "Vergi Tutarı", 1),
            shown("NETTUTAR", "Net Tutar", 1),
            wrapped("VEREN", "Veren", 1),
            shown("TESLIMEDILEN", "Teslim Edilen", 1),
            shown("KALAN", "Kalan Bakiye", 1)};
}

/// The hidden columns of the detail grid, offered and locked.
GridColumns detailHidden() {
    return {hidden("SIPARISNO", "Sipariş No", 0),
            hidden("TARIH", "Tarih"),
            hidden("INDIRIMORANI1", "İn.Oranı%"),
            hidden("INDIRIMORANI2"),
            hidden("INDIRIMORANI3"),
            hidden("INDIRIMORANI4"),
            hidden("KUR", "Kur"),
            hidden("SAAT", "Saat"),
            hidden("ACIKLAMA", "Açıklama"),
            hidden("OEM1"),
            hidden("OEM2"),
            hidden("OEM3"),
            hidden("OEM4"),
            hidden("DIGERADI"),
            hidden("DPKOD"),
            hidden("MARKA", "Marka"),
            hidden("MODEL", "Model"),
            hidden("ANAGRUP", "Ana Grup"),
            hidden("OZELKOD", "Özel Kod"),
            hidden("PKOD"),
            locked("SIRANO"),
            locked("CARINO"),
            locked("AKTAR"),
            locked("STOKNO"),
            locked("INDIRIMTUTAR", "İndirim Tutar"),
            locked("KURTL"),
            locked("VERENIDNO"),
            locked("TESLIMID"),
            locked("KARGOID"),
            locked("IDNO"),
            locked("VERENSIRANO"),
            locked("CARIKOD", "Cari Kod"),
            locked("CARIADI", "Cari Adı"),
            locked("STOK_STOKNO"),
            locked("URETICIKODU"),
            locked("TESLIM"),
            locked("KARGO")};
}

}  // namespace

GridColumns orderDetailColumns() {
    return detailVisible() + detailHidden();
}

GridColumns balanceColumns() {
    return detailVisible() +
           GridColumns{stockState(),
                       locked("ILKFIYAT", "İlk Fiyat"),
                       locked("ELDEKI", "Eldeki"),
                       locked("ALINANSIPARIS"),
                       locked("VERILENSIPARIS"),
                       locked("STOKHAR_NO")} +
           detailHidden();
}

GridColumns allOrderColumns() {
    // The codes and the name share the width as in the order detail, which shows the same lines.
    return {shown("VERILISTARIHI", "Sipariş Tarihi", 1),
            wrapped("BARKOD", "Barkod", 2),
            wrapped("FINISHKOD", "FinishKod", 2),
            wrapped("OEMNO", "OEMNo", 2),
            wrapped("STOKADI", "Stok Açıklama", 3),
            shown("MIKTAR", "Miktar", 1),
            shown("BIRIMFIYAT", "Birim Fiyat", 1),
            shown("TUTAR", "Tutar", 1),
            shown("INDIRIMORANI1", "İn.Oranı%", 1),
            shown("NETBIRIMFIYAT", "Net Fiyat", 1),
            shown("KDV", "", 1),
            shown("VERGITUTARI", "Vergi Tutarı", 1),
            shown("NETTUTAR", "Net Tutar", 1),
            wrapped("VEREN", "Veren", 1),
            shown("TESLIMEDILEN", "Teslim Edilen", 1),
            shown("KALAN", "Kalan Bakiye", 1),
            stockState(),
            locked("ELDEKI", "Eldeki"),
            locked("ILKFIYAT", "İlk Fiyat"),
            locked("ALINANSIPARIS"),
            locked("VERILENSIPARIS"),
            locked("STOKHAR_NO"),
            hidden("TARIH", "Tarih"),
            hidden("KUR", "Kur"),
            hidden("SAAT", "Saat"),
            hidden("ACIKLAMA", "Açıklama"),
            hidden("OEM1"),
            hidden("OEM2"),
            hidden("OEM3"),
            hidden("OEM4"),
            hidden("DIGERADI"),
            hidden("DPKOD"),
            hidden("MARKA", "Marka"),
            hidden("MODEL", "Model"),
            hidden("ANAGRUP", "Ana Grup"),
            hidden("OZELKOD", "Özel Kod"),
            hidden("PKOD"),
            locked("SIRANO"),
            locked("SIPARISNO", "Sipariş No"),
            locked("AKTAR"),
            locked("STOKNO"),
            locked("INDIRIMORANI2"),
            locked("INDIRIMORANI3"),
            locked("INDIRIMTUTAR", "İndirim Tutar"),
            locked("KURTL"),
            locked("VERENIDNO"),
            locked("TESLIMID"),
            locked("KARGOID"),
            locked("IDNO"),
            locked("VERENSIRANO"),
            locked("CARIKOD", "Cari Kod"),
            locked("CARIADI", "Cari Adı"),
            locked("STOK_STOKNO"),
            locked("URETICIKODU"),
            locked("TESLIM"),
            locked("KARGO")};
}

ui::DataGrid* orderLineGrid(ui::GridColumns columns, const char* gridName,
                            const QString& accessibleName, QWidget* parent) {
    auto* grid = new ui::DataGrid(std::move(columns), parent);
    grid->setObjectName(QLatin1String(gridName));
    grid->view()->setObjectName(QStringLiteral("cxGridDBTableView1"));
    grid->view()->setAccessibleName(accessibleName);
    grid->setFooterVisible(true);
    grid->setFooterSummaries(orderLineSummaries());
    return grid;
}

QList<ui::FooterSummary> orderLineSummaries() {
    return {{QStringLiteral("VERILISTARIHI"), ui::FooterSummary::Count},
            {QStringLiteral("MIKTAR"), ui::FooterSummary::Sum},
            {QStringLiteral("KALAN"), ui::FooterSummary::Sum}};
}

namespace {

class SpreadOnResize : public QObject {
public:
    SpreadOnResize(ui::DataGrid* grid, std::function<bool()> byWeight)
        : QObject(grid), grid_(grid), byWeight_(std::move(byWeight)) {
        // Rows that arrive in an empty grid are measured too: a window takes its size before its
        // load, and shares made over no rows cut the amounts and dates ("9.830,…", "25.08.…").
        // Queued: the grid puts back its column layout once the rows are in.
        const auto rowsChanged = [this] {
            const bool hasRows = grid_->model()->dataRowCount() > 0;
            if (hasRows && !hadRows_) {
                spread();
            }
            hadRows_ = hasRows;
        };
        const ui::GridModel* model = grid->model();
        connect(model, &QAbstractItemModel::modelReset, this, rowsChanged, Qt::QueuedConnection);
        connect(model, &QAbstractItemModel::rowsInserted, this, rowsChanged, Qt::QueuedConnection);
        connect(model, &QAbstractItemModel::rowsRemoved, this, rowsChanged, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == grid_ && event->type() == QEvent::Resize) {
            spread();
        }
        return false;
    }

private:
    void spread() {
        if (!byWeight_ || byWeight_()) {
            ui::SutunlariYay(*grid_);
        } else {
            ui::fitColumnsToContent(*grid_);
        }
    }

    bool hadRows_ = false;
    ui::DataGrid* grid_;
    std::function<bool()> byWeight_;
};

}  // namespace

void spreadColumnsOnResize(ui::DataGrid* grid, std::function<bool()> byWeight) {
    grid->installEventFilter(new SpreadOnResize(grid, std::move(byWeight)));
}

}  // namespace orders
