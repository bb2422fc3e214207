#pragma once

#include <QDialog>
#include <QString>

class QLabel;

namespace basket {

/// What the order confirmation sums up.
struct OrderSummary {
    QString kullanici;  ///< the login record's user name
    QString cari;       ///< the account's name
    QString teslim;     ///< the chosen delivery kind
    QString kargoTuru;  ///< the chosen cargo type
    QString tutar;      ///< the grand total as the totals panel shows it
    QString kargo;      ///< the chosen cargo firm
    QString aciklama;   ///< the order note; its further lines follow on lines of their own
};

/// The summary's lines, joined by line breaks, with the colons one under another in a fixed-pitch
/// font.
QString orderSummaryText(const OrderSummary& summary);

/// "Sipariş Onay": the order summary (Label2), the overdue warning in red (Label3) and the
/// question (Label1) with "Evet" (result 1) and "Hayır" (result 2). Filled by its caller.
class TONAYSIP : public QDialog {
    Q_OBJECT
public:
    explicit TONAYSIP(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
};

}  // namespace basket
