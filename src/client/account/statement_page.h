#pragma once

#include "client/app/page.h"
#include "client/app/tab_load.h"
#include "wire/client_table.h"

class QMenu;

namespace account {

class ClosingBalanceBar;

/// "Cari Ekstre": the account statement `EKSTRE` in the grid `cxGrid5` with the menu `popekstre`,
/// loaded in the background on every show, its running balance worked out in the server's row
/// order (the grid cannot be sorted). Above the grid the balance after the last movement and,
/// for a debit balance, "Şimdi Öde" to the card payment tab.
class StatementPage : public app::Page {
    Q_OBJECT
public:
    StatementPage(app::SharedState& shared, QWidget* sheet);
    ~StatementPage() override;

    void shown() override;

    /// Starts the background load of the statement.
    void sccariekstreShow();
    /// "Hareket İncele" (and a double click or Enter): the document of the focused movement.
    void H1Click();
    /// "Şimdi Öde": makes the card payment tab the current one.
    void simdiOdeClick();

    ui::DataGrid* grid() const { return cxGrid5; }
    const wire::ClientTable& statement() const { return EKSTRE; }
    ClosingBalanceBar* balanceBar() const { return bakiyepanel; }
    bool loading() const { return load_.running(); }

private:
    wire::ClientTable EKSTRE;
    ui::DataGrid* cxGrid5 = nullptr;
    QMenu* popekstre = nullptr;
    ClosingBalanceBar* bakiyepanel = nullptr;
    app::TabLoad load_;
};

}  // namespace account
