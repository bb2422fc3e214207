#include "client/app/page.h"

#include <QAbstractButton>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <stdexcept>

#include "client/app/shared_state.h"
#include "client/app/wait_animation.h"
#include "client/ui/grid/data_grid.h"

namespace app {

Page::Page(SharedState& shared, QWidget* sheet) : QObject(sheet), shared_(shared), sheet_(sheet) {}

Page::~Page() = default;

void Page::applyRole(int) {}

void Page::shown() {}

void Page::hidden() {}

bool Page::takeKeyboardFocus() {
    return false;
}

void Page::setCaption(const QString& caption) {
    // Setting a tab's text lays the whole tab bar out again, even for the same text (a search
    // that finds as many rows as the last one).
    const int index = shared_.tabs->indexOf(sheet_);
    if (shared_.tabs->tabText(index) != caption) {
        shared_.tabs->setTabText(index, caption);
    }
}

void Page::activate() {
    shared_.tabs->setCurrentWidget(sheet_);
}

bool Page::isCurrent() const {
    return shared_.tabs->currentWidget() == sheet_;
}

void Page::setTabVisible(bool visible) {
    shared_.tabs->setTabVisible(shared_.tabs->indexOf(sheet_), visible);
}

void Page::setColumnForRole(ui::DataGrid* grid, const QString& field, bool available) {
    if (grid->columnOf(field) < 0) {
        throw std::logic_error("grid " + grid->objectName().toStdString() + " has no column " +
                               field.toStdString());
    }
    grid->setColumnShown(field, available);
    grid->setColumnOffered(field, available);
}

ui::DataGrid* Page::addGrid(const QString& gridName, const QString& viewName) {
    auto* grid = new ui::DataGrid(ui::GridColumns{}, sheet_);
    grid->setObjectName(gridName);
    grid->view()->setObjectName(viewName);
    sheet_->layout()->addWidget(grid);
    return grid;
}

QMenu* Page::addContextMenu(const QString& name, ui::DataGrid* grid, const QStringList& items) {
    auto* menu = new QMenu(grid);
    menu->setObjectName(name);
    for (const QString& caption : items) {
        if (caption == u"-") {
            menu->addSeparator();
        } else {
            menu->addAction(caption);
        }
    }
    QTableView* view = grid->view();
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, menu,
            [menu, view](const QPoint& pos) { menu->popup(view->viewport()->mapToGlobal(pos)); });
    return menu;
}

WaitAnimation* SharedState::waitAnimation(const char* name) const {
    return window->findChild<WaitAnimation*>(QLatin1String(name));
}

void SharedState::focusSearch() const {
    if (araedit->isEnabled()) {
        araedit->selectAll();
        araedit->setFocus();
    }
}

}  // namespace app
