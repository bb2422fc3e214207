#pragma once

#include <QList>
#include <QRect>
#include <QTabBar>
#include <QTabWidget>

namespace ui {

/// A tab bar that lays its tabs out in as many rows as the width needs instead of scrolling them,
/// so every tab stays visible and clickable on a narrow screen. Tabs keep their natural width (the
/// style sheet's minimum included); rows fill from the left in tab order. Hidden tabs take no room.
class WrappingTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit WrappingTabBar(QWidget* parent = nullptr);

    /// Where tab `index` is drawn (empty for a hidden tab).
    QRect wrappedTabRect(int index) const;
    /// The tab drawn at `pos`, -1 for none.
    int wrappedTabAt(const QPoint& pos) const;
    /// The number of rows the tabs take at the bar's width.
    int rowCount() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    /// QTabBar's measure of a tab, kept until something it depends on changes: the rows are laid
    /// out from every tab's size at each size hint and paint, and a styled tab is measured by
    /// shaping its caption twice.
    QSize tabSizeHint(int index) const override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void tabLayoutChange() override;

private:
    /// The tabs' rectangles for a bar `width` pixels wide.
    QList<QRect> layoutFor(int width) const;
    /// The width the bar will have: its parent's when it sits in a tab widget that has not laid
    /// it out yet.
    int availableWidth() const;
    QList<QRect> rects() const;

    /// What every tab's measure depends on besides its own caption and icon.
    struct BarState {
        int count = -1;
        int current = -1;
        bool focused = false;
        QString font;
        const QStyle* style = nullptr;
        QSize iconSize;
        int shape = 0;
        int elideMode = 0;
        bool documentMode = false;
        QList<bool> visibleAndEnabled;
        bool operator==(const BarState&) const = default;
    };
    struct TabHint {
        bool valid = false;
        QString text;
        qint64 icon = 0;
        QSize size;
    };
    BarState barState() const;

    QSize lastHint_;
    int hovered_ = -1;
    mutable BarState hintState_;
    mutable QList<TabHint> hints_;
};

/// A page control whose tab bar is a WrappingTabBar.
class WrappingTabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit WrappingTabWidget(QWidget* parent = nullptr);
    WrappingTabBar* wrappingTabBar() const;

protected:
    /// QTabWidget lays itself out and repaints itself with every page at each layout request, and
    /// one reaches it from any layout change inside a page (a label's new text, a grid's rows).
    /// Only its own size and the tab bar's size place anything: when neither has changed since
    /// the last layout, the request is only passed on to the widgets above.
    bool event(QEvent* event) override;

private:
    QSize laidOutSize_;
    QSize laidOutBar_;
};

}  // namespace ui
