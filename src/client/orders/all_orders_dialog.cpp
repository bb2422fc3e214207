#include "client/orders/all_orders_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "client/app/error_display.h"
#include "client/app/shared_state.h"
#include "client/app/theme.h"
#include "workstation/table_checks.h"
#include "client/orders/order_detail_dialog.h"
#include "client/orders/order_line_columns.h"
#include "client/orders/window_parts.h"
#include "client/server/row_reader.h"
#include "client/server/server_connection.h"
#include "client/server/server_methods_client.h"
#include "client/server/table_results.h"
#include "client/ui/grid/data_grid.h"
#include "client/ui/grid/grid_excel.h"
#include "wire/records/sonuc_bilgisi.h"

namespace orders {

Ttumsiparisler::Ttumsiparisler(QWidget* owner, const TSonucBilgisi& bilgi,
                               const ServerConnection& baglanti, int stokno)
    : QDialog(owner), bilgi(bilgi), stokno_(stokno), bagim(baglanti.clone()) {
    setObjectName(QStringLiteral("tumsiparisler"));
    setWindowTitle(QStringLiteral("Sipariş Hareketleri"));
    setFont(app::uiFont(13, true));
    auto* layout = new QVBoxLayout(this);
    cxGrid1 =
        orderLineGrid(allOrderColumns(), "cxGrid1", QStringLiteral("Sipariş hareketleri"), this);
    spreadColumnsOnResize(cxGrid1);
    layout->addWidget(cxGrid1, 1);

    auto* buttons = new QHBoxLayout;
    Button2 = windowButton("Button2", QStringLiteral("Excel Kaydet"), this);
    Button1 = windowButton("Button1", QStringLiteral("Kapat"), this);
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, &Ttumsiparisler::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Ttumsiparisler::Button2Click);
    cxGrid1->attach(&bakiyesepet);
}

Ttumsiparisler::~Ttumsiparisler() {
    cxGrid1->detach();
}

void Ttumsiparisler::applyRole(int role) {
    if (role == 1 || role == 2) {
        cxGrid1->setColumnShown(u"ELDEKI", true);
        cxGrid1->setColumnOffered(u"ELDEKI", true);
    } else if (role == 3) {
        cxGrid1->setColumnShown(u"DURUM", false);
        cxGrid1->setColumnOffered(u"DURUM", false);
    }
}

void Ttumsiparisler::Getir() {
    bagim->open();
    {
        TServerMethods1Client proxy(*bagim);
        cxGrid1->detach();
        loadTable(bakiyesepet, *proxy.TumSiparislerVer(bilgi.CARINO(), stokno_));
        FloatBicimle(bakiyesepet);
        cxGrid1->attach(&bakiyesepet);
    }
    bagim->close();
}

void Ttumsiparisler::Goster() {
    placeOrderWindow(this);
}

void Ttumsiparisler::Button1Click() {
    close();
}

void Ttumsiparisler::Button2Click() {
    ui::GridExceleAktar(*cxGrid1, this);
}

void TumSiparisleriAc(app::SharedState& shared, int stokno) {
    Ttumsiparisler window(shared.window, shared.sbilgi, shared.bagc, stokno);
    window.applyRole(shared.sbilgi.MusteriTipi());
    try {
        window.Getir();
    } catch (...) {
        app::showError(std::current_exception());
        return;
    }
    window.Goster();
    window.exec();
}

}  // namespace orders
