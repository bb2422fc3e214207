/*
 * Makes one named, captioned push button for the order windows; the given parent owns it.
 */
#include "client/orders/window_parts.h"

#include <QPushButton>

namespace orders {

QPushButton* windowButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleName(caption);
    button->setAutoDefault(false);
    return button;
}

}  // namespace orders
