// Stock searches of texts the server has not seen before, side by side with EchoString, from
// one caller, each call on its own connection as the desktop client makes it.
//
// The texts are three-letter pieces of the words and codes in the answers to a few seed
// searches (so each finds something), each searched once; the seed texts themselves are left
// out. Calls alternate (EchoString, search, EchoString, search …) so both see the same load.
//
// usage: first_search --host H --port P --computer-id ID [--texts N]
// (the computer's user logs in with the password in VARLENTA_PASSWORD)
// prints one line of JSON: p50 of both, their ratio, and the rows the searches returned.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "wire/channel.h"
#include "wire/client_table.h"
#include "wire/error.h"
#include "wire/large_buffer.h"
#include "wire/methods/method_call.h"
#include "wire/methods/method_catalogue.h"
#include "wire/records/sonuc_bilgisi.h"

namespace {

struct Options {
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 0;
    QString computerId = QStringLiteral("DEMO-3");
    int texts = 1000;
};

struct Server {
    QString host;
    quint16 port;
    QByteArray session;  ///< the token every call carries once the user has logged in
};

wire::MethodAnswer call(const Server& server, const wire::MethodSpec& method,
                        const QList<wire::Value>& arguments) {
    wire::Channel channel;
    channel.open(server.host, server.port);
    channel.setSessionToken(server.session);
    wire::MethodAnswer answer = wire::callMethod(channel, method, arguments);
    channel.close();
    return answer;
}

double p50(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[(values.size() - 1) / 2];
}

/// The letters and digits of a cell in upper case, one word per run of them.
QStringList words(const QString& cell) {
    QStringList out;
    QString word;
    for (const QChar c : cell.toUpper() + u' ') {
        if (c.isLetterOrNumber() && c.unicode() < 0x80) {
            word += c;
        } else if (!word.isEmpty()) {
            out << word;
            word.clear();
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    wire::keepFreedBuffersForReuse();  // as the desktop client and varlenta-call do
    Options o;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == u"--host")
            o.host = args[i + 1];
        else if (args[i] == u"--port")
            o.port = quint16(args[i + 1].toUInt());
        else if (args[i] == u"--computer-id")
            o.computerId = args[i + 1];
        else if (args[i] == u"--texts")
            o.texts = args[i + 1].toInt();
    }
    if (o.port == 0 || o.texts < 1) {
        std::fprintf(stderr,
                     "usage: first_search --host H --port P --computer-id ID [--texts N]\n");
        return 64;
    }
    Server server{o.host, o.port, {}};
    const wire::MethodSpec& echo = *wire::findMethod(u"EchoString");
    const wire::MethodSpec& search = *wire::findMethod(u"StokAraGetirVarlenta");
    try {
        const wire::MethodAnswer login =
            call(server, *wire::findMethod(u"BuyukGetir"), {wire::Value::text(o.computerId)});
        const wire::Value record = wire::Value::record(login.result.bytes());
        // The computer's user logs in with the password of VARLENTA_PASSWORD.
        const QString user = wire::recordFromJsonAs<TSonucBilgisi>(login.result.bytes())->ADI();
        server.session =
            QByteArray::fromHex(call(server, *wire::findMethod(u"OturumAc"),
                                     {wire::Value::text(user),
                                      wire::Value::text(qEnvironmentVariable("VARLENTA_PASSWORD"))})
                                    .result.toText()
                                    .toLatin1());
        auto searchFor = [&](const QString& text) {
            return call(server, search, {wire::Value::text(text), record});
        };

        const QStringList seeds = {"FRE", "FIL", "YAG", "AMO", "BAL", "DIS", "POM", "RAD",
                                   "ARK", "ON",  "SOL", "SAG", "CAM", "KAY", "TAK", "BUJ"};
        QSet<QString> pool;
        for (const QString& seed : seeds) {
            const wire::MethodAnswer answer = searchFor(seed);
            const wire::ClientTable& rows = *answer.result.toTable();
            for (int row = 0; row < rows.rowCount(); ++row)
                for (const char* column :
                     {"BARKOD", "ADI", "MARKA", "MODEL", "OEM1", "URETICIKODU"})
                    for (const QString& word :
                         words(rows.textAt(row, rows.columnIndex(QString::fromLatin1(column)))))
                        for (qsizetype at = 0; at + 3 <= word.size(); ++at)
                            pool.insert(word.mid(at, 3));
        }
        for (const QString& seed : seeds)
            pool.remove(seed);
        QStringList texts(pool.begin(), pool.end());
        std::sort(texts.begin(), texts.end());
        QRandomGenerator random(20261212);
        std::shuffle(texts.begin(), texts.end(), random);
        texts = texts.mid(0, o.texts);

        std::vector<double> echoMs, searchMs, fullMs;
        qint64 rowsTotal = 0;
        int full = 0;
        const QList<wire::Value> hello = {wire::Value::text(QStringLiteral("hello"))};
        for (const QString& text : texts) {
            QElapsedTimer timer;
            timer.start();
            call(server, echo, hello);
            echoMs.push_back(double(timer.nsecsElapsed()) / 1e6);
            timer.restart();
            const wire::MethodAnswer answer = searchFor(text);
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            searchMs.push_back(ms);
            const int rows = answer.result.toTable()->rowCount();
            rowsTotal += rows;
            if (rows >= 200) {
                ++full;
                fullMs.push_back(ms);
            }
        }
        const double e = p50(echoMs), s = p50(searchMs), f = p50(fullMs);
        std::printf(
            "{\"texts\":%d,\"echo_p50_ms\":%.4f,\"search_p50_ms\":%.4f,\"ratio\":%.2f,"
            "\"mean_rows\":%.1f,\"texts_with_200_rows\":%d,\"search_200_rows_p50_ms\":%.4f,"
            "\"ratio_200_rows\":%.2f}\n",
            int(texts.size()), e, s, e > 0 ? s / e : 0.0,
            texts.isEmpty() ? 0.0 : double(rowsTotal) / double(texts.size()), full, f,
            e > 0 ? f / e : 0.0);
    } catch (const wire::Error& error) {
        std::fprintf(stderr, "first_search: %s\n", qPrintable(error.fullText()));
        return 1;
    }
    return 0;
}
