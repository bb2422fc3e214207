/*
 * Implements the checks behind ColumnFiller. The constructor marks every defined column unfilled.
 * start() claims a column once, checks its type and resets it. The fixed-width and text fills size
 * the column's own arrays to their final length. finish() gives the table its rows only once every
 * column has been claimed.
 */
#include "wire/column_filler.h"

#include <limits>
#include <stdexcept>

namespace wire {

ColumnFiller::ColumnFiller(ClientTable& table, int rows)
    : table_(table.storage()), rows_(rows), filled_(table_.data.size(), false) {
    // The row count is fixed before any column is written, so a table that already holds rows is
    // refused.
    if (table_.rows != 0 || rows < 0)
        throw std::logic_error("ColumnFiller: the table must be empty and the row count >= 0");
}

void ColumnFiller::finish() {
    if (filled_.contains(false))
        throw std::logic_error("ColumnFiller: a column was left unfilled");
    // Rows and the open flag are set last, so a table with an unfilled column never gains rows.
    table_.rows = rows_;
    table_.open = true;
}

ColumnData& ColumnFiller::start(int col, FieldType type) {
    if (col < 0 || col >= table_.data.size() || table_.data[col].type != type || filled_[col])
        throw std::logic_error("ColumnFiller: wrong column, type, or a column filled twice");
    filled_[col] = true;
    ColumnData& column = table_.data[col];
    // The reset drops whatever the column held before, so the caller starts from an empty column
    // of the right type.
    column = ColumnData::empty(type);
    return column;
}

void ColumnFiller::share(int col, const ClientTable& from, int fromCol) {
    const ColumnData& source = from.storage().data.at(fromCol);
    if (from.rowCount() != rows_)
        throw std::logic_error("ColumnFiller: the shared column has another row count");
    start(col, source.type) = source;
}

char* ColumnFiller::fixedColumn(int col, FieldType type) {
    ColumnData& column = start(col, type);
    // The size is rows times the value width: a Real column of 3 rows takes 3 * 8 = 24 bytes.
    column.ownValues.resize(qsizetype(rows_) * fixedWidth(type));
    column.pointAtOwn();
    return column.ownValues.data();
}

char* ColumnFiller::textColumn(int col, qsizetype totalBytes, char** offsets) {
    if (totalBytes > qsizetype(std::numeric_limits<quint32>::max()))
        throw std::length_error("ColumnFiller: text column over 4 GB");
    ColumnData& column = start(col, FieldType::Text);
    column.ownValues.resize(totalBytes);
    // There are rows + 1 u32 offsets, so 3 rows take 4 * 4 = 16 bytes; the last offset equals
    // totalBytes.
    column.ownOffsets.resize(4 * (qsizetype(rows_) + 1));
    column.pointAtOwn();
    *offsets = column.ownOffsets.data();
    return column.ownValues.data();
}

}  // namespace wire
