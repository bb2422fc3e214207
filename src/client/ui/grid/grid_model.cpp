/*
 * A Qt table model over a RowView, keeping announcedRows_, the row count the views were last told,
 * in step with the rows. Binding a table removes the old rows and then inserts the new ones. Every
 * other structural change runs through resetRows(). summariesChanged follows each change that can
 * alter the summaries, so a footer can re-read them. data() dispatches on the row kind: group rows
 * go to groupRowData(), and data rows are mapped to their table row for dataRowData(). The cell
 * helpers that dataRowData() uses are public for painting without a QVariant.
 */
#include "client/ui/grid/grid_model.h"

#include "wire/client_table.h"

namespace ui {

GridModel::GridModel(GridColumns columns, QObject* parent)
    : QAbstractTableModel(parent), rows_(std::move(columns)) {}

GridModel::~GridModel() = default;

// announcedRows_ is set inside the reset, so it matches what the views see once endResetModel()
// runs.
template <class Change>
void GridModel::resetRows(Change change) {
    beginResetModel();
    change(rows_);
    announcedRows_ = rows_.rowCount();
    endResetModel();
}

void GridModel::allCellsChanged() {
    // An empty model is skipped, since index(rowCount() - 1, ...) would be invalid.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// --- changes of the rows

void GridModel::setTable(const wire::ClientTable* table) {
    // When the RowView's count differs from the announced one, the rows changed unannounced. Only
    // a reset keeps the views consistent then.
    if (rows_.rowCount() != announcedRows_) {
        // The bound table changed without a word: the views cannot be told which rows went.
        resetRows([table](RowView& rows) { rows.setTable(table); });
        Q_EMIT summariesChanged();
        return;
    }
    // The announced rows are removed first. The RowView is emptied between begin and end, so the
    // views see zero rows afterwards.
    if (announcedRows_ > 0) {
        beginRemoveRows({}, 0, announcedRows_ - 1);
        rows_.setTable(nullptr);
        announcedRows_ = 0;
        endRemoveRows();
    }
    // The new rows are derived before they are announced; until then the views see none.
    hidingRows_ = true;
    rows_.setTable(table);
    const int rows = rows_.rowCount();
    if (rows > 0)
        beginInsertRows({}, 0, rows - 1);
    hidingRows_ = false;
    announcedRows_ = rows;
    if (rows > 0)
        endInsertRows();
    // Emitted even when both the old and the new tables give no rows.
    Q_EMIT summariesChanged();
}

void GridModel::setColumns(GridColumns columns) {
    resetRows([&columns](RowView& rows) { rows.setColumns(std::move(columns)); });
    Q_EMIT summariesChanged();
}

void GridModel::refreshRows() {
    allCellsChanged();
    // Cells are repainted and the summaries recomputed; row order and count stay the same, so no
    // reset is needed.
    rows_.recomputeSummaries();
    Q_EMIT summariesChanged();
}

void GridModel::sort(int column, Qt::SortOrder order) {
    // Columns past the end are ignored, leaving the rows untouched.
    if (column >= rows_.columnCount())
        return;
    resetRows([column, order](RowView& rows) { rows.sort(column, order); });
}

void GridModel::setColumnFilter(int column, const QStringList& values) {
    if (column < 0 || column >= rows_.columnCount())
        return;
    resetRows([column, &values](RowView& rows) { rows.setColumnFilter(column, values); });
    Q_EMIT summariesChanged();
}

void GridModel::clearFilters() {
    if (!rows_.hasFilter())
        return;
    resetRows([](RowView& rows) { rows.clearFilters(); });
    Q_EMIT summariesChanged();
}

void GridModel::setGroupColumn(int column) {
    resetRows([column](RowView& rows) { rows.setGroupColumn(column); });
    Q_EMIT summariesChanged();
}

void GridModel::setGroupExpanded(int group, bool expanded) {
    // An out-of-range group or an unchanged state returns before any reset.
    if (group < 0 || group >= rows_.groupCount() || rows_.isGroupExpanded(group) == expanded)
        return;
    resetRows([group, expanded](RowView& rows) { rows.setGroupExpanded(group, expanded); });
}

void GridModel::setAllGroupsExpanded(bool expanded) {
    resetRows([expanded](RowView& rows) { rows.setAllGroupsExpanded(expanded); });
}

void GridModel::setSummaries(QList<FooterSummary> summaries) {
    rows_.setSummaries(std::move(summaries));
    // Summaries also show in group footer rows, so cells are repainted only while grouping is on.
    if (rows_.groupColumn() >= 0)
        allCellsChanged();  // the group footers
    Q_EMIT summariesChanged();
}

qsizetype GridModel::memoryBytes() const {
    // The RowView member's own size is taken out of sizeof(*this), so it is counted once, through
    // its memoryBytes().
    return qsizetype(sizeof(*this) - sizeof(rows_)) + rows_.memoryBytes();
}

// --- QAbstractItemModel

int GridModel::rowCount(const QModelIndex& parent) const {
    // A child parent gives no rows, as a flat table requires.
    return parent.isValid() || hidingRows_ ? 0 : rows_.rowCount();
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_.columnCount();
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    // IndexIsValid rejects invalid indexes and those outside rowCount() and columnCount().
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const int row = index.row();
    const RowKind kind = rows_.rowKind(row);
    // RowKindRole is answered for every row kind before dispatching.
    if (role == RowKindRole)
        return int(kind);
    if (kind != RowKind::Data)
        return groupRowData(kind, rows_.groupOfRow(row), index.column(), role);
    const int source = rows_.sourceRow(row);
    if (role == SourceRowRole)
        return source;
    return dataRowData(source, index.column(), role);
}

QString GridModel::cellText(int source, int column) const {
    const GridColumn& gc = rows_.column(column);
    switch (gc.kind) {
        case CellKind::Picture:
        case CellKind::Flag:
        case CellKind::CheckBox:
        case CellKind::Custom:
            return QString();
        case CellKind::StockState:
            return gc.showStateDescription ? rows_.displayText(source, column) : QString();
        default:
            return rows_.displayText(source, column);
    }
}

bool GridModel::isNumberColumn(int column) const {
    const int col = rows_.tableColumn(column);
    // Unbound columns count as text. Any field type other than Text and Date counts as a number.
    const wire::FieldType type = col >= 0 ? rows_.table()->column(col).type : wire::FieldType::Text;
    return type != wire::FieldType::Text && type != wire::FieldType::Date;
}

bool GridModel::isDateColumn(int column) const {
    const int col = rows_.tableColumn(column);
    return col >= 0 && rows_.table()->column(col).type == wire::FieldType::Date;
}

Qt::Alignment GridModel::cellAlignment(int column) const {
    const GridColumn& gc = rows_.column(column);
    if (gc.alignment)
        return gc.alignment | Qt::AlignVCenter;
    // Example: a numeric column without its own alignment gives AlignRight | AlignVCenter.
    return (isNumberColumn(column) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

bool GridModel::cellNumber(int source, int column, double* number) const {
    const int col = rows_.tableColumn(column);
    const wire::ClientTable* table = rows_.table();
    // Only null cells, text fields and unbound columns fail. Date cells are read through
    // numberAt() too.
    if (col < 0 || table->isNull(source, col) || table->column(col).type == wire::FieldType::Text)
        return false;
    *number = table->numberAt(source, col);
    return true;
}

bool GridModel::cellChecked(int source, int column) const {
    const int col = rows_.tableColumn(column);
    const wire::ClientTable* table = rows_.table();
    // Only a value of exactly 1 counts as checked; null, 0 and any other number do not.
    return col >= 0 && !table->isNull(source, col) && table->numberAt(source, col) == 1;
}

QString GridModel::cellSpokenText(int source, int column) const {
    const GridColumn& gc = rows_.column(column);
    switch (gc.kind) {
        case CellKind::StockState:
            return rows_.displayText(source, column);
        case CellKind::Picture:
            return cellChecked(source, column) ? QStringLiteral("Resim var") : QString();
        case CellKind::Flag:
            return cellChecked(source, column) ? QStringLiteral("Evet") : QString();
        case CellKind::CheckBox:
            return cellChecked(source, column) ? QStringLiteral("İşaretli")
                                               : QStringLiteral("İşaretsiz");
        case CellKind::Custom:
            return gc.read ? gc.read(source) : QString();
        default:
            return QString();
    }
}

QVariant GridModel::dataRowData(int source, int column, int role) const {
    switch (role) {
        case Qt::DisplayRole:
            return cellText(source, column);
        case Qt::AccessibleTextRole: {
            // Qt reads the display text when this is empty.
            const QString spoken = cellSpokenText(source, column);
            // An invalid QVariant, not an empty string, lets Qt fall back to the display text.
            return spoken.isEmpty() ? QVariant() : QVariant(spoken);
        }
        case Qt::ToolTipRole:
            return rows_.column(column).kind == CellKind::StockState
                       ? QVariant(rows_.displayText(source, column))
                       : QVariant();
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(cellAlignment(column));
        case Qt::CheckStateRole:
            if (rows_.column(column).kind != CellKind::CheckBox)
                return {};
            return cellChecked(source, column) ? Qt::Checked : Qt::Unchecked;
        case CellNumberRole: {
            double number = 0;
            return cellNumber(source, column, &number) ? QVariant(number) : QVariant();
        }
        default:
            return {};
    }
}

QVariant GridModel::groupRowData(RowKind kind, int group, int column, int role) const {
    switch (role) {
        case Qt::DisplayRole:
            if (kind == RowKind::GroupHeader) {
                // The count shown is last - first. Example: a range of 4 to 9 shows "(5)".
                const auto [first, last] = rows_.groupRange(group);
                return QStringLiteral("%1: %2 (%3)")
                    .arg(rows_.column(rows_.groupColumn()).headerText(), rows_.groupTitle(group))
                    .arg(last - first);
            }
            // Rows that are not group headers show the group's footer text for the column.
            return rows_.groupFooterText(group, column);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(
                (kind == RowKind::GroupHeader ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        case GroupExpandedRole:
            return rows_.isGroupExpanded(group);
        case Qt::AccessibleDescriptionRole:
            if (kind != RowKind::GroupHeader)
                return {};
            return rows_.isGroupExpanded(group)
                       ? QStringLiteral("Açık grup: Enter ya da Sol Ok kapatır")
                       : QStringLiteral("Kapalı grup: Enter ya da Sağ Ok açar");
        case SourceRowRole:
            // Group rows give -1, so callers can tell they have no table row.
            return -1;
        default:
            return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal sections in range answer; the vertical header gets nothing.
    if (orientation != Qt::Horizontal || section < 0 || section >= rows_.columnCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return rows_.column(section).headerText();
    if (role == Qt::TextAlignmentRole) {
        const Qt::Alignment alignment = rows_.column(section).headerAlignment;
        // Without a column alignment the model reports centred, while GridHeader's painting falls
        // back to the appearance's setting instead.
        return QVariant::fromValue(alignment ? alignment : Qt::Alignment(Qt::AlignCenter));
    }
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Cells are never editable.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

}  // namespace ui
