#include "server/catalogue/stock_search.h"

#include <algorithm>

#include "server/catalogue/catalogue_memory.h"
#include "server/rules/search_text.h"
#include "server/storage/db_connection.h"

namespace server {

namespace {

// Without a snapshot, items one of whose search-text fields equals the text are checked for an
// equal part code; more candidates than this (a text that is a common brand or model name rather
// than a code) are not looked at.
constexpr int kMaxCodeCandidates = 1000;

/// A query over the stock items whose search text contains a text, in stock-number order,
/// limited by a second placeholder, and its first argument.
struct Match {
    QString sql;
    QString argument;
};

Match matchRows(const SqlDriver& driver, const QString& normalised) {
    // Three characters or more use the index; shorter texts (rare: the client asks for three
    // letters, but "A-B" normalises to two) fall back to a bounded scan.
    if (normalised.size() >= 3)
        return {driver.searchStockSql(stockSelectList()), driver.searchArgument(normalised)};
    return {QStringLiteral("SELECT %1 FROM stock s WHERE s.search_text LIKE ? ESCAPE '!' "
                           "ORDER BY s.stokno LIMIT ?")
                .arg(stockSelectList()),
            u'%' + escapeLike(normalised) + u'%'};
}

// The stock numbers only, for texts too short for a trigram (the snapshot's index serves longer
// ones): a bounded scan.
Match matchNumbers(const QString& normalised) {
    return {QStringLiteral("SELECT s.stokno FROM stock s WHERE s.search_text LIKE ? ESCAPE '!' "
                           "ORDER BY s.stokno LIMIT ?"),
            u'%' + escapeLike(normalised) + u'%'};
}

std::shared_ptr<const StockBlock> readMatches(DbConnection& db, const Match& match, int limit) {
    RowCursor& rows = db.select(match.sql, {match.argument, limit});
    // Most searches of three letters reach the limit: room for all their rows up front.
    return readStockBlock(rows, std::min(limit, 500));
}

/// Exact code matches first, then `others` not among them, at most `limit`.
std::shared_ptr<const StockBlock> codesFirst(const std::vector<StockRowRef>& exact,
                                             const std::vector<StockRowRef>& others, int limit) {
    std::vector<StockRowRef> rows;
    rows.reserve(size_t(limit));
    for (const StockRowRef& ref : exact)
        if (int(rows.size()) < limit)
            rows.push_back(ref);
    for (const StockRowRef& ref : others)
        if (int(rows.size()) < limit)
            rows.push_back(ref);
    return selectStockRows(rows);
}

std::shared_ptr<const StockBlock> fromDatabase(DbConnection& db, const QString& normalised,
                                               const QByteArray& code, int limit) {
    // An item whose part code equals the text has a search-text field equal to it: "|TEXT|".
    const auto candidates =
        readMatches(db, matchRows(db.driver(), u'|' + normalised + u'|'), kMaxCodeCandidates);
    std::vector<StockRowRef> exact;
    for (int row = 0; row < candidates->rowCount(); ++row)
        if (hasPartCode(*candidates, row, code))
            exact.push_back({candidates.get(), row});
    const auto matches = readMatches(db, matchRows(db.driver(), normalised),
                                     limit + int(std::min<size_t>(exact.size(), size_t(limit))));
    if (exact.empty() && matches->rowCount() <= limit)
        return matches;
    std::vector<qint32> exactNumbers;  // ascending, as the candidates came
    for (const auto& [block, row] : exact)
        exactNumbers.push_back(block->fixed.integerAt(row, 0));
    std::vector<StockRowRef> others;
    for (int row = 0; row < matches->rowCount(); ++row)
        if (!std::binary_search(exactNumbers.begin(), exactNumbers.end(),
                                matches->fixed.integerAt(row, 0)))
            others.push_back({matches.get(), row});
    return codesFirst(exact, others, limit);
}

}  // namespace

std::shared_ptr<const StockBlock> SearchRows::cells() const {
    if (block)
        return block;
    std::vector<StockRowRef> refs;
    refs.reserve(rows.size());
    for (const int row : rows)
        refs.push_back({&snapshot->items(), row});
    return selectStockRows(refs);
}

qsizetype SearchRows::memoryBytes() const {
    return qsizetype(sizeof(SearchRows) + rows.capacity() * sizeof(int)) +
           (block ? block->memoryBytes() : 0);
}

std::shared_ptr<const SearchRows> searchStock(DbConnection& db, CatalogueMemory* memory,
                                              const QString& normalised, qint64 version,
                                              int limit) {
    const QByteArray code = normalised.toUtf8();
    const auto snapshot = memory ? memory->at(db, version) : nullptr;
    auto found = std::make_shared<SearchRows>();
    if (!snapshot) {
        found->block = fromDatabase(db, normalised, code, limit);
        return found;
    }

    const std::vector<int> exact = snapshot->rowsWithCode(code);
    std::vector<int>& rows = found->rows;
    rows.reserve(size_t(std::min(limit, 500)));
    rows.insert(rows.end(), exact.begin(),
                exact.begin() + std::min<qsizetype>(qsizetype(exact.size()), limit));
    found->snapshot = snapshot;
    if (code.size() >= 3) {  // the snapshot's own index: no database access
        snapshot->searchTexts().forEachMatch(code, [&](int row) {
            if (int(rows.size()) >= limit)
                return false;
            if (!std::binary_search(exact.begin(), exact.end(), row))
                rows.push_back(row);
            return true;
        });
        return found;
    }
    const Match match = matchNumbers(normalised);
    const int wanted = limit + int(std::min<size_t>(exact.size(), size_t(limit)));
    RowCursor& numbers = db.select(match.sql, {match.argument, wanted});
    while (int(rows.size()) < limit && numbers.next()) {
        const int row = snapshot->rowOf(numbers.integer(0));
        if (row < 0) {  // an item added since the version was read: the database has it
            numbers.finish();
            found->rows.clear();
            found->snapshot.reset();
            found->block = fromDatabase(db, normalised, code, limit);
            return found;
        }
        if (!std::binary_search(exact.begin(), exact.end(), row))
            rows.push_back(row);
    }
    numbers.finish();
    return found;
}

}  // namespace server
