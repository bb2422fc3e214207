#pragma once

#include "client/app/page.h"
#include "client/app/shared_state.h"
#include "wire/client_table.h"

class QLabel;
class QMenu;
class QPushButton;

namespace basket {

class OrderPanel;

/// "Sepet": the account's basket `sepet` (kept on the server) in the grid `cxGrid2` with the menu
/// `PopupMenu1`, the marks and totals, the overdue warning, the quick order and the order panel
/// below. Loads on every show.
class BasketPage : public app::Page, public app::BasketAccess {
    Q_OBJECT
public:
    BasketPage(app::SharedState& shared, QWidget* sheet);

    void applyRole(int role) override;
    void shown() override;
    void hidden() override;

    // --- app::BasketAccess
    void SepetiYukle() override;
    bool isLoaded() const override;
    int lineOfStock(int stockNo) const override;
    void SepetSatiriDegistir(int lineNo) override;

    /// The tab's show: clears the warning, starts its fetch, loads the basket and the choices.
    void ssepetShow();
    /// Recomputes the totals panel from the table.
    void ToplamlariHesapla();
    /// "Satır Değiştir" and the double click: toggles the mark in the "Seç" column, opens the
    /// line anywhere else.
    void Deitir1Click();
    void SatrSil1Click();
    void HepsiniSil1Click();
    void Button4Click();  ///< "Hepsini Seç"
    void Button5Click();  ///< "Seçimleri Kaldır"
    void Button2Click();  ///< "Excel Kaydet"
    void cxGrid2Resize();
    /// Opens "Hızlı Sipariş".
    void openQuickOrder();

    const wire::ClientTable& table() const { return sepet; }
    OrderPanel* orderPanel() const { return panel_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class CallResult { Sent, NoConnection, Failed };

    /// Reloads the basket; `mesaj` shows the connection-error message when the server cannot be
    /// reached.
    void load(bool mesaj);
    /// Stores a line's mark on the server. Says nothing: the caller tells the user once.
    CallResult SecimGonder(int sirano, int secim);
    /// Marks every line with `flag`, one call per line; stops at the first call that fails.
    void markAll(int flag);
    /// Turns the line's mark over, on the server too; undone when the server did not take it.
    void toggleMark(int row);
    void CariBakiyeUyariBak();
    /// The focused table row, or -1.
    int focusedRow() const;

    wire::ClientTable sepet;
    ui::DataGrid* cxGrid2 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* quickOrderButton_ = nullptr;
    QLabel* lbluyarbakiye = nullptr;
    OrderPanel* panel_ = nullptr;
    int warningGeneration_ = 0;
};

}  // namespace basket
