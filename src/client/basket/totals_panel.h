#pragma once

#include <QWidget>

#include "client/basket/basket_totals.h"

class QLabel;

namespace basket {

/// The totals of the marked lines: caption labels with right-aligned value labels ("Toplam:"
/// aratoplaml, "İndirim Toplam:" indiriml, "Ara Toplam:" nettutarl, "Vergi:" vergil, "Genel
/// Toplam:" geneltoplaml in bold).
class TotalsPanel : public QWidget {
    Q_OBJECT
public:
    explicit TotalsPanel(QWidget* parent = nullptr);

    void setTotals(const BasketTotals& totals);
    /// The grand total as displayed.
    QString genelToplamText() const;

private:
    QLabel* aratoplaml;
    QLabel* indiriml;
    QLabel* nettutarl;
    QLabel* vergil;
    QLabel* geneltoplaml;
};

}  // namespace basket
