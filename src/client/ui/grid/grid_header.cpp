/*
 * Paints a grid's column headers itself and, when enabled, a filter funnel per bound column;
 * RowIndicator paints the row header as a bar with a marker. On each paint GridHeader reads
 * captions, header alignment and column filters from the GridModel. hovered_, kept up to date by
 * mouse moves, decides which unfiltered section shows its funnel. A press on a funnel emits
 * filterButtonClicked, and that press and its release bypass QHeaderView's own handling.
 * RowIndicator finds the focused row through its parent item view.
 */
#include "client/ui/grid/grid_header.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>

#include "client/ui/grid/grid_model.h"

namespace ui {

namespace {
// Width of the funnel button in pixels. Sections narrower than twice this get no button.
constexpr int kButtonWidth = 16;
}  // namespace

GridHeader::GridHeader(const GridModel* model, const GridAppearance* appearance, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), model_(model), appearance_(appearance) {
    // Clickable sections emit QHeaderView's click signals. Mouse tracking delivers moves with no
    // button held, which hovering needs.
    setSectionsClickable(true);
    setHighlightSections(false);
    setSortIndicatorShown(false);
    setMouseTracking(true);
}

void GridHeader::setFilterButtons(bool on) {
    filterButtons_ = on;
    // Only a repaint is needed, because button geometry is worked out at paint and press time from
    // filterButtons_.
    viewport()->update();
}

void GridHeader::setBoundColumns(const QList<bool>& bound) {
    // An equal list returns without a repaint.
    if (bound == bound_)
        return;
    bound_ = bound;
    if (filterButtons_)
        viewport()->update();
}

QRect GridHeader::buttonIn(const QRect& section, int logicalIndex) const {
    // bound_.value() gives false for an index past the list's end, so such sections get no button.
    // Example: a 30 px section is under 2 * 16 and gets none.
    if (!filterButtons_ || !bound_.value(logicalIndex) || section.width() < 2 * kButtonWidth)
        return {};
    // The button is flush with the section's right edge and takes its full height.
    return QRect(section.right() - kButtonWidth, section.top(), kButtonWidth, section.height());
}

QRect GridHeader::filterButtonRect(int logicalIndex) const {
    // The same viewport rectangle that paintSection() receives, so a press is tested against where
    // the funnel is drawn.
    const QRect section(sectionViewportPosition(logicalIndex), 0, sectionSize(logicalIndex),
                        height());
    return buttonIn(section, logicalIndex);
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    painter->save();
    painter->fillRect(rect, appearance_->header);
    painter->setPen(appearance_->header.darker(125));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());

    // The funnel shows under the mouse and while the column is filtered; elsewhere the caption
    // has the whole section (narrow columns would otherwise cut their captions).
    const bool filtered = !model_->columnFilter(logicalIndex).isEmpty();
    // buttonIn() still applies the enabled, bound and width checks. A filtered column therefore
    // shows no funnel while buttons are off.
    const QRect button =
        filtered || logicalIndex == hovered_ ? buttonIn(rect, logicalIndex) : QRect();
    QRect textArea = rect.adjusted(4, 0, -4, 0);
    const bool sorted = isSortIndicatorShown() && sortIndicatorSection() == logicalIndex;
    if (!button.isEmpty())
        textArea.setRight(button.left() - 2);
    // 12 px is kept free for the sort arrow, left of the button's space when both show.
    if (sorted)
        textArea.setRight(textArea.right() - 12);

