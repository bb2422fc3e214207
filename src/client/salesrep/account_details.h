#pragma once

#include <QGroupBox>
#include <QHash>

class QLabel;

namespace wire {
class ClientTable;
}

namespace salesrep {

/// "Cari Bilgileri": the focused account's code, name, contact, address, tax office, discount,
/// terms and balance, each under its caption. Value labels are named "deger_" + field.
class AccountDetails : public QGroupBox {
    Q_OBJECT
public:
    explicit AccountDetails(QWidget* parent);

    /// Fills every value from row `row` of `accounts` (the account list's columns).
    void fill(const wire::ClientTable& accounts, int row);
    /// The text shown for a value ("CARIKOD", "ADRES", "BAKIYE" …).
    QString value(const QString& key) const;

private:
    QHash<QString, QLabel*> values_;
};

}  // namespace salesrep
