// The grid's keyboard menu: what the header's buttons, captions and context menu offer the mouse.
#include <QHeaderView>
#include <QMenu>
#include <QTableView>

#include "client/ui/grid/data_grid.h"
#include "client/ui/grid/grid_header.h"

namespace ui {

// Lists the visible columns in their shown order, keeping only those bound to a table column, as
// pairs of grid column index and title.
QList<std::pair<int, QString>> DataGrid::boundCaptions() const {
    QList<std::pair<int, QString>> captions;
    for (int c : visibleColumns()) {
        if (model_->tableColumn(c) >= 0)
            captions.append({c, model_->column(c).title()});
    }
    return captions;
}

// Opens a modal popup with filter, sort and column chooser submenus and a clear-filters entry,
// each only when the grid allows it, anchored at the focused cell.
void DataGrid::showGridMenu() {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("tabloMenusu"));
    menu.setAccessibleName(QStringLiteral("Tablo menüsü"));
    const QModelIndex current = view_->currentIndex();
    const int currentColumn = current.isValid() ? current.column() : -1;
    const QList<std::pair<int, QString>> captions = boundCaptions();

    // Each column's entry is made active when it is the focused one, so Enter takes it at once.
    auto columnMenu = [&](const QString& title, const QString& name, auto run) {
        QMenu* sub = menu.addMenu(title);
        sub->setObjectName(name);
        sub->setAccessibleName(QString(title).remove(u'&'));
        for (const auto& [column, caption] : captions) {
            QAction* action = sub->addAction(caption);
            connect(action, &QAction::triggered, this, [run, column] { run(column); });
            if (column == currentColumn)
                sub->setActiveAction(action);
        }
        // Disabled, not left out, when no visible column is bound.
        sub->setEnabled(!captions.isEmpty());
    };
    if (header_->filterButtons()) {
        columnMenu(QStringLiteral("&Süz"), QStringLiteral("suzMenusu"), [this](int column) {
            // Scrolls the column into view so the filter list opens beside it. Row 0 is used when
            // there is no current index, and an empty model is not scrolled.
            const int row = view_->currentIndex().isValid() ? view_->currentIndex().row() : 0;
            if (model_->rowCount() > 0)
                view_->scrollTo(model_->index(row, column));
            showFilterList(column);
        });
    }
    if (sortingAllowed_) {
        columnMenu(QStringLiteral("S&ırala"), QStringLiteral("siralaMenusu"),
                   [this](int column) { onHeaderClicked(column); });
    }
    if (columnChooser_ && !chooserColumns().isEmpty()) {
        QMenu* chooser = menu.addMenu(QStringLiteral("S&ütunlar"));
        chooser->setObjectName(QStringLiteral("sutunSecici"));
        chooser->setAccessibleName(QStringLiteral("Sütunlar"));
        addColumnChooserActions(chooser);
    }
    if (model_->hasFilter()) {
        menu.addSeparator();
        connect(menu.addAction(QStringLiteral("Süzgeçleri &Kaldır")), &QAction::triggered, this,
                &DataGrid::clearFilters);
    }
    // Nothing was enabled, so no empty menu pops up.
    if (menu.isEmpty())
        return;
    QRect anchor = current.isValid() ? view_->visualRect(current) : QRect();
    // Falls back to the viewport's top-left corner when there is no current cell or it is scrolled
    // out of view.
    if (!anchor.isValid() || !view_->viewport()->rect().intersects(anchor))
        anchor = QRect(0, 0, 1, 1);
    menu.exec(view_->viewport()->mapToGlobal(anchor.bottomLeft()));
}

}  // namespace ui
