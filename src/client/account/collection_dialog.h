#pragma once

#include <QDialog>

#include "wire/client_table.h"

class QPushButton;
class ServerConnection;

namespace ui {
class DataGrid;
}

namespace account {

/// "Evrak Ayrıntı": the lines of one collection or payment in `cxGrid2`. The caller fills `TAH`,
/// `sirano` (the card payment behind it, 0 when none) and `con`, then calls EnIyile. "PDF Al"
/// (shown only for a card payment) saves its receipt to the documents folder and opens it.
class Tayrinti_tahsilat : public QDialog {
    Q_OBJECT
public:
    explicit Tayrinti_tahsilat(QWidget* owner = nullptr);
    ~Tayrinti_tahsilat() override;

    wire::ClientTable TAH;
    int sirano = 0;
    ServerConnection* con = nullptr;  ///< the main window's connection, not owned

    /// Shows the lines with the money format and "PDF Al" when there is a card payment.
    void EnIyile();

    ui::DataGrid* grid() const { return cxGrid2; }

public Q_SLOTS:
    void KapatClick();
    void Button2Click();   ///< "Excel Kaydet"
    void belgeyazClick();  ///< "PDF Al"

private:
    ui::DataGrid* cxGrid2;
    QPushButton* Kapat;
    QPushButton* Button2;
    QPushButton* belgeyaz;
};

}  // namespace account
