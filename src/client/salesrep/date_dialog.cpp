#include "client/salesrep/date_dialog.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "client/app/theme.h"
#include "client/orders/window_parts.h"

namespace salesrep {

QDateTimeEdit* datePicker(const char* name, const QString& accessibleName, QWidget* parent) {
    auto* edit = new QDateTimeEdit(QDateTime::currentDateTime(), parent);
    edit->setObjectName(QLatin1String(name));
    edit->setAccessibleName(accessibleName);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setCalendarPopup(true);
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    edit->setLocale(turkish);
    edit->calendarWidget()->setLocale(turkish);
    edit->calendarWidget()->setFirstDayOfWeek(turkish.firstDayOfWeek());
    return edit;
}

Ttarihsec::Ttarihsec(QWidget* owner, bool twoDates) : QDialog(owner, Qt::Tool) {
    setObjectName(QStringLiteral("tarihsec"));
    setWindowTitle(QStringLiteral("Tarih Seç"));
    setFont(app::uiFont(13, true));
    DateTimePicker1 = datePicker("DateTimePicker1", QStringLiteral("Tarih 1"), this);
    DateTimePicker2 = datePicker("DateTimePicker2", QStringLiteral("Tarih 2"), this);
    label1_ = new QLabel(QStringLiteral("Tarih 1:"), this);
    label1_->setBuddy(DateTimePicker1);
    label2_ = new QLabel(QStringLiteral("Tarih 2:"), this);
    label2_->setBuddy(DateTimePicker2);
    Button1 = orders::windowButton("Button1", QStringLiteral("Seç"), this);
    Button1->setDefault(true);
    auto* layout = new QGridLayout(this);
    layout->addWidget(label1_, 0, 0);
    layout->addWidget(DateTimePicker1, 0, 1);
    layout->addWidget(label2_, 1, 0);
    layout->addWidget(DateTimePicker2, 1, 1);
    layout->addWidget(Button1, 2, 0, 1, 2, Qt::AlignRight);
    label2_->setVisible(twoDates);
    DateTimePicker2->setVisible(twoDates);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(sizeHint().expandedTo(QSize(280, 0)));
}

QDate Ttarihsec::date1() const {
    return DateTimePicker1->date();
}

QDate Ttarihsec::date2() const {
    return DateTimePicker2->date();
}

void Ttarihsec::showEvent(QShowEvent* event) {
    // Centred on its owner.
    if (QWidget* owner = parentWidget()) {
        const QRect frame = owner->frameGeometry();
        move(frame.center() - rect().center());
    }
    QDialog::showEvent(event);
}

bool TarihSor(QWidget* owner, bool twoDates, QDate& d1, QDate& d2) {
    Ttarihsec dialog(owner, twoDates);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    d1 = dialog.date1();
    d2 = twoDates ? dialog.date2() : d1;
    return true;
}

}  // namespace salesrep
