#pragma once

class QWidget;

namespace ui {

/// The legend row of the stock-state icons: "Durum Açıklaması:" followed by the six icons with
/// their captions, in the fixed order of the main window's legend.
QWidget* stockStateLegend(QWidget* parent);

}  // namespace ui
