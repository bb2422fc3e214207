// What the encrypted transport costs: EchoString over TLS against plain TCP, on two servers of the
// same build on loopback (one started with a throw-away certificate), one caller, rounds
// alternating between the four ways:
//   per call   a connection opened, one call, closed, as the desktop client makes them (the TCP
//              connect and, with TLS, the handshake and certificate check included);
//   kept       calls one after another on one open connection.
// Prints one line of JSON: for each way the 50th percentiles in ms (median of the rounds' p50s)
// and the ratio TLS / plain, and the CPU time the server spent per call (user and system, from
// /proc, over all rounds).
//
// Run: build/bench/tls_cost [--calls N] [--rounds N] [--text-bytes N]
#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>

#include <cstdio>
#include <vector>

#include "server_fixture.h"
#include "throwaway_authority.h"
#include "wire/channel.h"
#include "wire/error.h"
#include "wire/large_buffer.h"

namespace {

struct Options {
    int calls = 2000;
    int rounds = 5;
    int textBytes = 5;
};

Options parseOptions(const QStringList& words) {
    Options o;
    for (qsizetype i = 0; i + 1 < words.size(); i += 2) {
        const int value = words[i + 1].toInt();
        if (words[i] == u"--calls")
            o.calls = value;
        else if (words[i] == u"--rounds")
            o.rounds = value;
        else if (words[i] == u"--text-bytes")
            o.textBytes = value;
    }
    o.calls = std::max(o.calls, 1);
    o.rounds = std::max(o.rounds, 1);
    o.textBytes = std::max(o.textBytes, 1);
    return o;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[(values.size() - 1) / 2];
}

/// CPU time (user and system) a process has used so far, in ms.
double cpuMs(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The fields after the command name (which may hold spaces) end with ')'.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

struct Target {
    QString host;
    quint16 port;
    wire::Channel::Tls tls;
};

/// Latencies of one way of calling over the rounds, and the server's CPU time they cost.
struct Figures {
    std::vector<double> p50s;
    double serverCpuMs = 0;
    int calls = 0;

    template <class Measure>
    void add(qint64 serverPid, int count, Measure&& measure) {
        const double before = cpuMs(serverPid);
        p50s.push_back(measure(count));
        serverCpuMs += cpuMs(serverPid) - before;
        calls += count;
    }
    double p50() const { return median(p50s); }
    double serverCpuPerCallMs() const { return calls > 0 ? serverCpuMs / calls : 0; }
};

class Echo {
public:
    Echo(const Target& target, const QString& text)
        : target_(target),
          request_{QStringLiteral("TServerMethods1.EchoString"), {wire::Value::text(text)}} {}

    /// p50 in ms of `calls` calls, each on a connection of its own.
    double perCall(int calls) {
        std::vector<double> ms;
        for (int i = 0; i < calls; ++i) {
            QElapsedTimer t;
            t.start();
            wire::Channel channel;
            channel.open(target_.host, target_.port, wire::Channel::Timeouts{}, target_.tls);
            channel.call(request_);
            channel.close();
            ms.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        return median(ms);
    }

    /// p50 in ms of `calls` calls on one connection opened beforehand.
    double kept(int calls) {
        wire::Channel channel;
        channel.open(target_.host, target_.port, wire::Channel::Timeouts{}, target_.tls);
        std::vector<double> ms;
        for (int i = 0; i < calls; ++i) {
            QElapsedTimer t;
            t.start();
            channel.call(request_);
            ms.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        return median(ms);
    }

private:
    Target target_;
    wire::Request request_;
};

}  // namespace

int main(int argc, char** argv) {
    wire::keepFreedBuffersForReuse();  // as the desktop client and varlenta-call do
    QCoreApplication app(argc, argv);
    const Options options = parseOptions(app.arguments().mid(1));

    ThrowawayAuthority pki;
    if (!pki.ok()) {
        std::fprintf(stderr, "tls_cost: %s\n", qPrintable(pki.error()));
        return 1;
    }
    ServerFixture::Options plainOptions;
    plainOptions.demoItems = 0;
    ServerFixture::Options tlsOptions = plainOptions;
    tlsOptions.extraArguments = pki.serverArguments();
    ServerFixture plainServer(plainOptions), tlsServer(tlsOptions);
    for (ServerFixture* server : {&plainServer, &tlsServer})
        if (!server->start()) {
            std::fprintf(stderr, "tls_cost: %s\n", qPrintable(server->error()));
            return 1;
        }

    const QString text(options.textBytes, u'a');
    Echo plain({plainServer.host(), plainServer.port(), {}}, text);
    Echo tls({tlsServer.host(), tlsServer.port(), {true, pki.path("ca.pem")}}, text);
    try {
        plain.perCall(options.calls / 10 + 1);  // warm up both
        tls.perCall(options.calls / 10 + 1);
        const qint64 plainPid = plainServer.processId(), tlsPid = tlsServer.processId();
        auto perCall = [](Echo& echo) { return [&echo](int n) { return echo.perCall(n); }; };
        auto kept = [](Echo& echo) { return [&echo](int n) { return echo.kept(n); }; };
        Figures plainPerCall, tlsPerCall, plainKept, tlsKept;
        for (int round = 0; round < options.rounds; ++round) {
            plainPerCall.add(plainPid, options.calls, perCall(plain));
            tlsPerCall.add(tlsPid, options.calls, perCall(tls));
            plainKept.add(plainPid, options.calls, kept(plain));
            tlsKept.add(tlsPid, options.calls, kept(tls));
        }
        auto way = [](const Figures& plainWay, const Figures& tlsWay) {
            return QStringLiteral(
                       "{\"plain_p50_ms\":%1,\"tls_p50_ms\":%2,\"ratio\":%3,"
                       "\"server_cpu_ms_per_call_plain\":%4,\"server_cpu_ms_per_call_tls\":%5}")
                .arg(plainWay.p50(), 0, 'f', 4)
                .arg(tlsWay.p50(), 0, 'f', 4)
                .arg(tlsWay.p50() / plainWay.p50(), 0, 'f', 2)
                .arg(plainWay.serverCpuPerCallMs(), 0, 'f', 4)
                .arg(tlsWay.serverCpuPerCallMs(), 0, 'f', 4);
        };
        std::printf("{\"calls\":%d,\"rounds\":%d,\"text_bytes\":%d,\"per_call\":%s,\"kept\":%s}\n",
                    options.calls, options.rounds, options.textBytes,
                    qPrintable(way(plainPerCall, tlsPerCall)), qPrintable(way(plainKept, tlsKept)));
    } catch (const wire::Error& e) {
        std::fprintf(stderr, "tls_cost: %s\n", qPrintable(e.fullText()));
        return 1;
    }
    return 0;
}
