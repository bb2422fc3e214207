#include "client/ui/grid/data_grid.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include "client/ui/grid/cell_delegate.h"
#include "client/ui/grid/grid_footer.h"
#include "client/ui/grid/grid_header.h"

namespace ui {

/// The table view of a grid: incremental search, group rows that open and close on a click, and
/// Enter or a double click activating a row.
class DataGrid::View : public QTableView {
public:
    explicit View(DataGrid* grid) : QTableView(grid), grid_(grid) {}

    void keyboardSearch(const QString& search) override {
        if (grid_->incrementalSearch_)
            grid_->searchIncrementally(search);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid() &&
            grid_->model_->rowKind(index.row()) == GridModel::RowKind::GroupHeader &&
            event->button() == Qt::LeftButton) {
            const int group = grid_->model_->groupOfRow(index.row());
            grid_->model_->setGroupExpanded(group, !grid_->model_->isGroupExpanded(group));
            return;
        }
        QTableView::mousePressEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (openOrCloseGroup(event))
            return;
        if (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier) {
            grid_->showGridMenu();
            return;
        }
        if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
            // The row's context menu, as the Menu key opens it, beside the focused row.
            const QRect row = visualRect(currentIndex());
            const QPoint at = row.isValid() && viewport()->rect().contains(row.center())
                                  ? row.center()
                                  : QPoint(0, 0);
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(viewport(), &menu);
            return;
        }
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            grid_->currentSourceRow() >= 0) {
            Q_EMIT grid_->rowActivated(grid_->currentSourceRow());
            return;
        }
        QTableView::keyPressEvent(event);
    }

    /// On a group's header Enter opens or closes the group, as a click does, Right opens and Left
    /// closes it; the header stays the current row. Without it a keyboard user could not open a
    /// group that starts closed (the reports).
    bool openOrCloseGroup(QKeyEvent* event) {
        GridModel* model = grid_->model_;
        const QModelIndex current = currentIndex();
        if (!current.isValid() || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
            model->rowKind(current.row()) != GridModel::RowKind::GroupHeader)
            return false;
        const int group = model->groupOfRow(current.row());
        const bool open = model->isGroupExpanded(group);
        bool wanted = false;
        switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                wanted = !open;
                break;
            case Qt::Key_Right:
                wanted = true;
                break;
            case Qt::Key_Left:
                wanted = false;
                break;
            default:
                return false;
        }
        if (wanted != open) {
            const int column = current.column();
            model->setGroupExpanded(group, wanted);
            for (int row = 0; row < model->rowCount(); ++row) {
                if (model->rowKind(row) == GridModel::RowKind::GroupHeader &&
                    model->groupOfRow(row) == group) {
                    setCurrentIndex(model->index(row, column));
                    break;
                }
            }
        }
        return true;
    }

    void focusInEvent(QFocusEvent* event) override {
        QTableView::focusInEvent(event);
        // Reached from the keyboard with no row marked: Qt makes a cell current without
        // selecting it, so nothing showed where the focus was and the first Down went to the
        // second row. The current row (the first when there is none) is selected instead.
        if (event->reason() == Qt::MouseFocusReason || !model() || model()->rowCount() == 0 ||
            selectionModel()->hasSelection())
            return;
        QModelIndex index = currentIndex();
        if (!index.isValid())
            index = moveCursor(MoveHome, Qt::NoModifier);
        if (index.isValid())
            setCurrentIndex(index);
    }

    void scrollContentsBy(int dx, int dy) override {
        QTableView::scrollContentsBy(dx, dy);
        if (dx != 0)
            grid_->footer_->update();
    }

    /// Nothing is laid out while the grid is detached: the scroll bars keep their range and
    /// place until the new rows arrive, so they change (and are painted) only if the new rows
    /// need it.
    void updateGeometries() override {
        if (detached_) {
            layoutSkipped_ = true;
            return;
        }
        // QTableView lays its scroll bars out again at every call and raises them, which repaints
        // both; when nothing it measures has changed (a reload of as many rows), nothing moves.
        if (measures() == laidOut_)
            return;
        QTableView::updateGeometries();
        laidOut_ = measures();
    }

public:
    bool detached_ = false;  ///< between detach() and attach()
    /// Whether a layout was put off since detach() (a load that let the event loop run).
    bool layoutSkipped_ = false;

private:
    /// What QTableView::updateGeometries places the headers, the viewport and the scroll bars by.
    QList<int> measures() const {
        const QHeaderView* columns = horizontalHeader();
        const QHeaderView* rows = verticalHeader();
        return {width(),
                height(),
                model() ? model()->rowCount() : -1,
                model() ? model()->columnCount() : -1,
                columns->isVisible() ? columns->sizeHint().height() : -1,
                columns->minimumHeight(),
                rows->isVisible() ? rows->sizeHint().width() : -1,
                rows->minimumWidth(),
                frameWidth(),
                columns->length(),
                rows->length(),
                columns->count(),
                rows->count(),
                horizontalScrollBar()->value(),
                verticalScrollBar()->value(),
                int(horizontalScrollBarPolicy()),
                int(verticalScrollBarPolicy()),
                int(horizontalScrollMode()),
                int(verticalScrollMode())};
    }

    DataGrid* grid_;
    QList<int> laidOut_;
};

