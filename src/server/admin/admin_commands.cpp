/*
 * Command-line administration for the server. run parses the options and the positional command,
 * then opens the database from --database, else VARLENTA_DATABASE, else the default. It migrates
 * the schema and dispatches by command name to helpers that print tab-separated lines or change
 * users, computers, requests, settings or demo data. Any check that fails calls fail, which throws
 * wire::Error. runAdminCommand prints the message to stderr and returns 1; run returns 0 on
 * success, and 2 when no command is given and help is not set.
 */
#include "server/admin/admin_commands.h"

#include <QCommandLineParser>
#include <QJsonDocument>
#include <QSqlQuery>
#include <cstdio>

#include "server/demo/demo_data.h"
#include "server/dispatch/sessions.h"
#include "server/handlers/shared_queries.h"
#include "server/rules/stored_date.h"
#include "server/storage/access_requests.h"
#include "server/storage/connection_pool.h"
#include "server/storage/outbox.h"
#include "server/storage/password_requests.h"
#include "server/storage/schema.h"
#include "wire/error.h"
#include "wire/password_hash.h"
#include "workstation/identity.h"

namespace server {
namespace {

// Printed for --help or when no command is given, and appended to argument-count and
// unknown-command errors.
const char kUsage[] =
    "usage: varlenta-server admin [--database URL] COMMAND [ARGUMENTS]\n"
    "\n"
    "commands:\n"
    "  users                               list users with role, account and computers\n"
    "  user-add NAME PASSWORD ROLE [--account CARINO] [--rep SATICINO] [--inactive]\n"
    "                                      add a user (ROLE 1-2 staff, 3-4 customer)\n"
    "  user-set NAME [--password P] [--role R] [--account CARINO] [--rep SATICINO]\n"
    "           [--active 0|1]             change a user (a new password or --active 0 ends\n"
    "                                      the user's sessions at once)\n"
    "  logout NAME                         end every session of the user at once\n"
    "  bind COMPUTERID NAME                let the computer log in as the user\n"
    "  unbind COMPUTERID                   forget a computer identifier\n"
    "  computers                           list the bound computer identifiers\n"
    "  requests                            list the access requests of the web page\n"
    "  approve COMPUTERID NAME             grant a requested computer: it logs in as the user\n"
    "  reject COMPUTERID                   drop an access request\n"
    "  outbox [--limit N]                  list the mails and requests sent by users, newest\n"
    "                                      first, with their delivery state\n"
    "  password-requests                   list the open requests for a password (the password\n"
    "                                      itself is not shown)\n"
    "  password-grant NUMBER [NAME]        give the requested password to the user NAME\n"
    "                                      (default: the user the requesting computer logs in as)\n"
    "  password-reject NUMBER              forget a requested password\n"
    "  version [N]                         show or set the client version the server requires;\n"
    "                                      clients of another version download the setup\n"
    "  demo [--items N] [--accounts N] [--demo-date D]\n"
    "                                      fill an empty database with the demo data\n"
    "                                      (default 50000 stock items)\n"
    "\n"
    "The database is --database, else $VARLENTA_DATABASE, else the server's default.\n";

// Prints one line to stdout and adds the newline.
void out(const QString& line) {
    std::printf("%s\n", qPrintable(line));
}

// Every check in this file reports through this; the throw leaves run at once.
[[noreturn]] void fail(const QString& message) {
    throw wire::Error(QStringLiteral("admin"), message);
}

// scalar gives an invalid QVariant when no row matches, which becomes a failure naming the user.
int userNumber(DbConnection& s, const QString& name) {
    const QVariant v = s.scalar("SELECT sirano FROM users WHERE adi = ?", {name});
    if (!v.isValid())
        fail("no user named " + name);
    return v.toInt();
}

// Per the usage text, 1 and 2 are staff and 3 and 4 are customers. Anything else is refused.
void checkRole(int role) {
    if (role < 1 || role > 4)
        fail("the role must be 1, 2, 3 or 4");
}

// Returns an invalid QVariant when the option is absent, so callers test isValid for absence.
// "--account 12" yields 12, while "--account x" fails.
QVariant optionalNumber(const QCommandLineParser& p, const char* option) {
    if (!p.isSet(option))
        return {};
    bool ok = false;
    const int v = p.value(option).toInt(&ok);
    if (!ok)
        fail(QStringLiteral("--%1 needs a number").arg(QString::fromLatin1(option)));
    return v;
}

/// A name the login takes: the server refuses longer names at the login, and a name without
/// letters or with control characters cannot be typed into the login window.
void checkUserName(const QString& name) {
    // trimmed() makes a name of only spaces count as empty.
    if (name.trimmed().isEmpty())
        fail("NAME may not be empty");
    if (name.size() > 100)
        fail("NAME may have at most 100 characters");
    // Looks at every character, not only the first or last.
    for (QChar c : name)
        if (c.category() == QChar::Other_Control)
            fail("NAME may not hold control characters");
}

/// The login window does not log in with an empty password.
void checkPassword(const QString& password) {
    if (password.isEmpty())
        fail("the password may not be empty");
}

// An absent account (invalid QVariant) passes; a given one must exist in accounts.
void checkAccount(DbConnection& s, const QVariant& carino) {
    if (carino.isValid() &&
        !s.scalar("SELECT carino FROM accounts WHERE carino = ?", {carino}).isValid())
        fail("no account number " + carino.toString());
}

// The LEFT JOIN keeps users without an account, who print an empty code and name. A missing rep
// prints 0.
void listUsers(DbConnection& s) {
    QSqlQuery& q = s.run(
        "SELECT u.sirano, u.adi, u.musteritipi, u.aktif, COALESCE(a.carikod, ''), "
        "COALESCE(a.cariadi, ''), COALESCE(u.saticino, 0) FROM users u "
        "LEFT JOIN accounts a ON a.carino = u.carino ORDER BY u.sirano");
    out("NO\tNAME\tROLE\tACTIVE\tACCOUNT\tREP");
    while (q.next())
        out(QStringLiteral("%1\t%2\t%3\t%4\t%5 %6\t%7")
                .arg(q.value(0).toInt())
                .arg(q.value(1).toString())
                .arg(q.value(2).toInt())
                .arg(q.value(3).toInt())
                .arg(q.value(4).toString(), q.value(5).toString())
                .arg(q.value(6).toInt()));
}

void listComputers(DbConnection& s) {
    // The inner JOIN lists only computers bound to a user that exists.
    QSqlQuery& q = s.run(
        "SELECT w.bilgisayarid, u.adi, u.musteritipi, w.eklenme FROM workstations w "
        "JOIN users u ON u.sirano = w.sirano ORDER BY u.sirano, w.bilgisayarid");
    out("COMPUTER\tUSER\tROLE\tSINCE");
    while (q.next())
        out(QStringLiteral("%1\t%2\t%3\t%4")
                .arg(q.value(0).toString(), q.value(1).toString())
                .arg(q.value(2).toInt())
                .arg(q.value(3).toString()));
}

void listRequests(DbConnection& s) {
    out("COMPUTER\tFIRM\tCONTACT\tTELEPHONE\tMAIL\tFROM\tSINCE");
    for (const AccessRequest& r : pendingAccessRequests(s))
        out(QStringList{r.computerId, r.firm, r.contact, r.telephone, r.mail, r.remoteAddress,
                        r.requestedAt}
                .join(u'\t'));
}

// A non-empty sentAt means delivered. Otherwise the entry is waiting, and the attempt details
// follow only after at least one try, e.g. "waiting, 2 attempts, next ..., last error: ...".
QString deliveryState(const OutboxEntry& e) {
    if (!e.sentAt.isEmpty())
        return "sent " + e.sentAt;
    QString state = QStringLiteral("waiting");
    if (e.attempts > 0)
        state += QStringLiteral(", %1 attempts, next %2, last error: %3")
                     .arg(e.attempts)
                     .arg(e.nextAttemptUtc, e.lastError);
    return state;
}

// Two to five lines per entry: the header, the state, an optional password-request line, an
// optional text, and the fields as compact JSON.
void listOutbox(DbConnection& s, int limit) {
    for (const OutboxEntry& e : latestOutbox(s, limit)) {
        out(QStringLiteral("#%1 %2 %3 from %4: %5")
                .arg(e.number)
                .arg(e.storedAt, e.method, e.computerId, e.subject));
        out("  " + deliveryState(e));
        if (e.passwordRequest > 0)
            out(QStringLiteral("  password request %1 (password-requests)").arg(e.passwordRequest));
        if (!e.text.isEmpty())
            out("  " + e.text);
        out("  " + QString::fromUtf8(QJsonDocument(e.fields).toJson(QJsonDocument::Compact)));
    }
}

void listPasswordRequests(DbConnection& s) {
    out("NO\tMAIL\tCOMPUTER\tLOGS IN AS\tNAME GIVEN\tSINCE");
    for (const PasswordRequest& r : openPasswordRequests(s))
        out(QStringList{QString::number(r.number), QString::number(r.outboxNumber), r.computerId,
                        r.boundUser, r.userName, r.requestedAt}
                .join(u'\t'));
}

// Turns the NUMBER argument into an int, failing on anything that is not a whole number.
int requestNumber(const QString& text) {
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok)
        fail("NUMBER must be the number of a password request");
    return number;
}

// pos[0] is the command, so two entries mean no NAME and three mean one. Without a NAME, the user
// is taken from the open request with that number; if the request is not open or its computer is
// bound to no one, NAME must be given.
void grantPassword(DbConnection& s, const QStringList& pos) {
    if (pos.size() < 2 || pos.size() > 3)
        fail("password-grant: wrong number of arguments\n" + QString::fromLatin1(kUsage));
    const int number = requestNumber(pos[1]);
    QString user = pos.value(2);
    if (user.isEmpty()) {
        for (const PasswordRequest& r : openPasswordRequests(s))
            if (r.number == number)
                user = r.boundUser;
        if (user.isEmpty())
            fail(QStringLiteral("request %1 is not open or its computer logs in as nobody; name "
                                "the user")
                     .arg(number));
    }
    // After the grant, the user's existing sessions are ended so that the new password takes
    // effect. The flag only adds a note when the password cannot be typed.
    const bool typeable = grantPasswordRequest(s, number, user);
    endSessions(s, userNumber(s, user));
    if (!typeable)
        out("note: the login field forces upper case, so this password cannot be typed");
    out(QStringLiteral("user %1 has the password of request %2").arg(user).arg(number));
}

// With no N it shows the stored version, or "4" when none is stored. With N it replaces the
// setting by delete and insert in one transaction, so a single row is left.
void requiredVersion(DbConnection& s, const QStringList& pos) {
    if (pos.size() == 1) {
        out(setting(s, QStringLiteral("version"), QStringLiteral("4")));
        return;
    }
    bool ok = false;
    const int version = pos[1].toInt(&ok);
    if (!ok || version < 1)
        fail("the version must be a whole number of at least 1");
    WriteTransaction tx(s);
    s.run("DELETE FROM settings WHERE name = 'version'");
    s.run("INSERT INTO settings (name, value) VALUES ('version', ?)", {QString::number(version)});
    tx.commit();
    out(QStringLiteral("clients of another version than %1 now download the setup").arg(version));
}

/// The demo fills the settings too; the ones the dealer has set already (the required version)
/// are kept.
void fillDemo(DbConnection& s, const QCommandLineParser& p) {
    // --items defaults to 50000 and must be at least 1. --accounts defaults to 0, which goes to
    // fillDemoData as it is.
    DemoOptions demo;
    demo.stockItems = p.isSet("items") ? optionalNumber(p, "items").toInt() : 50000;
    if (demo.stockItems < 1)
        fail("--items needs a number of at least 1");
    demo.accounts = p.isSet("accounts") ? optionalNumber(p, "accounts").toInt() : 0;
    if (p.isSet("demo-date")) {
        demo.today = QDate::fromString(p.value("demo-date"), Qt::ISODate);
        if (!demo.today.isValid())
            fail("--demo-date needs YYYY-MM-DD");
    }
    demo.localComputerId = BilgisayarIdAl();
    // Refuses unless both stock and users are empty.
    if (s.scalar("SELECT COUNT(*) FROM stock").toLongLong() > 0 ||
        s.scalar("SELECT COUNT(*) FROM users").toLongLong() > 0)
        fail("the database holds stock items or users already; the demo fills an empty one only");

    // The existing settings are saved, every setting is cleared for the demo, and the saved ones
    // are written back afterwards. Delete and insert per name let a saved value override one the
    // demo wrote. On failure they are restored before the exception goes on.
    QList<std::pair<QString, QString>> kept;
    QSqlQuery& q = s.run("SELECT name, value FROM settings");
    while (q.next())
        kept.append({q.value(0).toString(), q.value(1).toString()});
    auto restore = [&] {
        WriteTransaction tx(s);
        for (const auto& [name, value] : kept) {
            s.run("DELETE FROM settings WHERE name = ?", {name});
            s.run("INSERT INTO settings (name, value) VALUES (?, ?)", {name, value});
        }
        tx.commit();
    };
    s.run("DELETE FROM settings");
    DemoSummary summary;
    try {
        summary = fillDemoData(s, demo);
    } catch (...) {
        restore();
        throw;
    }
    restore();
    out(QStringLiteral("demo data: %1 stock items, %2 accounts, %3 users, %4 orders; this computer "
                       "(%5) logs in as DEMO / DEMO")
            .arg(summary.stockItems)
            .arg(summary.accounts)
            .arg(summary.users)
            .arg(summary.orders)
            .arg(demo.localComputerId));
}

int run(const QStringList& arguments) {
    // Only options listed here are accepted; parse fails on any other.
    QCommandLineParser p;
    p.addOptions({{"database", "database URL", "URL"},
                  {"account", "account number", "CARINO"},
                  {"rep", "representative number", "SATICINO"},
                  {"inactive", "the user may not log in yet"},
                  {"password", "new password", "P"},
                  {"role", "new role", "R"},
                  {"active", "1 may log in, 0 may not", "0|1"},
                  {"limit", "rows", "N"},
                  {"items", "demo stock items", "N"},
                  {"accounts", "demo accounts", "N"},
                  {"demo-date", "day the demo's dates count back from", "YYYY-MM-DD"},
                  {"help", "this text"}});
    QStringList args = arguments;
    // QCommandLineParser takes the first entry as the program name, so a placeholder is prepended
    // to keep the command in positionalArguments.
    args.prepend(QStringLiteral("admin"));
    if (!p.parse(args))
        fail(p.errorText());
    const QStringList pos = p.positionalArguments();
    if (p.isSet("help") || pos.isEmpty()) {
        std::printf("%s", kUsage);
        // An explicit --help exits 0. A missing command prints the usage and exits 2.
        return pos.isEmpty() && !p.isSet("help") ? 2 : 0;
    }
    const QString fromEnvironment = qEnvironmentVariable("VARLENTA_DATABASE");
    const DatabaseUrl url = p.isSet("database")          ? DatabaseUrl::parse(p.value("database"))
                            : !fromEnvironment.isEmpty() ? DatabaseUrl::parse(fromEnvironment)
                                                         : DatabaseUrl::defaultLocation();
    ConnectionPool pool(url);
    DbConnection& s = pool.connectionForThisThread();
    // The schema is migrated before any command touches tables.
    migrate(s);
    const QString command = pos[0];
    // count is the number of arguments after the command; "bind A B" needs 2.
    auto need = [&](int count) {
        if (pos.size() != count + 1)
            fail(command + ": wrong number of arguments\n" + kUsage);
    };

    if (command == u"users") {
        need(0);
        listUsers(s);
    } else if (command == u"computers") {
        need(0);
        listComputers(s);
    } else if (command == u"outbox") {
        need(0);
        // Lists 50 entries unless --limit gives at least 1.
        const int limit = p.isSet("limit") ? optionalNumber(p, "limit").toInt() : 50;
        if (limit < 1)
            fail("--limit needs a number of at least 1");
        listOutbox(s, limit);
    } else if (command == u"password-requests") {
        need(0);
        listPasswordRequests(s);
    } else if (command == u"password-grant") {
        grantPassword(s, pos);
    } else if (command == u"password-reject") {
        need(1);
        if (!rejectPasswordRequest(s, requestNumber(pos[1])))
            fail("no open password request " + pos[1]);
        out("password request " + pos[1] + " rejected; its password is forgotten");
    } else if (command == u"user-add") {
        need(3);
        bool ok = false;
        const int role = pos[3].toInt(&ok);
        if (!ok)
            fail("ROLE must be a number");
        checkRole(role);
        checkUserName(pos[1]);
        checkPassword(pos[2]);
        const QVariant account = optionalNumber(p, "account");
        checkAccount(s, account);
        // A customer role needs an account. Staff may have one or not.
        if (role >= 3 && !account.isValid())
            fail("a customer user (role 3 or 4) needs --account");
        if (pos[2] != pos[2].toUpper())
            out("note: the login field forces upper case, so this password cannot be typed");
        // The name check and the insert share one transaction, and fail leaves without reaching
        // commit.
        WriteTransaction tx(s);
        if (s.scalar("SELECT sirano FROM users WHERE adi = ?", {pos[1]}).isValid())
            fail("a user named " + pos[1] + " exists; use user-set");
        // Absent account and rep are stored as null ints. The display name starts out as the login
        // name.
        s.run(
            "INSERT INTO users (adi, sifre, musteritipi, carino, saticino, aktif, gorunen_ad) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)",
            {pos[1], wire::hashPassword(pos[2]), role,
             account.isValid() ? account : QVariant(QMetaType::fromType<int>()),
             optionalNumber(p, "rep").isValid() ? optionalNumber(p, "rep")
                                                : QVariant(QMetaType::fromType<int>()),
             p.isSet("inactive") ? 0 : 1, pos[1]});
        tx.commit();
        out("added user " + pos[1]);
    } else if (command == u"user-set") {
        need(1);
        // Every value is checked before anything changes: a mistyped --active 5 ended the
        // user's sessions and locked the user out.
        if (p.isSet("password"))
            checkPassword(p.value("password"));
        // A non-numeric --role already fails inside optionalNumber.
        if (p.isSet("role"))
            checkRole(optionalNumber(p, "role").toInt());
        if (p.isSet("active") && p.value("active") != u"0" && p.value("active") != u"1")
            fail("--active needs 0 or 1");
        WriteTransaction tx(s);
        const int sirano = userNumber(s, pos[1]);
        if (p.isSet("password")) {
            s.run("UPDATE users SET sifre = ? WHERE sirano = ?",
                  {wire::hashPassword(p.value("password")), sirano});
            // Changing the password ends all of the user's sessions in the same transaction.
            endSessions(s, sirano);
        }
        if (p.isSet("role"))
            s.run("UPDATE users SET musteritipi = ? WHERE sirano = ?",
                  {optionalNumber(p, "role").toInt(), sirano});
        // The account is checked inside the transaction, before it is stored.
        if (p.isSet("account")) {
            checkAccount(s, optionalNumber(p, "account"));
            s.run("UPDATE users SET carino = ? WHERE sirano = ?",
                  {optionalNumber(p, "account"), sirano});
        }
        if (p.isSet("rep"))
            s.run("UPDATE users SET saticino = ? WHERE sirano = ?",
                  {optionalNumber(p, "rep"), sirano});
        if (p.isSet("active")) {
            const bool active = p.value("active") == u"1";
            s.run("UPDATE users SET aktif = ? WHERE sirano = ?", {active ? 1 : 0, sirano});
            // Only deactivation ends sessions; --active 1 leaves them alone.
            if (!active)
                endSessions(s, sirano);
        }
        tx.commit();
        out("changed user " + pos[1]);
    } else if (command == u"logout") {
        need(1);
        WriteTransaction tx(s);
        // Reports how many sessions endSessions ended; 0 is possible.
        const int ended = endSessions(s, userNumber(s, pos[1]));
        tx.commit();
        out(QStringLiteral("ended %1 session(s) of %2").arg(ended).arg(pos[1]));
    } else if (command == u"bind") {
        need(2);
        bindComputer(s, pos[1], pos[2]);
        out("computer " + pos[1] + " logs in as " + pos[2]);
    } else if (command == u"requests") {
        need(0);
        listRequests(s);
    } else if (command == u"approve") {
        need(2);
        approveAccessRequest(s, pos[1], pos[2]);
        out("computer " + pos[1] + " logs in as " + pos[2]);
    } else if (command == u"reject") {
        need(1);
        if (!rejectAccessRequest(s, pos[1]))
            fail("no access request from computer " + pos[1]);
        out("access request of computer " + pos[1] + " dropped");
    } else if (command == u"unbind") {
        need(1);
        WriteTransaction tx(s);
        // The lookup comes before the delete so that an unknown identifier can still be reported.
        // The delete and commit happen either way, and only then does it fail.
        const bool known =
            s.scalar("SELECT sirano FROM workstations WHERE bilgisayarid = ?", {pos[1]}).isValid();
        s.run("DELETE FROM workstations WHERE bilgisayarid = ?", {pos[1]});
        tx.commit();
        if (!known)
            fail("no computer " + pos[1]);
        out("computer " + pos[1] + " unbound");
    } else if (command == u"version") {
        // Takes zero or one argument after the command.
        if (pos.size() > 2)
            fail(command + ": wrong number of arguments\n" + kUsage);
        requiredVersion(s, pos);
    } else if (command == u"demo") {
        need(0);
        fillDemo(s, p);
    } else {
        fail("unknown command " + command + "\n" + kUsage);
    }
    return 0;
}

}  // namespace

// Both exception types print one prefixed line and give exit code 1. Exceptions of any other type
// propagate.
int runAdminCommand(const QStringList& arguments) {
    try {
        return run(arguments);
    } catch (const wire::Error& e) {
        std::fprintf(stderr, "varlenta-server admin: %s\n", qPrintable(e.message()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "varlenta-server admin: %s\n", e.what());
    }
    return 1;
}

}  // namespace server
