#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;

namespace orders {

/// What the balance change dialog shows of a balance line.
struct BalanceLineView {
    QString barkod, adi, finishkod, marka, model;
    double alinan = 0;        ///< ordered (MIKTAR)
    double teslimEdilen = 0;  ///< delivered
    double eskiBakiye = 0;    ///< the open balance now (KALAN)
    QString eldeki;           ///< the dealer's stock (ELDEKI) as text
};

/// "Bakiye Değiştir": the line's identity and quantities, and the new balance `adet` (1 to 1000).
/// Only collects the number; the caller sends it.
class Tbakiyedegistir : public QDialog {
    Q_OBJECT
public:
    /// `showEldeki` false hides "Elimizde:" (a login record of role 0).
    Tbakiyedegistir(QWidget* owner, const BalanceLineView& line, bool showEldeki);

    int yeniBakiye() const;
    QSpinBox* adetField() const { return adet; }

public Q_SLOTS:
    void Button1Click();  ///< "Değiştir"
    void Button2Click();  ///< "Vazgeç"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Enter in `adet` is swallowed and confirms when the value is above 0.
    bool adetKeyDown(int key);

    QLabel *barkod, *adi, *finishkod, *marka, *model, *alinansiparis, *teslimedilen, *elimizde,
        *eskibakiye;
    QSpinBox* adet;
    QPushButton *Button1, *Button2;
};

/// A quantity in the shortest general decimal form under the formatting locale ("2", "2,5").
QString shortNumber(double value);

}  // namespace orders
