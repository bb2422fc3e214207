#pragma once

#include <QWidget>
#include <functional>

#include "wire/client_table.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace app {
struct SharedState;
}

namespace basket {

class RadioGroup;
class TotalsPanel;

/// The lower part of the basket tab: delivery kind ("Teslim Durumu"), cargo type ("Kargo
/// Türleri"), cargo firm ("Kargo") with its note, the order note and the totals ("Mesaj"), and
/// the buttons "Gönder" and "Excel Kaydet". Turns the marked lines of the server's basket into an
/// order.
class OrderPanel : public QWidget {
    Q_OBJECT
public:
    /// `sepet` is the basket page's table, `lbluyarbakiye` its overdue warning and `sepetiYukle`
    /// its reload.
    OrderPanel(app::SharedState& shared, const wire::ClientTable& sepet, QLabel* lbluyarbakiye,
               std::function<void()> sepetiYukle, QWidget* parent = nullptr);

    /// Fills the delivery kinds (the second one chosen) and the cargo types (none chosen).
    void TeslimVeKargoTurleriAl();
    /// A cargo type was chosen: its firms are loaded.
    void boxkargoClick();
    /// Loads the firms of a cargo type into `kargocombo`; a single firm is chosen at once.
    void KargoFirmalariAl(int kargoTuru);
    /// Shows the chosen firm's note.
    void kargocomboChange();
    /// "Gönder": checks the choices, asks for confirmation and sends the order.
    void Button1Click();
    /// Asks the server to make the order; true when it did.
    bool SiparisGonder(int firma, int kargoTuru, int teslim);

    TotalsPanel* totals() const { return toplamlar; }

    RadioGroup* teslimbox;
    RadioGroup* boxkargo;
    QComboBox* kargocombo;
    QLabel* uyarikargo;
    QPlainTextEdit* aciklamagir;
    QPushButton* Button1;  ///< "Gönder"
    QPushButton* Button2;  ///< "Excel Kaydet"

private:
    app::SharedState& shared_;
    const wire::ClientTable& sepet_;
    QLabel* lbluyarbakiye_;
    std::function<void()> sepetiYukle_;
    wire::ClientTable kargo;
    TotalsPanel* toplamlar;
};

}  // namespace basket
