#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace orders {

/// A push button of the order windows: component name, caption (also its accessible name), and
/// no default-button behaviour, so Enter in a field does not press it.
QPushButton* windowButton(const char* name, const QString& caption, QWidget* parent);

}  // namespace orders
