#pragma once

#include <QByteArray>
#include <memory>
#include <vector>

#include "server/catalogue/stock_block.h"
#include "server/catalogue/trigram_index.h"

namespace server {

class DbConnection;

/// Every stock item's account-independent columns as one block in stock-number order, read at
/// one catalogue version, with the items' search texts (stock.search_text) in a trigram index and
/// their normalised part codes (BARKOD, URETICIKODU, OEM1–OEM4, OEMNO) for exact look-up.
/// Immutable once built; shared by every thread.
class CatalogueSnapshot {
public:
    CatalogueSnapshot(qint64 version, std::shared_ptr<const StockBlock> items,
                      TrigramIndex searchTexts);

    qint64 version() const { return version_; }
    const StockBlock& items() const { return *items_; }
    /// The rows whose search text contains a normalised text of three bytes or more.
    const TrigramIndex& searchTexts() const { return searchTexts_; }
    /// The row of a stock number, -1 when the snapshot does not hold it.
    int rowOf(qint64 stokno) const;
    /// The rows one of whose part codes normalises to `normalised`, in stock-number order.
    std::vector<int> rowsWithCode(const QByteArray& normalised) const;
    qsizetype memoryBytes() const;

private:
    qint64 version_;
    std::shared_ptr<const StockBlock> items_;
    TrigramIndex searchTexts_;
    /// (hash of a normalised code, row), sorted; a hash only narrows, the codes decide.
    std::vector<std::pair<quint32, qint32>> codes_;
};

/// Whether one of the item's part codes normalises to `normalised`.
bool hasPartCode(const StockBlock& block, int row, const QByteArray& normalised);

/// The process-wide catalogue snapshot, checked against the catalogue version at every use and
/// read anew by the first search that finds it out of date. Bounded in bytes: a catalogue that
/// would take more is not kept, and searches then read their rows from the database.
class CatalogueMemory {
public:
    explicit CatalogueMemory(qsizetype maxBytes);
    ~CatalogueMemory();

    /// The snapshot at `version`, read through `db` when this is the first call to need it.
    /// nullptr while another thread reads it, or when the catalogue is over the bound.
    std::shared_ptr<const CatalogueSnapshot> at(DbConnection& db, qint64 version);

    static CatalogueMemory& instance();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace server
