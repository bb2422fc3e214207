#pragma once

#include <QByteArrayView>
#include <QList>
#include <QtEndian>
#include <cstring>

#include "wire/client_table.h"
#include "wire/client_table_storage.h"

namespace wire {

/// Fills a table column by column when the number of rows is known up front: each column is
/// written in one pass into an array of its final size, with no per-cell checks. Meant for
/// results assembled from data already at hand; rows read one by one go through TableAppender.
///
///     ColumnFiller fill(table, rows.size());
///     fill.reals(0, [&](int row) { return rows[row].price; });
///     fill.share(1, cached, 3);
///
/// The table must have its columns defined and no rows. Every column must be filled once; the
/// filler checks the column type against the kind of fill and throws std::logic_error otherwise.
/// Filled cells are never null (except those taken over by share()).
class ColumnFiller {
public:
    ColumnFiller(ClientTable& table, int rows);
    /// Gives the table its rows; std::logic_error when a column was left unfilled.
    void finish();

    /// Takes over column `fromCol` of `from` (same type, `rows` rows) without copying its bytes.
    void share(int col, const ClientTable& from, int fromCol);

    template <class ValueAt>
    void integers(int col, ValueAt valueAt) {
        char* out = fixedColumn(col, FieldType::Integer);
        for (int row = 0; row < rows_; ++row)
            qToLittleEndian(qint32(valueAt(row)), out + 4 * qsizetype(row));
    }

    template <class ValueAt>
    void reals(int col, ValueAt valueAt) {
        char* out = fixedColumn(col, FieldType::Real);
        for (int row = 0; row < rows_; ++row) {
            const double value = valueAt(row);
            quint64 bits;
            std::memcpy(&bits, &value, sizeof bits);
            qToLittleEndian(bits, out + 8 * qsizetype(row));
        }
    }

    /// `utf8At(row)` is called twice per row (sizes first, then bytes) and must give the same
    /// bytes both times.
    template <class Utf8At>
    void texts(int col, Utf8At utf8At) {
        qsizetype total = 0;
        for (int row = 0; row < rows_; ++row)
            total += QByteArrayView(utf8At(row)).size();
        char* offsets = nullptr;
        char* out = textColumn(col, total, &offsets);
        quint32 at = 0;
        for (int row = 0; row < rows_; ++row) {
            qToLittleEndian(at, offsets + 4 * qsizetype(row));
            const auto& value = utf8At(row);  // a temporary lives as long as the reference
            const QByteArrayView bytes(value);
            if (!bytes.isEmpty())
                std::memcpy(out + at, bytes.data(), size_t(bytes.size()));
            at += quint32(bytes.size());
        }
        qToLittleEndian(at, offsets + 4 * qsizetype(rows_));
    }

    // For fills that write several columns row by row: the column's arrays at their final size,
    // which the caller writes completely. A fixed-width column: `rows` little-endian values. A
    // text column of `totalBytes` UTF-8 bytes: those bytes, and in `*offsets` rows + 1
    // little-endian u32 offsets, from 0 to totalBytes.
    char* fixedColumn(int col, FieldType type);
    char* textColumn(int col, qsizetype totalBytes, char** offsets);

private:
    ColumnData& start(int col, FieldType type);

    ClientTable::Storage& table_;
    int rows_;
    QList<bool> filled_;
};

}  // namespace wire
