#include "client/orders/balance_change_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "client/app/theme.h"
#include "workstation/money.h"
#include "client/orders/window_parts.h"

namespace orders {

QString shortNumber(double value) {
    QLocale locale = formattingLocale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', QLocale::FloatingPointShortest);
}

Tbakiyedegistir::Tbakiyedegistir(QWidget* owner, const BalanceLineView& line, bool showEldeki)
    : QDialog(owner, Qt::Tool) {
    setObjectName(QStringLiteral("bakiyedegistir"));
    setWindowTitle(QStringLiteral("Bakiye Değiştir"));
    setFont(app::uiFont(13, true));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    auto value = [this, form](const char* name, const QString& caption, const QString& text) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        label->setAccessibleDescription(QString(caption).remove(u':'));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(caption, label);
        return label;
    };
    barkod = value("barkod", QStringLiteral("Barkod:"), line.barkod);
    adi = value("adi", QStringLiteral("Açıklama:"), line.adi);
    finishkod = value("finishkod", QStringLiteral("Finish Kod:"), line.finishkod);
    marka = value("marka", QStringLiteral("Marka:"), line.marka);
    model = value("model", QStringLiteral("Model:"), line.model);
    alinansiparis =
        value("alinansiparis", QStringLiteral("Alınan sipariş:"), shortNumber(line.alinan));
    teslimedilen =
        value("teslimedilen", QStringLiteral("Teslim Edilen:"), shortNumber(line.teslimEdilen));
    elimizde = value("elimizde", QStringLiteral("Elimizde:"), line.eldeki);
    eskibakiye = value("eskibakiye", QStringLiteral("Eski bakiye:"), shortNumber(line.eskiBakiye));
    if (!showEldeki) {
        form->setRowVisible(elimizde, false);
    }
    adet = new QSpinBox(this);
    adet->setObjectName(QStringLiteral("adet"));
    adet->setAccessibleName(QStringLiteral("Yeni bakiye"));
    adet->setRange(1, 1000);
    adet->setValue(1);
    adet->installEventFilter(this);
    form->addRow(QStringLiteral("Yeni bakiye:"), adet);
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    Button1 = windowButton("Button1", QStringLiteral("Değiştir"), this);
    Button2 = windowButton("Button2", QStringLiteral("Vazgeç"), this);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, &Tbakiyedegistir::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tbakiyedegistir::Button2Click);

    adjustSize();
    if (owner) {
        move(owner->window()->geometry().center() - rect().center());
    }
    adet->setFocus();
    adet->selectAll();
}

int Tbakiyedegistir::yeniBakiye() const {
    return adet->value();
}

void Tbakiyedegistir::Button1Click() {
    accept();
}

void Tbakiyedegistir::Button2Click() {
    reject();
}

bool Tbakiyedegistir::eventFilter(QObject* watched, QEvent* event) {
    if (watched == adet && event->type() == QEvent::KeyPress) {
        return adetKeyDown(static_cast<QKeyEvent*>(event)->key());
    }
    return QDialog::eventFilter(watched, event);
}

bool Tbakiyedegistir::adetKeyDown(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) {
        return false;
    }
    adet->interpretText();
    if (adet->value() > 0) {
        accept();
    }
    return true;
}

}  // namespace orders
