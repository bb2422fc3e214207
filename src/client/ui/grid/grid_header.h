#pragma once

#include <QHeaderView>

#include "client/ui/grid/grid_appearance.h"

namespace ui {

class GridModel;

/// The column headers of a grid: coloured captions, the sort arrow and, when enabled, a filter
/// button at the right of every bound column, shown under the mouse and while the column is
/// filtered (then highlighted).
class GridHeader : public QHeaderView {
    Q_OBJECT

public:
    GridHeader(const GridModel* model, const GridAppearance* appearance, QWidget* parent);

    void setFilterButtons(bool on);
    bool filterButtons() const { return filterButtons_; }
    /// Which sections show a column of the bound table (only those get a filter button); kept
    /// while the grid is detached, so a repaint meanwhile looks the same.
    void setBoundColumns(const QList<bool>& bound);
    /// The filter button of a section in viewport coordinates; empty when it has none.
    QRect filterButtonRect(int logicalIndex) const;

Q_SIGNALS:
    void filterButtonClicked(int logicalIndex);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    /// The appearance's header height: QHeaderView would measure every caption through the style
    /// after each load for a height the grid fixes anyway.
    QSize sizeHint() const override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect buttonIn(const QRect& section, int logicalIndex) const;
    void setHovered(int logicalIndex);

    const GridModel* model_;
    const GridAppearance* appearance_;
    bool filterButtons_ = false;
    QList<bool> bound_;
    bool pressedOnButton_ = false;
    int hovered_ = -1;  ///< the section under the mouse
};

/// The narrow row indicator left of the rows: a dark bar with a marker at the focused row.
class RowIndicator : public QHeaderView {
public:
    static constexpr int kWidth = 12;

    RowIndicator(const GridAppearance* appearance, QWidget* parent);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    /// Always the bar's fixed width; QHeaderView would measure two hundred sections through the
    /// style after each load.
    QSize sizeHint() const override;

private:
    const GridAppearance* appearance_;
};

}  // namespace ui
