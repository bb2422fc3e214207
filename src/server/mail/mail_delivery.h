#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "server/mail/mail_options.h"
#include "server/mail/smtp_relay.h"

namespace server {

class ConnectionPool;
class DbConnection;

/// Delivers the outbox through the relay on a thread of its own, with its own database
/// connection, so no call waits for a mail server. A message is marked sent only after the
/// relay accepted it: a crash before that sends it again, after that never. A failed attempt is
/// tried again after a pause that doubles each time (up to an hour). Several servers on one
/// database deliver each message once: an attempt claims its message first.
class MailDelivery {
public:
    MailDelivery(ConnectionPool& pool, const MailOptions& options);
    ~MailDelivery();
    MailDelivery(const MailDelivery&) = delete;
    MailDelivery& operator=(const MailDelivery&) = delete;

    void start();
    /// Ends the thread; an attempt under way is cut short and its message stays due.
    void stop();

private:
    void run();
    /// Tries the next due message; false when none was due.
    bool deliverNext(DbConnection& db);
    void pause(std::chrono::milliseconds duration);

    ConnectionPool& pool_;
    const MailOptions options_;
    SmtpRelay relay_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::atomic<bool> stopping_{false};
};

}  // namespace server
