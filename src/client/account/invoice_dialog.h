#pragma once

#include <QDialog>

#include "wire/client_table.h"

class QLabel;
class QPushButton;

namespace ui {
class DataGrid;
}

namespace account {

/// "Evrak Ayrıntısı": the lines of one invoice in `cxGrid2`, its header values and its totals.
/// The caller fills `fatura` and `alt` and then calls EnIyile; the window never calls the server.
class Tayrinti_fatura : public QDialog {
    Q_OBJECT
public:
    explicit Tayrinti_fatura(QWidget* owner = nullptr);
    ~Tayrinti_fatura() override;

    /// The invoice's lines; empty when their fetch was skipped.
    wire::ClientTable fatura;
    /// The invoice's totals in its first row; empty when their fetch was skipped.
    wire::ClientTable alt;

    /// Shows the lines, fits the columns to their contents and ends with BilgileriYaz.
    void EnIyile();
    /// Writes the totals and the header values and places the window.
    void BilgileriYaz();

    ui::DataGrid* grid() const { return cxGrid2; }

public Q_SLOTS:
    void KapatClick();
    void Button2Click();  ///< "Excel Kaydet"

private:
    ui::DataGrid* cxGrid2;
    QLabel* _tarih;
    QLabel* _evrakcinsi;
    QLabel* _saticiadi;
    QLabel* _evrakno;
    QLabel* _vadegun;
    QLabel* aratoplaml;
    QLabel* indiriml;
    QLabel* nettutarl;
    QLabel* vergil;
    QLabel* geneltoplaml;
    QPushButton* Kapat;
    QPushButton* Button2;
};

}  // namespace account
