/*
 * Runs the dealer's HTTP pages on a dedicated QThread with its own Qt event loop. start() takes
 * the thread's bound-port future, starts the thread and blocks until run() has tried to listen; a
 * port of 0 means failure. Each page route goes through answer(), which rejects wrong methods and
 * oversized bodies, builds a PageRequest, runs the page on this thread's pooled database
 * connection and turns exceptions into a 500 page. toResponse() then adds the same security and
 * no-cache headers to every page, and stop() ends the event loop and waits for the thread.
 */
#include "server/web/web_server.h"

#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <cstdio>
#include <future>
#include <stdexcept>

#include "server/storage/connection_pool.h"
#include "server/web/access_request_page.h"
#include "server/web/card_payment_page.h"
#include "server/web/html.h"
#include "server/web/payment_provider.h"
#include "server/web/setup_download.h"
#include "wire/error.h"

namespace web {
namespace {

// A form of these pages is a few hundred bytes; anything much larger is not one of them.
constexpr qsizetype kLargestBody = 16 * 1024;

// Every HTML reply, error pages included, carries the status the page chose, and the headers below
// are identical for all of them.
QHttpServerResponse toResponse(const PageReply& reply) {
    QHttpServerResponse response(QByteArrayLiteral("text/html; charset=utf-8"), reply.html.toUtf8(),
                                 QHttpServerResponse::StatusCode(reply.status));
    // The pages load nothing from elsewhere and post only to themselves; card pages are never
    // kept by a cache.
    response.setHeader("Content-Security-Policy",
                       "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'; "
                       "frame-ancestors 'none'");
    response.setHeader("X-Content-Type-Options", "nosniff");
    response.setHeader("Referrer-Policy", "no-referrer");
    response.setHeader("Cache-Control", "no-store");
    return response;
}

// Both heading and text pass through esc() before they go into the markup, so callers may pass any
// text.
PageReply simplePage(int status, const QString& heading, const QString& text) {
    return {status, htmlPage(heading, QStringLiteral("<h1>%1</h1><p class=\"hata\" id=\"sonuc\" "
                                                     "role=\"status\">%2</p>")
                                          .arg(esc(heading), esc(text)))};
}

}  // namespace

class WebServer::Thread : public QThread {
public:
    Thread(WebOptions options, server::ConnectionPool& pool,
           std::unique_ptr<PaymentProvider> provider)
        : options_(std::move(options)), pool_(pool), provider_(std::move(provider)) {}

    // A std::promise yields its future only once, so this must be called a single time and before
    // the thread starts, which start() does.
    std::future<quint16> bound() { return bound_.get_future(); }

protected:
    void run() override {
        {
            // The server lives in this inner block so that it is destroyed, closing its sockets,
            // before the thread's database connection is handed back below.
            QHttpServer http;
            route(http, QStringLiteral("/formmailgonder.aspx"),
                  [](server::DbConnection& db, const PageRequest& r) {
                      return accessRequestPage(db, r);
                  });
            route(http, QStringLiteral("/tebrakart.html"),
                  [this](server::DbConnection& db, const PageRequest& r) {
                      return cardPaymentPage(db, *provider_, r);
                  });
            http.route(QStringLiteral("/exe/<arg>"),
                       [this](const QString& name, const QHttpServerRequest&) {
                           return setupDownload(options_.downloadFolder, name);
                       });
            http.setMissingHandler([](const QHttpServerRequest&, QHttpServerResponder&& responder) {
                toResponse(simplePage(404, QStringLiteral("Sayfa bulunamadı"),
                                      QStringLiteral("Aradığınız sayfa bulunamadı.")))
                    .write(std::move(responder));
            });
            // listen() returns the bound port, or 0 when it could not bind; with WebOptions::port
            // set to 0 the system picks a free port.
            const quint16 port = http.listen(QHostAddress(options_.host), options_.port);
            // The value is set before exec() so that start(), waiting on the future, learns the
            // outcome; on 0 the thread skips its loop and ends.
            bound_.set_value(port);
            if (port != 0)
                exec();
        }
        pool_.releaseThisThread();
    }

private:
    template <class Page>
    void route(QHttpServer& http, const QString& path, Page page) {
        // The page callable is copied into the handler, which outlives this call.
        http.route(path, [this, page](const QHttpServerRequest& request) {
            return toResponse(answer(request, page));
        });
    }

    template <class Page>
    PageReply answer(const QHttpServerRequest& request, const Page& page) {
        const auto method = request.method();
        if (method != QHttpServerRequest::Method::Get && method != QHttpServerRequest::Method::Post)
            return simplePage(405, QStringLiteral("İstek desteklenmiyor"),
                              QStringLiteral("Bu sayfa yalnızca açılabilir ve gönderilebilir."));
        // A body over kLargestBody (16 KiB) gets a 413 before any parsing or database work.
        if (request.body().size() > kLargestBody)
            return simplePage(413, QStringLiteral("İstek çok büyük"),
                              QStringLiteral("Gönderilen form bu sayfanın formu değil."));
        PageRequest r;
        r.post = method == QHttpServerRequest::Method::Post;
        r.query = request.query();
        // Only a POST body is parsed as a form; the body of a GET is ignored.
        if (r.post)
            r.form = parseFormBody(request.body());
        r.remoteAddress = request.remoteAddress().toString();
        try {
            // Each thread keeps its own connection in the pool; finishQueries() is reached only
            // when the page returned without throwing.
            server::DbConnection& db = pool_.connectionForThisThread();
            PageReply reply = page(db, r);
            db.finishQueries();
            return reply;
        } catch (const wire::Error& e) {
            // The error is logged to stderr, and the visitor sees only the generic 500 page below.
            std::fprintf(stderr, "varlenta-server: web: %s\n", qPrintable(e.fullText()));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "varlenta-server: web: %s\n", e.what());
        }
        return simplePage(500, QStringLiteral("Geçici bir sorun oluştu"),
                          QStringLiteral("İsteğiniz şu an işlenemedi. Lütfen biraz sonra yeniden "
                                         "deneyin."));
    }

    WebOptions options_;
    server::ConnectionPool& pool_;
    std::unique_ptr<PaymentProvider> provider_;
    std::promise<quint16> bound_;
};

WebServer::WebServer(WebOptions options, server::ConnectionPool& pool,
                     std::unique_ptr<PaymentProvider> provider)
    : thread_(std::make_unique<Thread>(std::move(options), pool, std::move(provider))) {}

WebServer::~WebServer() {
    stop();
}

quint16 WebServer::start() {
    std::future<quint16> bound = thread_->bound();
    thread_->start();
    const quint16 port = bound.get();
    if (port == 0) {
        // After a failed listen the thread ends by itself; waiting here lets it finish before the
        // exception leaves.
        thread_->wait();
        throw std::runtime_error("the web pages' address cannot be bound");
    }
    return port;
}

void WebServer::stop() {
    // Does nothing when the thread never started or has already ended, so the destructor may call
    // it after stop() or after a failed start().
    if (thread_->isRunning()) {
        thread_->quit();
        thread_->wait();
    }
}

}  // namespace web
