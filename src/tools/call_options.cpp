/*
 * Parses the varlenta-call command line into CallOptions, taking the starting host and port from
 * the default server address. One pass over the words fills the fields option by option, taking
 * each value either from "--name=value" or from the next word. After that pass the rules that join
 * several options are checked, except when --help or --list was given. Every problem is thrown as
 * UsageError.
 */
#include "call_options.h"

#include "wire/server_address.h"

QString usageText() {
    return QStringLiteral(
        "usage: varlenta-call [--host H] [--port P] [--tls [--tls-ca FILE]] [--computer-id ID] "
        "[--user NAME [--password P]] [--save FILE] [--repeat N --concurrency C] "
        "METHOD [ARG ...] | varlenta-call --list");
}

namespace {

// Accepts only whole numbers from 1 to max: "0", "1.5" and "abc" are refused, and so is "70000"
// for --port.
int positiveNumber(const QString& option, const QString& text, int max) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 1 || value > max)
        throw UsageError(QStringLiteral("%1 needs a number from 1 to %2, not \"%3\"")
                             .arg(option)
                             .arg(max)
                             .arg(text));
    return value;
}

}  // namespace

CallOptions parseCallOptions(const QStringList& words) {
    CallOptions options;
    const wire::ServerAddress server = wire::defaultServerAddress();
    options.host = server.host;
    options.port = server.port;

    bool optionsEnded = false;
    bool concurrencyGiven = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        QString word = words[i];
        // The first positional word is the method and later ones are its arguments; after "--",
        // even words starting with "--" are positional.
        if (optionsEnded || !word.startsWith(u"--")) {
            if (options.method.isEmpty())
                options.method = word;
            else
                options.arguments << word;
            continue;
        }
        if (word == u"--") {
            optionsEnded = true;
            continue;
        }
        QString value;
        bool hasValue = false;
        // For "--port=8080" the word becomes "--port" and the value becomes "8080".
        if (const qsizetype equals = word.indexOf(u'='); equals > 0) {
            value = word.mid(equals + 1);
            word.truncate(equals);
            hasValue = true;
        }
        // Without "=value" the next word is taken whatever it is, so "--host --tls" sets the host
        // to "--tls".
        auto takeValue = [&]() -> QString {
            if (hasValue)
                return value;
            if (i + 1 == words.size())
                throw UsageError(word + QStringLiteral(" needs a value"));
            return words[++i];
        };
        if (word == u"--list") {
            options.list = true;
        } else if (word == u"--help") {
            options.help = true;
        } else if (word == u"--host") {
            options.host = takeValue();
            if (options.host.isEmpty())
                throw UsageError(QStringLiteral("--host needs a host name"));
        } else if (word == u"--port") {
            // The bound of 65535 makes the cast to quint16 lossless.
            options.port = quint16(positiveNumber(word, takeValue(), 65535));
        } else if (word == u"--tls") {
            if (hasValue)
                throw UsageError(QStringLiteral("--tls takes no value"));
            options.tls.enabled = true;
        } else if (word == u"--tls-ca") {
            options.tls.caFile = takeValue();
            if (options.tls.caFile.isEmpty())
                throw UsageError(QStringLiteral("--tls-ca needs a file"));
        } else if (word == u"--computer-id") {
            // May be empty; loginComputerId() then falls back to the environment or to this
            // machine's identifier.
            options.computerId = takeValue();
        } else if (word == u"--user") {
            options.user = takeValue();
            if (options.user.isEmpty())
                throw UsageError(QStringLiteral("--user needs a user name"));
        } else if (word == u"--password") {
            options.password = takeValue();
        } else if (word == u"--save") {
            options.saveFile = takeValue();
        } else if (word == u"--repeat") {
            options.repeat = positiveNumber(word, takeValue(), 100000000);
        } else if (word == u"--concurrency") {
            options.concurrency = positiveNumber(word, takeValue(), 1024);
            concurrencyGiven = true;
        } else {
            throw UsageError(QStringLiteral("unknown option %1").arg(word));
        }
    }
    // --help and --list skip the checks below, so they need no method.
    if (options.help || options.list)
        return options;
    if (options.method.isEmpty())
        throw UsageError(QStringLiteral("no METHOD given"));
    // A repeat of 0 means a single call, so --concurrency without --repeat is an error.
    if (concurrencyGiven && options.repeat == 0)
        throw UsageError(QStringLiteral("--concurrency goes with --repeat"));
    if (!options.tls.caFile.isEmpty() && !options.tls.enabled)
        throw UsageError(QStringLiteral("--tls-ca goes with --tls"));
    if (!options.password.isEmpty() && options.user.isEmpty())
        throw UsageError(QStringLiteral("--password goes with --user"));
    // Repeated calls write no file.
    if (options.repeat > 0 && !options.saveFile.isEmpty())
        throw UsageError(QStringLiteral("--save goes with a single call"));
    return options;
}
