/*
 * Runs outbox delivery on a thread of its own. Each round takes this thread's database connection,
 * claims one due message, renders it to MIME and hands it to the relay, then marks it sent or
 * reschedules it. When nothing is due the loop sleeps until the next due time, held between 10 ms
 * and the idle poll. stopping_ is shared by the loop, stop() and the relay call, so a stop cuts
 * short both a sleep and a transfer. stop joins only a joinable thread, so it also works when
 * start never ran.
 */
#include "server/mail/mail_delivery.h"

#include <QDateTime>
#include <QUuid>
#include <algorithm>
#include <cstdio>

#include "server/mail/outbox_message.h"
#include "server/storage/connection_pool.h"
#include "wire/error.h"

namespace server {
namespace {

/// How often an idle server looks for new messages (another server may have queued them).
constexpr std::chrono::milliseconds kIdlePoll{1000};
// Upper bound of the pause between attempts of one message.
constexpr qint64 kLongestRetrySeconds = 3600;

void log(const QString& line) {
    std::fprintf(stderr, "varlenta-server: mail: %s\n", qPrintable(line));
}

qint64 retryDelaySeconds(const MailOptions& o, int attempts) {
    // attempts counts tries so far; the first failure waits firstRetrySeconds and each later one
    // doubles it, the shift clamped to at most 20. With 30 s: attempts 1, 2, 3 give 30, 60, 120 s,
    // and attempt 8 would give 3840, so 3600 applies.
    const int doublings = std::clamp(attempts - 1, 0, 20);
    return std::min<qint64>(qint64(o.firstRetrySeconds) << doublings, kLongestRetrySeconds);
}

QString newMessageId(const MailOptions& o) {
    // A random UUID followed by the part of the sender address after its first "@".
    return QUuid::createUuid().toString(QUuid::WithoutBraces) + u'@' + o.from.section(u'@', 1);
}

}  // namespace

MailDelivery::MailDelivery(ConnectionPool& pool, const MailOptions& options)
    : pool_(pool), options_(options), relay_(options_) {}

MailDelivery::~MailDelivery() {
    stop();
}

void MailDelivery::start() {
    // The thread uses this object; the destructor calls stop, so the object outlives the thread.
    thread_ = std::thread([this] { run(); });
}

void MailDelivery::stop() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so a pause checking its predicate cannot miss the notify that
        // follows.
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void MailDelivery::pause(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex_);
    // Returns early once stopping_ is set, otherwise after duration.
    wake_.wait_for(lock, duration, [this] { return stopping_.load(); });
}

void MailDelivery::run() {
    log(QStringLiteral("delivering the outbox through %1 to %2")
            .arg(options_.relayUrl, options_.to.join(QStringLiteral(", "))));
    while (!stopping_) {
        try {
            DbConnection& db = pool_.connectionForThisThread();
            // A message was delivered or rescheduled, so the next one is looked for at once,
            // without sleeping.
            if (deliverNext(db))
                continue;
            const QDateTime due = nextMailDue(db);
            const qint64 untilDue =
                due.isValid() ? QDateTime::currentDateTimeUtc().msecsTo(due) : kIdlePoll.count();
            pause(std::chrono::milliseconds(std::clamp<qint64>(untilDue, 10, kIdlePoll.count())));
        } catch (const wire::Error& e) {
            log(QStringLiteral("database error, trying again in 5 s: ") + e.message());
            // Drops this thread's connection after a database error, so the next round asks the
            // pool again.
            pool_.releaseThisThread();
            pause(kIdlePoll * 5);
        }
    }
    // Gives the connection back once the loop ends.
    pool_.releaseThisThread();
}

bool MailDelivery::deliverNext(DbConnection& db) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Until the attempt ends the message is not due; should this process die meanwhile, it is
    // due again after twice the longest an attempt can take.
    const std::optional<OutboxEntry> entry = claimDueMail(
        db, now, now.addSecs(2 * qint64(options_.timeoutSeconds)), newMessageId(options_));
    if (!entry)
        return false;
    const QByteArray mime = toMime(outboxMessage(*entry, {options_.to, options_.from}));
    // The relay gets the stop flag, so a stop aborts the transfer under way.
    const QString error = relay_.send(mime, stopping_);
    if (error.isEmpty()) {
        markMailSent(db, entry->number);
        log(QStringLiteral("message %1 delivered (attempt %2)")
                .arg(entry->number)
                .arg(entry->attempts));
        return true;
    }
    // A failure caused by the stop is due again at once, with no backoff pause added.
    if (stopping_) {
        scheduleMailRetry(db, entry->number, QDateTime::currentDateTimeUtc(),
                          QStringLiteral("delivery cut short by the server's stop"));
        return true;
    }
    const qint64 delay = retryDelaySeconds(options_, entry->attempts);
    scheduleMailRetry(db, entry->number, QDateTime::currentDateTimeUtc().addSecs(delay), error);
    log(QStringLiteral("message %1 not delivered (attempt %2): %3; next attempt in %4 s")
            .arg(entry->number)
            .arg(entry->attempts)
            .arg(error)
            .arg(delay));
    return true;
}

}  // namespace server
