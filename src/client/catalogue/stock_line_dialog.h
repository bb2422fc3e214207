#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace catalogue {

class MoneyEdit;

/// "Sepete Ekle": one stock item or basket line with its picture, prices and the quantity asked
/// for. It only shows and computes the line total; the opener fills it, reads the answer and
/// talks to the server. Result 1 confirmed ("Sipariş ekle", Enter in "Adet:"), 2 cancelled
/// ("Vazgeç", Esc, the close box).
class Tstokayarinti : public QDialog {
    Q_OBJECT
public:
    static constexpr int kOnay = 1;
    static constexpr int kVazgec = 2;

    explicit Tstokayarinti(QWidget* owner);

    /// Shows a JPEG (or any picture Qt reads) scaled into Image1; empty bytes clear it.
    void setPicture(const QByteArray& bytes);

    /// q × kdvlifiyat, rounded to the kuruş, into geneltutar.
    void IlkTutarHesapla();
    /// kdvdahiltutar × q, rounded to the kuruş, into geneltutar.
    void TutarHesapla();

    // Top panel (read-only)
    QLineEdit* barkod = nullptr;
    QLineEdit* adi = nullptr;
    QLineEdit* finishkod = nullptr;
    QLineEdit* marka = nullptr;
    QLineEdit* model = nullptr;
    // Middle
    QLabel* Image1 = nullptr;
    // Bottom panel
    QSpinBox* adet = nullptr;
    QLabel* Label2 = nullptr;  ///< "Fiyat:" or "Kampanyalı Fiyat:"
    MoneyEdit* birimfiyat = nullptr;
    QLabel* indirimoran = nullptr;
    MoneyEdit* indtutar = nullptr;
    MoneyEdit* kdvdahiltutar = nullptr;
    MoneyEdit* geneltutar = nullptr;
    QPushButton* ParcaliTus1 = nullptr;  ///< "Sipariş ekle"
    QPushButton* ParcaliTus2 = nullptr;  ///< "Vazgeç"

    /// The price with VAT the first total uses; set by the opener, not shown.
    double kdvlifiyat = 0;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    double quantity() const;
};

}  // namespace catalogue
