/*
 * Shows announcements as picture cards in a grid with one visible column. Each show clones the
 * shared connection and hands TabLoad a worker. The worker fetches the screens from
 * AcilisEkranlarVer2, decodes their hexadecimal pictures and fills a table of card index, title
 * and target. The finishing callback turns the images into pixmaps on the page and repaints. The
 * card column's painter reads those pixmaps by row, and activation by double click or rowActivated
 * passes the row's target to actOnTarget.
 */
#include "client/promo/announcements_page.h"

#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <optional>

#include "client/app/shared_state.h"
#include "client/app/wait_animation.h"
#include "client/promo/hex_coz.h"
#include "client/promo/picture.h"
#include "client/promo/target_rule.h"
#include "client/server/baglanti_kur.h"
#include "client/server/server_connection.h"
#include "client/server/server_methods_client.h"
#include "client/server/table_results.h"
#include "client/ui/grid/data_grid.h"

namespace promo {
namespace {

const QString kCard = QStringLiteral("DUYURU");
const QString kTitle = QStringLiteral("BASLIK");
const QString kTarget = QStringLiteral("ARAMA");

/// One load's result: the rows and, by row, the decoded pictures.
struct Fetched {
    wire::ClientTable table;
    QList<QImage> pictures;
};

/// The worker part of a load. Nothing when the server cannot be reached.
std::optional<Fetched> DuyurulariAl(ServerConnection& clone) {
    // Without a connection the load gives nothing, and the worker in shown passes that on as an
    // empty LoadResult.
    if (!BaglantiKur(clone, false)) {
        return std::nullopt;
    }
    Fetched fetched;
    // The columns are defined even when no list comes back, so the grid then gets an empty table
    // of the right shape.
    fetched.table.defineColumns({{kCard, wire::FieldType::Integer, 0},
                                 {kTitle, wire::FieldType::Text, 250},
                                 {kTarget, wire::FieldType::Text, 250}});
    {
        TServerMethods1Client proxy(clone);
        if (TAcilisEkranlariki* list = proxy.AcilisEkranlarVer2()) {
            for (const auto& screen : list->Ekranlar()) {
                QImage picture;
                // An empty or non-hexadecimal Resim leaves the image null, and the card then
                // paints its title.
                if (!screen->Resim().isEmpty()) {
                    if (const std::optional<QByteArray> bytes = HexCoz(screen->Resim())) {
                        picture = decodePicture(*bytes);
                    }
                }
                // Rows and pictures grow together, so table row n and picture n belong to the same
                // screen, and DUYURU holds n.
                fetched.table.appendRow(
                    {int(fetched.pictures.size()), screen->Baslik(), screen->Arama()});
                fetched.pictures.append(picture);
            }
        }
    }
    // The proxy's scope has ended before the clone is closed.
    clone.close();
    return fetched;
}

}  // namespace

AnnouncementsPage::AnnouncementsPage(app::SharedState& shared, QWidget* sheet)
    : Page(shared, sheet) {
    cxGridduyuru =
        addGrid(QStringLiteral("cxGridduyuru"), QStringLiteral("cxGridduyuruBandedDuyuru"));
    // Only the card column is kShown; BASLIK and ARAMA go in with kLocked and carry the title and
    // target that paint, read and activated use.
    ui::GridColumn card = ui::silentColumn("DUYURU", 1, ui::kShown);
    card.kind = ui::CellKind::Custom;
    card.paint = [this](QPainter* painter, const QStyleOptionViewItem& option, int row) {
        const QRect cell = option.rect;
        const QPixmap shown = picture(row);
        if (!shown.isNull()) {
            // Example: a 1210×810 picture in the 605×405 cell scales to 605×405. A 400×400 one
            // scales to 405×405 and is centred with 100 pixels on each side.
            const QSize size = shown.size().scaled(cell.size(), Qt::KeepAspectRatio);
            const QRect target(cell.topLeft() + QPoint((cell.width() - size.width()) / 2,
                                                       (cell.height() - size.height()) / 2),
                               size);
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            painter->drawPixmap(target, shown);
        } else {
            // A card without picture shows its title.
            painter->drawText(cell.adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap,
                              duyuru.textAt(row, duyuru.columnIndex(kTitle)));
        }
    };
    // The card reads its title, whether it shows the picture or the title.
    card.read = [this](int row) { return duyuru.textAt(row, duyuru.columnIndex(kTitle)); };
    cxGridduyuru->setColumns({card, ui::silentColumn("BASLIK", 1, ui::kLocked),
                              ui::silentColumn("ARAMA", 1, ui::kLocked)});
    ui::GridAppearance look;
    look.font = ui::GridAppearance::defaultFont(11, false);
    // Each row is one card of kCardHeight pixels with no header, which is why scrolling is per
    // pixel in 40-pixel steps rather than per row.
    look.rowHeight = kCardHeight;
    look.headerHeight = 0;
    look.evenRow = look.oddRow = Qt::white;
    cxGridduyuru->setAppearance(look);
    cxGridduyuru->setSortingAllowed(false);
    cxGridduyuru->setFilterButtons(false);
    cxGridduyuru->setIncrementalSearch(false);
    cxGridduyuru->setColumnChooser(false);
    cxGridduyuru->setColumnWidth(kCard, kCardWidth);
    cxGridduyuru->view()->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    cxGridduyuru->view()->verticalScrollBar()->setSingleStep(40);
    cxGridduyuru->setAccessibleName(QStringLiteral("Duyurular"));
    cxGridduyuru->view()->setAccessibleName(QStringLiteral("Duyurular"));
    cxGridduyuru->attach(&duyuru);
    connect(cxGridduyuru, &ui::DataGrid::rowActivated, this, &AnnouncementsPage::activated);

    // TabLoad gets the wait animation, the grid, one callback that detaches the grid from duyuru
    // and one that attaches it again, and the table it fills.
    load_ = std::make_unique<app::TabLoad>(app::TabLoad::Controls{
        shared.waitAnimation("gifduyuru"), cxGridduyuru, [this] { cxGridduyuru->detach(); },
        [this] { cxGridduyuru->attach(&duyuru); }, &duyuru});
}

AnnouncementsPage::~AnnouncementsPage() = default;

void AnnouncementsPage::shown() {
    // The worker gets its own clone of the shared connection. The images travel in a shared list
    // because the worker returns only the table.
    std::shared_ptr<ServerConnection> clone(shared().bagc.clone());
    auto pictures = std::make_shared<QList<QImage>>();
    load_->start(
        this,
        [clone, pictures]() -> app::LoadResult {
            std::optional<Fetched> fetched = DuyurulariAl(*clone);
            if (!fetched) {
                return std::nullopt;
            }
            *pictures = std::move(fetched->pictures);
            return std::move(fetched->table);
        },
        [this, pictures](bool hata) {
            // On failure the page keeps its previous pixmaps.
            if (hata) {
                return;
            }
            pictures_.clear();
            for (const QImage& image : *pictures) {
                pictures_.append(QPixmap::fromImage(image));
            }
            // The viewport is repainted so the cards draw with the new pixmaps.
            cxGridduyuru->view()->viewport()->update();
        });
}

void AnnouncementsPage::cxGridduyuruBandedDuyuruDblClick() {
    const int row = cxGridduyuru->currentSourceRow();
    if (row >= 0) {
        activated(row);
    }
}

void AnnouncementsPage::activated(int row) {
    // A blank target does nothing; any other text is passed to actOnTarget unchanged.
    const QString target = duyuru.textAt(row, duyuru.columnIndex(kTarget));
    if (target.trimmed().isEmpty()) {
        return;
    }
    actOnTarget(shared(), target);
}

}  // namespace promo
