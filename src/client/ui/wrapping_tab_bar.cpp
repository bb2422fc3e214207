#include "client/ui/wrapping_tab_bar.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QToolTip>

namespace ui {

WrappingTabBar::WrappingTabBar(QWidget* parent) : QTabBar(parent) {
    // QTabBar's own one-row layout still runs underneath; it must neither elide the captions nor
    // show its scroll buttons, and nothing of it is drawn or hit-tested.
    setElideMode(Qt::ElideNone);
    setUsesScrollButtons(false);
    setExpanding(false);
    setDrawBase(false);
}

QList<QRect> WrappingTabBar::layoutFor(int width) const {
    QList<QRect> result(count());
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (int i = 0; i < count(); ++i) {
        rowHeight = std::max(rowHeight, isTabVisible(i) ? tabSizeHint(i).height() : 0);
    }
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i)) {
            continue;
        }
        const QSize size = tabSizeHint(i);
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += rowHeight;
        }
        result[i] = QRect(QPoint(x, y), QSize(size.width(), rowHeight));
        x += size.width();
    }
    return result;
}

WrappingTabBar::BarState WrappingTabBar::barState() const {
    BarState state;
    state.count = count();
    state.current = currentIndex();
    state.focused = hasFocus();
    state.font = font().key();
    state.style = style();
    state.iconSize = iconSize();
    state.shape = int(shape());
    state.elideMode = int(elideMode());
    state.documentMode = documentMode();
    state.visibleAndEnabled.reserve(2 * count());
    for (int i = 0; i < count(); ++i) {
        state.visibleAndEnabled << isTabVisible(i) << isTabEnabled(i);
    }
    return state;
}

QSize WrappingTabBar::tabSizeHint(int index) const {
    if (index < 0 || index >= count() || tabButton(index, LeftSide) ||
        tabButton(index, RightSide)) {
        return QTabBar::tabSizeHint(index);  // a button's size may change unseen
    }
    BarState state = barState();
    if (state != hintState_) {
        hintState_ = std::move(state);
        hints_.clear();
    }
    hints_.resize(count());
    TabHint& hint = hints_[index];
    const QString text = tabText(index);
    const qint64 icon = tabIcon(index).cacheKey();
    if (!hint.valid || hint.text != text || hint.icon != icon) {
        hint = {true, text, icon, QTabBar::tabSizeHint(index)};
    }
    return hint.size;
}

void WrappingTabBar::tabInserted(int index) {
    hints_.clear();
    QTabBar::tabInserted(index);
}

void WrappingTabBar::tabRemoved(int index) {
    hints_.clear();
    QTabBar::tabRemoved(index);
}

void WrappingTabBar::changeEvent(QEvent* event) {
    // A style sheet may change the tabs' font or padding without changing the style object.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange ||
        event->type() == QEvent::LayoutDirectionChange) {
        hints_.clear();
    }
    QTabBar::changeEvent(event);
}

int WrappingTabBar::availableWidth() const {
    if (auto* tabs = qobject_cast<QTabWidget*>(parentWidget())) {
        return tabs->contentsRect().width();
    }
    return width();
}

QList<QRect> WrappingTabBar::rects() const {
    return layoutFor(availableWidth());
}

QRect WrappingTabBar::wrappedTabRect(int index) const {
    const QList<QRect> all = rects();
    return index >= 0 && index < all.size() ? all[index] : QRect();
}

int WrappingTabBar::wrappedTabAt(const QPoint& pos) const {
    const QList<QRect> all = rects();
    for (int i = 0; i < all.size(); ++i) {
        if (all[i].contains(pos)) {
            return i;
        }
    }
    return -1;
}

int WrappingTabBar::rowCount() const {
    QList<int> tops;
    for (const QRect& r : rects()) {
        if (!r.isNull() && !tops.contains(r.top())) {
            tops << r.top();
        }
    }
    return int(tops.size());
}

QSize WrappingTabBar::sizeHint() const {
    int bottom = 0;
    for (const QRect& r : rects()) {
        bottom = std::max(bottom, r.isNull() ? 0 : r.bottom() + 1);
    }
    return {availableWidth(), bottom};
}

