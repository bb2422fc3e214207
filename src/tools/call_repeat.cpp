/*
 * Runs a load test from several threads that share one atomic counter and claim calls from it
 * until `calls` have been claimed. Each call runs on a fresh connection carrying the given session
 * token. Latencies of successful calls are gathered per thread and merged under a mutex at the
 * end, while failures are only counted, keeping the first one's text. The merged latencies are
 * then sorted for nearest-rank percentiles, and figuresJson() formats the result.
 */
#include "call_repeat.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "wire/channel.h"
#include "wire/error.h"

namespace {

double percentile(const std::vector<double>& sorted, double fraction) {
    if (sorted.empty())
        return 0;
    // Nearest rank: with 10 values, 0.99 gives rank ceil(9.9) = 10, which is index 9, and 0.50
    // gives rank 5, index 4; a rank of 0 is raised to 1.
    const auto rank = std::size_t(std::ceil(fraction * double(sorted.size())));
    return sorted[std::max<std::size_t>(rank, 1) - 1];
}

}  // namespace

RepeatFigures repeatCalls(const QString& host, quint16 port, const wire::Channel::Tls& tls,
                          const QByteArray& sessionToken, const wire::MethodSpec& method,
                          const QList<wire::Value>& arguments, int calls, int threads) {
    std::atomic<int> next = 0;
    QMutex mutex;
    std::vector<double> latencies;
    latencies.reserve(std::size_t(calls));
    RepeatFigures figures;
    figures.calls = calls;

    auto work = [&] {
        std::vector<double> mine;
        // fetch_add hands out each index once, so exactly `calls` attempts are made across all
        // threads, however many there are.
        while (next.fetch_add(1) < calls) {
            QElapsedTimer timer;
            timer.start();
            try {
                wire::Channel channel;
                channel.open(host, port, wire::Channel::Timeouts{}, tls);
                channel.setSessionToken(sessionToken);
                wire::callMethod(channel, method, arguments);
                channel.close();
                mine.push_back(double(timer.nsecsElapsed()) / 1e6);
            } catch (const wire::Error& error) {
                QMutexLocker lock(&mutex);
                // The mutex guards failed and firstError; only the first failure's text and kind
                // are kept.
                if (figures.failed++ == 0) {
                    figures.firstError = error.fullText();
                    figures.connectionFailed = wire::isTransportError(error);
                }
            }
        }
        QMutexLocker lock(&mutex);
        latencies.insert(latencies.end(), mine.begin(), mine.end());
    };

    QElapsedTimer wall;
    wall.start();
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i)
        pool.emplace_back(work);
    for (std::thread& thread : pool)
        thread.join();
    figures.seconds = double(wall.nsecsElapsed()) / 1e9;

    std::sort(latencies.begin(), latencies.end());
    // Only successful calls count toward the rate, which is measured over the whole wall time,
    // failures included.
    figures.callsPerSecond = figures.seconds > 0 ? double(latencies.size()) / figures.seconds : 0;
    figures.p50Ms = percentile(latencies, 0.50);
    figures.p99Ms = percentile(latencies, 0.99);
    return figures;
}

QByteArray figuresJson(const RepeatFigures& figures, int threads) {
    return QStringLiteral(
               "{\"calls\":%1,\"concurrency\":%2,\"failed\":%3,\"seconds\":%4,\"calls_per_second\":"
               "%5,"
               "\"p50_ms\":%6,\"p99_ms\":%7}")
        .arg(figures.calls)
        .arg(threads)
        .arg(figures.failed)
        .arg(figures.seconds, 0, 'f', 3)
        .arg(figures.callsPerSecond, 0, 'f', 1)
        .arg(figures.p50Ms, 0, 'f', 3)
        .arg(figures.p99Ms, 0, 'f', 3)
        .toUtf8();
}
