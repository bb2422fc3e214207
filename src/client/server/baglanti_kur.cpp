#include "client/server/baglanti_kur.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include "client/server/server_connection.h"
#include "wire/error.h"

namespace {

std::function<void()>& connectionErrorReporter() {
    static std::function<void()> reporter;
    return reporter;
}

std::function<void(int)>& retryPause() {
    static std::function<void(int)> pause = [](int ms) { QThread::msleep(ulong(ms)); };
    return pause;
}

QMutex tlsProblemMutex;
QString lastTlsProblem;

void noteTlsProblem(const QString& problem) {
    const QMutexLocker lock(&tlsProblemMutex);
    lastTlsProblem = problem;
}

std::function<void(bool)>& waitIndicator() {
    static std::function<void(bool)> indicator;
    return indicator;
}

/// Tells the wait indicator for as long as it lives.
class WaitScope {
public:
    WaitScope() : indicator_(waitIndicator()) {
        if (indicator_) {
            indicator_(true);
        }
    }
    ~WaitScope() {
        if (indicator_) {
            indicator_(false);
        }
    }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

private:
    std::function<void(bool)> indicator_;  // a copy: the pair of calls goes to the same one
};

}  // namespace

std::function<void(bool busy)> setConnectionWaitIndicator(
    std::function<void(bool busy)> indicator) {
    return std::exchange(waitIndicator(), std::move(indicator));
}

std::function<void()> setConnectionErrorReporter(std::function<void()> reporter) {
    return std::exchange(connectionErrorReporter(), std::move(reporter));
}

std::function<void(int ms)> setConnectionRetryPause(std::function<void(int ms)> pause) {
    return std::exchange(retryPause(), std::move(pause));
}

bool BaglantiKur(ServerConnection& connection, bool showMessage) {
    {
        const WaitScope waiting;
        connection.close();
        for (int failed = 0; failed < kConnectionAttempts;) {
            try {
                connection.open();
                noteTlsProblem(QString());
                return true;
            } catch (const wire::Error&) {
                connection.close();
                retryPause()(kConnectionRetryPauseMs);
                ++failed;
            }
        }
    }
    noteTlsProblem(connection.tlsProblem());
    // The message comes after the busy indication has ended.
    if (showMessage && connectionErrorReporter())
        connectionErrorReporter()();
    return false;
}

QString connectionTlsProblem() {
    const QMutexLocker lock(&tlsProblemMutex);
    return lastTlsProblem;
}
