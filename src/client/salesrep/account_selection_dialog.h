#pragma once

#include <QDate>
#include <QDialog>

#include "wire/client_table.h"

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class RowReader;
class ServerConnection;
class TSonucBilgisi;

namespace ui {
class DataGrid;
}

namespace salesrep {

class AccountDetails;

/// "Cari Seçimi": a representative chooses the customer account to act for. Lists accounts by a
/// search or by order status, shows the focused account's details, opens its balances and
/// downloads three PDF reports. Choosing writes CARINO, carikod and CariAdi into `bilgim` itself
/// and closes with OK; "Vazgeç" ends the program.
///
/// Every step opens `bag`, calls and closes it again; server errors are not caught here.
class Tseccari : public QDialog {
    Q_OBJECT
public:
    explicit Tseccari(QWidget* owner);
    ~Tseccari() override;

    ServerConnection* bag = nullptr;  ///< the main connection (not owned)
    TSonucBilgisi* bilgim = nullptr;  ///< the main login record itself (not owned)

    /// The caption of "sepettus": the number of accounts with basket lines, empty below 1.
    void SepetSayisiYaz();
    /// The captions of the six order-status buttons.
    void TusSonuclari();
    /// Lists the accounts found by the search field's text.
    void CariAramaYap();
    /// Lists the accounts of status code 1 (basket) to 7 (shipped).
    void DurumaGoreListele(int kod);
    /// Every "ı" of `text` turned into "i".
    static QString IHarfiDuzelt(const QString& text);
    /// Chooses the focused account when its CARINO is above 0 and closes with OK.
    void CariSec();
    /// Fetches report `r` for account `c` and representative `s` into the documents folder and
    /// opens it with the desktop's PDF viewer; saved only when its whole announced length came.
    void RaporIndir(int r, int c, const QString& s, const QDate& d1, const QDate& d2);

    const wire::ClientTable& accounts() const { return CARILER; }
    ui::DataGrid* grid() const { return cxGrid1; }
    QMenu* menu() const { return popup_; }

public Q_SLOTS:
    void sBitBtn2Click();                  ///< all accounts
    void sepettusClick();                  ///< 1: accounts with basket lines
    void alinditusClick();                 ///< 2: received orders
    void onaylanditusClick();              ///< 3: approved
    void goruldutusClick();                ///< 4: seen
    void parcalihazirlandiClick();         ///< 5: partly prepared
    void hazirlanditusClick();             ///< 6: prepared
    void sevktusClick();                   ///< 7: shipped
    void Button1Click();                   ///< "Seç"
    void Button2Click();                   ///< "Vazgeç"
    void C1Click();                        ///< "Cari Özeti Göster"
    void B1Click();                        ///< "Bakiyelerini Göster"
    void CariAlSatTablosuSatcl1Click();    ///< "Cari Alış Satış Tablosu (Satıcılı)"
    void CariTopluAlacakVadeleri1Click();  ///< "Cari Toplu Alacak Vadeleri"

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QToolButton* statusButton(const char* name, const char* icon, const QString& tip);
    /// Copies a listing into CARILER and fits the grid to it (searching, steps 2 and 3).
    void showListing(const RowReader& rows);
    void focusedRecordChanged(int sourceRow);
    /// The focused row's integer, text; 0 or empty when no row is focused.
    int focusedNumber(QStringView field) const;
    QString focusedText(QStringView field) const;
    /// A fresh copy of the login record for one call (the call consumes it).
    TSonucBilgisi* kopya() const;

    wire::ClientTable CARILER;
    QLineEdit* NEdit1 = nullptr;
    QToolButton *sBitBtn2 = nullptr, *sepettus = nullptr, *alinditus = nullptr,
                *onaylanditus = nullptr, *goruldutus = nullptr, *parcalihazirlandi = nullptr,
                *hazirlanditus = nullptr, *sevktus = nullptr;
    ui::DataGrid* cxGrid1 = nullptr;
    AccountDetails* GroupBox1 = nullptr;
    QMenu* popup_ = nullptr;
    QAction *C1 = nullptr, *B1 = nullptr, *CariAlSatTablosuSatcl1 = nullptr,
            *CariTopluAlacakVadeleri1 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;
};

}  // namespace salesrep
