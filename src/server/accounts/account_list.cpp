/*
 * Builds an account list as a wire table in one of two ways. accountList asks AccountMemory for a
 * snapshot at the database's current versions; when there is none it falls back to an SQL read. On
 * the snapshot path, selectedRows picks the card rows, fromSnapshot collects each row's counters,
 * and fillCards copies the card cells into the filler's column buffers. The remaining columns are
 * filled by kind before finish(). Both paths yield accountListTable's columns in its order.
 */
#include "server/accounts/account_list.h"

#include <QtEndian>
#include <cstring>
#include <vector>

#include "server/accounts/account_columns.h"
#include "server/accounts/account_memory.h"
#include "server/handlers/shared_queries.h"
#include "server/storage/db_connection.h"
#include "wire/client_table_storage.h"
#include "wire/column_filler.h"

namespace server {

namespace {

// Turns the selection into an optional WHERE clause with bound values. The Containing text and its
// argument come from the driver, since each database searches differently. The ORDER BY matches
// the order in which readCards loads the memory cards, so both paths order accounts alike.
std::shared_ptr<wire::ClientTable> fromDatabase(DbConnection& db, const AccountSelection& which) {
    QString condition;
    QVariantList values;
    switch (which.kind) {
        case AccountSelection::Kind::All:
            break;
        case AccountSelection::Kind::Containing:
            condition = db.driver().accountSearchCondition(which.normalised);
            values = {db.driver().accountSearchArgument(which.normalised)};
            break;
        case AccountSelection::Kind::WithBasket:
            condition = QStringLiteral("a.carino IN (SELECT carino FROM basket)");
            break;
        case AccountSelection::Kind::WithOrdersInState:
            condition = QStringLiteral("a.carino IN (SELECT carino FROM orders WHERE durum = ?)");
            values = {which.state};
            break;
    }
    // An empty condition leaves out WHERE entirely, so All reads every account.
    return accountListTable().read(
        db,
        QStringLiteral("FROM accounts a LEFT JOIN representatives r ON r.saticino = a.saticino ") +
            (condition.isEmpty() ? QString() : QStringLiteral("WHERE ") + condition) +
            QStringLiteral(" ORDER BY a.cariadi, a.carino"),
        values);
}

/// The rows of the snapshot's cards that `which` holds, in list order (which is theirs).
std::vector<int> selectedRows(const AccountSnapshot& s, const AccountSelection& which) {
    // Each case appends card row indexes. All fills 0 to rowCount-1 directly instead of testing
    // each row.
    const AccountCards& cards = *s.cards;
    std::vector<int> rows;
    auto keepIf = [&](auto keep) {
        for (int row = 0; row < cards.rowCount(); ++row)
            if (keep(cards.carinoAt(row)))
                rows.push_back(row);
    };
    switch (which.kind) {
        case AccountSelection::Kind::All:
            rows.resize(size_t(cards.rowCount()));
            for (int row = 0; row < cards.rowCount(); ++row)
                rows[size_t(row)] = row;
            break;
        case AccountSelection::Kind::Containing:
            // The callback returns true for every row it is handed and keeps each of them.
            cards.searchTexts().forEachMatch(which.normalised.toUtf8(), [&](int row) {
                rows.push_back(row);
                return true;
            });
            break;
        case AccountSelection::Kind::WithBasket:
            // QHash::value gives 0 for an account without an entry, so accounts with no basket
            // lines are dropped.
            keepIf([&](qint32 carino) { return s.counters.basketLines->value(carino) > 0; });
            break;
        case AccountSelection::Kind::WithOrdersInState: {
            const QHash<qint32, OrderCounts>& orders = *s.counters.orders;
            keepIf([&](qint32 carino) {
                const auto it = orders.constFind(carino);
                // States run from 1 to 6 and map to array indexes 0 to 5; state 3, for example,
                // reads index 2. Accounts without any orders have no entry and are dropped.
                return it != orders.cend() && (*it)[size_t(which.state - 1)] > 0;
            });
            break;
        }
    }
    return rows;
}

/// Fills the columns of the list that come from the cards with the cells of `rows`, row by row:
/// each account's cells are read together, once for their sizes and once to copy them.
void fillCards(wire::ColumnFiller& fill, const AccountCards& cards, const std::vector<int>& rows) {
    // First pass: the total text bytes of each card column over the chosen rows, so each text
    // buffer can be sized exactly before anything is copied.
    std::vector<qsizetype> bytes(size_t(cards.columnCount()), 0);
    for (size_t at = 0; at < rows.size(); ++at) {
        // The rows lie apart in memory: the next ones are asked for while this one is read.
        if (at + 8 < rows.size())
            cards.prefetch(rows[at + 8]);
        const AccountCards::Row cells = cards.row(rows[at]);
        for (int col = 0; col < cards.columnCount(); ++col)
            bytes[size_t(col)] += cells.cell(col).size();
    }
    // A write cursor per copied list column. at is the next free byte in a text column's values
    // buffer.
    struct Out {
        int cardColumn;
        char* values;
        char* offsets;  ///< text only
        int width;      ///< fixed-width only
        quint32 at;
    };
    std::vector<Out> outs;
    const QList<AccountListSource>& sources = accountListSources();
    // col is the index in the list, from the index in the cards. Sources that are not Card are
    // skipped here; fromSnapshot fills them.
    for (int col = 0; col < sources.size(); ++col) {
        const int from = sources[col].cardColumn;
        if (sources[col].kind != AccountListSource::Kind::Card)
            continue;
        Out out{from, nullptr, nullptr, wire::fixedWidth(cards.type(from)), 0};
        out.values = cards.type(from) == wire::FieldType::Text
                         ? fill.textColumn(col, bytes[size_t(from)], &out.offsets)
                         : fill.fixedColumn(col, cards.type(from));
        outs.push_back(out);
    }
    // Second pass, row-major, so that each card row is touched once per pass.
    for (size_t at = 0; at < rows.size(); ++at) {
        if (at + 8 < rows.size())
            cards.prefetch(rows[at + 8]);  // many rows may have left the cache since
        const AccountCards::Row cells = cards.row(rows[at]);
        for (Out& out : outs) {
            const QByteArrayView cell = cells.cell(out.cardColumn);
            if (out.offsets) {
                // The row's start offset goes into 4-byte little-endian slot at, and its bytes are
                // appended after the previous row's.
                qToLittleEndian(out.at, out.offsets + 4 * qsizetype(at));
                std::memcpy(out.values + out.at, cell.data(), size_t(cell.size()));
                out.at += quint32(cell.size());
            } else {  // the same little-endian bytes
                std::memcpy(out.values + qsizetype(at) * out.width, cell.data(), size_t(out.width));
            }
        }
    }
    // Each text column ends with one more offset, giving rows+1 in total. For cells "AB" and "CDE"
    // the offsets are 0, 2 and 5.
    for (const Out& out : outs)
        if (out.offsets)
            qToLittleEndian(out.at, out.offsets + 4 * qsizetype(rows.size()));
}

/// The list of the given rows of the snapshot's cards, with their counters.
std::shared_ptr<wire::ClientTable> fromSnapshot(const AccountSnapshot& s,
                                                const std::vector<int>& rows) {
    // The counters are gathered per row before any column is filled. Accounts missing from a map
    // get 0, or the all-zero noOrders.
    const AccountCards& cards = *s.cards;
    const int count = int(rows.size());
    static const OrderCounts noOrders{};
    std::vector<Kurus> balance(size_t(count), 0);
    std::vector<qint32> basket(size_t(count), 0);
    std::vector<const OrderCounts*> orders(size_t(count), &noOrders);
    for (int at = 0; at < count; ++at) {
        const qint32 carino = cards.carinoAt(rows[size_t(at)]);
        balance[size_t(at)] = s.counters.balances->value(carino, 0);
        basket[size_t(at)] = s.counters.basketLines->value(carino, 0);
        const auto it = s.counters.orders->constFind(carino);
        if (it != s.counters.orders->cend())
            orders[size_t(at)] = &*it;
    }
    // Built once. Each row then picks a word by the sign of its balance, so a balance of -250
    // picks credit.
    static const QByteArray debit = balanceWord(1).toUtf8(), credit = balanceWord(-1).toUtf8(),
                            even = balanceWord(0).toUtf8();

    auto table = std::make_shared<wire::ClientTable>();
    // The columns must be defined before the filler is made for count rows.
    table->defineColumns(accountListTable().definitions());
    wire::ColumnFiller fill(*table, count);
    fillCards(fill, cards, rows);
    const QList<AccountListSource>& sources = accountListSources();
    for (int col = 0; col < sources.size(); ++col) {
        const AccountListSource& source = sources[col];
        switch (source.kind) {
            case AccountListSource::Kind::Card:
                break;  // fillCards
            case AccountListSource::Kind::Balance:
                // toLira turns the stored balance into the real value that the TLBAKIYE column
                // carries.
                fill.reals(col, [&](int at) { return toLira(balance[size_t(at)]); });
                break;
            case AccountListSource::Kind::BalanceWord:
                fill.texts(col, [&](int at) -> const QByteArray& {
                    const Kurus b = balance[size_t(at)];
                    return b > 0 ? debit : b < 0 ? credit : even;
                });
                break;
            case AccountListSource::Kind::BasketLines:
                fill.integers(col, [&](int at) { return basket[size_t(at)]; });
                break;
            case AccountListSource::Kind::OrdersInState:
                fill.integers(
                    col, [&](int at) { return (*orders[size_t(at)])[size_t(source.state - 1)]; });
                break;
        }
    }
    // Runs only after every column has been filled.
    fill.finish();
    return table;
}

}  // namespace

// The versions are read on every call. A null memory, another thread reading a part, or cards over
// the byte bound all lead to the database read.
std::shared_ptr<wire::ClientTable> accountList(DbConnection& db, AccountMemory* memory,
                                               const AccountSelection& which) {
    const std::optional<AccountSnapshot> snapshot =
        memory ? memory->at(db, accountListVersions(db)) : std::nullopt;
    if (!snapshot)
        return fromDatabase(db, which);
    return fromSnapshot(*snapshot, selectedRows(*snapshot, which));
}

}  // namespace server
