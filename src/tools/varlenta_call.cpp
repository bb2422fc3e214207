// varlenta-call: calls one remote method of the application server from the command line and
// prints its answer as JSON (usageText() gives the interface).

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "call_arguments.h"
#include "call_login.h"
#include "call_options.h"
#include "call_output.h"
#include "call_repeat.h"
#include "wire/error.h"
#include "wire/large_buffer.h"
#include "wire/records/sonuc_bilgisi.h"

namespace {

// Process exit codes: 1 for an error reported by the server or for a local write failure, 2 when
// the server cannot be reached, and 64 for bad arguments.
enum ExitCode { kSuccess = 0, kRemoteError = 1, kNoConnection = 2, kBadArguments = 64 };

void write(FILE* to, const QByteArray& text) {
    std::fwrite(text.constData(), 1, std::size_t(text.size()), to);
    std::fputc('\n', to);
    std::fflush(to);
}

int badArguments(const QString& problem) {
    write(stderr, ("varlenta-call: " + problem).toUtf8());
    write(stderr, usageText().toUtf8());
    return kBadArguments;
}

// Transport errors, such as a failed connection, a timeout or a dropped stream, give
// kNoConnection; every other wire::Error gives kRemoteError.
int failed(const wire::Error& error) {
    write(stderr, error.fullText().toUtf8());
    return wire::isTransportError(error) ? kNoConnection : kRemoteError;
}

// Builds a line such as "Name(out p: kind, q: kind record): kind" from the method's spec, adding
// the record type after the kind wherever one is set.
QString signature(const wire::MethodSpec& method) {
    auto kindText = [](wire::Kind kind, const QString& recordType) {
        return recordType.isEmpty() ? wire::kindName(kind)
                                    : wire::kindName(kind) + u' ' + recordType;
    };
    QStringList params;
    for (const wire::ParamSpec& param : method.params)
        params << (param.out ? u"out "_qs : QString()) + param.name + u": "_qs +
                      kindText(param.kind, param.recordType);
    return method.name + u'(' + params.join(u", ") + u"): "_qs +
           kindText(method.result, method.resultRecordType);
}

int listMethods() {
    for (const wire::MethodSpec& method : wire::methodCatalogue())
        write(stdout, signature(method).toUtf8());
    return kSuccess;
}

// An argument word equal to kLoginPlaceholder asks for the completed login record in its place.
bool takesLogin(const QStringList& arguments) {
    return arguments.contains(QLatin1String(kLoginPlaceholder));
}

int run(const CallOptions& options) {
    QString name = options.method;
    // The server class prefix is optional on the command line and is stripped before the lookup.
    if (name.startsWith(QLatin1String(wire::kServerClassPrefix)))
        name.remove(0, int(qstrlen(wire::kServerClassPrefix)));
    const wire::MethodSpec* method = wire::findMethod(name);
    if (!method)
        return badArguments(QStringLiteral("no method %1 (--list shows them)").arg(options.method));
    if (!options.saveFile.isEmpty() && method->result != wire::Kind::Stream)
        return badArguments(QStringLiteral("--save needs a method that returns a byte stream"));

    // Every argument is checked before the server is asked for anything.
    try {
        // A first pass with an empty login record only checks the words, so a bad argument is
        // reported before any connection is made; its values are thrown away.
        argumentValues(*method, options.arguments,
                       [] { return wire::recordToJson(TSonucBilgisi()); });
    } catch (const UsageError& error) {
        return badArguments(QString::fromStdString(error.what()));
    }

    wire::Channel channel;
    try {
        // When the connection fails, the program exits with kNoConnection before any login.
        channel.open(options.host, options.port, wire::Channel::Timeouts{}, options.tls);
    } catch (const wire::Error& error) {
        write(stderr, error.fullText().toUtf8());
        return kNoConnection;
    }
    try {
        // A session is opened for --user, or for the computer's user when @login is asked for.
        QByteArray login;
        // The login record is fetched only when an argument asks for it.
        if (takesLogin(options.arguments))
            login = fetchLoginJson(channel, loginComputerId(options.computerId), options.user);
        // --user comes first; otherwise the user of the fetched login record is taken, if there is
        // one; otherwise no session is opened.
        const QString user = !options.user.isEmpty() ? options.user
                             : login.isEmpty()       ? QString()
                                                     : loginRecordUser(login);
        if (!user.isEmpty())
            openCallSession(channel, user, loginPassword(options.password, user));
        const QList<wire::Value> arguments =
            argumentValues(*method, options.arguments, [&login] { return login; });

        if (options.repeat > 0) {
            // The setup connection is closed here; each repeated call opens its own, carrying the
            // token this channel keeps.
            channel.close();
            const RepeatFigures figures =
                repeatCalls(options.host, options.port, options.tls, channel.sessionToken(),
                            *method, arguments, options.repeat, options.concurrency);
            write(stdout, figuresJson(figures, options.concurrency));
            if (figures.failed == 0)
                return kSuccess;
            write(stderr, figures.firstError.toUtf8());
            return figures.connectionFailed ? kNoConnection : kRemoteError;
        }

        const wire::MethodAnswer answer = wire::callMethod(channel, *method, arguments);
        channel.close();
        // A null result writes no file, and the answer is printed either way once any write has
        // succeeded.
        if (!options.saveFile.isEmpty() && !answer.result.isNull()) {
            QFile file(options.saveFile);
            if (!file.open(QIODevice::WriteOnly) ||
                file.write(answer.result.bytes()) != answer.result.bytes().size()) {
                write(stderr, QStringLiteral("varlenta-call: cannot write %1: %2")
                                  .arg(options.saveFile, file.errorString())
                                  .toUtf8());
                // A local write failure also exits with 1, even though the call itself succeeded.
                return kRemoteError;
            }
        }
        write(stdout, answerJson(*method, answer));
        return kSuccess;
    } catch (const wire::Error& error) {
        return failed(error);
    }
}

}  // namespace

int main(int argc, char** argv) {
    wire::keepFreedBuffersForReuse();
    QCoreApplication application(argc, argv);
    QStringList words = application.arguments();
    // Drops the program name, as parseCallOptions() expects.
    words.removeFirst();
    CallOptions options;
    try {
        options = parseCallOptions(words);
    } catch (const UsageError& error) {
        return badArguments(QString::fromStdString(error.what()));
    }
    if (options.help) {
        write(stdout, usageText().toUtf8());
        return kSuccess;
    }
    if (options.list)
        return listMethods();
    return run(options);
}
