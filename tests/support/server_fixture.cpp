/*
 * Runs the server binary as a child process for tests and manages the database it points at.
 * start() settles databaseUrl_ once, either as a file in the fixture's temporary folder for SQLite
 * or as a fresh PostgreSQL database created through the cluster's maintenance database. It then
 * launches the binary on port 0 and reads its stdout until the bound port is printed. stop() and
 * kill() end the process but keep databaseUrl_, so a later start() reopens the same data. The
 * destructor ends a running process and then drops any PostgreSQL database this fixture created.
 */
#include "server_fixture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <atomic>
#include <csignal>

#ifndef VARLENTA_SERVER_BIN
#error "VARLENTA_SERVER_BIN must name the varlenta-server binary"
#endif

namespace {

// Keeps each maintenance connection name and each created database name distinct within the
// process, even when fixtures run on several threads.
std::atomic<int> gDatabaseCounter{0};

/// Runs one statement on the maintenance database of the cluster named by VARLENTA_TEST_PG_URL.
bool onMaintenanceDatabase(const QString& sql, QString* error) {
    const QUrl url(qEnvironmentVariable("VARLENTA_TEST_PG_URL"));
    // A fresh connection name per call keeps concurrent or nested calls apart in Qt's process-wide
    // connection registry.
    const QString name = QStringLiteral("fixture-%1").arg(gDatabaseCounter.fetch_add(1));
    bool ok = false;
    {
        // The handle lives only in this inner scope so it is gone before removeDatabase() below;
        // removing a connection that a live handle still uses makes Qt warn.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(url.host());
        db.setPort(url.port(5432));
        db.setUserName(url.userName());
        db.setPassword(url.password());
        // The URL path "/name" without its slash names the database; a URL with no path falls back
        // to "postgres".
        db.setDatabaseName(url.path().mid(1).isEmpty() ? QStringLiteral("postgres")
                                                       : url.path().mid(1));
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(sql);
            // error may be null, in which case only the return value reports the failure.
            if (!ok && error)
                *error = q.lastError().text();
            db.close();
        } else if (error) {
            *error = db.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

}  // namespace

ServerFixture::ServerFixture() : ServerFixture(Options{}) {}

ServerFixture::ServerFixture(Options options) : options_(std::move(options)) {}

// The server gets its SIGTERM shutdown before its PostgreSQL database is dropped; a SQLite file
// simply goes away with dir_ after this body.
ServerFixture::~ServerFixture() {
    if (process_ && process_->state() != QProcess::NotRunning)
        stop();
    dropPostgresDatabase();
}

ServerFixture::Backend ServerFixture::backendFromEnvironment() {
    // Only the exact value "postgresql" selects PostgreSQL; unset, empty or any other text gives
    // SQLite.
    return qEnvironmentVariable("VARLENTA_TEST_BACKEND") == u"postgresql" ? Backend::Postgres
                                                                          : Backend::Sqlite;
}

bool ServerFixture::postgresAvailable() {
    return !qEnvironmentVariableIsEmpty("VARLENTA_TEST_PG_URL");
}

bool ServerFixture::createPostgresDatabase() {
    // pid, milliseconds and counter together make the name unique across processes and fixtures,
    // e.g. "varlenta_test_4242_<ms>_3"; it contains only lowercase letters, digits and
    // underscores, so it needs no quoting in SQL.
    postgresDatabase_ = QStringLiteral("varlenta_test_%1_%2_%3")
                            .arg(QCoreApplication::applicationPid())
                            .arg(QDateTime::currentMSecsSinceEpoch())
                            .arg(gDatabaseCounter.fetch_add(1));
    if (!onMaintenanceDatabase(QStringLiteral("CREATE DATABASE %1").arg(postgresDatabase_),
                               &error_)) {
        // Cleared so the destructor does not try to drop a database that was never created; error_
        // already holds the server's message.
        postgresDatabase_.clear();
        return false;
    }
    QUrl url(qEnvironmentVariable("VARLENTA_TEST_PG_URL"));
    // Host, port and credentials of the test URL are kept; only the database path changes.
    url.setPath(u'/' + postgresDatabase_);
    databaseUrl_ = url.toString();
    return true;
}

void ServerFixture::dropPostgresDatabase() {
    if (postgresDatabase_.isEmpty())
        return;
    onMaintenanceDatabase(
        QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(postgresDatabase_), nullptr);
    postgresDatabase_.clear();
}

bool ServerFixture::start() {
    error_.clear();
    // The database is chosen on the first start only, which is why data survives a stop() and a
    // later start().
    if (databaseUrl_.isEmpty()) {
        if (options_.backend == Backend::Postgres) {
            if (!postgresAvailable()) {
                error_ = QStringLiteral("VARLENTA_TEST_PG_URL is not set");
                return false;
            }
            if (!createPostgresDatabase())
                return false;
        } else {
            if (!dir_.isValid()) {
                error_ = QStringLiteral("no temporary folder");
                return false;
            }
            databaseUrl_ =
                QStringLiteral("sqlite:") + dir_.filePath(QStringLiteral("varlenta.sqlite"));
        }
    }
    process_ = std::make_unique<QProcess>();
    process_->setProgram(QStringLiteral(VARLENTA_SERVER_BIN));
    // Port 0 lets the OS pick a free port; the real port is read from the server's output below.
    QStringList args = {QStringLiteral("--listen"),    QStringLiteral("127.0.0.1:0"),
                        QStringLiteral("--database"),  databaseUrl_,
                        QStringLiteral("--demo-data"), QString::number(options_.demoItems)};
    args += options_.extraArguments;
    process_->setArguments(args);
    // stdout is parsed for the port while stderr is collected into log_, so the two must stay
    // apart.
    process_->setProcessChannelMode(QProcess::SeparateChannels);
    process_->start();
    if (!process_->waitForStarted(10000)) {
        error_ =
            QStringLiteral("cannot start %1: %2").arg(VARLENTA_SERVER_BIN, process_->errorString());
        return false;
    }
    QByteArray out;
    QElapsedTimer timer;
    timer.start();
    // Polls for up to 120 s in 200 ms steps, draining both pipes each round so neither fills up
    // and stalls the server.
    while (timer.elapsed() < 120000) {
        process_->waitForReadyRead(200);
        out += process_->readAllStandardOutput();
        log_ += process_->readAllStandardError();
        const int at = out.indexOf("listening on ");
        const int end = at >= 0 ? out.indexOf('\n', at) : -1;
        if (end > 0) {
            const QByteArray line = out.mid(at, end - at);
            port_ = quint16(line.mid(line.lastIndexOf(':') + 1).toUInt());
            // The web pages' line, when they are served, comes before the listening line.
            const int web = out.indexOf("web pages on ");
            if (web >= 0)
                webBase_ = QString::fromUtf8(out.mid(web + 13, out.indexOf('\n', web) - web - 13));
            // A port that reads as 0 makes start() return false.
            return port_ != 0;
        }
        // A server that exited without the line ends the wait early instead of running out the 120
        // s.
        if (process_->state() == QProcess::NotRunning)
            break;
    }
    error_ = QStringLiteral("the server did not come up: ") + QString::fromUtf8(log_);
    return false;
}

// Returns 0 when never started and the last exit code when the process already ended.
int ServerFixture::stop() {
    if (!process_ || process_->state() == QProcess::NotRunning)
        return process_ ? process_->exitCode() : 0;
    ::kill(pid_t(process_->processId()), SIGTERM);
    if (!process_->waitForFinished(30000)) {
        process_->kill();
        process_->waitForFinished(5000);
        return -1;
    }
    log_ += process_->readAllStandardError();
    return process_->exitStatus() == QProcess::NormalExit ? process_->exitCode() : -1;
}

void ServerFixture::kill() {
    if (!process_ || process_->state() == QProcess::NotRunning)
        return;
    ::kill(pid_t(process_->processId()), SIGKILL);
    process_->waitForFinished(10000);
}

qint64 ServerFixture::ownMemoryKb() const {
    // Linux status line "RssAnon:   12345 kB": the text after the 8-character label is trimmed and
    // its first space-separated token, 12345, is returned.
    QFile status(QStringLiteral("/proc/%1/status").arg(processId()));
    if (processId() == 0 || !status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Each call drains whatever stderr has buffered since the last read into log_, hence non-const.
QString ServerFixture::serverLog() {
    if (process_)
        log_ += process_->readAllStandardError();
    return QString::fromUtf8(log_);
}

// A separate admin process on the same databaseUrl_, whether or not the server runs; it waits up
// to 60 s and returns stdout followed by stderr.
QString ServerFixture::admin(const QStringList& arguments, int* exitCode) const {
    QProcess p;
    p.start(QStringLiteral(VARLENTA_SERVER_BIN),
            QStringList{QStringLiteral("admin"), QStringLiteral("--database"), databaseUrl_} +
                arguments);
    p.waitForFinished(60000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

QSqlDatabase ServerFixture::openDatabase(const QString& connectionName) const {
    QSqlDatabase db;
    // "sqlite:" is 7 characters, so mid(7) is the file path; the result of open() is left to the
    // caller to check.
    if (databaseUrl_.startsWith(u"sqlite:")) {
        db = QSqlDatabase::addDatabase("QSQLITE", connectionName);
        db.setDatabaseName(databaseUrl_.mid(7));
    } else {
        const QUrl u(databaseUrl_);
        db = QSqlDatabase::addDatabase("QPSQL", connectionName);
        db.setHostName(u.host());
        db.setPort(u.port(5432));
        db.setUserName(u.userName());
        db.setPassword(u.password());
        db.setDatabaseName(u.path().mid(1));
    }
    db.open();
    return db;
}