DataGrid::DataGrid(GridColumns columns, QWidget* parent)
    : QWidget(parent), model_(new GridModel(std::move(columns), this)) {
    view_ = new View(this);
    header_ = new GridHeader(model_, &appearance_, view_);
    indicator_ = new RowIndicator(&appearance_, view_);
    view_->setHorizontalHeader(header_);
    view_->setVerticalHeader(indicator_);
    delegate_ = new CellDelegate(model_, &appearance_, view_);
    view_->setItemDelegate(delegate_);
    view_->setModel(model_);
    view_->setShowGrid(false);
    view_->setWordWrap(false);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view_->setFocusPolicy(Qt::StrongFocus);
    // Rows are selected whole, so Tab leaves the grid for the next control instead of walking
    // through cells the user cannot see.
    view_->setTabKeyNavigation(false);
    view_->setAccessibleDescription(
        QStringLiteral("Alt+Aşağı Ok: süzme, sıralama ve sütun seçimi menüsü"));
    header_->setSectionResizeMode(QHeaderView::Interactive);
    header_->setSectionsMovable(true);
    header_->setContextMenuPolicy(Qt::CustomContextMenu);

    footer_ = new GridFooter(model_, view_, &appearance_, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_);
    layout->addWidget(footer_);
    footer_->hide();

    applyColumnStates();

    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, &DataGrid::saveLayout);
    connect(model_, &QAbstractItemModel::modelReset, this, &DataGrid::restoreLayout);
    connect(model_, &GridModel::summariesChanged, footer_, &GridFooter::refresh);
    connect(header_, &QHeaderView::sectionResized, footer_, qOverload<>(&QWidget::update));
    connect(header_, &QHeaderView::sectionMoved, footer_, qOverload<>(&QWidget::update));
    connect(header_, &QHeaderView::sectionClicked, this, &DataGrid::onHeaderClicked);
    connect(header_, &GridHeader::filterButtonClicked, this, &DataGrid::showFilterList);
    connect(header_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (columnChooser_)
            showColumnChooser(header_->mapToGlobal(pos));
    });
    connect(view_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        const int source = model_->sourceRow(index.row());
        if (source >= 0)
            Q_EMIT rowActivated(source);
    });
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                indicator_->viewport()->update();
                Q_EMIT currentRowChanged(current.isValid() ? model_->sourceRow(current.row()) : -1);
            });
    applyAppearance();
}

DataGrid::~DataGrid() = default;

void DataGrid::setColumns(GridColumns columns) {
    model_->setColumns(std::move(columns));
    noteBoundColumns();
    header_->setSortIndicatorShown(false);
    applyColumnStates();
}

void DataGrid::applyColumnStates() {
    offered_.clear();
    for (int c = 0; c < model_->columnCount(); ++c) {
        const GridColumn& column = model_->column(c);
        offered_ << column.offeredToUser();
        view_->setColumnHidden(c, column.visibility != ColumnVisibility::Shown);
    }
    footer_->update();
}

// --- appearance and features

void DataGrid::setAppearance(const GridAppearance& appearance) {
    appearance_ = appearance;
    applyAppearance();
}

void DataGrid::applyAppearance() {
    view_->setFont(appearance_.cellFont());
    QHeaderView* rows = view_->verticalHeader();
    rows->setMinimumSectionSize(1);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(appearance_.rowHeight);
    rows->setVisible(appearance_.rowIndicator);
    rows->setFixedWidth(RowIndicator::kWidth);
    header_->setFixedHeight(appearance_.headerHeight);
    header_->setMinimumSectionSize(0);
    view_->viewport()->update();
    header_->viewport()->update();
    footer_->setFixedHeight(footer_->sizeHint().height());
    footer_->update();
}

void DataGrid::setRowHeight(int height) {
    appearance_.rowHeight = height;
    view_->verticalHeader()->setDefaultSectionSize(height);
}

void DataGrid::setFilterButtons(bool on) {
    header_->setFilterButtons(on);
}

void DataGrid::setFooterVisible(bool on) {
    footer_->setVisible(on);
}

bool DataGrid::isFooterVisible() const {
    return !footer_->isHidden();
}

// --- binding

