#include "client/salesrep/account_choice.h"

#include <QApplication>
#include <QTimer>

#include "client/salesrep/account_selection_dialog.h"
#include "client/salesrep/recent_accounts.h"
#include "wire/records/sonuc_bilgisi.h"

namespace salesrep {
namespace {

/// Puts `account` first in the user's recent accounts once the window has been refreshed: the
/// settings file is written to disk (synced), which the user need not wait for.
void rememberSoon(const QString& user, const RecentAccount& account) {
    QTimer::singleShot(0, qApp, [user, account] { RecentAccounts(user).remember(account); });
}

}  // namespace

bool CariSecimiAc(QWidget* owner, ServerConnection& bag, TSonucBilgisi& bilgim) {
    Tseccari window(owner);
    window.bag = &bag;
    window.bilgim = &bilgim;
    window.SepetSayisiYaz();
    window.TusSonuclari();
    if (window.exec() != QDialog::Accepted) {
        return false;
    }
    RecentAccounts(bilgim.ADI()).remember({bilgim.CARINO(), bilgim.carikod(), bilgim.CariAdi()});
    return true;
}

void chooseRecentAccount(TSonucBilgisi& bilgim, const RecentAccount& account) {
    bilgim.SetCARINO(account.carino);
    bilgim.Setcarikod(account.carikod);
    bilgim.SetCariAdi(account.cariadi);
    rememberSoon(bilgim.ADI(), account);
}

}  // namespace salesrep
