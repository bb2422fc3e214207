#pragma once

#include <QList>
#include <QPixmap>
#include <memory>

#include "client/app/page.h"
#include "client/app/tab_load.h"
#include "wire/client_table.h"

namespace promo {

/// "Duyurular": the dealer's announcements as picture cards in the grid `cxGridduyuru`, loaded on
/// every show. A double click (or Enter) on a card acts on its target: a tag opens its tab, any
/// other text is searched in the catalogue.
class AnnouncementsPage : public app::Page {
    Q_OBJECT
public:
    AnnouncementsPage(app::SharedState& shared, QWidget* sheet);
    ~AnnouncementsPage() override;

    void shown() override;

    ui::DataGrid* grid() const { return cxGridduyuru; }
    const wire::ClientTable& table() const { return duyuru; }
    /// The card's picture; null for an announcement without one (or one that does not decode).
    QPixmap picture(int row) const { return pictures_.value(row); }

    /// Acts on the target of the focused card; nothing without a focused card or with a blank
    /// target.
    void cxGridduyuruBandedDuyuruDblClick();

    static constexpr int kCardWidth = 605;
    static constexpr int kCardHeight = 405;

private:
    void activated(int row);

    wire::ClientTable duyuru;
    QList<QPixmap> pictures_;
    ui::DataGrid* cxGridduyuru = nullptr;
    std::unique_ptr<app::TabLoad> load_;
};

}  // namespace promo
