/*
 * Chooses the backend class for a database address and supplies the default account search, a LIKE
 * condition over each account's whole search text.
 */
#include "server/storage/sql_driver.h"

#include "server/rules/search_text.h"

namespace server {

std::unique_ptr<SqlDriver> makeSqliteDriver();
std::unique_ptr<SqlDriver> makePostgresDriver();

std::unique_ptr<SqlDriver> SqlDriver::forUrl(const DatabaseUrl& url) {
    if (url.backend == DatabaseUrl::Backend::Postgres)
        return makePostgresDriver();
    // Every backend other than Postgres falls back to the SQLite class.
    return makeSqliteDriver();
}

QString SqlDriver::accountSearchCondition(const QString&) const {
    return QStringLiteral("a.search_text LIKE ? ESCAPE '!'");
}

QString SqlDriver::accountSearchArgument(const QString& normalised) const {
    // Escaped, then wrapped in '%' on both sides, so the text matches anywhere inside search_text.
    return u'%' + escapeLike(normalised) + u'%';
}

}  // namespace server
