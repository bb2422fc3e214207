#include "server/server_options.h"

#include <QCommandLineParser>
#include <QFile>
#include <QHostAddress>
#include <QThread>
#include <QUrl>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <tuple>

#include "server/mail/mime_message.h"
#include "server/net/tls_context.h"

namespace server {
namespace {

[[noreturn]] void die(const QString& message) {
    std::fprintf(stderr, "varlenta-server: %s\n", qPrintable(message));
    std::exit(2);
}

/// "ADDR:PORT" of a listening option; exits on anything else.
std::pair<QString, quint16> hostAndPort(const QCommandLineParser& p, const QString& name) {
    const QString value = p.value(name);
    const int colon = value.lastIndexOf(u':');
    bool ok = false;
    const int port = value.mid(colon + 1).toInt(&ok);
    if (colon <= 0 || !ok || port < 0 || port > 65535)
        die("--" + name + " needs ADDR:PORT");
    return {value.left(colon), quint16(port)};
}

int positiveNumber(const QCommandLineParser& p, const QString& name, int fallback, int minimum) {
    if (!p.isSet(name))
        return fallback;
    bool ok = false;
    const int value = p.value(name).toInt(&ok);
    if (!ok || value < minimum)
        die(QStringLiteral("--%1 needs a number of at least %2").arg(name).arg(minimum));
    return value;
}

QStringList mailAddresses(const QCommandLineParser& p, const QString& name) {
    QStringList list;
    for (const QString& a : p.value(name).split(u',', Qt::SkipEmptyParts)) {
        if (!isMailAddress(a.trimmed()))
            die(QStringLiteral("--%1: %2 is not a mail address (name@domain)").arg(name, a));
        list.append(a.trimmed());
    }
    if (list.isEmpty())
        die("--" + name + " needs a mail address");
    return list;
}

/// The relay's password: from the file given, else from $VARLENTA_SMTP_PASSWORD; never from the
/// command line, which every user of the machine can read.
QString relayPassword(const QCommandLineParser& p) {
    if (!p.isSet("smtp-password-file"))
        return qEnvironmentVariable("VARLENTA_SMTP_PASSWORD");
    QFile file(p.value("smtp-password-file"));
    if (!file.open(QIODevice::ReadOnly))
        die("--smtp-password-file: " + file.errorString());
    return QString::fromUtf8(file.readLine()).remove(u'\n').remove(u'\r');
}

MailOptions mailOptions(const QCommandLineParser& p) {
    MailOptions m;
    const QUrl url(p.value("smtp"), QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != u"smtp" && url.scheme() != u"smtps") ||
        url.host().isEmpty())
        die("--smtp needs smtp://HOST:PORT or smtps://HOST:PORT");
    if (!url.password().isEmpty())
        die("--smtp: keep the password out of the address; use --smtp-password-file or "
            "VARLENTA_SMTP_PASSWORD");
    m.relayUrl = url.toString(QUrl::RemoveUserInfo);
    m.user = p.isSet("smtp-user") ? p.value("smtp-user") : url.userName();
    m.startTls = p.isSet("smtp-starttls");
    m.caFile = p.value("smtp-ca-file");
    if (!m.user.isEmpty()) {
        m.password = relayPassword(p);
        if (m.password.isEmpty())
            die("--smtp-user needs the password in --smtp-password-file or "
                "VARLENTA_SMTP_PASSWORD");
        const QHostAddress host(url.host());
        if (url.scheme() == u"smtp" && !m.startTls && !host.isLoopback() &&
            url.host() != u"localhost")
            std::fprintf(stderr,
                         "varlenta-server: warning: the relay's password travels unencrypted; "
                         "add --smtp-starttls or use smtps://\n");
    }
    if (!p.isSet("mail-to"))
        die("--smtp needs --mail-to, the dealer's address the mails go to");
    m.to = mailAddresses(p, "mail-to");
    m.from = p.isSet("mail-from") ? mailAddresses(p, "mail-from").value(0) : m.to.first();
    m.timeoutSeconds = positiveNumber(p, "smtp-timeout", 60, 1);
    m.firstRetrySeconds = positiveNumber(p, "smtp-retry", 30, 1);
    return m;
}

}  // namespace

