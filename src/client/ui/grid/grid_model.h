#pragma once

#include <QAbstractTableModel>

#include "client/ui/grid/grid_column.h"
#include "client/ui/grid/row_view.h"

namespace wire {
class ClientTable;
}

namespace ui {

/// The one model behind every grid: the rows of a RowView as a Qt table model. Binding a table
/// removes the old rows and inserts the new ones, so the columns and the header stay untouched;
/// every other change of the rows (sort, filter, grouping) is a model reset. The row functions
/// below are the view's.
class GridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using RowKind = ui::RowKind;
    enum Role {
        RowKindRole = Qt::UserRole + 1,  ///< RowKind as int
        SourceRowRole,                   ///< table row of a data row, -1 otherwise
        CellNumberRole,     ///< the cell as a number (state codes, flags); invalid when null
        GroupExpandedRole,  ///< group header rows: whether the group is open
    };

    explicit GridModel(GridColumns columns, QObject* parent = nullptr);
    ~GridModel() override;

    // --- binding
    /// Shows `table` (nullptr: shows nothing). The table is not owned; it must outlive the binding
    /// and must not change while bound except through refreshRows(). Filters, sort and grouping
    /// are kept and applied to the new rows. The old rows are removed and the new ones inserted
    /// (a reset when the bound table gained or lost rows unannounced).
    void setTable(const wire::ClientTable* table);
    const wire::ClientTable* table() const { return rows_.table(); }
    /// Cells of bound rows changed in place (a local edit): repaint and recompute the summaries.
    void refreshRows();

    /// Replaces the column table; sort, filters and grouping are dropped.
    void setColumns(GridColumns columns);
    const GridColumns& columns() const { return rows_.columns(); }
    const GridColumn& column(int column) const { return rows_.column(column); }
    int columnOf(QStringView field) const { return rows_.columnOf(field); }
    int tableColumn(int column) const { return rows_.tableColumn(column); }

    // --- rows of the view
    RowKind rowKind(int row) const { return rows_.rowKind(row); }
    int sourceRow(int row) const { return rows_.sourceRow(row); }
    int rowOfSource(int sourceRow) const { return rows_.rowOfSource(sourceRow); }
    int dataRowCount() const { return rows_.dataRowCount(); }
    int orderedSourceRow(int i) const { return rows_.orderedSourceRow(i); }
    std::pair<int, int> groupRange(int group) const { return rows_.groupRange(group); }

    QString displayText(int sourceRow, int column) const {
        return rows_.displayText(sourceRow, column);
    }

    // --- data rows' cells as the roles give them, without a QVariant (the painter's path)
    /// Qt::DisplayRole: the display text, empty for the icon, check box and custom kinds and for
    /// state icons shown without their description.
    QString cellText(int sourceRow, int column) const;
    /// Qt::TextAlignmentRole: the column's alignment, or numbers right and the rest left.
    Qt::Alignment cellAlignment(int column) const;
    /// Whether the column shows a number field of the bound table (amounts, quantities, rates).
    bool isNumberColumn(int column) const;
    /// Whether the column shows a date field of the bound table.
    bool isDateColumn(int column) const;
    /// CellNumberRole: false for null cells and text columns.
    bool cellNumber(int sourceRow, int column, double* number) const;
    /// Qt::CheckStateRole of a check box column: the cell holds 1.
    bool cellChecked(int sourceRow, int column) const;
    /// Qt::AccessibleTextRole: what a screen reader reads for a cell drawn as an icon, a check
    /// box or by its owner (the state's description, "Resim var", "Evet", "İşaretli"); empty for
    /// text cells, which read their display text.
    QString cellSpokenText(int sourceRow, int column) const;

    // --- sorting and filtering
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int sortColumn() const { return rows_.sortColumn(); }
    Qt::SortOrder sortOrder() const { return rows_.sortOrder(); }

    QStringList distinctValues(int column) const { return rows_.distinctValues(column); }
    void setColumnFilter(int column, const QStringList& values);
    QStringList columnFilter(int column) const { return rows_.columnFilter(column); }
    bool hasFilter() const { return rows_.hasFilter(); }
    void clearFilters();

    int findPrefix(int column, const QString& prefix, int startRow) const {
        return rows_.findPrefix(column, prefix, startRow);
    }

    // --- grouping
    void setGroupColumn(int column);
    int groupColumn() const { return rows_.groupColumn(); }
    int groupCount() const { return rows_.groupCount(); }
    int groupOfRow(int row) const { return rows_.groupOfRow(row); }
    void setGroupExpanded(int group, bool expanded);
    bool isGroupExpanded(int group) const { return rows_.isGroupExpanded(group); }
    void setAllGroupsExpanded(bool expanded);
    QString groupTitle(int group) const { return rows_.groupTitle(group); }

    // --- summaries
    void setSummaries(QList<FooterSummary> summaries);
    const QList<FooterSummary>& summaries() const { return rows_.summaries(); }
    QString footerText(int column) const { return rows_.footerText(column); }
    QString groupFooterText(int group, int column) const {
        return rows_.groupFooterText(group, column);
    }

    /// Bytes the model holds besides the table (row vectors, filters, summaries).
    qsizetype memoryBytes() const;

    // --- QAbstractItemModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

Q_SIGNALS:
    void summariesChanged();

private:
    /// Runs `change` on the rows inside a model reset and tells the footer.
    template <class Change>
    void resetRows(Change change);
    void allCellsChanged();
    QVariant dataRowData(int sourceRow, int column, int role) const;
    QVariant groupRowData(RowKind kind, int group, int column, int role) const;

    RowView rows_;
    int announcedRows_ = 0;    ///< the row count the views were last told of
    bool hidingRows_ = false;  ///< rows derived but not yet announced: the model shows none
};

}  // namespace ui
