#pragma once

#include <QDate>
#include <QDialog>

class QDateTimeEdit;
class QLabel;
class QPushButton;

namespace salesrep {

/// "Tarih Seç": one or two dates for a report. Both pickers start at the current date and time;
/// "Seç" closes with OK. Only the date part is used.
class Ttarihsec : public QDialog {
    Q_OBJECT
public:
    /// `twoDates` false hides the second picker and its label.
    Ttarihsec(QWidget* owner, bool twoDates);

    QDate date1() const;
    QDate date2() const;

    QDateTimeEdit* DateTimePicker1 = nullptr;
    QDateTimeEdit* DateTimePicker2 = nullptr;
    QPushButton* Button1 = nullptr;  ///< "Seç"

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
};

/// A date picker of the report windows: the current date and time, shown as dd.MM.yyyy, with a
/// calendar to pick from that speaks Turkish whatever the machine's language is (the calendar is a
/// window of its own and took the machine's locale: "December", "Mon" under an English system).
/// F4 and Alt+Down open the calendar, Enter in it takes the day, Escape closes it.
QDateTimeEdit* datePicker(const char* name, const QString& accessibleName, QWidget* parent);

/// Asks for one date (`twoDates` false; both results are that date) or two; false when the
/// dialog was not closed with "Seç".
bool TarihSor(QWidget* owner, bool twoDates, QDate& d1, QDate& d2);

}  // namespace salesrep
