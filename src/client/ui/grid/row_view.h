#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

#include "client/ui/grid/grid_column.h"

namespace wire {
class ClientTable;
}

namespace ui {

/// A footer summary: the row count or the sum of a column, shown under that column in the grid
/// footer and in every group footer.
struct FooterSummary {
    enum Kind { Count, Sum };
    QString field;
    Kind kind = Sum;
};

enum class RowKind { Data, GroupHeader, GroupFooter };

/// The rows a grid shows of a ClientTable under a column table: the rows that pass the column
/// filters, in sort order, grouped by a column with a header and a footer row per group, and the
/// footer summaries over them.
///
/// The table stays where it is; the view keeps only a vector of row numbers for the current
/// filter and sort order (none at all while neither is set) and, while grouped, one entry per
/// shown row, group header and group footer. So a sort or a filter of a large table rearranges
/// integers and never copies cells.
class RowView {
public:
    explicit RowView(GridColumns columns);
    RowView(const RowView&) = delete;
    RowView& operator=(const RowView&) = delete;

    // --- binding
    /// Shows `table` (nullptr: shows nothing). The table is not owned; it must outlive the binding
    /// and must not change while bound except for cells edited in place (then
    /// recomputeSummaries()). Filters, sort and grouping are kept and applied to the new rows;
    /// collapsed groups open again.
    void setTable(const wire::ClientTable* table);
    const wire::ClientTable* table() const { return table_; }

    /// Replaces the column table; sort, filters and grouping are dropped.
    void setColumns(GridColumns columns);
    const GridColumns& columns() const { return columns_; }
    const GridColumn& column(int column) const { return columns_.at(column); }
    int columnCount() const { return int(columns_.size()); }
    int columnOf(QStringView field) const;  ///< -1 when the column table has no such field
    int tableColumn(int column) const {     ///< the bound table column, -1 when unbound
        return column >= 0 && column < tableColumns_.size() ? tableColumns_[column] : -1;
    }

    // --- rows: data rows, and while grouped each group's header and footer rows
    int rowCount() const { return groupColumn_ >= 0 ? int(display_.size()) : orderedCount(); }
    RowKind rowKind(int row) const {
        if (groupColumn_ < 0 || display_[size_t(row)] >= 0)
            return RowKind::Data;
        return (-display_[size_t(row)]) % 2 == 1 ? RowKind::GroupHeader : RowKind::GroupFooter;
    }
    int sourceRow(int row) const {  ///< the table row; -1 for group rows
        if (row < 0 || row >= rowCount())
            return -1;
        if (groupColumn_ < 0)
            return orderedRow(row);
        return std::max(display_[size_t(row)], -1);
    }
    int rowOfSource(int sourceRow) const;  ///< -1 when filtered out or in a collapsed group
    int dataRowCount() const { return orderedCount(); }  ///< rows passing the filter
    /// The i-th of those rows in grid order (groups expanded), as a table row.
    int orderedSourceRow(int i) const { return orderedRow(i); }

    /// The text a cell shows: numbers, money and dates formatted, state codes described.
    QString displayText(int sourceRow, int column) const;

    // --- sorting and filtering
    void sort(int column, Qt::SortOrder order);  ///< a column < 0 or unbound: the table's order
    int sortColumn() const { return sortColumn_; }
    Qt::SortOrder sortOrder() const { return sortOrder_; }

    /// The distinct display texts of a column in sorted order, for the header filter.
    QStringList distinctValues(int column) const;
    /// Keeps only rows whose cell shows one of `values`; an empty list removes the column's filter.
    void setColumnFilter(int column, const QStringList& values);
    QStringList columnFilter(int column) const;
    bool hasFilter() const { return !filters_.isEmpty(); }
    void clearFilters();

    /// The first data row from `startRow` on (wrapping round) whose cell in `column` starts with
    /// `prefix`, ignoring case; -1 when there is none.
    int findPrefix(int column, const QString& prefix, int startRow) const;

    // --- grouping
    void setGroupColumn(int column);  ///< -1 ungroups
    int groupColumn() const { return groupColumn_; }
    int groupCount() const { return int(groups_.size()); }
    int groupOfRow(int row) const;  ///< the group a row belongs to, -1 when ungrouped
    /// Range [first, last) of a group in the orderedSourceRow numbering.
    std::pair<int, int> groupRange(int group) const {
        return {groups_[size_t(group)].begin, groups_[size_t(group)].end};
    }
    /// Opens or closes a group; closed groups stay closed through filters and sorts (matched by
    /// their title).
    void setGroupExpanded(int group, bool expanded);
    bool isGroupExpanded(int group) const {
        return group >= 0 && group < groupCount() && groups_[size_t(group)].expanded;
    }
    void setAllGroupsExpanded(bool expanded);
    QString groupTitle(int group) const;

    // --- summaries
    void setSummaries(QList<FooterSummary> summaries);
    const QList<FooterSummary>& summaries() const { return summaries_; }
    /// Sums again after cells of the bound rows were edited in place.
    void recomputeSummaries() { computeSummaries(); }
    QString footerText(int column) const;  ///< the grid footer's text under a column
    QString groupFooterText(int group, int column) const;

    /// Bytes the view holds besides the table (row vectors, filters, summaries).
    qsizetype memoryBytes() const;

private:
    struct Filter {
        QStringList values;      ///< display texts chosen by the user
        QSet<QByteArray> texts;  ///< text columns: UTF-8 of the chosen values
        QSet<double> numbers;    ///< other columns: every distinct value shown as a chosen text
        bool nulls = false;      ///< the empty text was chosen
    };
    struct Group {
        int begin = 0, end = 0;  ///< range in order_
        bool expanded = true;
        std::vector<double> sums;  ///< per summary
    };

    void bindColumns();
    Filter makeFilter(int column, const QStringList& values) const;
    void deriveView();  ///< filter, sort, group and summarise the bound rows
    void applyFilterAndSort();
    void buildGroups();
    void buildDisplayRows();
    void computeSummaries();
    bool passesFilters(int sourceRow) const;
    int compareRows(int column, int a, int b) const;
    int orderedCount() const;
    int orderedRow(int i) const { return identity_ ? i : order_[size_t(i)]; }
    double summaryValue(const FooterSummary& summary, int from, int to) const;
    QString summaryText(int summaryIndex, double value) const;

    GridColumns columns_;
    QList<int> tableColumns_;
    const wire::ClientTable* table_ = nullptr;

    bool identity_ = true;      ///< no filter, sort or grouping: row i is table row i
    std::vector<int> order_;    ///< table rows after filter and sort, grouped when grouping
    std::vector<int> display_;  ///< while grouped: >= 0 table row, else encoded group header/footer

    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    QHash<int, Filter> filters_;

    int groupColumn_ = -1;
    std::vector<Group> groups_;
    QSet<QString> collapsedGroups_;  ///< titles of groups closed by the user

    QList<FooterSummary> summaries_;
    std::vector<double> totals_;  ///< per summary, over all filtered rows
};

}  // namespace ui
