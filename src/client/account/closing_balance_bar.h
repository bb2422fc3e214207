#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace account {

struct ClosingBalance;

/// The strip above the statement: the balance after the last movement with its letter, and for a
/// debit balance "Şimdi Öde", which asks for the card payment page.
class ClosingBalanceBar : public QWidget {
    Q_OBJECT
public:
    explicit ClosingBalanceBar(QWidget* parent = nullptr);

    void showBalance(const ClosingBalance& closing);

    QLabel* balanceLabel() const { return bakiyelbl; }
    QPushButton* payButton() const { return simdiOde; }

Q_SIGNALS:
    void payRequested();

private:
    QLabel* bakiyelbl;
    QPushButton* simdiOde;
};

}  // namespace account
