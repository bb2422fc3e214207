/*
 * Keeps the rounded amount in shown_: setValue rounds and formats it, value parses the text back
 * with the formatting locale, and finishing an edit reformats the field through that pair.
 */
#include "client/catalogue/money_edit.h"

#include <QRegularExpressionValidator>

#include "workstation/money.h"

namespace catalogue {

MoneyEdit::MoneyEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setReadOnly(true);
    setFocusPolicy(Qt::ClickFocus);
    // Allows up to nine digits, groups of three after . or , and at most two decimals, so either
    // separator may be typed.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,9}([.,][0-9]{3})*([.,][0-9]{0,2})?")), this));
    // An edited amount is written back in the money format once the user leaves the field.
    connect(this, &QLineEdit::editingFinished, this, [this] { setValue(value()); });
    setValue(0);
}

void MoneyEdit::setValue(double value) {
    shown_ = IkiHaneYuvarla(value);
    setText(formatNumber(shown_));
}

double MoneyEdit::value() const {
    const QLocale locale = formattingLocale();
    QString plain = text().trimmed();
    // Group separators are removed first so that only the decimal separator is left for the locale
    // to parse.
    plain.remove(locale.groupSeparator());
    bool ok = false;
    const double parsed = locale.toDouble(plain, &ok);
    return ok ? IkiHaneYuvarla(parsed) : shown_;
}

void MoneyEdit::setEditable(bool editable) {
    setReadOnly(!editable);
    setFocusPolicy(editable ? Qt::StrongFocus : Qt::ClickFocus);
}

}  // namespace catalogue
