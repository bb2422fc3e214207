#include "server/catalogue/search_cache.h"

#include <QCache>
#include <mutex>

#include "server/storage/db_connection.h"

namespace server {

namespace {

constexpr qsizetype kDefaultBytes = qsizetype(64) << 20;

struct Entry {
    std::shared_ptr<const StockBlock> block;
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

std::shared_ptr<const StockBlock> SearchCache::rows(
    const QString& key, qint64 version,
    const std::function<std::shared_ptr<const StockBlock>()>& read) {
    {
        std::lock_guard lock(d_->mutex);
        if (version > d_->version) {
            d_->entries.clear();
            d_->version = version;
        }
        if (version == d_->version)
            if (const Entry* entry = d_->entries.object(key))
                return entry->block;
    }
    std::shared_ptr<const StockBlock> block = read();
    std::lock_guard lock(d_->mutex);
    if (version == d_->version)
        d_->entries.insert(key, new Entry{block}, qsizetype(block->memoryBytes() >> 10) + 1);
    return block;
}

SearchCache& SearchCache::instance() {
    static SearchCache cache(kDefaultBytes);
    return cache;
}

}  // namespace server
