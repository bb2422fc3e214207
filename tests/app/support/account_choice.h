#pragma once

#include <QLineEdit>
#include <QString>

#include "client/salesrep/account_selection_dialog.h"
#include "client/server/table_results.h"
#include "client/ui/grid/data_grid.h"
#include "modal.h"

namespace testsupport {

/// Whether the demo user of `computer` is one of the dealer's staff, who choose an account in
/// "Cari Seçimi" as they log in.
inline bool isStaffComputer(const QString& computer) {
    return computer == u"DEMO-1" || computer == u"DEMO-2";
}

/// When "Cari Seçimi" opens next, searches for the account `carikod` in it and chooses it.
inline void chooseAccountWhenAsked(const QString& carikod = QStringLiteral("120.01.0001")) {
    whenModalOpens<salesrep::Tseccari>([carikod](salesrep::Tseccari* window) {
        window->findChild<QLineEdit*>(QStringLiteral("NEdit1"))->setText(carikod);
        window->CariAramaYap();
        const wire::ClientTable& accounts = window->accounts();
        for (int row = 0; row < accounts.rowCount(); ++row) {
            if (textField(accounts, row, u"CARIKOD") == carikod) {
                window->grid()->setCurrentSourceRow(row);
                window->Button1Click();
                return;
            }
        }
    });
}

}  // namespace testsupport
