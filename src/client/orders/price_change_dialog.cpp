/*
 * Builds the "Fiyat Değiştir" dialog from two money spin boxes (price and discount rate), two
 * preview labels (net and VAT-inclusive price) and two buttons that accept or reject. The dialog
 * watches both spin boxes and their inner line edits, so every key release recomputes the preview
 * through FiyatOnizle. The caller reads fiyat() and iskonto() once the dialog has closed.
 */
#include "client/orders/price_change_dialog.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "client/app/theme.h"
#include "client/orders/window_parts.h"
#include "workstation/money.h"

namespace orders {
namespace {

// Makes a right-aligned spin box without arrows, with two decimals, the formatting locale's group
// separators and a " TL" suffix. Its range is 0..maximum, and the value is set last, so
// QDoubleSpinBox clamps it into that range.
QDoubleSpinBox* moneyField(const char* name, const QString& accessibleName, double maximum,
                           double value, QWidget* parent) {
    auto* field = new QDoubleSpinBox(parent);
    field->setObjectName(QLatin1String(name));
    field->setAccessibleName(accessibleName);
    field->setLocale(formattingLocale());
    field->setGroupSeparatorShown(true);
    field->setDecimals(2);
    field->setRange(0, maximum);
    field->setSuffix(QStringLiteral(" TL"));
    field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    field->setAlignment(Qt::AlignRight);
    field->setValue(value);
    return field;
}

QLabel* previewLabel(const char* name, const QString& accessibleName, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAccessibleDescription(accessibleName);  // it reads the price it shows
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(140);
    return label;
}

}  // namespace

Tfiyatdegistir::Tfiyatdegistir(QWidget* owner, double fiyat, double iskonto)
    : QDialog(owner, Qt::Tool) {
    setObjectName(QStringLiteral("fiyatdegistir"));
    setWindowTitle(QStringLiteral("Fiyat Değiştir"));
    setFont(app::uiFont(13, true));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    _fiyat = moneyField("_fiyat", QStringLiteral("Fiyat"), 1e9, fiyat, this);
    // The range caps the rate at 100, so a rate typed within it never gives the preview a net
    // below 0 for a non-negative price.
    _iskonto = moneyField("_iskonto", QStringLiteral("İndirim Oranı %"), 100, iskonto, this);
    LBLNET = previewLabel("LBLNET", QStringLiteral("Net Fiyat"), this);
    LABELKDV = previewLabel("LABELKDV", QStringLiteral("KDV Dahil Fiyat"), this);
    form->addRow(QStringLiteral("Fiyat:"), _fiyat);
    form->addRow(QStringLiteral("İndirim Oranı %:"), _iskonto);
    form->addRow(QStringLiteral("Net Fiyat:"), LBLNET);
    form->addRow(QStringLiteral("KDV Dahil Fiyat:"), LABELKDV);
    layout->addLayout(form);
    // Watching both the spin box and its line edit catches a key release whichever of the two
    // receives it.
    for (QDoubleSpinBox* field : {_fiyat, _iskonto}) {
        field->installEventFilter(this);
        // Typed keys reach the spin box's editor first.
        field->findChild<QLineEdit*>()->installEventFilter(this);
    }

    auto* buttons = new QHBoxLayout;
    Button1 = windowButton("Button1", QStringLiteral("Değiştir"), this);
    Button2 = windowButton("Button2", QStringLiteral("Vazgeç"), this);
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, &Tfiyatdegistir::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tfiyatdegistir::Button2Click);

    // The width is fixed at 380 and the height taken from the layout. The size has to be set
    // first, because centring on the owner's top-level window uses rect().
    resize(380, sizeHint().height());
    if (owner) {
        move(owner->window()->geometry().center() - rect().center());
    }
    // The preview labels stay empty until the first key release, unless a caller runs FiyatOnizle
    // itself.
    _fiyat->setFocus();
}

double Tfiyatdegistir::fiyat() const {
    return _fiyat->value();
}

double Tfiyatdegistir::iskonto() const {
    return _iskonto->value();
}

void Tfiyatdegistir::FiyatOnizle() {
    // A field whose text cannot be read counts as 0.
    auto read = [](QDoubleSpinBox* field) {
        QString text = field->cleanText();
        bool ok = false;
        const double value = field->locale().toDouble(text, &ok);
        return ok ? value : 0.0;
    };
    const double p = read(_fiyat);
    const double r = read(_iskonto);
    // Example: price 250 and rate 12 give 250 − 30 = 220 net and 264 with VAT. A rate of 0 gives
    // the price unchanged.
    const double net = r > 0 ? p - p * r / 100 : p;
    LBLNET->setText(formatNumber(net, kGrandTotalPattern));
    LABELKDV->setText(formatNumber(net * 1.2, kGrandTotalPattern));
}

void Tfiyatdegistir::Button1Click() {
    accept();
}

void Tfiyatdegistir::Button2Click() {
    reject();
}

// Every KeyRelease of any watched object refreshes the preview, then QDialog gets the event as
// usual, so no key is swallowed here.
bool Tfiyatdegistir::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        FiyatOnizle();
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace orders
