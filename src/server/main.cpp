/*
 * Starts the server process. "admin" as the first argument runs one administrative command under a
 * console application; otherwise the options are parsed and serve runs. serve migrates the schema
 * and may fill demo data on a connection it then releases, builds the dispatcher and listener,
 * optionally starts the web pages and mail delivery, installs signal handlers and blocks in
 * listener.run until a signal stops it. Shutdown goes in reverse: the web server stops, mail
 * delivery ends, a last status line is written. An error escaping serve is printed and turns into
 * exit code 1.
 */
#include <QGuiApplication>
#include <csignal>
#include <cstdio>
#include <memory>

#include "server/admin/admin_commands.h"
#include "server/demo/demo_data.h"
#include "server/dispatch/dispatcher.h"
#include "server/mail/mail_delivery.h"
#include "server/net/listener.h"
#include "server/process_memory.h"
#include "server/server_options.h"
#include "server/storage/connection_pool.h"
#include "server/storage/schema.h"
#include "server/web/payment_provider.h"
#include "server/web/web_server.h"
#include "wire/error.h"
#include "wire/large_buffer.h"
#include "workstation/identity.h"

namespace {

// Set only while the listener runs, so a signal outside that window does nothing.
server::Listener* gListener = nullptr;

void onTerminate(int) {
    // SIGTERM and SIGINT both end up here; while gListener is null the signal is ignored.
    if (gListener)
        gListener->stop();
}

double megabytes(qint64 bytes) {
    // 1 << 20 bytes per megabyte: 3145728 bytes give 3.0.
    return double(bytes) / (1 << 20);
}

/// One line on stderr: the server's own memory apart from the mapped files, which the resident
/// size (RSS) counts as well, and what its connections hold.
void logStatus(const server::ListenerStatus& s) {
    // The sizes are in KiB; shifting by 10 turns them into bytes.
    const server::ProcessMemory m = server::ProcessMemory::current();
    std::fprintf(stderr,
                 "varlenta-server: status: memory %.0f MB own, %.0f MB mapped files, %.0f MB "
                 "shared (resident %.0f MB); %d connections, %d calls running, %d answers waiting "
                 "for their clients (%.1f MB); since start %lld answers refused for want of room, "
                 "%lld slow readers dropped\n",
                 megabytes(m.ownKb << 10), megabytes(m.fileKb << 10), megabytes(m.sharedKb << 10),
                 megabytes((m.ownKb + m.fileKb + m.sharedKb) << 10), s.connections, s.callsRunning,
                 s.answersWaiting, megabytes(s.answerBytesWaiting),
                 static_cast<long long>(s.answersRefused),
                 static_cast<long long>(s.slowReadersDropped));
    // Printed only once some handshake was dropped, so the usual status stays on one line.
    if (s.handshakesDropped > 0)
        std::fprintf(stderr,
                     "varlenta-server: status: %lld TLS handshakes not finished in time since "
                     "start\n",
                     static_cast<long long>(s.handshakesDropped));
}

int serve(const server::ServerOptions& options) {
    server::ConnectionPool pool(options.database);
    {
        // Migration runs on the main thread's connection before any other thread uses the pool.
        server::DbConnection& db = pool.connectionForThisThread();
        const int applied = server::migrate(db);
        // The version line appears only when at least one migration step was applied.
        if (applied > 0)
            std::fprintf(stderr, "varlenta-server: %s: schema brought to version %d\n",
                         qPrintable(options.database.display()), server::schemaVersion(db));
        // Demo data only when demoItems is above 0; when fillDemoData adds no stock items, no line
        // is printed.
        if (options.demoItems > 0) {
            server::DemoOptions demo;
            demo.stockItems = options.demoItems;
            demo.accounts = options.demoAccounts;
            demo.today = options.demoDate;
            // This computer's id goes into the demo data, which the line below ties to the DEMO /
            // DEMO login.
            demo.localComputerId = BilgisayarIdAl();
            const server::DemoSummary s = server::fillDemoData(db, demo);
            if (s.stockItems > 0)
                std::fprintf(stderr,
                             "varlenta-server: demo data: %d stock items, %d accounts, %d users, "
                             "%d orders, %d statement movements; this computer (%s) logs in as "
                             "DEMO / DEMO\n",
                             s.stockItems, s.accounts, s.users, s.orders, s.movements,
                             qPrintable(demo.localComputerId));
        }
        // Gives the main thread's connection back before the serving threads start.
        pool.releaseThisThread();
    }

    server::Dispatcher dispatcher(pool, options.settings);
    server::ListenerOptions listenerOptions = options.listener;
    // Status reports from the listener are written through logStatus.
    listenerOptions.onStatus = logStatus;
    server::Listener listener(listenerOptions, dispatcher);
    // bind returns the port actually bound, which the "listening on" line reports.
    const quint16 port = listener.bind();
    std::unique_ptr<web::WebServer> webPages;
    if (options.web) {
        auto provider = std::make_unique<web::TestPaymentProvider>();
        std::fprintf(stderr,
                     "varlenta-server: web: card payments in test mode; no money is taken and "
                     "every accepted card is recorded as a collection\n");
        // The provider is moved into the web server, which owns it from here on.
        webPages = std::make_unique<web::WebServer>(*options.web, pool, std::move(provider));
        const quint16 webPort = webPages->start();
        // Before the "listening on" line, which tells a starter that everything is up.
        std::printf("web pages on http://%s:%u/\n", qPrintable(options.web->host),
                    unsigned(webPort));
    }
    std::unique_ptr<server::MailDelivery> mail;
    if (options.mail) {
        mail = std::make_unique<server::MailDelivery>(pool, *options.mail);
        // Delivery starts before the listener runs, so stored messages go out while clients
        // connect.
        mail->start();
    } else {
        std::fprintf(stderr,
                     "varlenta-server: mail: no relay (--smtp); mails wait in the outbox "
                     "('varlenta-server admin outbox')\n");
    }
    gListener = &listener;
    // Only the handler is set; the signal mask is emptied and no flags are given.
    struct sigaction action {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // Writing to a socket whose peer has gone then yields an error instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);

    if (options.listener.tls)
        std::fprintf(stderr, "varlenta-server: the listening port speaks TLS\n");
    std::printf("listening on %s:%u\n", qPrintable(listener.boundHost()), unsigned(port));
    // Flushed at once so whoever started the process sees the line without waiting for a buffer.
    std::fflush(stdout);
    logStatus(listener.status());
    // Blocks until onTerminate stops the listener.
    listener.run();
    // Cleared at once so a later signal cannot reach a listener about to be destroyed.
    gListener = nullptr;
    if (webPages)
        webPages->stop();
    // Ends mail delivery and joins its thread before the final status line and before the pool is
    // destroyed at the end of serve.
    mail.reset();
    logStatus(listener.status());
    std::fprintf(stderr, "varlenta-server: stopped\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    wire::keepFreedBuffersForReuse();
    if (argc > 1 && qstrcmp(argv[1], "admin") == 0) {
        // Admin commands get a console application and need no GUI platform.
        QCoreApplication app(argc, argv);
        app.setApplicationName(QStringLiteral("varlenta-server"));
        return server::runAdminCommand(app.arguments().mid(2));
    }
    // Pictures and documents are drawn with fonts, which needs a GUI application; a server has no
    // screen, so it draws offscreen unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("varlenta-server"));
    // The options are read from the application's arguments, so parsing waits until the
    // application exists.
    const server::ServerOptions options = server::parseServerOptions(app.arguments());
    try {
        return serve(options);
    } catch (const wire::Error& e) {
        std::fprintf(stderr, "varlenta-server: %s\n", qPrintable(e.fullText()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "varlenta-server: %s\n", e.what());
    }
    // Reached only after one of the two handlers above printed its error.
    return 1;
}
