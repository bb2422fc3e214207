/*
 * Draws one summary text per column in a strip under a table view, lined up with the view's
 * horizontal header sections. refresh() reads footerText() for every model column into texts_ and
 * repaints only when a text changed; setFrozen() stops those reads, and unfreezing reads again at
 * once. paintEvent() places each text by the header's logical index, shifted by the view's frame
 * and any visible vertical header. textRoom() lets a text too wide for its cell reach left over
 * empty neighbouring cells. The model, view and appearance are not owned and are dereferenced on
 * every refresh and paint.
 */
#include "client/ui/grid/grid_footer.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableView>

#include "client/ui/grid/grid_model.h"

namespace ui {

GridFooter::GridFooter(const GridModel* model, const QTableView* view,
                       const GridAppearance* appearance, QWidget* parent)
    : QWidget(parent), model_(model), view_(view), appearance_(appearance) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize GridFooter::sizeHint() const {
    // The height follows the header font plus 12 px of padding, never less than 28. The width is
    // only nominal, since the horizontal policy stays Preferred.
    return QSize(100, std::max(28, QFontMetrics(appearance_->headerFont).height() + 12));
}

void GridFooter::refresh() {
    // While frozen, texts_ keeps its old contents, so paints go on showing the last summaries.
    if (frozen_)
        return;
    QStringList texts;
    texts.reserve(model_->columnCount());
    for (int column = 0; column < model_->columnCount(); ++column)
        texts << model_->footerText(column);
    // Comparing the whole list skips the repaint when the recomputed summaries read the same.
    if (texts != texts_) {
        texts_ = std::move(texts);
        update();
    }
}

void GridFooter::setFrozen(bool frozen) {
    frozen_ = frozen;
    // On unfreeze this reads the summaries at once; on freeze it returns without reading.
    refresh();
}

void GridFooter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), appearance_->footer);
    painter.setPen(appearance_->gridLine);
    painter.drawLine(rect().topLeft(), rect().topRight());

    painter.setFont(appearance_->footerFont());
    const QHeaderView* header = view_->horizontalHeader();
    // Section positions are relative to the view's viewport. Adding the frame and a visible
    // vertical header's width turns them into footer coordinates.
    const int origin =
        view_->frameWidth() +
        (view_->verticalHeader()->isVisible() ? view_->verticalHeader()->width() : 0);
    // The clip keeps sections scrolled left of the viewport from painting over the strip's left
    // margin.
    painter.setClipRect(QRect(origin, 0, view_->viewport()->width(), height()));
    // texts_ is indexed by logical column, as the header is, so moved columns still draw under
    // their own header.
    for (int column = 0; column < texts_.size(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const QString& text = texts_[column];
        if (text.isEmpty())
            continue;
        const QRect cell(origin + header->sectionViewportPosition(column), 0,
                         header->sectionSize(column), height());
        painter.setPen(appearance_->text);
        painter.drawText(textRoom(column, cell, painter.fontMetrics().horizontalAdvance(text)),
                         Qt::AlignRight | Qt::AlignVCenter, text);
        painter.setPen(appearance_->gridLine);
        painter.drawLine(cell.topRight(), cell.bottomRight());
    }
}

QRect GridFooter::textRoom(int column, const QRect& cell, int textWidth) const {
    QRect room = cell.adjusted(5, 0, -5, 0);
    if (textWidth <= room.width())
        return room;
    // A total wider than its column (the widths may be shared out by weight) reaches into the
    // empty footer cells on its left rather than losing its first digits.
    const QHeaderView* header = view_->horizontalHeader();
    // The text is right-aligned, so it starts textWidth left of the room's right edge. Example: a
    // cell at x 300, 60 wide, gives a room of 305..354; a 90 px text gives left = 355 - 90 = 265.
    int left = room.right() + 1 - textWidth;
    // Walks the visual order leftwards, skipping hidden and empty columns, and stops at the first
    // column that shows a text. The wide text may reach no closer than 5 px to that neighbour's
    // right edge.
    for (int visual = header->visualIndex(column) - 1; visual >= 0; --visual) {
        const int neighbour = header->logicalIndex(visual);
        if (header->isSectionHidden(neighbour) || texts_.value(neighbour).isEmpty())
            continue;
        // Takes away the cell's own viewport position, so the neighbour's edge is in the same
        // coordinates as `cell`.
        const int neighbourRight = cell.x() - header->sectionViewportPosition(column) +
                                   header->sectionViewportPosition(neighbour) +
                                   header->sectionSize(neighbour);
        left = std::max(left, neighbourRight + 5);
        break;
    }
    // The room never becomes narrower than the cell's own room.
    room.setLeft(std::min(room.left(), left));
    return room;
}

}  // namespace ui
