#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace server {

class DbConnection;
class SqlDriver;

/// One step of the schema's history. Steps are applied in order, each in its own transaction,
/// and recorded in schema_version; a database is never changed by a step twice.
struct Migration {
    int version;
    QString description;
    std::function<QStringList(const SqlDriver&)> statements;
    /// Rewrites rows after the statements ran, in the same transaction; may be empty.
    std::function<void(DbConnection&)> rewrite;
};

const QList<Migration>& migrations();

/// Applies the missing steps; returns the number applied. Throws wire::Error on failure (the
/// failed step leaves nothing behind).
int migrate(DbConnection& db);
int schemaVersion(DbConnection& db);

}  // namespace server
