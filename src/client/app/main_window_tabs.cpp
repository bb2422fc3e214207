// The page control: one tab per subject, in a fixed order, each made by its page's factory.
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "client/account/card_payment_page.h"
#include "client/account/statement_page.h"
#include "client/app/artwork.h"
#include "client/app/main_window.h"
#include "client/basket/basket_page.h"
#include "client/catalogue/campaign_page.h"
#include "client/catalogue/new_items_page.h"
#include "client/catalogue/stock_list_page.h"
#include "client/orders/balances_page.h"
#include "client/orders/order_history_page.h"
#include "client/promo/announcements_page.h"
#include "client/ui/wrapping_tab_bar.h"

namespace app {
namespace {

using PageFactory = Page* (*)(SharedState&, QWidget*);

template <class P>
Page* makePage(SharedState& shared, QWidget* sheet) {
    return new P(shared, sheet);
}

struct TabSpec {
    QWidget* TForm1::*sheet;
    const char* name;
    const char* caption;
    const char* image;
    PageFactory factory;
};

// Order, captions, pictures and pages of the tabs. Picture numbers of the tab image list: 0 stock,
// 8 basket, 3 orders, 1 statement, 10 new, 6 campaign, 5 announcements, 7 balances, 12 card
// payment.
const TabSpec kTabs[] = {
    {&TForm1::sstoklistesi, "sstoklistesi", "Stok Listesi", "tab_stok",
     makePage<catalogue::StockListPage>},
    {&TForm1::ssepet, "ssepet", "Sepet", "tab_sepet", makePage<basket::BasketPage>},
    {&TForm1::sonceki, "sonceki", "Önceki Siparişler", "tab_onceki",
     makePage<orders::OrderHistoryPage>},
    {&TForm1::sccariekstre, "sccariekstre", "Cari Ekstre", "tab_ekstre",
     makePage<account::StatementPage>},
    {&TForm1::syeniler, "syeniler", "Yeni Stoklar", "tab_yeni", makePage<catalogue::NewItemsPage>},
    {&TForm1::skampanyali, "skampanyali", "Kampanyalı Stoklar", "tab_kampanya",
     makePage<catalogue::CampaignPage>},
    {&TForm1::sTabSheetduyuru, "sTabSheetduyuru", "Duyurular", "tab_duyuru",
     makePage<promo::AnnouncementsPage>},
    {&TForm1::sTabbakiyeler, "sTabbakiyeler", "Bakiyeler", "tab_bakiye",
     makePage<orders::BalancesPage>},
    {&TForm1::ss, "ss", "Sanal Pos", "tab_sanalpos", makePage<account::CardPaymentPage>},
};

}  // namespace

QTabWidget* TForm1::buildPages() {
    sPageControl1 = new ui::WrappingTabWidget(this);  // several rows of tabs on narrow screens
    sPageControl1->setAccessibleName(QStringLiteral("Sekmeler"));
    sPageControl1->tabBar()->setAccessibleName(QStringLiteral("Sekmeler"));
    sPageControl1->setObjectName(QStringLiteral("sPageControl1"));
    sPageControl1->setDocumentMode(false);
    sPageControl1->setIconSize(QSize(32, 32));
    shared_->tabs = sPageControl1;
    for (const TabSpec& tab : kTabs) {
        auto* sheet = new QWidget(sPageControl1);
        sheet->setObjectName(QString::fromLatin1(tab.name));
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        this->*tab.sheet = sheet;
        sPageControl1->addTab(sheet, artworkIcon(QString::fromLatin1(tab.image), QSize(32, 32)),
                              QString::fromUtf8(tab.caption));
    }
    // The pages are made once every tab exists, so a page may look up its neighbours' sheets.
    for (const TabSpec& tab : kTabs) {
        shared_->pages.append(tab.factory(*shared_, this->*tab.sheet));
    }
    return sPageControl1;
}

}  // namespace app