void DataGrid::attach(const wire::ClientTable* table) {
    // The focused row of a table still bound stays focused, as through a sort; after detach() the
    // new rows start with none, and Tab into the grid focuses the first cell again.
    const int current = model_->table() ? currentSourceRow() : -1;
    view_->reset();
    model_->setTable(table);
    if (current >= 0)
        setCurrentSourceRow(current);
    attached_ = true;
    auto* view = static_cast<View*>(view_);
    view->detached_ = false;
    if (view->layoutSkipped_) {
        // Rows that arrive after a wait start at the top, as they did when the empty grid was
        // laid out meanwhile.
        view->layoutSkipped_ = false;
        view_->verticalScrollBar()->setValue(0);
    }
    view_->doItemsLayout();
    noteBoundColumns();
    for (QWidget* part : rowParts())
        part->setUpdatesEnabled(true);
    footer_->setFrozen(false);
}

void DataGrid::noteBoundColumns() {
    QList<bool> bound(model_->columnCount());
    for (int c = 0; c < bound.size(); ++c)
        bound[c] = model_->tableColumn(c) >= 0;
    header_->setBoundColumns(bound);
}

QList<QWidget*> DataGrid::rowParts() const {
    // Not the column headers, the footer, the scroll bars and the frame: they change only when
    // the new rows need it, and then they ask for their own repaint.
    return {view_->viewport(), indicator_};
}

void DataGrid::detach() {
    for (QWidget* part : rowParts())
        part->setUpdatesEnabled(false);
    footer_->setFrozen(true);
    attached_ = false;
    static_cast<View*>(view_)->detached_ = true;
    view_->reset();
    model_->setTable(nullptr);
}

void DataGrid::refresh() {
    model_->refreshRows();
}

void DataGrid::clearFilters() {
    if (!model_->hasFilter())
        return;
    model_->clearFilters();
    header_->viewport()->update();
}

// --- layout kept across resets

void DataGrid::saveLayout() {
    savedWidths_.clear();
    savedHidden_.clear();
    savedVisualOrder_.clear();
    for (int c = 0; c < model_->columnCount(); ++c) {
        savedWidths_ << header_->sectionSize(c);
        savedHidden_ << header_->isSectionHidden(c);
        savedVisualOrder_ << header_->visualIndex(c);
    }
    // The focused row is kept through a sort or a filter, not into another table.
    savedCurrentSource_ = model_->table() ? currentSourceRow() : -1;
}

void DataGrid::restoreLayout() {
    if (savedWidths_.size() != model_->columnCount())
        return;
    const bool blocked = header_->blockSignals(true);
    for (int c = 0; c < model_->columnCount(); ++c) {
        header_->resizeSection(c, savedWidths_[c]);
        header_->setSectionHidden(c, savedHidden_[c]);
    }
    for (int visual = 0; visual < model_->columnCount(); ++visual) {
        const int logical = int(savedVisualOrder_.indexOf(visual));
        if (logical >= 0 && header_->visualIndex(logical) != visual)
            header_->moveSection(header_->visualIndex(logical), visual);
    }
    header_->blockSignals(blocked);
    if (savedCurrentSource_ >= 0)
        setCurrentSourceRow(savedCurrentSource_);
    footer_->update();
}

// --- columns

bool DataGrid::isColumnShown(QStringView field) const {
    const int c = columnOf(field);
    return c >= 0 && !view_->isColumnHidden(c);
}

void DataGrid::setColumnShown(QStringView field, bool shown) {
    const int c = columnOf(field);
    if (c >= 0)
        view_->setColumnHidden(c, !shown);
    footer_->update();
}

void DataGrid::setColumnOffered(QStringView field, bool offered) {
    const int c = columnOf(field);
    if (c >= 0)
        offered_[c] = offered;
}

bool DataGrid::isColumnOffered(QStringView field) const {
    const int c = columnOf(field);
    return c >= 0 && offered_[c];
}

QList<int> DataGrid::chooserColumns() const {
    QList<int> columns;
    for (int c = 0; c < offered_.size(); ++c) {
        if (offered_[c] && c != model_->groupColumn())
            columns << c;
    }
    return columns;
}

QList<int> DataGrid::visibleColumns() const {
    QList<int> columns;
    for (int visual = 0; visual < header_->count(); ++visual) {
        const int logical = header_->logicalIndex(visual);
        if (!header_->isSectionHidden(logical))
            columns << logical;
    }
    return columns;
}

int DataGrid::columnWidth(QStringView field) const {
    const int c = columnOf(field);
    return c >= 0 ? view_->columnWidth(c) : 0;
}

void DataGrid::setColumnWidth(QStringView field, int width) {
    const int c = columnOf(field);
    if (c >= 0)
        view_->setColumnWidth(c, width);
}

void DataGrid::setGroupColumn(QStringView field) {
    const int previous = model_->groupColumn();
    const int c = field.isEmpty() ? -1 : columnOf(field);
    model_->setGroupColumn(c);
    if (previous >= 0 && previous != c)
        view_->setColumnHidden(previous, false);
    if (c >= 0)
        view_->setColumnHidden(c, true);
}

