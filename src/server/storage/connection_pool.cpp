#include "server/storage/connection_pool.h"

#include <map>

namespace server {
namespace {

thread_local std::map<const ConnectionPool*, std::unique_ptr<DbConnection>> tConnections;

}  // namespace

ConnectionPool::ConnectionPool(DatabaseUrl url)
    : url_(std::move(url)), driver_(SqlDriver::forUrl(url_)) {}

ConnectionPool::~ConnectionPool() {
    releaseThisThread();
}

DbConnection& ConnectionPool::connectionForThisThread() {
    auto it = tConnections.find(this);
    if (it != tConnections.end())
        return *it->second;
    const QString name = QStringLiteral("varlenta-%1-%2")
                             .arg(reinterpret_cast<quintptr>(this))
                             .arg(nextConnection_.fetch_add(1));
    auto db = std::make_unique<DbConnection>(url_, *driver_, name);
    DbConnection& ref = *db;
    tConnections.emplace(this, std::move(db));
    return ref;
}

void ConnectionPool::releaseThisThread() {
    tConnections.erase(this);
}

}  // namespace server
