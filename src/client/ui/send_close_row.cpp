#include "send_close_row.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace ui {

SendCloseRow sendCloseRow(QWidget* parent, int buttonWidth) {
    SendCloseRow row;
    row.panel = new QWidget(parent);
    row.send = new QPushButton(QStringLiteral("Gönder"), row.panel);
    row.send->setObjectName(QStringLiteral("Button2"));
    row.close = new QPushButton(QStringLiteral("Kapat"), row.panel);
    row.close->setObjectName(QStringLiteral("Button1"));
    for (QPushButton* b : {row.send, row.close}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(buttonWidth);
    }
    auto* layout = new QHBoxLayout(row.panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(row.send);
    layout->addStretch(1);
    layout->addWidget(row.close);
    return row;
}

}  // namespace ui
