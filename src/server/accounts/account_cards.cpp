#include "server/accounts/account_cards.h"

#include "server/accounts/account_columns.h"
#include "wire/client_table_storage.h"

namespace server {

std::shared_ptr<const AccountCards> AccountCards::fromTable(const wire::ClientTable& table) {
    auto cards = std::make_shared<AccountCards>();
    // The search text is the last column.
    const int searchText = accountCardSearchTextColumn();
    static const int carino = accountCardTable().columnIndex("CARINO");
    const QList<wire::ColumnData>& columns = table.storage().data;
    for (int col = 0; col < columns.size(); ++col) {
        const wire::FieldType type = columns[col].type;
        if (columns[col].nulls || (type != wire::FieldType::Integer &&
                                   type != wire::FieldType::Real && type != wire::FieldType::Text))
            return nullptr;
        if (col < searchText)
            cards->types_ << type;
    }
    const int rows = table.rowCount();
    const int cells = cards->columnCount();
    cards->rowStart_.reserve(size_t(rows));
    cards->carino_.reserve(size_t(rows));
    qsizetype total = 0;
    for (int col = 0; col < cells; ++col)
        total += columns[col].valueBytes(rows);
    cards->bytes_.reserve(total + qsizetype(rows) * cells * 4);
    QByteArray ends(4 * cells, Qt::Uninitialized);
    for (int row = 0; row < rows; ++row) {
        cards->rowStart_.push_back(quint32(cards->bytes_.size()));
        cards->carino_.push_back(table.integerAt(row, carino));
        quint32 end = 0;
        for (int col = 0; col < cells; ++col) {
            const wire::ColumnData& column = columns[col];
            end += column.type == wire::FieldType::Text
                       ? column.offset(row + 1) - column.offset(row)
                       : quint32(wire::fixedWidth(column.type));
            qToLittleEndian(end, ends.data() + 4 * col);
        }
        cards->bytes_ += ends;
        for (int col = 0; col < cells; ++col) {
            const wire::ColumnData& column = columns[col];
            if (column.type == wire::FieldType::Text) {
                cards->bytes_ += column.utf8(row);
            } else {
                const int width = wire::fixedWidth(column.type);
                cards->bytes_.append(column.values + qsizetype(row) * width, width);
            }
        }
        cards->searchTexts_.add(table.utf8At(row, searchText));
    }
    cards->searchTexts_.finish();
    cards->bytes_.squeeze();
    return cards;
}

qsizetype AccountCards::memoryBytes() const {
    return bytes_.capacity() + qsizetype(rowStart_.capacity() * sizeof(quint32)) +
           qsizetype(carino_.capacity() * sizeof(qint32)) + searchTexts_.memoryBytes();
}

}  // namespace server
