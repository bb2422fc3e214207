#include "client/salesrep/account_choice.h"

#include "client/salesrep/account_selection_dialog.h"
#include "client/salesrep/recent_accounts.h"
#include "wire/records/sonuc_bilgisi.h"

namespace salesrep {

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
    RecentAccounts(bilgim.ADI()).remember(account);
}

}  // namespace salesrep