    painter->setFont(appearance_->headerFont);
    painter->setPen(appearance_->headerText);
    const QString text =
        model_->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString();
    Qt::Alignment alignment = model_->column(logicalIndex).headerAlignment;
    // Without a column alignment, the appearance chooses between centred and left. An alignment
    // with only a horizontal part is also centred vertically.
    if (!alignment)
        alignment = appearance_->headerCentred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
    else if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignVCenter;
    // Wrapped onto two lines at most; a word too long for the section is cut with an ellipsis
    // rather than clipped at both ends (the full caption is the section's tooltip).
    const QFontMetrics metrics = painter->fontMetrics();
    bool wordTooLong = false;
    // A single word wider than the area turns wrapping off. Example: a 70 px word in a 60 px area
    // gives one elided line.
    for (QStringView word : QStringView(text).split(u' ', Qt::SkipEmptyParts))
        wordTooLong = wordTooLong || metrics.horizontalAdvance(word.toString()) > textArea.width();
    if (wordTooLong)
        painter->drawText(textArea, int(alignment),
                          metrics.elidedText(text, Qt::ElideRight, textArea.width()));
    else
        painter->drawText(textArea, int(alignment) | Qt::TextWordWrap,
                          metrics.elidedText(text, Qt::ElideRight, textArea.width() * 2));

    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    if (sorted) {
        // The arrow is centred 7 px right of the shortened text area, inside the 12 px kept for
        // it.
        const QPoint c(textArea.right() + 7, rect.center().y());
        QPolygon arrow;
        if (sortIndicatorOrder() == Qt::AscendingOrder)
            arrow << c + QPoint(-4, 2) << c + QPoint(4, 2) << c + QPoint(0, -3);
        else
            arrow << c + QPoint(-4, -2) << c + QPoint(4, -2) << c + QPoint(0, 3);
        painter->setBrush(appearance_->headerText);
        painter->drawPolygon(arrow);
    }
    if (!button.isEmpty()) {
        const QPoint c = button.center();
        QPolygon funnel;
        funnel << c + QPoint(-5, -4) << c + QPoint(5, -4) << c + QPoint(1, 1) << c + QPoint(1, 5)
               << c + QPoint(-1, 5) << c + QPoint(-1, 1);
        // Yellow marks a column whose filter is active; otherwise the funnel uses a darker shade
        // of the caption colour.
        painter->setBrush(filtered ? QColor(255, 214, 0) : appearance_->headerText.darker(115));
        painter->drawPolygon(funnel);
    }
    painter->restore();
}

QSize GridHeader::sizeHint() const {
    return QSize(length(), appearance_->headerHeight);
}

void GridHeader::mouseMoveEvent(QMouseEvent* event) {
    // logicalIndexAt() gives -1 off the sections, which clears the hover.
    setHovered(logicalIndexAt(event->position().toPoint()));
    QHeaderView::mouseMoveEvent(event);
}

void GridHeader::leaveEvent(QEvent* event) {
    setHovered(-1);
    QHeaderView::leaveEvent(event);
}

void GridHeader::setHovered(int logicalIndex) {
    if (logicalIndex == hovered_)
        return;
    const int was = hovered_;
    hovered_ = logicalIndex;
    // Without buttons, hover changes nothing on screen, so no section is repainted.
    if (!filterButtons_)
        return;
    // Repaints only the section left and the section entered; -1 stands for none.
    for (int section : {was, logicalIndex})
        if (section >= 0)
            updateSection(section);
}

void GridHeader::mousePressEvent(QMouseEvent* event) {
    const int logical = logicalIndexAt(event->position().toPoint());
    // Remembered so the matching release can be swallowed as well.
    pressedOnButton_ =
        logical >= 0 && filterButtonRect(logical).contains(event->position().toPoint());
    if (pressedOnButton_) {
        Q_EMIT filterButtonClicked(logical);
        // Returning before the base handler means the press starts no section press, move or
        // resize.
        return;
    }
    QHeaderView::mousePressEvent(event);
}

void GridHeader::mouseReleaseEvent(QMouseEvent* event) {
    if (pressedOnButton_) {
        pressedOnButton_ = false;
        return;
    }
    QHeaderView::mouseReleaseEvent(event);
}

RowIndicator::RowIndicator(const GridAppearance* appearance, QWidget* parent)
    : QHeaderView(Qt::Vertical, parent), appearance_(appearance) {
    // Fixed-size sections; no clicks.
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(false);
}

QSize RowIndicator::sizeHint() const {
    return QSize(kWidth, defaultSectionSize());
}

void RowIndicator::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    painter->fillRect(rect, appearance_->indicator);
    // The marker needs the parent item view's current index. When the parent is not an item view,
    // qobject_cast gives null and no marker is drawn.
    const auto* view = qobject_cast<const QAbstractItemView*>(parentWidget());
    if (view && view->currentIndex().row() == logicalIndex) {
        const QPoint c = rect.center();
        QPolygon marker;
        marker << c + QPoint(-2, -4) << c + QPoint(3, 0) << c + QPoint(-2, 4);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(Qt::white);
        painter->drawPolygon(marker);
        painter->restore();
    }
}

}  // namespace ui
