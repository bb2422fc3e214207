/*
 * Builds and hands out one in-memory snapshot of the stock catalogue per catalogue version. A
 * snapshot holds a block of stock rows in stock-number order, a trigram index over each item's
 * search text, and a sorted table of (hash of normalised part code, row) pairs for exact code
 * look-up. CatalogueMemory::at guards the current snapshot with a mutex. A caller at the held
 * version gets it at once, while a caller at a newer version reads it from the database outside
 * the lock, and other callers get nullptr meanwhile. A version whose snapshot exceeds the byte
 * bound is remembered and not read again.
 */
#include "server/catalogue/catalogue_memory.h"

#include <QHashFunctions>
#include <algorithm>
#include <mutex>

#include "server/rules/search_text.h"
#include "server/storage/db_connection.h"

namespace server {

namespace {

// BARKOD, URETICIKODU, OEM1 to OEM4 and OEMNO in stockColumns().
constexpr int kCodeColumns[] = {1, 8, 9, 10, 11, 12, 13};

// Less than any item takes (about 450 bytes with the demo's texts): a catalogue is refused before
// it is read only when it is certainly over the bound; otherwise its real size decides.
constexpr qsizetype kBytesPerItemGuess = 200;

// 1 GiB (1,073,741,824 bytes), the bound of the process-wide instance.
constexpr qsizetype kDefaultMaxBytes = qsizetype(1) << 30;

quint32 codeHash(QByteArrayView normalised) {
    // A fixed seed of 0, so that building the snapshot and looking a code up hash equal texts
    // alike.
    return quint32(qHash(normalised, 0));
}

}  // namespace

// Compares the full normalised texts, which filters out rows that codes_ gave only because of a
// hash collision. Null cells are skipped.
bool hasPartCode(const StockBlock& block, int row, const QByteArray& normalised) {
    for (const int col : kCodeColumns)
        if (!block.fixed.isNull(row, col) &&
            normaliseSearchText(block.fixed.utf8At(row, col)) == normalised)
            return true;
    return false;
}

CatalogueSnapshot::CatalogueSnapshot(qint64 version, std::shared_ptr<const StockBlock> items,
                                     TrigramIndex searchTexts)
    : version_(version), items_(std::move(items)), searchTexts_(std::move(searchTexts)) {
    const wire::ClientTable& cells = items_->fixed;
    const int rows = items_->rowCount();
    codes_.reserve(size_t(rows) * 3);
    for (int row = 0; row < rows; ++row) {
        // Hashes already recorded for this row, at most seven, so an item that has the same code
        // in two columns gets one pair, not two.
        quint32 seen[std::size(kCodeColumns)];
        size_t distinct = 0;
        for (const int col : kCodeColumns) {
            if (cells.isNull(row, col) || cells.utf8At(row, col).isEmpty())
                continue;
            const QByteArray code = normaliseSearchText(cells.utf8At(row, col));
            // A text that normalises to nothing is not indexed, so it can never be looked up.
            if (code.isEmpty())
                continue;
            const quint32 hash = codeHash(code);
            if (std::find(seen, seen + distinct, hash) != seen + distinct)
                continue;  // OEMNO often repeats OEM1
            seen[distinct++] = hash;
            codes_.emplace_back(hash, row);
        }
    }
    // Sorting by (hash, row) puts equal hashes together in row order, which rowsWithCode's
    // lower_bound and its ordered result rely on.
    std::sort(codes_.begin(), codes_.end());
    codes_.shrink_to_fit();
}

// Binary search on column 0. It relies on the rows being in stock-number order, which the ORDER BY
// in CatalogueMemory::at gives. With stock numbers 3, 7, 9 and stokno 8, the search ends at low =
// 2, where 9 ≠ 8, so it returns -1.
int CatalogueSnapshot::rowOf(qint64 stokno) const {
    const wire::ClientTable& cells = items_->fixed;
    int low = 0, high = items_->rowCount();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (cells.integerAt(mid, 0) < stokno)
            low = mid + 1;
        else
            high = mid;
    }
    return low < items_->rowCount() && cells.integerAt(low, 0) == stokno ? low : -1;
}

