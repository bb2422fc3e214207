#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QtEndian>
#include <memory>
#include <vector>

#include "server/catalogue/trigram_index.h"
#include "wire/client_table.h"

namespace server {

/// Every account's card (the columns of accountCardTable but the search text) in list order,
/// with the accounts' search texts in a trigram index. The cells are kept row by row: a list of
/// scattered accounts reads each account's cells from a few neighbouring cache lines instead of
/// two places per column. Immutable once built; shared by every thread.
class AccountCards {
public:
    /// The cards of a table with accountCardTable's columns, read in list order; nullptr when a
    /// cell is null (every card column is NOT NULL in the schema, the representative's name comes
    /// through COALESCE) or a column's type is none the lists are filled from.
    static std::shared_ptr<const AccountCards> fromTable(const wire::ClientTable& table);

    int rowCount() const { return int(carino_.size()); }
    /// The columns of accountCardTable but the search text.
    int columnCount() const { return int(types_.size()); }
    wire::FieldType type(int col) const { return types_[col]; }
    qint32 carinoAt(int row) const { return carino_[size_t(row)]; }
    /// The cells of one row.
    class Row {
    public:
        /// A text's UTF-8 bytes; a number's little-endian bytes.
        QByteArrayView cell(int col) const {
            const quint32 begin = col == 0 ? 0 : endOf(at_, col - 1);
            return QByteArrayView(at_ + 4 * qsizetype(columns_) + begin,
                                  qsizetype(endOf(at_, col) - begin));
        }

    private:
        friend class AccountCards;
        Row(const char* at, int columns) : at_(at), columns_(columns) {}
        const char* at_;
        int columns_;
    };
    Row row(int row) const {
        return Row(bytes_.constData() + rowStart_[size_t(row)], int(types_.size()));
    }
    /// Asks the processor for a row's cells ahead of their use.
    void prefetch(int row) const {
        const char* at = bytes_.constData() + rowStart_[size_t(row)];
        const char* end = size_t(row) + 1 < rowStart_.size()
                              ? bytes_.constData() + rowStart_[size_t(row) + 1]
                              : bytes_.constData() + bytes_.size();
        for (; at < end; at += 64)
            __builtin_prefetch(at);
    }
    /// The rows whose search text contains a normalised text.
    const TrigramIndex& searchTexts() const { return searchTexts_; }
    qsizetype memoryBytes() const;

private:
    static quint32 endOf(const char* row, int col) {
        return qFromLittleEndian<quint32>(row + 4 * qsizetype(col));
    }

    QList<wire::FieldType> types_;
    /// Per row: the end of every cell (u32, counted from the row's first cell byte), then the
    /// cells one after the other.
    QByteArray bytes_;
    std::vector<quint32> rowStart_;
    std::vector<qint32> carino_;
    TrigramIndex searchTexts_;
};

}  // namespace server
