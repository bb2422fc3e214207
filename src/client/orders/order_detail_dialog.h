#pragma once

#include <QDialog>

#include "wire/client_table.h"
#include "wire/records/siparis_dip_ayrinti.h"

class QPushButton;

namespace ui {
class DataGrid;
}

namespace orders {

class OrderFooterPanel;

/// "Sipariş Ayrıntısı": the lines of one order in `cxGrid2`, its footer texts and its totals. The
/// caller fills `sepet` and `asagi` and then calls SepetHesapla; the window itself never calls the
/// server. "Tekrar Sipariş" asks the caller (tekrarSiparisIstendi) to put the lines back into the
/// basket.
class Tayrinti_siparis : public QDialog {
    Q_OBJECT
public:
    explicit Tayrinti_siparis(QWidget* owner = nullptr);
    ~Tayrinti_siparis() override;

    /// The order's lines; empty (never filled) when their fetch failed.
    wire::ClientTable sepet;
    /// The order's footer; empty when its fetch failed.
    TSiparisDipAyrinti asagi;

    /// Shows the lines, works out the totals and ends with DipYaz.
    void SepetHesapla();
    /// Writes the footer texts (with the seller's note) and places the window.
    void DipYaz();

    ui::DataGrid* grid() const { return cxGrid2; }

public Q_SLOTS:
    void Button1Click();  ///< "Kapat"
    void Button2Click();  ///< "Excel Kaydet"

Q_SIGNALS:
    /// "Tekrar Sipariş": the user wants this order's lines in the basket again.
    void tekrarSiparisIstendi();

private:
    ui::DataGrid* cxGrid2;
    OrderFooterPanel* footer_;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* reorderButton;
};

/// Places a detail window as the order windows are placed: 50 pixels from the left (and top) of
/// the owner's screen, 100 pixels narrower and 150 lower than it.
void placeOrderWindow(QWidget* window);

}  // namespace orders
