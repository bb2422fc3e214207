#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "wire/client_table.h"
#include "wire/records/siparis_dip_ayrinti.h"
#include "wire/records/sonuc_bilgisi.h"

class QAction;
class QMenu;
class QPushButton;
class ServerConnection;
class TServerMethods1Client;

namespace app {
struct SharedState;
}
namespace ui {
class DataGrid;
}

namespace orders {

class FooterLoader;
class OrderFooterPanel;

/// Where the balances window is used; each use shows other columns to the dealer's staff.
enum class BalancesUse {
    Tab,           ///< embedded in the "Bakiyeler" tab
    OrderHistory,  ///< "Sipariş Bakiyeleriniz" of the earlier orders (and of the stock list)
    AccountChoice  ///< "Bakiyelerini Göster" of the account selection
};

/// "Bakiye Siparişler": the open balance lines of one account with their totals and the footer
/// of the focused line's order; deletes a balance, changes its quantity and (role 2) its price
/// and discount. Every change is the server's; the window sends it and reloads.
class Tbakiyesiparisler : public QDialog {
    Q_OBJECT
public:
    /// `bagim` is the main connection (not owned; opened and closed around each step); `bilgi`
    /// the login record whose CARINO selects the account (not owned). The role rules follow the
    /// record's MusteriTipi and `use`.
    Tbakiyesiparisler(QWidget* owner, ServerConnection& bagim, TSonucBilgisi& bilgi,
                      BalancesUse use);
    /// As above, owning `bilgi` (a copy whose CARINO is another account); freed with the window.
    Tbakiyesiparisler(QWidget* owner, ServerConnection& bagim, std::unique_ptr<TSonucBilgisi> bilgi,
                      BalancesUse use);
    ~Tbakiyesiparisler() override;

    /// Loads the balance lines (one connection attempt), works out the totals and shows the
    /// focused line's footer. Errors propagate to the caller.
    void BakiyeAlalim();
    /// Modal placement: 50 pixels from the left, 100 narrower and 150 lower than the screen.
    void Goster();
    /// Embeds the window in `sheet` (no border, no "Kapat"), filling it.
    void embedIn(QWidget* sheet);

    void BakiyeToplamlariHesapla();
    void DipBilgiYaz(const TSiparisDipAyrinti& dip);

    const wire::ClientTable& lines() const { return bakiyesepet; }
    ui::DataGrid* grid() const { return cxGrid2; }
    QMenu* menu() const { return popup_; }
    FooterLoader* footers() const { return footers_; }

public Q_SLOTS:
    void B1Click();       ///< "Bakiyeyi Sil"
    void B2Click();       ///< "Bakiye Değiştir"
    void F1Click();       ///< "Fiyat Değiştir"
    void Button1Click();  ///< "Kapat"
    void Button2Click();  ///< "Excel Kaydet"

    /// Escape closes the modal window; the embedded one stays.
    void reject() override;

private:
    void build();
    void applyRoleRules();
    void cxGridDBTableView1FocusedRecordChanged(int sourceRow);
    int focusedOrder() const;

    void BakiyeSil(int stokno, int sirano, int stokharNo, double miktar, double kalan,
                   const QString& barkod);
    void BakiyeyiDegistir(int stokno, int sirano, int stokharNo, int adet, const QString& barkod);
    void FiyatiDegistir(int sirano, int stokharNo, double miktar, const QString& barkod,
                        double fiyat, double ind);
    /// Opens `bagim` (one attempt), runs `call` on a proxy and closes `bagim` however it ends.
    void onServer(const std::function<void(TServerMethods1Client&)>& call);
    /// A fresh copy of the login record for one call (the call consumes it).
    TSonucBilgisi* kopya() const;

    ServerConnection& bagim;
    std::unique_ptr<TSonucBilgisi> ownBilgi_;
    TSonucBilgisi* bilgi;
    BalancesUse use_;
    bool embedded_ = false;
    TSiparisDipAyrinti asagi;
    wire::ClientTable bakiyesepet;

    ui::DataGrid* cxGrid2 = nullptr;
    OrderFooterPanel* footer_ = nullptr;
    FooterLoader* footers_ = nullptr;
    QMenu* popup_ = nullptr;
    QAction *B1 = nullptr, *B2 = nullptr, *F1 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;
};

/// "Sipariş Bakiyeleriniz": the current account's balances as a modal window, freed when closed.
/// A failed load shows its error and no window.
void BakiyePenceresiAc(app::SharedState& shared);

/// "Bakiyelerini Göster" of the account selection: the balances of account `carino`, acting with a
/// copy of `sbilgi`, as a maximised modal window. A failed load shows its error and no window.
void CariBakiyeleriniGoster(QWidget* owner, ServerConnection& bagc, const TSonucBilgisi& sbilgi,
                            int carino);

}  // namespace orders
