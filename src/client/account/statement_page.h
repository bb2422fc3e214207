#pragma once

#include "client/app/page.h"
#include "wire/client_table.h"

class QMenu;

namespace account {

/// "Cari Ekstre": the account statement `EKSTRE` in the grid `cxGrid5` with the menu `popekstre`;
/// loads on every show.
class StatementPage : public app::Page {
    Q_OBJECT
public:
    StatementPage(app::SharedState& shared, QWidget* sheet);

private:
    wire::ClientTable EKSTRE;
    ui::DataGrid* cxGrid5 = nullptr;
    QMenu* popekstre = nullptr;
};

}  // namespace account