std::vector<int> CatalogueSnapshot::rowsWithCode(const QByteArray& normalised) const {
    std::vector<int> rows;
    const quint32 hash = codeHash(normalised);
    // Rows are never negative, so (hash, 0) sorts at or before the first pair with this hash.
    auto it = std::lower_bound(codes_.begin(), codes_.end(), std::pair<quint32, qint32>(hash, 0));
    for (; it != codes_.end() && it->first == hash; ++it)
        if (hasPartCode(*items_, it->second, normalised))
            rows.push_back(it->second);
    return rows;  // sorted by row, which is stock-number order
}

// This counts capacity, not size; after shrink_to_fit in the constructor, the two should agree.
qsizetype CatalogueSnapshot::memoryBytes() const {
    return items_->memoryBytes() + searchTexts_.memoryBytes() +
           qsizetype(codes_.capacity() * sizeof(codes_[0]));
}

struct CatalogueMemory::Impl {
    qsizetype maxBytes;
    std::mutex mutex;
    std::shared_ptr<const CatalogueSnapshot> current;
    // True while one thread reads a new snapshot. Other callers then get nullptr instead of
    // reading as well.
    bool reading = false;
    qint64 refusedVersion = -1;  ///< a version found over the bound
};

CatalogueMemory::CatalogueMemory(qsizetype maxBytes) : d_(std::make_unique<Impl>()) {
    d_->maxBytes = maxBytes;
}

CatalogueMemory::~CatalogueMemory() = default;

std::shared_ptr<const CatalogueSnapshot> CatalogueMemory::at(DbConnection& db, qint64 version) {
    {
        std::lock_guard lock(d_->mutex);
        if (d_->current && d_->current->version() == version)
            return d_->current;
        // nullptr when a read is under way, when this version was already found too big, or when
        // the caller asks for a version older than the one held.
        if (d_->reading || version == d_->refusedVersion ||
            (d_->current && d_->current->version() > version))
            return nullptr;
        d_->reading = true;
        // Dropping the old snapshot before reading means the old and the new one are not both held
        // by this object during the read.
        d_->current.reset();  // out of date: its memory goes as soon as no search holds it
    }
    std::shared_ptr<const CatalogueSnapshot> snapshot;
    bool tooBig = false;
    // The database work runs without the mutex, so callers at the held version are not blocked by
    // a long read.
    try {
        const qsizetype items =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM stock")).toLongLong();
        // A cheap check before reading. For example, 6,000,000 items × 200 = 1.2e9 exceeds 1 GiB,
        // so that catalogue is refused without reading a row.
        tooBig = items * kBytesPerItemGuess > d_->maxBytes;
        if (!tooBig) {
            RowCursor& rows =
                db.select(QStringLiteral("SELECT %1, s.search_text FROM stock s ORDER BY s.stokno")
                              .arg(stockSelectList()));
            TrigramIndex searchTexts;
            const int searchTextColumn = 30;  // after stockSelectList()
            auto block = readStockBlock(rows, int(items), [&](RowCursor& row) {
                searchTexts.add(row.utf8(searchTextColumn));
            });
            searchTexts.finish();
            snapshot = std::make_shared<CatalogueSnapshot>(version, std::move(block),
                                                           std::move(searchTexts));
            // The real size decides for catalogues that passed the guess.
            tooBig = snapshot->memoryBytes() > d_->maxBytes;
        }
    } catch (...) {
        std::lock_guard lock(d_->mutex);
        d_->reading = false;
        throw;
    }
    std::lock_guard lock(d_->mutex);
    d_->reading = false;
    if (tooBig) {
        d_->refusedVersion = version;
        return nullptr;
    }
    // Only a snapshot at least as new replaces the held one. The caller still gets what it read
    // either way.
    if (!d_->current || d_->current->version() < version)
        d_->current = snapshot;
    return snapshot;
}

CatalogueMemory& CatalogueMemory::instance() {
    // Created on first use with the default bound, and shared by the whole process.
    static CatalogueMemory memory(kDefaultMaxBytes);
    return memory;
}

}  // namespace server
