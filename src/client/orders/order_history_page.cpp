#include "client/orders/order_history_page.h"

#include <QAction>
#include <QMenu>
#include <QStringList>
#include <QTableView>

#include "client/app/error_display.h"
#include "client/app/shared_state.h"
#include "client/app/wait_animation.h"
#include "client/orders/all_orders_dialog.h"
#include "client/orders/balances_window.h"
#include "client/orders/order_detail_dialog.h"
#include "client/orders/reorder.h"
#include "client/server/baglanti_kur.h"
#include "client/server/row_reader.h"
#include "client/server/server_connection.h"
#include "client/server/server_methods_client.h"
#include "client/server/table_results.h"
#include "client/ui/grid/column_widths.h"
#include "client/ui/grid/data_grid.h"
#include "wire/error.h"
#include "wire/records/siparis_dip_ayrinti.h"
#include "workstation/table_checks.h"

namespace orders {
namespace {

using ui::GridColumn;

ui::GridColumns earlierOrderColumns() {
    const GridColumn carino = ui::silentColumn("CARINO", 1, ui::kLocked);
    const GridColumn verenIdno = ui::silentColumn("VERENIDNO", 1, ui::kLocked);
    GridColumn verenNotu = ui::column("VERENINNOTU", "Verenin Notu");
    verenNotu.kind = ui::CellKind::WrappedText;
    GridColumn alanNotu = ui::column("ALANNOTU", "Alanın Notu");
    alanNotu.kind = ui::CellKind::WrappedText;
    return {carino,
            ui::column("IDNO", "Sipariş No"),
            ui::column("TARIH", "Tarih"),
            ui::column("KUR", "Kur", 1, ui::kLocked),
            ui::column("KURTL", "Kur TL", 1, ui::kLocked),
            verenIdno,
            ui::column("KARGO", "Kargo Türü"),
            ui::column("TESLIM", "Teslim"),
            ui::column("VEREN", "Veren"),
            ui::column("CARIKOD", "Cari Kod", 1, ui::kHidden),
            ui::column("CARIADI", "Cari Adı", 1, ui::kHidden),
            ui::column("VERGI", "Vergi Tutarı"),
            ui::column("NETTUTAR", "Net Tutar"),
            ui::column("TUTAR", "Tutar"),
            ui::column("DURUM", "Durum"),
            ui::column("KARGOADI", "Kargo Adı"),
            verenNotu,
            alanNotu};
}

/// Closes the main connection however the fetch ends.
struct CloseAfter {
    ~CloseAfter() { connection.close(); }
    ServerConnection& connection;
};

}  // namespace

OrderHistoryPage::OrderHistoryPage(app::SharedState& shared, QWidget* sheet)
    : Page(shared, sheet), load_(app::TabLoad::Controls{}) {
    cxGrid3 = addGrid(QStringLiteral("cxGrid3"), QStringLiteral("cxGridDBTableView2"));
    cxGrid3->setColumns(earlierOrderColumns());
    cxGrid3->view()->setAccessibleName(QStringLiteral("Önceki siparişler"));
    cxGrid3->setFilterButtons(true);
    cxGrid3->setFooterVisible(true);
    cxGrid3->attach(&ONCEKILER);
    load_ =
        app::TabLoad({shared.waitAnimation("gifoncekiler"), cxGrid3, [this] { cxGrid3->detach(); },
                      [this] { cxGrid3->attach(&ONCEKILER); }, &ONCEKILER});

    poponceki = addContextMenu(QStringLiteral("poponceki"), cxGrid3,
                               {QStringLiteral("Siparişi İncele"), QStringLiteral("-"),
                                QStringLiteral("Sipariş Bakiyeleriniz"), QStringLiteral("-"),
                                QStringLiteral("Tüm Siparişler")});
    const QList<QAction*> actions = poponceki->actions();
    actions[0]->setObjectName(QStringLiteral("S1"));
    actions[2]->setObjectName(QStringLiteral("SipariBakiyeleriniz1"));
    actions[4]->setObjectName(QStringLiteral("T1"));
    connect(actions[0], &QAction::triggered, this, [this] { S1Click(); });
    connect(actions[2], &QAction::triggered, this, [this] { SipariBakiyeleriniz1Click(); });
    connect(actions[4], &QAction::triggered, this, [this] { T1Click(); });
    connect(cxGrid3, &ui::DataGrid::rowActivated, this, [this](int) { S1Click(); });
}

void OrderHistoryPage::shown() {
    std::shared_ptr<ServerConnection> connection = shared().bagc.clone();
    const int carino = shared().sbilgi.CARINO();
    load_.start(
        this,
        [connection, carino]() -> app::LoadResult {
            if (!BaglantiKur(*connection, false)) {
                return std::nullopt;
            }
            try {
                wire::ClientTable table;
                {
                    TServerMethods1Client proxy(*connection);
                    loadTable(table, *proxy.OncekiSiparisler(carino));
                }
                FloatBicimle(table);
                connection->close();
                return table;
            } catch (const wire::Error&) {
                connection->close();
                return std::nullopt;
            }
        },
        [this](bool) {
            ui::fitColumnsToContent(*cxGrid3);
            cxGrid3->setColumnWidth(u"VERENINNOTU", 200);
            cxGrid3->setColumnWidth(u"ALANNOTU", 200);
        });
}

void OrderHistoryPage::S1Click() {
    const int row = cxGrid3->currentSourceRow();
    const int col = ONCEKILER.columnIndex(u"IDNO");
    if (row < 0 || col < 0) {
        return;
    }
    openDetail(ONCEKILER.integerAt(row, col));
}

void OrderHistoryPage::SipariBakiyeleriniz1Click() {
    BakiyePenceresiAc(shared());
}

void OrderHistoryPage::T1Click() {
    TumSiparisleriAc(shared(), 0);
}

void OrderHistoryPage::openDetail(int idno) {
    Tayrinti_siparis window(shared().window);
    // The second fetch would only wait for the same dead server and repeat the same message.
    if (SiparisSatirlariAl(window.sepet, idno)) {
        SiparisDipAl(window.asagi, idno);
    }
    window.SepetHesapla();
    connect(&window, &Tayrinti_siparis::tekrarSiparisIstendi, this,
            [this, &window] { TekrarSiparis(shared(), window.sepet, &window); });
    window.exec();
}

bool OrderHistoryPage::SiparisSatirlariAl(wire::ClientTable& sepet, int idno) {
    return onMainConnection([&](TServerMethods1Client& proxy) {
        wire::ClientTable lines;
        loadTable(lines, *proxy.SiparisAyrintisi2(shared().sbilgi.CARINO(), idno));
        FloatBicimle(lines);
        sepet = std::move(lines);
    });
}

bool OrderHistoryPage::SiparisDipAl(TSiparisDipAyrinti& asagi, int idno) {
    return onMainConnection([&](TServerMethods1Client& proxy) {
        if (const TSiparisDipAyrinti* answer = proxy.SiparisAytintisiDip(0, idno)) {
            asagi.Kopyala(*answer);
        }
    });
}

bool OrderHistoryPage::onMainConnection(const std::function<void(TServerMethods1Client&)>& call) {
    ServerConnection& bagc = shared().bagc;
    if (!BaglantiKur(bagc, true)) {
        return false;
    }
    CloseAfter close{bagc};
    app::runShowingErrors([&] {
        TServerMethods1Client proxy(bagc);
        call(proxy);
    });
    return true;
}

}  // namespace orders
