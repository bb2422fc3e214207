#include "client/orders/order_detail_dialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include "client/app/theme.h"
#include "client/orders/order_footer_panel.h"
#include "client/orders/order_line_columns.h"
#include "client/orders/order_totals.h"
#include "client/orders/window_parts.h"
#include "client/ui/grid/data_grid.h"
#include "client/ui/grid/grid_excel.h"

namespace orders {

void placeOrderWindow(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    window->setGeometry(area.left() + 50, area.top() + 50, area.width() - 100, area.height() - 150);
}

Tayrinti_siparis::Tayrinti_siparis(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("ayrinti_siparis"));
    setWindowTitle(QStringLiteral("Sipariş Ayrıntısı"));
    setFont(app::uiFont(13, true));
    auto* layout = new QVBoxLayout(this);

    cxGrid2 =
        orderLineGrid(orderDetailColumns(), "cxGrid2", QStringLiteral("Sipariş satırları"), this);
    spreadColumnsOnResize(cxGrid2);
    layout->addWidget(cxGrid2, 1);

    footer_ = new OrderFooterPanel(this);
    layout->addWidget(footer_);

    auto* buttons = new QHBoxLayout;
    reorderButton = windowButton("reorderButton", QStringLiteral("Tekrar Sipariş"), this);
    reorderButton->setToolTip(
        QStringLiteral("Bu siparişin satırlarını bugünkü fiyatlarla sepete ekler"));
    Button2 = windowButton("Button2", QStringLiteral("Excel Kaydet"), this);
    Button1 = windowButton("Button1", QStringLiteral("Kapat"), this);
    buttons->addWidget(reorderButton);
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &Tayrinti_siparis::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tayrinti_siparis::Button2Click);
    connect(reorderButton, &QPushButton::clicked, this, &Tayrinti_siparis::tekrarSiparisIstendi);

    // The caller fills `sepet` first; SepetHesapla shows it.
    reorderButton->setEnabled(false);
}

Tayrinti_siparis::~Tayrinti_siparis() {
    cxGrid2->detach();
}

void Tayrinti_siparis::SepetHesapla() {
    cxGrid2->attach(&sepet);
    footer_->showTotals(orderTotals(sepet));
    reorderButton->setEnabled(sepet.rowCount() > 0);
    DipYaz();
}

void Tayrinti_siparis::DipYaz() {
    footer_->showFooter(asagi, true);
    placeOrderWindow(this);
}

void Tayrinti_siparis::Button1Click() {
    close();
}

void Tayrinti_siparis::Button2Click() {
    ui::GridExceleAktar(*cxGrid2, this);
}

}  // namespace orders