QSize WrappingTabBar::minimumSizeHint() const {
    // Any width will do: what does not fit goes to another row.
    int widest = 0;
    for (int i = 0; i < count(); ++i) {
        widest = std::max(widest, isTabVisible(i) ? tabSizeHint(i).width() : 0);
    }
    return {widest, sizeHint().height()};
}

void WrappingTabBar::tabLayoutChange() {
    // QTabWidget turns expanding on again (setTabBar, setDocumentMode). The one-row layout
    // underneath would then stretch each tab to a share of the bar's width, and the style centres
    // a caption in that share: on a wide window the captions fell beside their tabs, cut or
    // unseen. Turning it off lays the tabs out again and comes back here.
    if (expanding()) {
        setExpanding(false);
        return;
    }
    QTabBar::tabLayoutChange();
    // A caption that grew may need another row.
    if (sizeHint() != lastHint_) {
        lastHint_ = sizeHint();
        updateGeometry();
    }
    update();
}

bool WrappingTabBar::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::HoverEnter:
        case QEvent::HoverMove: {
            const int index = wrappedTabAt(static_cast<QHoverEvent*>(event)->position().toPoint());
            if (index != hovered_) {
                hovered_ = index;
                update();
            }
            return true;
        }
        case QEvent::HoverLeave:
        case QEvent::Leave:
            if (hovered_ != -1) {
                hovered_ = -1;
                update();
            }
            return QWidget::event(event);
        case QEvent::ToolTip: {
            auto* help = static_cast<QHelpEvent*>(event);
            const int index = wrappedTabAt(help->pos());
            if (index >= 0 && !tabToolTip(index).isEmpty()) {
                QToolTip::showText(help->globalPos(), tabToolTip(index), this,
                                   wrappedTabRect(index));
            } else {
                QToolTip::hideText();
            }
            return true;
        }
        default:
            return QTabBar::event(event);
    }
}

void WrappingTabBar::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    const QList<QRect> all = rects();
    for (int i = 0; i < count(); ++i) {
        if (all[i].isNull()) {
            continue;
        }
        QStyleOptionTab option;
        initStyleOption(&option, i);
        // Styles may ask the bar where the tab lies (its one-row position underneath), so the tab
        // is drawn there and the painter moved to its place in the rows.
        const QRect oneRow = tabRect(i);
        option.rect = QRect(oneRow.topLeft(), all[i].size());
        option.text = tabText(i);
        const bool rowStart = i == 0 || all[i].left() == 0;
        const bool rowEnd = i + 1 >= count() || all[i + 1].isNull() || all[i + 1].left() == 0;
        option.position = rowStart && rowEnd ? QStyleOptionTab::OnlyOneTab
                          : rowStart         ? QStyleOptionTab::Beginning
                          : rowEnd           ? QStyleOptionTab::End
                                             : QStyleOptionTab::Middle;
        option.state.setFlag(QStyle::State_MouseOver, i == hovered_);
        painter.save();
        painter.translate(all[i].topLeft() - oneRow.topLeft());
        painter.drawControl(QStyle::CE_TabBarTab, option);
        painter.restore();
    }
}

void WrappingTabBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const int index = wrappedTabAt(event->position().toPoint());
    if (index >= 0 && isTabEnabled(index)) {
        setCurrentIndex(index);
    }
    event->accept();
}

void WrappingTabBar::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

void WrappingTabBar::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

WrappingTabWidget::WrappingTabWidget(QWidget* parent) : QTabWidget(parent) {
    setTabBar(new WrappingTabBar(this));
}

WrappingTabBar* WrappingTabWidget::wrappingTabBar() const {
    return static_cast<WrappingTabBar*>(tabBar());
}

bool WrappingTabWidget::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) {
        const QSize bar = tabBar()->sizeHint();
        if (!laidOutSize_.isEmpty() && size() == laidOutSize_ && bar == laidOutBar_) {
            updateGeometry();
            return true;
        }
        laidOutSize_ = size();
        laidOutBar_ = bar;
    }
    return QTabWidget::event(event);
}

}  // namespace ui
