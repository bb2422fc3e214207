#pragma once

#include "client/app/page.h"

namespace promo {

/// "Duyurular": the dealer's announcements as picture cards in the grid `cxGridduyuru`, filled row
/// by row; loads on every show.
class AnnouncementsPage : public app::Page {
    Q_OBJECT
public:
    AnnouncementsPage(app::SharedState& shared, QWidget* sheet);

private:
    ui::DataGrid* cxGridduyuru = nullptr;
};

}  // namespace promo
