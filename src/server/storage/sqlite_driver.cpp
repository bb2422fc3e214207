#include <sqlite3.h>
#include <QSqlQuery>

#include "server/storage/sql_driver.h"

namespace server {

std::unique_ptr<RowCursor> makeSqliteRowCursor(QSqlDatabase& db, const QString& sql);

namespace {

class SqliteDriver final : public SqlDriver {
public:
    QString qtDriverName() const override { return QStringLiteral("QSQLITE"); }

    void configure(QSqlDatabase& db, const DatabaseUrl& url) const override {
        db.setDatabaseName(url.path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
    }

    void prepareConnection(QSqlDatabase& db, const DatabaseUrl& url) const override {
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        // In WAL mode FULL syncs the log at every commit of a writing transaction (reads sync
        // nothing), so an acknowledged change survives a power cut. NORMAL syncs only at
        // checkpoints: a process crash loses nothing, a power cut may lose the last commits.
        q.exec(url.durableCommits ? QStringLiteral("PRAGMA synchronous=FULL")
                                  : QStringLiteral("PRAGMA synchronous=NORMAL"));
        q.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
        q.exec(QStringLiteral("PRAGMA busy_timeout=15000"));
        q.exec(QStringLiteral("PRAGMA cache_size=-32000"));
        // No mapping of the database file: each worker's mapping would count every page it
        // touched in the resident size once more (16 workers showed 650 MB on a 33 MB database),
        // hiding what the server itself holds. Pages come from the kernel's file cache into the
        // worker's own page cache instead; the stock searches mostly read the catalogue copy in
        // memory, and a read call per missing page cost little in measurements.
        q.exec(QStringLiteral("PRAGMA mmap_size=0"));
    }

    // AUTOINCREMENT: a deleted line's number is never given to a new line, so a client holding an
    // old number cannot reach someone else's new line with it.
    QString generatedKey() const override {
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    }
    // IMMEDIATE takes the write lock at the start, so two writers queue on the busy time-out
    // instead of one failing when it upgrades a read lock.
    QString beginWrite() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    QString lockRows() const override { return {}; }

    QStringList searchIndexDdl() const override {
        return {
            QStringLiteral("CREATE VIRTUAL TABLE stock_search USING fts5(search_text, "
                           "content='stock', content_rowid='stokno', tokenize='trigram')"),
            QStringLiteral("CREATE TRIGGER stock_search_ai AFTER INSERT ON stock BEGIN "
                           "INSERT INTO stock_search(rowid, search_text) "
                           "VALUES (new.stokno, new.search_text); END"),
            QStringLiteral("CREATE TRIGGER stock_search_ad AFTER DELETE ON stock BEGIN "
                           "INSERT INTO stock_search(stock_search, rowid, search_text) "
                           "VALUES ('delete', old.stokno, old.search_text); END"),
            QStringLiteral("CREATE TRIGGER stock_search_au AFTER UPDATE OF search_text ON stock "
                           "BEGIN INSERT INTO stock_search(stock_search, rowid, search_text) "
                           "VALUES ('delete', old.stokno, old.search_text); "
                           "INSERT INTO stock_search(rowid, search_text) "
                           "VALUES (new.stokno, new.search_text); END"),
        };
    }

    QStringList accountSearchIndexDdl() const override {
        return {
            QStringLiteral("CREATE VIRTUAL TABLE account_search USING fts5(search_text, "
                           "content='accounts', content_rowid='carino', tokenize='trigram')"),
            // The accounts already there enter the index with their (still empty) text, so the
            // update that fills it removes exactly what the index holds.
            QStringLiteral("INSERT INTO account_search(account_search) VALUES ('rebuild')"),
            QStringLiteral("CREATE TRIGGER account_search_ai AFTER INSERT ON accounts BEGIN "
                           "INSERT INTO account_search(rowid, search_text) "
                           "VALUES (new.carino, new.search_text); END"),
            QStringLiteral("CREATE TRIGGER account_search_ad AFTER DELETE ON accounts BEGIN "
                           "INSERT INTO account_search(account_search, rowid, search_text) "
                           "VALUES ('delete', old.carino, old.search_text); END"),
            QStringLiteral("CREATE TRIGGER account_search_au AFTER UPDATE OF search_text ON "
                           "accounts BEGIN INSERT INTO account_search(account_search, rowid, "
                           "search_text) VALUES ('delete', old.carino, old.search_text); "
                           "INSERT INTO account_search(rowid, search_text) "
                           "VALUES (new.carino, new.search_text); END"),
        };
    }

    // The trigram index finds texts of three letters or more; shorter ones are looked for in
    // every account's text.
    QString accountSearchCondition(const QString& normalised) const override {
        if (normalised.size() < 3)
            return SqlDriver::accountSearchCondition(normalised);
        return QStringLiteral(
            "a.carino IN (SELECT rowid FROM account_search WHERE account_search MATCH ?)");
    }
    QString accountSearchArgument(const QString& normalised) const override {
        if (normalised.size() < 3)
            return SqlDriver::accountSearchArgument(normalised);
        return searchArgument(normalised);
    }

    QStringList catalogueVersionDdl() const override {
        QStringList ddl = {
            QStringLiteral("CREATE TABLE catalogue_version (version INTEGER NOT NULL)"),
            QStringLiteral("INSERT INTO catalogue_version (version) VALUES (1)"),
        };
        for (const char* change : {"INSERT", "UPDATE", "DELETE"})
            ddl << QStringLiteral(
                       "CREATE TRIGGER stock_changed_%1 AFTER %2 ON stock BEGIN "
                       "UPDATE catalogue_version SET version = version + 1; END")
                       .arg(QString::fromLatin1(change).toLower(), QString::fromLatin1(change));
        return ddl;
    }

    QStringList accountListVersionDdl(const QList<WatchedTable>& watched) const override {
        QStringList ddl = {
            QStringLiteral(
                "CREATE TABLE account_list_version (cards INTEGER NOT NULL, basket "
                "INTEGER NOT NULL, orders INTEGER NOT NULL, movements INTEGER NOT NULL)"),
            QStringLiteral("INSERT INTO account_list_version VALUES (1, 1, 1, 1)"),
        };
        for (const WatchedTable& w : watched)
            for (const QString& change :
                 {QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE")})
                ddl << QStringLiteral(
                           "CREATE TRIGGER %1_%2_%3 AFTER %4 ON %1 BEGIN "
                           "UPDATE account_list_version SET %2 = %2 + 1; END")
                           .arg(w.table, w.counter, change.toLower(),
                                change == u"UPDATE" && !w.columns.isEmpty()
                                    ? QStringLiteral("UPDATE OF ") + w.columns
                                    : change);
        return ddl;
    }

    QString searchStockNumbersSql() const override {
        return QStringLiteral(
            "SELECT rowid FROM stock_search WHERE stock_search MATCH ? ORDER BY rowid LIMIT ?");
    }

    // A join in the index's own rowid order stops after the limit without building the list of
    // numbers first and sorting the rows again.
    QString searchStockSql(const QString& selectList) const override {
        return QStringLiteral(
                   "SELECT %1 FROM stock_search f JOIN stock s ON s.stokno = f.rowid "
                   "WHERE stock_search MATCH ? ORDER BY f.rowid LIMIT ?")
            .arg(selectList);
    }

    QString searchArgument(const QString& normalised) const override {
        // One quoted phrase: the trigram tokenizer then matches it as a substring.
        QString quoted = normalised;
        quoted.replace(u'"', QStringLiteral("\"\""));
        return u'"' + quoted + u'"';
    }

    QStringList resetKeySequence(const QString&, const QString&) const override { return {}; }
    QStringList afterBulkLoad() const override { return {QStringLiteral("ANALYZE")}; }
    int maxPlaceholders() const override { return 32000; }
    QString jsonText(const QString& column, const QString& key) const override {
        return QStringLiteral("json_extract(%1, '$.%2')").arg(column, key);
    }
    QString jsonWithout(const QString& column, const QString& key) const override {
        return QStringLiteral("json_remove(%1, '$.%2')").arg(column, key);
    }
    std::unique_ptr<RowCursor> openCursor(QSqlDatabase& db, const QString& sql) const override {
        return makeSqliteRowCursor(db, sql);
    }
};

}  // namespace

std::unique_ptr<SqlDriver> makeSqliteDriver() {
    // Every connection belongs to one thread (QtSql's rule, one DbConnection per thread), so SQLite
    // needs no lock of its own around each call. Only possible before SQLite is first used; later
    // the call is refused and nothing changes.
    sqlite3_config(SQLITE_CONFIG_MULTITHREAD);
    return std::make_unique<SqliteDriver>();
}

}  // namespace server
