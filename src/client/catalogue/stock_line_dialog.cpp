/*
 * Builds the basket line dialog: an identity form, a fixed-size picture, the quantity and amount
 * fields, and two buttons that end it with kOnay or kVazgec. Callers fill the fields and
 * kdvlifiyat before exec. On show the total becomes quantity × kdvlifiyat; later changes of the
 * quantity or of any amount recompute it from the price with VAT. Enter is taken over on the
 * quantity and unit price fields: in the quantity it confirms, in the price it does nothing.
 */
#include "client/catalogue/stock_line_dialog.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "client/app/theme.h"
#include "workstation/money.h"
#include "client/catalogue/money_edit.h"

namespace catalogue {

namespace {

// Pictures are scaled into this fixed size keeping their aspect ratio, so an 840×300 picture
// becomes 420×150.
constexpr QSize kPictureSize(420, 300);

QLineEdit* readOnlyText(const QString& name, const QString& accessible, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setAccessibleName(accessible);
    edit->setReadOnly(true);
    // Click focus keeps these fields out of the Tab chain.
    edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

MoneyEdit* amountField(const QString& name, const QString& accessible, QWidget* parent) {
    auto* edit = new MoneyEdit(parent);
    edit->setObjectName(name);
    edit->setAccessibleName(accessible);
    return edit;
}

bool isEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

Tstokayarinti::Tstokayarinti(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("stokayarinti"));
    setWindowTitle(QStringLiteral("Sepete Ekle"));
    setAccessibleName(QStringLiteral("Sepete Ekle"));
    setFont(app::uiFont(13, true));

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("ustPanel"));
    auto* form = new QFormLayout(top);
    barkod = readOnlyText(QStringLiteral("barkod"), QStringLiteral("Barkod"), top);
    adi = readOnlyText(QStringLiteral("adi"), QStringLiteral("Açıklama"), top);
    finishkod = readOnlyText(QStringLiteral("finishkod"), QStringLiteral("Finish Kod"), top);
    marka = readOnlyText(QStringLiteral("marka"), QStringLiteral("Marka"), top);
    model = readOnlyText(QStringLiteral("model"), QStringLiteral("Model"), top);
    form->addRow(QStringLiteral("Barkod:"), barkod);
    form->addRow(QStringLiteral("Açıklama:"), adi);
    form->addRow(QStringLiteral("Finish Kod:"), finishkod);
    form->addRow(QStringLiteral("Marka:"), marka);
    form->addRow(QStringLiteral("Model:"), model);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAccessibleName(QStringLiteral("Stok resmi"));
    Image1->setFixedSize(kPictureSize);
    Image1->setAlignment(Qt::AlignCenter);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("altPanel"));
    auto* grid = new QGridLayout(bottom);
    adet = new QSpinBox(bottom);
    adet->setObjectName(QStringLiteral("adet"));
    adet->setAccessibleName(QStringLiteral("Adet"));
    // The quantity is at least 1 and at most 10000 pieces; a new line starts at one piece.
    adet->setRange(1, 10000);
    adet->setValue(1);
    adet->setAlignment(Qt::AlignRight);
    Label2 = new QLabel(QStringLiteral("Fiyat:"), bottom);
    Label2->setObjectName(QStringLiteral("Label2"));
    birimfiyat = amountField(QStringLiteral("birimfiyat"), QStringLiteral("Birim fiyat"), bottom);
    indirimoran = new QLabel(QStringLiteral("İndirim:"), bottom);
    indirimoran->setObjectName(QStringLiteral("indirimoran"));
    indtutar = amountField(QStringLiteral("indtutar"), QStringLiteral("İndirimli fiyat"), bottom);
    kdvdahiltutar =
        amountField(QStringLiteral("kdvdahiltutar"), QStringLiteral("KDV dahil fiyat"), bottom);
    geneltutar = amountField(QStringLiteral("geneltutar"), QStringLiteral("Tutar"), bottom);
    auto* adetLabel = new QLabel(QStringLiteral("Adet:"), bottom);
    adetLabel->setBuddy(adet);
    Label2->setBuddy(birimfiyat);
    const QList<std::pair<QWidget*, QWidget*>> rows = {
        {adetLabel, adet},
        {Label2, birimfiyat},
        {indirimoran, indtutar},
        {new QLabel(QStringLiteral("KDV Dahil:"), bottom), kdvdahiltutar},
        {new QLabel(QStringLiteral("Tutar:"), bottom), geneltutar}};
    for (int row = 0; row < rows.size(); ++row) {
        grid->addWidget(rows[row].first, row, 0);
        grid->addWidget(rows[row].second, row, 1);
    }

