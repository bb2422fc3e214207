#pragma once

#include <QDialog>
#include <memory>

#include "wire/client_table.h"

class QDateTimeEdit;
class QPushButton;
class QTabWidget;
class ServerConnection;
class TSonucBilgisi;

namespace ui {
class DataGrid;
}

namespace salesrep {

/// "Raporlar": the orders received in a date range, grouped by representative, and the stock
/// items sold in it, both computed by the server for the logged-in user. "Göster" refreshes the
/// visible page only.
class Traporform : public QDialog {
    Q_OBJECT
public:
    /// `bag` becomes a connection of the window's own with `main`'s settings; `sbilgi` is the
    /// main login record (not owned).
    Traporform(QWidget* owner, const ServerConnection& main, const TSonucBilgisi& sbilgi);
    ~Traporform() override;

    void AlinanSiparisleriGetir();
    void SatilanStoklariGetir();

    const wire::ClientTable& orders() const { return siparis; }
    const wire::ClientTable& items() const { return stok; }

    QDateTimeEdit* tarih1 = nullptr;
    QDateTimeEdit* tarih2 = nullptr;
    QPushButton* Button1 = nullptr;  ///< "Göster"
    QTabWidget* PageControl1 = nullptr;
    QWidget* tabsiparis = nullptr;
    QWidget* tabstok = nullptr;
    ui::DataGrid* cxGrid1 = nullptr;  ///< orders, grouped by SATICIADI
    ui::DataGrid* cxGrid2 = nullptr;  ///< items sold

public Q_SLOTS:
    void Button1Click();

private:
    void FormCreate();
    /// Opens `bag` (with retries, silently) and runs `call`; false when it did not open.
    template <class Call>
    bool onServer(Call call);

    std::unique_ptr<ServerConnection> bag;
    const TSonucBilgisi& sbilgi;
    wire::ClientTable siparis;
    wire::ClientTable stok;
};

/// "Raporlar" of the general menu: the reports window, maximised and modal.
void RaporlariAc(QWidget* owner, const ServerConnection& main, const TSonucBilgisi& sbilgi);

}  // namespace salesrep
