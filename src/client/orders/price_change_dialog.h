#pragma once

#include <QDialog>

class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace orders {

/// "Fiyat Değiştir": the unit price `_fiyat` and the discount rate `_iskonto` of a balance line,
/// with a preview of the net and the VAT-inclusive price after every key release. Only collects
/// the two values; the caller sends them.
class Tfiyatdegistir : public QDialog {
    Q_OBJECT
public:
    Tfiyatdegistir(QWidget* owner, double fiyat, double iskonto);

    double fiyat() const;
    double iskonto() const;

    /// Net = price less the rate (the price itself for a rate of 0 or less); the VAT-inclusive
    /// price is net × 1.2; both shown with at least two integer digits.
    void FiyatOnizle();

public Q_SLOTS:
    void Button1Click();  ///< "Değiştir"
    void Button2Click();  ///< "Vazgeç"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDoubleSpinBox *_fiyat, *_iskonto;
    QLabel *LBLNET, *LABELKDV;
    QPushButton *Button1, *Button2;
};

}  // namespace orders
