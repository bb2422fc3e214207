#include "client/ui/scrolling_page.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>

#include "client/ui/grid/data_grid.h"

namespace ui {

QScrollArea* scrollingPage(QWidget* content, QWidget* parent, QWidget* broughtWhole) {
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // Tab goes on to the controls inside
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    QObject::connect(qApp, &QApplication::focusChanged, scroll,
                     [scroll, content, broughtWhole](QWidget*, QWidget* now) {
                         if (!now || now == content || !content->isAncestorOf(now))
                             return;
                         const bool whole = broughtWhole && broughtWhole->isAncestorOf(now);
                         scroll->ensureWidgetVisible(whole ? broughtWhole : now, 8, 8);
                     });
    return scroll;
}

int gridHeightFor(const DataGrid& grid, int lines) {
    const GridAppearance& look = grid.appearance();
    // The footer's own measure (GridFooter::sizeHint).
    const int footer = std::max(28, QFontMetrics(look.headerFont).height() + 12);
    const int scrollBar = grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int frame = 2 * grid.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    return look.headerHeight + lines * look.rowHeight + footer + scrollBar + frame + 4;
}

}  // namespace ui
