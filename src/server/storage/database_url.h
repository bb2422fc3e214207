#pragma once

#include <QString>

namespace server {

/// Where the server keeps its data: "sqlite:PATH" or "postgresql://user:password@host:port/db".
struct DatabaseUrl {
    enum class Backend { Sqlite, Postgres };

    Backend backend = Backend::Sqlite;
    QString path;  ///< SQLite file
    QString host;
    int port = 5432;
    QString user;
    QString password;
    QString databaseName;
    /// Every commit is on disk before it returns, so a power cut loses no acknowledged change
    /// (`--synchronous full`); off trades that for faster writes.
    bool durableCommits = true;

    /// Throws std::invalid_argument with a readable text for anything else.
    static DatabaseUrl parse(const QString& text);
    /// The default database: varlenta.sqlite in the server's data folder.
    static DatabaseUrl defaultLocation();
    /// The URL without the password, for messages.
    QString display() const;
};

}  // namespace server
