#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "server/catalogue/stock_search.h"

namespace server {

class DbConnection;

/// The catalogue's change counter: every insert, update or delete on the stock table raises it
/// (a trigger does, so changes from outside this server count as well).
qint64 catalogueVersion(DbConnection& db);

/// The account-independent rows of recent stock searches, by normalised search text, for the
/// catalogue version they were read at. Many customers search the same few letters; their rows
/// are read once per catalogue change instead of once per search. Process-wide, thread-safe,
/// bounded in bytes (least recently used go first).
class SearchCache {
public:
    explicit SearchCache(qsizetype maxBytes);
    ~SearchCache();

    /// The rows for `key` at `version`, read with `read` when not held for that version. A newer
    /// version drops everything read before it. Two threads missing together both read.
    std::shared_ptr<const SearchRows> rows(
        const QString& key, qint64 version,
        const std::function<std::shared_ptr<const SearchRows>()>& read);

    static SearchCache& instance();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace server
