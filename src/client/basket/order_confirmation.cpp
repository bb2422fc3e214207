/*
 * Builds the order confirmation dialog and the text of its summary. orderSummaryText turns an
 * OrderSummary into seven labelled lines whose padded captions line the colons up. TONAYSIP shows
 * that text above a red warning and a yes/no question. The caller fills Label2 and Label3 after
 * construction and reads the answer from exec().
 */
#include "client/basket/order_confirmation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace basket {

QString orderSummaryText(const OrderSummary& s) {
    QString note = s.aciklama;
    // Windows line ends in the note become single breaks, so the note "a\r\nb" gives "Açıklama :
    // a", then a line "b" that starts at the left edge.
    note.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = {
        u"Kullanıcı: "_qs + s.kullanici, u"Cari     : "_qs + s.cari,  u"Teslim   : "_qs + s.teslim,
        u"Kargo    : "_qs + s.kargoTuru, u"Tutar    : "_qs + s.tutar, u"Kargo    : "_qs + s.kargo,
        u"Açıklama : "_qs + note,
    };
    return lines.join(u'\n');
}

namespace {

// The TypeWriter hint lets Qt fall back to another monospace family when Courier New is missing,
// so the padded captions still line up.
QFont fixedPitch(int pixelSize) {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

}  // namespace

TONAYSIP::TONAYSIP(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName(QStringLiteral("ONAYSIP"));
    setWindowTitle(QStringLiteral("Sipariş Onay"));
    setAccessibleName(windowTitle());

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(fixedPitch(16));
    // Plain text, so markup-like characters in the user's note are shown as typed.
    Label2->setTextFormat(Qt::PlainText);
    Label2->setAccessibleDescription(QStringLiteral("Sipariş bilgileri"));

    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(fixedPitch(16));
    Label3->setTextFormat(Qt::PlainText);
    Label3->setWordWrap(true);
    Label3->setStyleSheet(QStringLiteral("color: red;"));
    Label3->setAccessibleDescription(QStringLiteral("Vade uyarısı"));

    Label1 =
        new QLabel(QStringLiteral("Yukarıda bilgileri verilen siparişi onaylıyor musunuz ?"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont question = font();
    question.setPixelSize(20);
    question.setBold(true);
    Label1->setFont(question);
    Label1->setAlignment(Qt::AlignCenter);

    auto* evet = new QPushButton(QStringLiteral("Evet"), this);
    evet->setObjectName(QStringLiteral("Evet"));
    evet->setAccessibleName(evet->text());
    auto* hayir = new QPushButton(QStringLiteral("Hayır"), this);
    hayir->setObjectName(QStringLiteral("Hayir"));
    hayir->setAccessibleName(hayir->text());
    evet->setDefault(true);
    // These numbers become exec()'s result. Escape or the close box leave the rejected result 0,
    // which the caller treats like "Hayır".
    connect(evet, &QPushButton::clicked, this, [this] { done(1); });
    connect(hayir, &QPushButton::clicked, this, [this] { done(2); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(evet);
    buttons->addStretch();
    buttons->addWidget(hayir);

    auto* layout = new QVBoxLayout(this);
    // The dialog takes the size of its contents and cannot be resized by the user, so a long note
    // makes it grow.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(Label2);
    layout->addWidget(Label3);
    layout->addSpacing(8);
    layout->addWidget(Label1);
    layout->addLayout(buttons);
}

}  // namespace basket
