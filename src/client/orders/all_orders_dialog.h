#pragma once

#include <QDialog>
#include <memory>

#include "wire/client_table.h"

class QPushButton;
class ServerConnection;
class TSonucBilgisi;

namespace app {
struct SharedState;
}
namespace ui {
class DataGrid;
}

namespace orders {

/// "Sipariş Hareketleri": every order line of the account, of one stock item or (stock number 0)
/// of all, on a connection of its own.
class Ttumsiparisler : public QDialog {
    Q_OBJECT
public:
    /// `bilgi` is the main window's login record (not owned); the window copies the connection's
    /// settings into `bagim`.
    Ttumsiparisler(QWidget* owner, const TSonucBilgisi& bilgi, const ServerConnection& baglanti,
                   int stokno);
    ~Ttumsiparisler() override;

    /// Shows "Eldeki" for the dealer's staff (roles 1, 2); hides "Durum" for role 3.
    void applyRole(int role);
    /// Loads the lines (one connection attempt). Errors propagate to the caller.
    void Getir();
    /// 50 pixels from the screen's left and top, 100 narrower and 150 lower than the screen.
    void Goster();

    int stokno() const { return stokno_; }
    const wire::ClientTable& lines() const { return bakiyesepet; }
    ui::DataGrid* grid() const { return cxGrid1; }

public Q_SLOTS:
    void Button1Click();  ///< "Kapat"
    void Button2Click();  ///< "Excel Kaydet"

private:
    const TSonucBilgisi& bilgi;
    int stokno_;
    std::unique_ptr<ServerConnection> bagim;
    wire::ClientTable bakiyesepet;
    ui::DataGrid* cxGrid1;
    QPushButton* Button1;
    QPushButton* Button2;
};

/// Opens "Sipariş Hareketleri" modally for `stokno` (0: every item) of the current account and
/// frees it when it closes. A failed load shows its error and no window.
void TumSiparisleriAc(app::SharedState& shared, int stokno);

}  // namespace orders
