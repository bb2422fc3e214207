#include "client/promo/announcements_page.h"

#include "client/ui/grid/data_grid.h"

namespace promo {

AnnouncementsPage::AnnouncementsPage(app::SharedState& shared, QWidget* sheet)
    : Page(shared, sheet) {
    cxGridduyuru =
        addGrid(QStringLiteral("cxGridduyuru"), QStringLiteral("cxGridduyuruBandedDuyuru"));
}

}  // namespace promo
