#include "client/account/statement_page.h"

#include <QStringList>

#include "client/ui/grid/data_grid.h"

namespace account {

StatementPage::StatementPage(app::SharedState& shared, QWidget* sheet) : Page(shared, sheet) {
    cxGrid5 = addGrid(QStringLiteral("cxGrid5"), QStringLiteral("cxGridDBTableView4"));
    cxGrid5->attach(&EKSTRE);
    popekstre =
        addContextMenu(QStringLiteral("popekstre"), cxGrid5, {QStringLiteral("Hareket İncele")});
}

}  // namespace account