ServerOptions parseServerOptions(const QStringList& arguments) {
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "The Varlenta B2B application server. 'varlenta-server admin --help' lists the dealer's "
        "administration commands."));
    p.addHelpOption();
    p.addOptions({
        {"listen", "Address and port to listen on (default 0.0.0.0:9090; port 0 picks a free one).",
         "ADDR:PORT"},
        {"database",
         "sqlite:PATH or postgresql://user:password@host:port/db (default: "
         "varlenta.sqlite in the server's data folder).",
         "URL"},
        {"demo-data",
         "Stock items of the demo data a new, empty database gets (default 50000; "
         "0 for none).",
         "N"},
        {"demo-accounts",
         "Accounts of the demo data (default: one per 250 stock items, 12 to 2000; more than "
         "that adds accounts without orders or statement, e.g. 20000 for a large dealer).",
         "N"},
        {"demo-date", "Day the demo's dates count back from (default today).", "YYYY-MM-DD"},
        {"workers", "Threads running calls, each with its own database connection (default 16).",
         "N"},
        {"max-connections", "Connections served at once (default 1024).", "N"},
        {"search-limit", "Most rows one stock search returns (default 200).", "N"},
        {"idle-timeout", "Seconds a connection may wait between calls (default 60).", "S"},
        {"frame-timeout",
         "Seconds a client has to send a started request, and with TLS to finish its handshake "
         "(default 15).",
         "S"},
        {"tls-cert",
         "Speak TLS on the listening port with this certificate (PEM; the server's first, then "
         "its chain); needs --tls-key. Without both the port speaks plain TCP.",
         "FILE"},
        {"tls-key", "The private key (PEM, without a passphrase) of --tls-cert.", "FILE"},
        {"web-listen",
         "Also serve the dealer's web pages (access request, card payment) over HTTP on this "
         "address and port (port 0 picks a free one).",
         "ADDR:PORT"},
        {"download-folder",
         "Folder whose files the web address serves under /exe/ (the client's setup, "
         "VarlentaSetup.exe); needs --web-listen.",
         "DIR"},
        {"write-timeout",
         "Seconds a client has to take a whole answer; a slower one is dropped (default 60).", "S"},
        {"answer-memory",
         "Megabytes all answers not yet taken by their clients may hold together (default 256).",
         "MB"},
        {"status-interval",
         "Seconds between the status lines on standard error (memory, connections; default 600; "
         "0 for none).",
         "S"},
        {"smtp",
         "Deliver the outbox (mails and requests of the users) through this SMTP relay: "
         "smtp://HOST:PORT, or smtps://HOST:PORT for TLS from the start. Without it the outbox "
         "only fills; 'varlenta-server admin outbox' lists it.",
         "URL"},
        {"smtp-user",
         "User name at the relay; the password comes from --smtp-password-file or "
         "$VARLENTA_SMTP_PASSWORD.",
         "NAME"},
        {"smtp-password-file", "File whose first line is the relay's password.", "FILE"},
        {"smtp-starttls", "Insist on STARTTLS with an smtp:// relay (no mail goes unencrypted)."},
        {"smtp-ca-file",
         "Certificates (PEM) the relay's certificate is checked against, for a relay whose "
         "certificate the system does not know (default: the system's).",
         "FILE"},
        {"mail-to", "The dealer's address the mails go to (several separated by commas).", "ADDR"},
        {"mail-from", "Sender address of the mails (default the first --mail-to).", "ADDR"},
        {"smtp-timeout", "Seconds one delivery attempt may take (default 60).", "S"},
        {"smtp-retry",
         "Seconds before a failed delivery is tried again; the pause doubles with each failure, "
         "up to an hour (default 30).",
         "S"},
        {"synchronous",
         "full: every acknowledged change is on disk before the answer (default); normal: a power "
         "cut may lose the last acknowledged changes, for faster writes.",
         "full|normal"},
    });
    p.process(arguments);

    ServerOptions o;
    if (p.isSet("listen"))
        std::tie(o.listener.host, o.listener.port) = hostAndPort(p, "listen");
    if (p.isSet("tls-cert") != p.isSet("tls-key"))
        die(QStringLiteral("--tls-cert and --tls-key go together: give both files or neither"));
    if (p.isSet("tls-cert")) {
        try {
            o.listener.tls = TlsContext::load(p.value("tls-cert"), p.value("tls-key"));
        } catch (const std::runtime_error& e) {
            die(QStringLiteral("TLS: ") + QString::fromStdString(e.what()));
        }
    }
    if (p.isSet("web-listen")) {
        o.web.emplace();
        std::tie(o.web->host, o.web->port) = hostAndPort(p, "web-listen");
        o.web->downloadFolder = p.value("download-folder");
    } else if (p.isSet("download-folder")) {
        die(QStringLiteral("--download-folder needs --web-listen"));
    }
    try {
        o.database = p.isSet("database") ? DatabaseUrl::parse(p.value("database"))
                                         : DatabaseUrl::defaultLocation();
    } catch (const std::invalid_argument& e) {
        die(QString::fromUtf8(e.what()));
    }
    o.demoItems = positiveNumber(p, "demo-data", 50000, 0);
    o.demoAccounts = positiveNumber(p, "demo-accounts", 0, 0);
    if (p.isSet("demo-date")) {
        o.demoDate = QDate::fromString(p.value("demo-date"), Qt::ISODate);
        if (!o.demoDate.isValid())
            die("--demo-date needs YYYY-MM-DD");
    }
    o.listener.workers = positiveNumber(p, "workers", 16, 1);
    o.listener.maxConnections = positiveNumber(p, "max-connections", 1024, 1);
    o.listener.idleTimeoutMs = positiveNumber(p, "idle-timeout", 60, 1) * 1000;
    o.listener.frameTimeoutMs = positiveNumber(p, "frame-timeout", 15, 1) * 1000;
    o.listener.writeTimeoutMs = positiveNumber(p, "write-timeout", 60, 1) * 1000;
    o.listener.maxPendingAnswerBytes = qint64(positiveNumber(p, "answer-memory", 256, 1)) << 20;
    o.listener.statusIntervalMs = positiveNumber(p, "status-interval", 600, 0) * 1000;
    if (p.isSet("synchronous")) {
        const QString mode = p.value("synchronous");
        if (mode != u"full" && mode != u"normal")
            die("--synchronous needs full or normal");
        o.database.durableCommits = mode == u"full";
    }
    if (p.isSet("smtp"))
        o.mail = mailOptions(p);
    o.settings.searchLimit = positiveNumber(p, "search-limit", 200, 1);
    return o;
}

}  // namespace server
