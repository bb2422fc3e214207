// The representative's side of the main window: choosing another account, the recent accounts
// and the reports.
#include <QAction>
#include <QMenu>

#include "client/app/error_display.h"
#include "client/app/main_window.h"
#include "client/catalogue/stock_list_page.h"
#include "client/salesrep/account_choice.h"
#include "client/salesrep/recent_accounts.h"
#include "client/salesrep/reports_dialog.h"

namespace app {

void TForm1::musteritusClick() {
    BaskaCariSec();
}

void TForm1::BaskaCariSec() {
    bool opened = false;
    runShowingErrors([this, &opened] {
        salesrep::CariSecimiAc(this, bagc, sbilgi);
        opened = true;
    });
    // The window refreshes whether or not an account was chosen; a window that could not open
    // changes nothing.
    if (opened) {
        cariDegisti();
    }
}

void TForm1::cariDegisti() {
    AnaBilgiAl();
    runShowingErrors([this] {
        if (shared_->basket) {
            shared_->basket->SepetiYukle();
        }
    });
    if (auto* stock = page<catalogue::StockListPage>()) {
        stock->startOver();
    }
    shared_->focusSearch();
}

void TForm1::fillRecentAccounts(QMenu* menu) {
    menu->clear();
    const QList<salesrep::RecentAccount> recent = salesrep::RecentAccounts(sbilgi.ADI()).list();
    if (recent.isEmpty()) {
        menu->addAction(QStringLiteral("Henüz cari seçilmedi"))->setEnabled(false);
        return;
    }
    for (const salesrep::RecentAccount& account : recent) {
        QAction* item = menu->addAction(account.carikod + u"  "_qs + account.cariadi);
        item->setObjectName(u"soncari"_qs + QString::number(account.carino));
        item->setCheckable(true);
        item->setChecked(account.carino == sbilgi.CARINO());
        connect(item, &QAction::triggered, this, [this, account] {
            salesrep::chooseRecentAccount(sbilgi, account);
            cariDegisti();
        });
    }
}

void TForm1::R1Click() {
    salesrep::RaporlariAc(this, bagc, sbilgi);
}

}  // namespace app
