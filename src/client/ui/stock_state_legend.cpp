#include "client/ui/stock_state_legend.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QList>
#include <utility>

#include "client/ui/stock_state.h"

namespace ui {

QWidget* stockStateLegend(QWidget* parent) {
    auto* panel = new QWidget(parent);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(2);
    layout->addWidget(new QLabel(QStringLiteral("Durum Açıklaması:    "), panel));
    // Fixed order and texts: in stock, call us, on the way, being supplied, special order, none.
    const QList<std::pair<int, QString>> entries = {
        {1, QStringLiteral(" Stok mevcut  ")},  {2, QStringLiteral(" Telefon Açınız  ")},
        {3, QStringLiteral(" Yolda  ")},        {5, QStringLiteral(" Tedarik Sürecinde ")},
        {4, QStringLiteral(" Özel Sipariş  ")}, {0, QStringLiteral(" Yok  ")}};
    for (const auto& [state, text] : entries) {
        auto* icon = new QLabel(panel);
        icon->setPixmap(stockStateIcon(state).pixmap(QSize(24, 24)));
        icon->setAccessibleName(stockStateDescription(state));
        layout->addWidget(icon);
        auto* label = new QLabel(text, panel);
        label->setObjectName(u"legend"_qs + QString::number(state));
        label->setStyleSheet(QStringLiteral("font-weight: normal;"));
        layout->addWidget(label);
    }
    layout->addStretch(1);
    return panel;
}

}  // namespace ui