// --- rows

int DataGrid::currentSourceRow() const {
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? model_->sourceRow(current.row()) : -1;
}

void DataGrid::setCurrentSourceRow(int sourceRow) {
    const int row = model_->rowOfSource(sourceRow);
    if (row < 0)
        return;
    const int column = view_->currentIndex().isValid() ? view_->currentIndex().column()
                                                       : visibleColumns().value(0, 0);
    view_->setCurrentIndex(model_->index(row, column));
}

bool DataGrid::isTypingSearch() const {
    return !searchText_.isEmpty() && searchClock_.isValid() &&
           searchClock_.elapsed() <= QApplication::keyboardInputInterval();
}

bool DataGrid::searchIncrementally(const QString& text) {
    if (text.isEmpty())
        return false;
    if (!searchClock_.isValid() || searchClock_.elapsed() > QApplication::keyboardInputInterval())
        searchText_.clear();
    searchClock_.start();
    QModelIndex current = view_->currentIndex();
    int column = current.isValid() ? current.column() : visibleColumns().value(0, -1);
    if (column < 0)
        return false;
    const QString wanted = searchText_ + text;
    const int row = model_->findPrefix(column, wanted, current.isValid() ? current.row() : 0);
    if (row < 0)
        return false;  // keep what was found so far
    searchText_ = wanted;
    view_->setCurrentIndex(model_->index(row, column));
    view_->scrollTo(model_->index(row, column));
    return true;
}

void DataGrid::onHeaderClicked(int column) {
    if (!sortingAllowed_ || model_->tableColumn(column) < 0)
        return;
    const Qt::SortOrder order =
        model_->sortColumn() == column && model_->sortOrder() == Qt::AscendingOrder
            ? Qt::DescendingOrder
            : Qt::AscendingOrder;
    model_->sort(column, order);
    header_->setSortIndicatorShown(true);
    header_->setSortIndicator(column, order);
}

void DataGrid::showColumnChooser(const QPoint& globalPos) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("sutunSecici"));
    menu.setAccessibleName(QStringLiteral("Sütunlar"));
    addColumnChooserActions(&menu);
    menu.exec(globalPos);
}

void DataGrid::addColumnChooserActions(QMenu* menu) {
    for (int c : chooserColumns()) {
        QAction* action = menu->addAction(model_->column(c).title());
        action->setCheckable(true);
        action->setChecked(!view_->isColumnHidden(c));
        connect(action, &QAction::toggled, this, [this, c](bool shown) {
            view_->setColumnHidden(c, !shown);
            footer_->update();
        });
    }
}

void DataGrid::showFilterList(int column) {
    auto* list = new QListWidget(this);
    list->setObjectName(QStringLiteral("filtreListesi"));
    list->setWindowFlags(Qt::Popup);
    list->setAttribute(Qt::WA_DeleteOnClose);
    list->setUniformItemSizes(true);
    const QString all = QStringLiteral("(Tümü)");
    const QString empty = QStringLiteral("(Boş)");
    list->addItem(all);
    const QStringList chosen = model_->columnFilter(column);
    for (const QString& value : model_->distinctValues(column)) {
        auto* item = new QListWidgetItem(value.isEmpty() ? empty : value, list);
        item->setData(Qt::UserRole, value);
        if (chosen.contains(value))
            list->setCurrentItem(item);
    }
    if (!list->currentItem())
        list->setCurrentRow(0);
    list->setAccessibleName(QStringLiteral("Süzgeç: ") + model_->column(column).title());
    // A click chooses, and so do Enter and a double click; one choice closes the list.
    auto choose = [this, list, column, all](QListWidgetItem* item) {
        if (!list->isVisible())
            return;
        const QString value = item->data(Qt::UserRole).toString();
        model_->setColumnFilter(
            column, item->text() == all && value.isEmpty() ? QStringList() : QStringList{value});
        header_->viewport()->update();
        list->close();
    };
    connect(list, &QListWidget::itemClicked, this, choose);
    connect(list, &QListWidget::itemActivated, this, choose);
    const int width = std::max(200, header_->sectionSize(column));
    QRect button = header_->filterButtonRect(column);
    if (button.isEmpty()) {  // no button, or the column lies outside the view
        const int x = std::clamp(header_->sectionViewportPosition(column), 0,
                                 std::max(0, header_->viewport()->width() - width));
        button = QRect(x + width - 1, 0, 1, header_->height());
    }
    list->resize(width, std::min(320, 22 * (list->count() + 1)));
    list->move(header_->viewport()->mapToGlobal(QPoint(button.right() - width, button.bottom())));
    list->show();
    list->setFocus();
}

}  // namespace ui
