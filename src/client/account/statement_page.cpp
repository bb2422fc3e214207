#include "client/account/statement_page.h"

#include <QAction>
#include <QBoxLayout>
#include <QMenu>
#include <QStringList>
#include <QTabWidget>
#include <QTableView>
#include <exception>

#include "client/account/card_payment_page.h"
#include "client/account/closing_balance_bar.h"
#include "client/account/document_windows.h"
#include "client/account/grid_columns.h"
#include "client/account/statement_rules.h"
#include "client/app/shared_state.h"
#include "client/app/wait_animation.h"
#include "client/server/baglanti_kur.h"
#include "client/server/row_reader.h"
#include "client/server/server_connection.h"
#include "client/server/server_methods_client.h"
#include "client/server/table_results.h"
#include "client/ui/grid/column_widths.h"
#include "client/ui/grid/data_grid.h"
#include "wire/error.h"
#include "wire/records/sonuc_bilgisi.h"
#include "workstation/table_checks.h"

namespace account {
namespace {

/// The worker's part: the statement of `carino` on the connection's own clone, with its running
/// balance and money format; nothing when the server could not be reached or the call failed. A
/// refusal of the server (an ended session) escapes, to be shown as the server words it.
app::LoadResult EkstreAl(ServerConnection& connection, int carino) {
    if (!BaglantiKur(connection, false)) {
        return std::nullopt;
    }
    try {
        wire::ClientTable table;
        {
            TServerMethods1Client proxy(connection);
            loadTable(table, *proxy.CariEkstreVer(carino));
        }
        connection.close();
        BakiyeHesapla(table);
        FloatBicimle(table);
        return table;
    } catch (const wire::Error& e) {
        connection.close();
        if (!wire::isTransportError(e)) {
            throw;
        }
        return std::nullopt;
    } catch (const std::exception&) {
        connection.close();
        return std::nullopt;
    }
}

}  // namespace

StatementPage::StatementPage(app::SharedState& shared, QWidget* sheet)
    : Page(shared, sheet), load_(app::TabLoad::Controls{}) {
    bakiyepanel = new ClosingBalanceBar(sheet);
    sheet->layout()->addWidget(bakiyepanel);

    cxGrid5 = addGrid(QStringLiteral("cxGrid5"), QStringLiteral("cxGridDBTableView4"));
    cxGrid5->setColumns(statementColumns());
    cxGrid5->view()->setAccessibleName(QStringLiteral("Cari ekstre"));
    // The running balance reads the rows in the server's order, so that order stays.
    cxGrid5->setSortingAllowed(false);
    cxGrid5->setFilterButtons(true);
    cxGrid5->setFooterVisible(true);
    cxGrid5->setFooterSummaries({{QStringLiteral("BORC"), ui::FooterSummary::Sum},
                                 {QStringLiteral("ALACAK"), ui::FooterSummary::Sum}});
    cxGrid5->attach(&EKSTRE);
    load_ = app::TabLoad({shared.waitAnimation("gifekstre"), cxGrid5, [this] { cxGrid5->detach(); },
                          [this] { cxGrid5->attach(&EKSTRE); }, &EKSTRE});

    popekstre =
        addContextMenu(QStringLiteral("popekstre"), cxGrid5, {QStringLiteral("Hareket İncele")});
    QAction* h1 = popekstre->actions().constFirst();
    h1->setObjectName(QStringLiteral("H1"));
    connect(h1, &QAction::triggered, this, [this] { H1Click(); });
    connect(cxGrid5, &ui::DataGrid::rowActivated, this, [this](int) { H1Click(); });
    connect(bakiyepanel, &ClosingBalanceBar::payRequested, this, [this] { simdiOdeClick(); });
}

StatementPage::~StatementPage() {
    cxGrid5->detach();
}

void StatementPage::shown() {
    sccariekstreShow();
}

void StatementPage::sccariekstreShow() {
    std::shared_ptr<ServerConnection> connection = shared().bagc.clone();
    const int carino = shared().sbilgi.CARINO();
    load_.start(
        this, [connection, carino] { return EkstreAl(*connection, carino); },
        [this](bool) {
            ui::fitColumnsToContent(*cxGrid5);
            bakiyepanel->showBalance(closingBalance(EKSTRE));
        });
}

void StatementPage::H1Click() {
    const int row = cxGrid5->currentSourceRow();
    const int turadi = EKSTRE.columnIndex(u"TURADI");
    const int idno = EKSTRE.columnIndex(u"IDNO");
    if (row < 0 || turadi < 0 || idno < 0) {
        return;
    }
    const int idnosu = EKSTRE.integerAt(row, idno);
    switch (HareketTuruBul(EKSTRE.textAt(row, turadi))) {
        case 2:
            FaturaPenceresiAc(shared(), idnosu);
            break;
        case 1:
            TahsilatPenceresiAc(shared(), idnosu);
            break;
        default:
            break;
    }
}

void StatementPage::simdiOdeClick() {
    if (auto* payment = shared().page<CardPaymentPage>()) {
        shared().tabs->setCurrentWidget(payment->sheet());
    }
}

}  // namespace account
