#pragma once

#include <QLineEdit>

namespace catalogue {

/// A currency field: shows its amount with the money format, also while it is edited, and keeps
/// the amount as shown (reading it gives the two-decimal value, not the number put in). Read-only
/// unless made editable.
class MoneyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MoneyEdit(QWidget* parent = nullptr);

    void setValue(double value);
    /// The amount the field shows; a text that is no amount gives the last amount shown.
    double value() const;
    void setEditable(bool editable);

private:
    double shown_ = 0;
};

}  // namespace catalogue
