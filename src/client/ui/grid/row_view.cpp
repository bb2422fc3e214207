/*
 * Presents the rows of a bound ClientTable as row numbers: which rows pass the column filters, in
 * what order, grouped under which header and footer rows, and the footer sums over them. Every
 * setter that changes the table, columns, sort, filters or grouping ends in deriveView. deriveView
 * runs four steps in a fixed order, each reading what the one before built: order_, then groups_,
 * then display_, then the totals. Opening or closing a group rebuilds only display_. While nothing
 * filters, sorts or groups, identity_ stands in for order_ and no row vector is kept.
 * tableColumns_, filled by bindColumns, maps each grid column to its table column for every step.
 */
#include "client/ui/grid/row_view.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

#include "client/ui/grid/text_order.h"
#include "client/ui/stock_state.h"
#include "wire/client_table.h"
#include "wire/ole_date.h"
#include "workstation/money.h"

namespace ui {

namespace {

// Group g's header is coded -1 - 2g and its footer -2 - 2g. For example g = 1 gives -3 and -4;
// groupOfRow maps both back through (-code - 1) / 2 to 1, and rowKind reads an odd negated code
// (3) as the header.
constexpr int kGroupCode = -1;  // display_ codes below 0: -1 - 2g header, -2 - 2g footer

// A time of exactly midnight is read as a date-only value and shown without the clock part.
QString dateText(double oleDate) {
    const QDateTime when = wire::oleDateToDateTime(oleDate);
    if (when.time() == QTime(0, 0))
        return when.date().toString(QStringLiteral("dd.MM.yyyy"));
    return when.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

// Real columns use the table's display format, or kMoneyPattern when that is empty. Dates go
// through the OLE date conversion. Every other type is cast to qint64, which truncates toward
// zero: 3.7 shows as "3".
QString numberText(const wire::ClientTable& table, int tableColumn, double value) {
    switch (table.column(tableColumn).type) {
        case wire::FieldType::Real: {
            const QString format = table.displayFormat(tableColumn);
            return formatNumber(value, format.isEmpty() ? kMoneyPattern : QStringView(format));
        }
        case wire::FieldType::Date:
            return dateText(value);
        default:
            return QString::number(qint64(value));
    }
}

/// A row with its sort key; text keys cover fifteen characters at a time.
struct KeyedRow {
    // Compared as high, then middle, then low. Nulls are all zero. Texts set the top bit of high,
    // and numbers put 1 in high with their order bits in middle, so in ascending order both come
    // after nulls.
    quint64 high, middle, low;
    int row;
    qint32 next;  ///< text: byte where the next key starts; -1 when the text ended in this key
};

/// Sorts table rows by one table column, stably, nulls first (last when descending): texts in
/// Turkish order, everything else by number.
void sortRows(const wire::ClientTable& table, int col, std::vector<int>& rows, bool descending) {
    // Decided once per column; a column holds only texts or only non-texts, so text keys and
    // number keys never meet in one sort.
    const bool text = table.column(col).type == wire::FieldType::Text;
    std::vector<KeyedRow> keyed;
    keyed.reserve(rows.size());
    for (int row : rows) {
        if (table.isNull(row, col)) {
            // Nulls get next = -1, so no later pass ever keys them again.
            keyed.push_back({0, 0, 0, row, -1});
        } else if (text) {
            // Nulls first, then texts: the top bit marks a value.
            const TurkishSortKey key = turkishSortKey(table.utf8At(row, col));
            // When the fifteen characters did not reach the end of the text, key.next is the byte
            // offset to continue from; otherwise -1 marks the text as finished.
            keyed.push_back({key.high | (quint64(1) << 63), key.middle, key.low, row,
                             key.full ? qint32(key.next) : -1});
        } else {
            // Doubles mapped to unsigned integers of the same order, after the nulls.
            const double value = table.numberAt(row, col);
            quint64 bits;
            std::memcpy(&bits, &value, sizeof bits);
            // Worked example: 1.0 has bits 0x3FF0… and becomes 0xBFF0…. -1.0 has bits 0xBFF0… and,
            // inverted, becomes 0x400F…. -2.0 becomes 0x3FFF…. So the unsigned order is -2 < -1 <
            // 1, as for the doubles.
            bits = (bits >> 63) ? ~bits : bits | (quint64(1) << 63);
            keyed.push_back({1, bits, 0, row, -1});
        }
    }
    // Descending flips every comparison, the null keys included, so nulls end up last when
    // descending.
    const auto less = [descending](const KeyedRow& a, const KeyedRow& b) {
        if (a.high != b.high)
            return descending ? a.high > b.high : a.high < b.high;
        if (a.middle != b.middle)
            return descending ? a.middle > b.middle : a.middle < b.middle;
        return descending ? a.low > b.low : a.low < b.low;
    };
    const auto sameKey = [](const KeyedRow& a, const KeyedRow& b) {
        return a.high == b.high && a.middle == b.middle && a.low == b.low;
    };
    // Sort by the keys; rows whose texts agree in the key and go on are sorted again by their
    // next fifteen characters, until the texts differ or end. No text is compared as a whole.
    std::vector<std::pair<size_t, size_t>> ranges{{0, keyed.size()}};
    // Each range is a run of rows whose keys agreed in the last pass. Ranges are taken from the
    // back of the vector, so one run is refined fully before the runs that come before it.
    while (!ranges.empty()) {
        const auto [first, last] = ranges.back();
        ranges.pop_back();
        // The sort is stable, so rows whose keys never differ keep the order they came in: table
        // order on the first pass.
        std::stable_sort(keyed.begin() + qsizetype(first), keyed.begin() + qsizetype(last), less);
        // Finds each run [i, j) of equal keys within the range.
        for (size_t i = first; i < last;) {
            size_t j = i + 1;
            while (j < last && sameKey(keyed[i], keyed[j]))
                ++j;
            bool goesOn = false;
            // A run of one row, or a run where every text has ended, needs no further pass.
            for (size_t k = i; k < j && j - i > 1; ++k)
                goesOn = goesOn || keyed[k].next >= 0;
            if (goesOn) {
                for (size_t k = i; k < j; ++k) {
                    KeyedRow& r = keyed[k];
                    if (r.next < 0) {
                        // Ended texts get an all-zero key, below any continuation key because
                        // continuations set the top bit. A null cannot be in this run, since its
                        // key never equals a text key.
                        r.high = r.middle = r.low = 0;  // ended: before every continuation
                        continue;
                    }
                    // Keys the next fifteen characters, starting at the byte where the previous
                    // key stopped.
                    const TurkishSortKey key = turkishSortKey(table.utf8At(r.row, col), r.next);
                    r.high = key.high | (quint64(1) << 63);
                    r.middle = key.middle;
                    r.low = key.low;
                    r.next = key.full ? qint32(key.next) : -1;
                }
                // The run is sorted again on the next loop turn, now by these new keys.
                ranges.emplace_back(i, j);
            }
            i = j;
        }
    }
    // Writes the row numbers back into the caller's vector in their final order.
    for (size_t i = 0; i < keyed.size(); ++i)
        rows[i] = keyed[i].row;
}

}  // namespace

// No table is bound yet, so every column binds to -1.
RowView::RowView(GridColumns columns) : columns_(std::move(columns)) {
    bindColumns();
}

// --- binding

void RowView::setTable(const wire::ClientTable* table) {
    // Set before bindColumns and makeFilter, since both read table_.
    table_ = table;
    collapsedGroups_.clear();
    bindColumns();
    // Filter keys depend on the rows: derive them again for the new table.
    for (auto it = filters_.begin(); it != filters_.end(); ++it)
        *it = makeFilter(it.key(), it->values);
    deriveView();
}

// Sort, filter and group settings are stored as column positions, which mean nothing under a new
// column table, so they are reset.
void RowView::setColumns(GridColumns columns) {
    columns_ = std::move(columns);
    filters_.clear();
    sortColumn_ = -1;
    groupColumn_ = -1;
    collapsedGroups_.clear();
    bindColumns();
    deriveView();
}

// A column with an empty field, or any column while no table is bound, gets -1. Otherwise it gets
// whatever columnIndex returns for its field.
void RowView::bindColumns() {
    tableColumns_.clear();
    for (const GridColumn& column : columns_)
        tableColumns_ << (table_ && !column.field.isEmpty() ? table_->columnIndex(column.field)
                                                            : -1);
}

// Matches ignoring case; the first column with the field wins.
int RowView::columnOf(QStringView field) const {
    for (int i = 0; i < columns_.size(); ++i) {
        if (columns_[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// --- rows

int RowView::orderedCount() const {
    if (!table_)
        return 0;
    return identity_ ? table_->rowCount() : int(order_.size());
}

// Data rows sit between their own group's header and footer, so the nearest negative code at or
// above the row is that group's header, or the footer when the row is a footer itself.
int RowView::groupOfRow(int row) const {
    if (groupColumn_ < 0 || row < 0 || row >= rowCount())
        return -1;
    for (int row2 = row; row2 >= 0; --row2) {
        const int code = display_[size_t(row2)];
        if (code < 0)
            return (-code - 1) / 2;  // this group's header or footer
    }
    return -1;
}

// Grouped, the search runs over display_, so a row in a collapsed group yields -1 like a
// filtered-out row. Both searches are linear in the row count.
int RowView::rowOfSource(int source) const {
    if (groupColumn_ >= 0) {
        const auto it = std::find(display_.begin(), display_.end(), source);
        return it == display_.end() ? -1 : int(it - display_.begin());
    }
    if (identity_)
        return table_ && source >= 0 && source < table_->rowCount() ? source : -1;
    const auto it = std::find(order_.begin(), order_.end(), source);
    return it == order_.end() ? -1 : int(it - order_.begin());
}

// tableColumn is only >= 0 while a table is bound, so table_ is not null past this check.
QString RowView::displayText(int source, int column) const {
    const int col = tableColumn(column);
    if (col < 0 || table_->isNull(source, col))
        return {};
    const GridColumn& gc = columns_[column];
    // The column's own descriptions cover codes from 0 to their count - 1. Any other code falls
    // back to stockStateDescription.
    if (gc.kind == CellKind::StockState) {
        const int code = int(table_->numberAt(source, col));
        if (code >= 0 && code < gc.stateDescriptions.size())
            return gc.stateDescriptions[code];
        return stockStateDescription(code);
    }
    const wire::FieldType type = table_->column(col).type;
    if (type == wire::FieldType::Text)
        return QString::fromUtf8(table_->utf8At(source, col));
    if (type == wire::FieldType::Boolean)
        return table_->textAt(source, col);
    return numberText(*table_, col, table_->numberAt(source, col));
}

// --- sorting and filtering

int RowView::compareRows(int column, int a, int b) const {
    const int col = tableColumns_[column];
    const bool nullA = table_->isNull(a, col), nullB = table_->isNull(b, col);
    if (nullA || nullB)
        return int(nullB) - int(nullA);  // nulls first
    if (table_->column(col).type == wire::FieldType::Text)
        return compareTurkish(table_->utf8At(a, col), table_->utf8At(b, col));
    const double x = table_->numberAt(a, col), y = table_->numberAt(b, col);
    return x < y ? -1 : (y < x ? 1 : 0);
}

void RowView::sort(int column, Qt::SortOrder order) {
    // An index past the end is ignored and keeps the current sort. A negative index is stored and
    // then treated as unsorted by applyFilterAndSort.
    if (column >= columns_.size())
        return;
    sortColumn_ = column;
    sortOrder_ = order;
    deriveView();
}

// Every filter must pass. An unbound column counts as null, so it passes only when the empty value
// was chosen.
bool RowView::passesFilters(int source) const {
    for (auto it = filters_.cbegin(); it != filters_.cend(); ++it) {
        const int col = tableColumns_[it.key()];
        const Filter& filter = *it;
        if (col < 0 || table_->isNull(source, col)) {
            if (!filter.nulls)
                return false;
        } else if (table_->column(col).type == wire::FieldType::Text) {
            const QByteArrayView text = table_->utf8At(source, col);
            // fromRawData wraps the cell bytes without copying, for an exact byte comparison
            // against the chosen UTF-8 texts.
            if (!filter.texts.contains(QByteArray::fromRawData(text.data(), text.size())))
                return false;
        } else if (!filter.numbers.contains(table_->numberAt(source, col))) {
            return false;
        }
    }
    return true;
}

// Grouping alone also needs order_, because buildGroups reorders it. Sorting by an unbound column
// counts as no sort.
void RowView::applyFilterAndSort() {
    order_.clear();
    const bool sorted = table_ && sortColumn_ >= 0 && tableColumns_[sortColumn_] >= 0;
    identity_ = !table_ || (filters_.isEmpty() && !sorted && groupColumn_ < 0);
    if (identity_)
        return;
    const int rows = table_->rowCount();
    order_.reserve(size_t(rows));
    for (int r = 0; r < rows; ++r) {
        if (filters_.isEmpty() || passesFilters(r))
            order_.push_back(r);
    }
    // Gives back the space reserved for all rows when the filter kept few of them; memoryBytes
    // counts capacity.
    order_.shrink_to_fit();
    if (sorted)
        sortRows(*table_, tableColumns_[sortColumn_], order_, sortOrder_ == Qt::DescendingOrder);
}

// Returns the texts that displayText would show, one per distinct spelling, with one empty entry
// first when any cell is null or empty.
QStringList RowView::distinctValues(int column) const {
    const int col = tableColumn(column);
    if (col < 0)
        return {};
    const int rows = table_->rowCount();
    QStringList texts;
    bool hasNull = false;
    if (table_->column(col).type == wire::FieldType::Text) {
        // The rows in sorted order; equal texts are then neighbours.
        std::vector<int> sorted(size_t(rows), 0);
        std::iota(sorted.begin(), sorted.end(), 0);
        sortRows(*table_, col, sorted, false);
        // Texts that differ only in letter case sort as equals and may interleave: keep the
        // distinct spellings of the current run of equals.
        QList<QByteArrayView> run;
        for (int r : sorted) {
            if (table_->isNull(r, col)) {
                hasNull = true;
                continue;
            }
            const QByteArrayView v = table_->utf8At(r, col);
            if (v.isEmpty()) {
                hasNull = true;  // shows the same as a null: one "empty" entry for both
                continue;
            }
            // A value that compares unequal to the first of the run starts a new run. If equal
            // neighbours read X, Y, X, the run keeps X and Y and skips the second X.
            if (!run.isEmpty() && compareTurkish(run.first(), v) != 0)
                run.clear();
            if (run.contains(v))
                continue;
            run << v;
            texts << QString::fromUtf8(v);
        }
    } else {
        std::vector<double> values;
        values.reserve(size_t(rows));
        for (int r = 0; r < rows; ++r) {
            if (table_->isNull(r, col))
                hasNull = true;
            else
                values.push_back(table_->numberAt(r, col));
        }
        std::sort(values.begin(), values.end());
        // Exact duplicates go first. Values that still format to the same text are merged only
        // when they are neighbours in numeric order.
        values.erase(std::unique(values.begin(), values.end()), values.end());
        // State codes are described through stockStateDescription alone here.
        const bool states = columns_[column].kind == CellKind::StockState;
        for (double v : values) {
            const QString text =
                states ? stockStateDescription(int(v)) : numberText(*table_, col, v);
            if (texts.isEmpty() || texts.last() != text)
                texts << text;
        }
    }
    // The empty entry matches the check in makeFilter that sets Filter::nulls.
    if (hasNull)
        texts.prepend(QString());
    return texts;
}

// Text columns match by UTF-8 bytes. For other columns, every row is scanned and each value whose
// display text is among the chosen texts goes into numbers, so passesFilters later compares only
// doubles.
RowView::Filter RowView::makeFilter(int column, const QStringList& values) const {
    Filter filter;
    filter.values = values;
    const QSet<QString> chosen(values.begin(), values.end());
    filter.nulls = chosen.contains(QString());
    const int col = tableColumn(column);
    if (col < 0)
        return filter;
    if (table_->column(col).type == wire::FieldType::Text) {
        for (const QString& v : values)
            filter.texts.insert(v.toUtf8());
        return filter;
    }
    // Money cells: a value shows as a chosen text only when it lies within one of the number that
    // text reads as, so most rows are ruled out without formatting them.
    QList<double> near;
    if (table_->column(col).type == wire::FieldType::Real &&
        columns_[column].kind != CellKind::StockState) {
        // Example: in a locale with "." for grouping and "," for decimals, "1.234,50" parses to
        // 1234.5. A cell of 1234.49 is then formatted and compared, while 5000 is skipped
        // unformatted.
        const QLocale locale = formattingLocale();
        for (const QString& text : values) {
            if (text.isEmpty())
                continue;
            bool ok = false;
            const double number =
                locale.toDouble(QString(text).remove(locale.groupSeparator()), &ok);
            if (!ok) {
                // If one chosen text is not a number, the shortcut is dropped and every value is
                // formatted and compared.
                near.clear();
                break;
            }
            near << number;
        }
    }
    const auto couldShowAsChosen = [&near](double v) {
        return near.isEmpty() || std::any_of(near.begin(), near.end(),
                                             [v](double n) { return std::abs(v - n) <= 1; });
    };
    for (int r = 0; r < table_->rowCount(); ++r) {
        if (table_->isNull(r, col))
            continue;
        const double v = table_->numberAt(r, col);
        // Values already accepted are not formatted again.
        if (!filter.numbers.contains(v) && couldShowAsChosen(v) &&
            chosen.contains(displayText(r, column)))
            filter.numbers.insert(v);
    }
    return filter;
}

// Replaces any earlier filter on the column; an empty list only removes it.
void RowView::setColumnFilter(int column, const QStringList& values) {
    if (column < 0 || column >= columns_.size())
        return;
    filters_.remove(column);
    if (!values.isEmpty())
        filters_.insert(column, makeFilter(column, values));
    deriveView();
}

QStringList RowView::columnFilter(int column) const {
    const auto it = filters_.constFind(column);
    return it == filters_.cend() ? QStringList() : it->values;
}

void RowView::clearFilters() {
    // Skips the rebuild when there was nothing to clear.
    if (filters_.isEmpty())
        return;
    filters_.clear();
    deriveView();
}

int RowView::findPrefix(int column, const QString& prefix, int startRow) const {
    const int rows = rowCount();
    if (rows == 0 || prefix.isEmpty() || tableColumn(column) < 0)
        return -1;
    // Example: with 5 rows and startRow 3, rows are visited in the order 3, 4, 0, 1, 2. Group rows
    // give source -1 and are skipped.
    startRow = std::clamp(startRow, 0, rows - 1);
    for (int i = 0; i < rows; ++i) {
        const int row = (startRow + i) % rows;
        const int source = sourceRow(row);
        if (source >= 0 && displayText(source, column).startsWith(prefix, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}

// --- grouping

void RowView::setGroupColumn(int column) {
    // Any out-of-range index ungroups. Collapsed titles are forgotten, so every group of the new
    // grouping starts open.
    groupColumn_ = column >= 0 && column < columns_.size() ? column : -1;
    collapsedGroups_.clear();
    deriveView();
}

void RowView::buildGroups() {
    groups_.clear();
    if (groupColumn_ < 0 || !table_)
        return;
    const int col = tableColumns_[groupColumn_];
    if (col >= 0) {
        // Groups in ascending order of their value; the sort order holds inside each group.
        std::stable_sort(order_.begin(), order_.end(),
                         [&](int a, int b) { return compareRows(groupColumn_, a, b) < 0; });
    }
    const int n = int(order_.size());
    for (int i = 0; i < n;) {
        int j = i + 1;
        while (j < n && col >= 0 &&
               compareRows(groupColumn_, order_[size_t(i)], order_[size_t(j)]) == 0)
            ++j;
        // An unbound group column puts every row into one group.
        if (col < 0)
            j = n;
        Group group;
        group.begin = i;
        group.end = j;
        groups_.push_back(std::move(group));
        i = j;
    }
    // Open state is restored by title text, so it survives a rebuild only while the group's title
    // stays the same.
    for (int g = 0; g < groupCount(); ++g)
        groups_[size_t(g)].expanded = !collapsedGroups_.contains(groupTitle(g));
}

void RowView::buildDisplayRows() {
    display_.clear();
    if (groupColumn_ < 0)
        return;
    size_t size = 0;
    for (const Group& g : groups_)
        size += 2 + (g.expanded ? size_t(g.end - g.begin) : 0);
    display_.reserve(size);
    for (int g = 0; g < groupCount(); ++g) {
        const Group& group = groups_[size_t(g)];
        display_.push_back(kGroupCode - 2 * g);
        if (group.expanded)
            display_.insert(display_.end(), order_.begin() + group.begin,
                            order_.begin() + group.end);
        display_.push_back(kGroupCode - 2 * g - 1);
    }
}

// Only display_ is rebuilt: group sums are taken over order_ ranges, which opening or closing does
// not change.
void RowView::setGroupExpanded(int group, bool expanded) {
    if (group < 0 || group >= groupCount() || groups_[size_t(group)].expanded == expanded)
        return;
    if (expanded)
        collapsedGroups_.remove(groupTitle(group));
    else
        collapsedGroups_.insert(groupTitle(group));
    groups_[size_t(group)].expanded = expanded;
    buildDisplayRows();
}

void RowView::setAllGroupsExpanded(bool expanded) {
    collapsedGroups_.clear();
    for (int g = 0; g < groupCount(); ++g) {
        groups_[size_t(g)].expanded = expanded;
        if (!expanded)
            collapsedGroups_.insert(groupTitle(g));
    }
    buildDisplayRows();
}

// Uses the first row's display text. Rows of a group compare equal, but their texts may still be
// spelled differently.
QString RowView::groupTitle(int group) const {
    if (group < 0 || group >= groupCount())
        return {};
    const Group& g = groups_[size_t(group)];
    if (g.begin == g.end)
        return {};
    return displayText(order_[size_t(g.begin)], groupColumn_);
}

// --- summaries

void RowView::setSummaries(QList<FooterSummary> summaries) {
    summaries_ = std::move(summaries);
    computeSummaries();
}

// Count counts every row in the range, nulls included. Sum skips nulls and gives 0 when the field
// has no bound column. Rows are read through orderedRow, so identity views work too.
double RowView::summaryValue(const FooterSummary& summary, int from, int to) const {
    if (summary.kind == FooterSummary::Count)
        return to - from;
    const int col = tableColumn(columnOf(summary.field));
    if (col < 0)
        return 0;
    double sum = 0;
    for (int i = from; i < to; ++i) {
        const int r = orderedRow(i);
        if (!table_->isNull(r, col))
            sum += table_->numberAt(r, col);
    }
    return sum;
}

void RowView::computeSummaries() {
    // Sized before the early return so that footerText can index totals_ even with no table.
    totals_.assign(size_t(summaries_.size()), 0.0);
    for (Group& g : groups_)
        g.sums.assign(size_t(summaries_.size()), 0.0);
    if (!table_)
        return;
    for (int s = 0; s < summaries_.size(); ++s) {
        if (groupColumn_ >= 0) {
            // Group sums add up to the total; no second pass over the rows.
            double total = 0;
            for (Group& g : groups_) {
                g.sums[size_t(s)] = summaryValue(summaries_[s], g.begin, g.end);
                total += g.sums[size_t(s)];
            }
            totals_[size_t(s)] = total;
        } else {
            // With no grouping, the totals run over every filtered row.
            totals_[size_t(s)] = summaryValue(summaries_[s], 0, orderedCount());
        }
    }
}

// Count shows as an integer. Real sums use the column's format or kMoneyPattern, like the cells.
// Other sums are truncated to integers.
QString RowView::summaryText(int summaryIndex, double value) const {
    const FooterSummary& summary = summaries_[summaryIndex];
    if (summary.kind == FooterSummary::Count)
        return QString::number(qint64(value));
    const int col = tableColumn(columnOf(summary.field));
    if (col < 0)
        return {};
    if (table_->column(col).type == wire::FieldType::Real) {
        const QString format = table_->displayFormat(col);
        return formatNumber(value, format.isEmpty() ? kMoneyPattern : QStringView(format));
    }
    return QString::number(qint64(value));
}

// When several summaries name the same column, the first one is shown.
QString RowView::footerText(int column) const {
    if (!table_ || column < 0 || column >= columns_.size())
        return {};
    for (int s = 0; s < summaries_.size(); ++s) {
        if (columnOf(summaries_[s].field) == column)
            return summaryText(s, totals_[size_t(s)]);
    }
    return {};
}

QString RowView::groupFooterText(int group, int column) const {
    if (!table_ || group < 0 || group >= groupCount())
        return {};
    for (int s = 0; s < summaries_.size(); ++s) {
        if (columnOf(summaries_[s].field) == column)
            return summaryText(s, groups_[size_t(group)].sums[size_t(s)]);
    }
    return {};
}

// An estimate built from capacities; filters add fixed per-entry figures, not measured sizes.
qsizetype RowView::memoryBytes() const {
    qsizetype bytes = sizeof(*this);
    bytes += qsizetype(order_.capacity() + display_.capacity()) * qsizetype(sizeof(int));
    bytes += qsizetype(groups_.capacity() * sizeof(Group));
    for (const Filter& f : filters_)
        bytes += qsizetype(sizeof(Filter)) + f.texts.size() * 32 + f.numbers.size() * 16;
    return bytes;
}

// --- derivation

void RowView::deriveView() {
    // Order matters: groups read order_, display rows read groups_, and group sums fill groups_'
    // sums.
    applyFilterAndSort();
    buildGroups();
    buildDisplayRows();
    computeSummaries();
}

}  // namespace ui
