#pragma once

#include <QWidget>

#include "client/ui/grid/grid_appearance.h"

class QTableView;

namespace ui {

class GridModel;

/// The footer row under a grid: each summary under its column, following the columns' positions
/// as they are resized, moved and scrolled.
class GridFooter : public QWidget {
public:
    GridFooter(const GridModel* model, const QTableView* view, const GridAppearance* appearance,
               QWidget* parent);

    QSize sizeHint() const override;

    /// Reads the summaries again and repaints when a text changed.
    void refresh();
    /// While frozen (the grid waits for its rows) the footer keeps showing the last summaries;
    /// unfreezing reads them again.
    void setFrozen(bool frozen);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// Where the footer text of `column` is drawn: its cell, or more of the row to the left when
    /// the text is wider than the cell.
    QRect textRoom(int column, const QRect& cell, int textWidth) const;

    const GridModel* model_;
    const QTableView* view_;
    const GridAppearance* appearance_;
    QStringList texts_;  ///< the footer text of every column, as shown
    bool frozen_ = false;
};

}  // namespace ui