    ParcaliTus1 = new QPushButton(QStringLiteral("Sipariş ekle"), this);
    ParcaliTus1->setObjectName(QStringLiteral("ParcaliTus1"));
    ParcaliTus1->setAccessibleName(QStringLiteral("Sipariş ekle"));
    ParcaliTus2 = new QPushButton(QStringLiteral("Vazgeç"), this);
    ParcaliTus2->setObjectName(QStringLiteral("ParcaliTus2"));
    ParcaliTus2->setAccessibleName(QStringLiteral("Vazgeç"));
    // Enter is handled per field (below); a button confirms only when pressed itself.
    for (QPushButton* button : {ParcaliTus1, ParcaliTus2}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // Callers compare the result of exec() with kOnay.
    connect(ParcaliTus1, &QPushButton::clicked, this, [this] { done(kOnay); });
    connect(ParcaliTus2, &QPushButton::clicked, this, [this] { done(kVazgec); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ParcaliTus1);
    buttons->addWidget(ParcaliTus2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(Image1, 0, Qt::AlignHCenter);
    layout->addWidget(bottom);
    layout->addLayout(buttons);

    // Tab goes from quantity to price, then confirm and cancel; the read-only fields take no tab
    // focus.
    setTabOrder(adet, birimfiyat);
    setTabOrder(birimfiyat, ParcaliTus1);
    setTabOrder(ParcaliTus1, ParcaliTus2);

    // A quantity change first computes the total from kdvlifiyat and then from the price with VAT
    // shown, so the second result is the one left in the field.
    connect(adet, &QSpinBox::valueChanged, this, [this] {
        IlkTutarHesapla();
        TutarHesapla();
    });
    for (MoneyEdit* amount : {birimfiyat, indtutar, kdvdahiltutar, geneltutar}) {
        // Editing any amount, the total itself included, recomputes the total from the price with
        // VAT.
        connect(amount, &QLineEdit::textEdited, this, &Tstokayarinti::TutarHesapla);
    }
    // Only these two fields get the Enter handling of eventFilter.
    adet->installEventFilter(this);
    birimfiyat->installEventFilter(this);
}

void Tstokayarinti::setPicture(const QByteArray& bytes) {
    QPixmap picture;
    // An empty or undecodable picture clears the label, so no earlier picture stays.
    if (bytes.isEmpty() || !picture.loadFromData(bytes)) {
        Image1->clear();
        return;
    }
    Image1->setPixmap(picture.scaled(kPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

double Tstokayarinti::quantity() const {
    bool ok = false;
    const int q = adet->cleanText().toInt(&ok);
    // Text that does not parse, such as an emptied spin box, counts as one piece.
    return ok ? q : 1;
}

void Tstokayarinti::IlkTutarHesapla() {
    // Example: 3 pieces at a kdvlifiyat of 59.00 give 177.00.
    geneltutar->setValue(IkiHaneYuvarla(quantity() * kdvlifiyat));
}

void Tstokayarinti::TutarHesapla() {
    geneltutar->setValue(IkiHaneYuvarla(kdvdahiltutar->value() * quantity()));
}

void Tstokayarinti::FormShow() {
    IlkTutarHesapla();
    adet->setFocus();
    adet->selectAll();
}

void Tstokayarinti::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The first total is computed on show, after callers have set kdvlifiyat and the quantity.
    FormShow();
}

// Escape and closing the window end the dialog with kVazgec, like the cancel button.
void Tstokayarinti::reject() {
    done(kVazgec);
}

bool Tstokayarinti::eventFilter(QObject* watched, QEvent* event) {
    if (isEnter(event)) {
        if (watched == adet) {
            // interpretText commits a typed but not yet accepted quantity before the dialog
            // closes, so the caller's adet->value() includes it.
            adet->interpretText();
            done(kOnay);
        }
        // Enter in the unit price does nothing.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace catalogue
