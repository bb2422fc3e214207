/*
 * Sends one finished message per call through libcurl's SMTP support. send sets up a fresh easy
 * handle with the sender and recipient list, streams the bytes from memory through a read callback
 * and polls a stop flag through the progress callback. The constructor and destructor pair
 * curl_global_init with curl_global_cleanup. A failure comes back as text, with the relay's last
 * reply code when there was one.
 */
#include "server/mail/smtp_relay.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace server {
namespace {

struct Upload {
    // Refers to the caller's bytes; the Upload lives on send's stack for the whole transfer.
    const QByteArray& data;
    qsizetype at = 0;
};

size_t readUpload(char* buffer, size_t size, size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    // Copies at most what the buffer holds; once every byte went out it returns 0, which libcurl
    // takes as the end of the upload.
    const size_t n = std::min(size * count, static_cast<size_t>(upload->data.size() - upload->at));
    std::memcpy(buffer, upload->data.constData() + upload->at, n);
    upload->at += qsizetype(n);
    return n;
}

int abortWhenStopping(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A nonzero return makes libcurl abort the transfer.
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

}  // namespace

SmtpRelay::SmtpRelay(const MailOptions& options) : options_(options) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

SmtpRelay::~SmtpRelay() {
    curl_global_cleanup();
}

QString SmtpRelay::send(const QByteArray& message, const std::atomic<bool>& stop) const {
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        return QStringLiteral("libcurl could not start a transfer");
    CURL* c = curl.get();
    const QByteArray url = options_.relayUrl.toUtf8();
    const QByteArray from = "<" + options_.from.toLatin1() + ">";
    const QByteArray user = options_.user.toUtf8();
    const QByteArray password = options_.password.toUtf8();
    curl_slist* list = nullptr;
    for (const QString& to : options_.to) {
        curl_slist* grown = curl_slist_append(list, ("<" + to.toLatin1() + ">").constData());
        // curl_slist_append returns NULL on failure and leaves the old list untouched, so the list
        // built so far is freed here.
        if (!grown) {
            curl_slist_free_all(list);
            return QStringLiteral("out of memory");
        }
        list = grown;
    }
    // From here the list is owned and freed on every return path.
    const std::unique_ptr<curl_slist, ListDeleter> recipients(list);
    Upload upload{message};
    // libcurl writes its detailed error text here; zeroed so that an empty first byte means none
    // was written.
    char error[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // Limits the URL to the two SMTP schemes.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
    const QByteArray caFile = options_.caFile.toLocal8Bit();
    if (options_.startTls)
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    if (!caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    if (!options_.user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(options_.timeoutSeconds));
    // CURLOPT_TIMEOUT bounds the whole transfer, connecting included, with the same number of
    // seconds.
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(options_.timeoutSeconds));
    // Keeps libcurl from using signals for its time-outs, which matters in a program with several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // The progress callback is only called while NOPROGRESS is 0.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&stop));
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);

    const CURLcode result = curl_easy_perform(c);
    if (result == CURLE_OK)
        return {};
    long reply = 0;
    // The response code stays 0 when the relay never replied.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply);
    // Prefers the detailed text in the error buffer, else the generic text for the result code.
    QString why = QString::fromUtf8(error[0] ? error : curl_easy_strerror(result));
    if (reply > 0)
        why += QStringLiteral(" (last reply %1)").arg(reply);
    return why;
}

}  // namespace server
