#include "client/salesrep/date_dialog.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "client/app/theme.h"
#include "client/orders/window_parts.h"

namespace salesrep {

namespace {

/// F4 and Alt+Down open a picker's calendar, as they open a combo box's list (Qt opens it only
/// at a click on the arrow). In the calendar Enter takes the day and Escape closes it.
class CalendarKeys : public QObject {
public:
    explicit CalendarKeys(QDateTimeEdit* edit) : QObject(edit), edit_(edit) {
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != edit_ || event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool opens = (key->key() == Qt::Key_F4 && key->modifiers() == Qt::NoModifier) ||
                           (key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier);
        if (!opens || edit_->isReadOnly()) {
            return false;
        }
        openCalendar();
        return true;
    }

private:
    /// A press on the arrow, where the picker opens its calendar and gives it the keyboard.
    void openCalendar() {
        QStyleOptionComboBox option;
        option.initFrom(edit_);
        option.editable = true;
        option.subControls = QStyle::SC_All;
        const QPoint arrow =
            edit_->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, edit_)
                .center();
        QMouseEvent press(QEvent::MouseButtonPress, arrow, edit_->mapToGlobal(arrow),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit_, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, arrow, edit_->mapToGlobal(arrow),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit_, &release);
    }

    QDateTimeEdit* edit_;
};

}  // namespace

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
    new CalendarKeys(edit);
    const QString keys = QStringLiteral("Takvim: F4 ya da Alt+Aşağı Ok");
    edit->setAccessibleDescription(keys);
    edit->setToolTip(keys);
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
