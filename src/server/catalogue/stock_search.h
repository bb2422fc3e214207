#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "server/catalogue/stock_block.h"

namespace server {

class CatalogueMemory;
class CatalogueSnapshot;
class DbConnection;

/// The rows a stock search found: read from the database, or rows of the catalogue snapshot, of
/// which only the row numbers are held (a search kept for later costs a few bytes, not its cells).
struct SearchRows {
    std::shared_ptr<const StockBlock> block;
    std::shared_ptr<const CatalogueSnapshot> snapshot;
    std::vector<int> rows;  ///< of the snapshot, in answer order

    /// The block, or the snapshot's rows copied out of it.
    std::shared_ptr<const StockBlock> cells() const;
    qsizetype memoryBytes() const;
};

/// The account-independent rows of a stock search for a normalised, non-empty text at a
/// catalogue version: first every item one of whose part codes (BARKOD, URETICIKODU, OEM1–OEM4,
/// OEMNO) normalises to the text, then the other items whose search text contains it, each group
/// in stock-number order, at most `limit` rows in all. The rows are those of the catalogue snapshot
/// of `memory` when it holds one for that version, else (or without `memory`) read from the
/// database.
std::shared_ptr<const SearchRows> searchStock(DbConnection& db, CatalogueMemory* memory,
                                              const QString& normalised, qint64 version, int limit);

}  // namespace server
