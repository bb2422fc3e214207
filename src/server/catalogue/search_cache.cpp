#include "server/catalogue/search_cache.h"

#include <QCache>
#include <mutex>

#include "server/storage/db_connection.h"

namespace server {

namespace {

constexpr qsizetype kDefaultBytes = qsizetype(64) << 20;

struct Entry {
    std::shared_ptr<const SearchRows> block;
};

}  // namespace

qint64 catalogueVersion(DbConnection& db) {
    return db.scalar(QStringLiteral("SELECT version FROM catalogue_version")).toLongLong();
}

struct SearchCache::Impl {
    std::mutex mutex;
    QCache<QString, Entry> entries;  // cost in kilobytes
    qint64 version = -1;
};

SearchCache::SearchCache(qsizetype maxBytes) : d_(std::make_unique<Impl>()) {
    d_->entries.setMaxCost(maxBytes >> 10);
}

SearchCache::~SearchCache() = default;

std::shared_ptr<const SearchRows> SearchCache::rows(
    const QString& key, qint64 version,
    const std::function<std::shared_ptr<const SearchRows>()>& read) {
    std::shared_ptr<const SearchRows> found;
    {
        std::lock_guard lock(d_->mutex);
        if (version > d_->version) {
            d_->entries.clear();
            d_->version = version;
        }
        if (version == d_->version)
            if (const Entry* entry = d_->entries.object(key))
                found = entry->block;
    }
    if (found && found->block)
        return found;
    if (found) {
        // Searched before: from now on its cells are kept and shared, not copied out each time.
        auto cells = std::make_shared<SearchRows>();
        cells->block = found->cells();
        found = std::move(cells);
    } else {
        // A first search keeps only what it found (row numbers where it can); the cells of most
        // texts are never asked for again.
        found = read();
    }
    std::lock_guard lock(d_->mutex);
    if (version == d_->version)
        d_->entries.insert(key, new Entry{found}, qsizetype(found->memoryBytes() >> 10) + 1);
    return found;
}

SearchCache& SearchCache::instance() {
    static SearchCache cache(kDefaultBytes);
    return cache;
}

}  // namespace server
