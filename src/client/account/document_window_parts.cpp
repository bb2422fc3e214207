#include "client/account/document_window_parts.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTableView>

#include "client/ui/grid/column_widths.h"
#include "client/ui/grid/data_grid.h"

namespace account {
namespace {

class FitOnResize : public QObject {
public:
    explicit FitOnResize(ui::DataGrid* grid) : QObject(grid), grid_(grid) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == grid_ && event->type() == QEvent::Resize && grid_->isAttached()) {
            fitColumnsToWidth(*grid_);
        }
        return false;
    }

private:
    ui::DataGrid* grid_;
};

}  // namespace

QLabel* addValueRow(QGridLayout* form, const QString& caption, const char* name) {
    const int row = form->rowCount();
    auto* captionLabel = new QLabel(caption);
    auto* value = new QLabel;
    value->setObjectName(QLatin1String(name));
    value->setAccessibleDescription(QString(caption).remove(u':'));  // it reads its value
    value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    captionLabel->setBuddy(value);
    form->addWidget(captionLabel, row, 0, Qt::AlignRight);
    form->addWidget(value, row, 1);
    return value;
}

ui::DataGrid* documentGrid(const QString& accessibleName, QWidget* parent) {
    auto* grid = new ui::DataGrid(ui::GridColumns{}, parent);
    grid->setObjectName(QStringLiteral("cxGrid2"));
    grid->view()->setObjectName(QStringLiteral("cxGridDBTableView1"));
    grid->view()->setAccessibleName(accessibleName);
    grid->setFooterVisible(true);
    return grid;
}

void fitColumnsToWidth(ui::DataGrid& grid) {
    ui::fitColumnsToContent(grid);
    const QList<int> columns = grid.visibleColumns();
    QTableView* view = grid.view();
    int used = 0;
    for (int c : columns) {
        used += view->columnWidth(c);
    }
    const int room = view->viewport()->width();
    if (used <= 0 || used >= room) {
        return;
    }
    int given = 0;
    for (int i = 0; i < columns.size(); ++i) {
        const int c = columns[i];
        // The last column takes what rounding left over, so the row ends at the grid's edge.
        const int width =
            i + 1 < columns.size() ? int(qint64(view->columnWidth(c)) * room / used) : room - given;
        view->setColumnWidth(c, width);
        given += width;
    }
}

void fitColumnsOnResize(ui::DataGrid* grid) {
    grid->installEventFilter(new FitOnResize(grid));
}

void placeDocumentWindow(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    window->setGeometry(area.left() + 40, area.top() + 40, area.width() - 80, area.height() - 150);
}

}  // namespace account
