// The representative's account work against a real varlenta-server on loopback (SQLite, 2,000
// demo items, 20,000 accounts), each figure against the bare calls it stands on:
//   search   CariAra of three-letter texts (pieces of the accounts' names and places, each
//            searched once) against EchoString, alternating, one connection per call as the
//            client makes them: p50 of both and their ratio, and apart the texts that find at
//            most 50 accounts;
//   choose   choosing an account to the main window refreshed (login record written, header,
//            basket reloaded, stock list emptied, search box focused), and with the window
//            painted, against the SepetVer2 call alone (connection opened, call, closed): p50 of
//            each and the ratios;
//   memory   the server's own memory (anonymous pages) before the first search and after the
//            last.
// Prints one line of JSON.
//
// Run: build/bench/salesrep_bench [--texts N] [--accounts N] [--choices N] (offscreen by default)
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "client/app/theme.h"
#include "client/promo/opening_ads_dialog.h"
#include "client/salesrep/account_choice.h"
#include "client/salesrep/recent_accounts.h"
#include "client/server/baglanti_kur.h"
#include "client/server/row_reader.h"
#include "client/server/server_connection.h"
#include "client/server/server_methods_client.h"
#include "client/server/table_results.h"
#include "own_home.h"
#include "scripted_messages.h"
#include "server_fixture.h"
#include "support/demo_login.h"
#include "wire/large_buffer.h"

namespace {

/// Searches that find at most this many accounts are reported apart.
constexpr int kFewRows = 50;

double p50(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[(values.size() - 1) / 2];
}

/// Three-letter pieces of the letters and digits of `cell`, upper case.
void addPieces(const QString& cell, QSet<QString>& pool) {
    QString word;
    for (const QChar c : cell.toUpper() + u' ') {
        if (c.isLetterOrNumber()) {
            word += c;
            continue;
        }
        for (qsizetype at = 0; at + 3 <= word.size(); ++at)
            pool.insert(word.mid(at, 3));
        word.clear();
    }
}

TSonucBilgisi* copyOf(const TSonucBilgisi& record) {
    auto* copy = new TSonucBilgisi;
    copy->Kopyala(record);
    return copy;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    wire::keepFreedBuffersForReuse();  // as the desktop client and varlenta-call do
    QApplication application(argc, argv);
    const OwnHome home;  // the login and the recent accounts write settings
    int texts = 300, accounts = 20000, choices = 60;
    const QStringList args = application.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == u"--texts")
            texts = args[i + 1].toInt();
        else if (args[i] == u"--accounts")
            accounts = args[i + 1].toInt();
        else if (args[i] == u"--choices")
            choices = args[i + 1].toInt();
    }
    app::initResources();
    setConnectionRetryPause([](int) {});
    ServerFixture server(
        ServerFixture::Options{ServerFixture::Backend::Sqlite,
                               2000,
                               {QStringLiteral("--demo-accounts"), QString::number(accounts)}});
    if (!server.start()) {
        std::fprintf(stderr, "salesrep_bench: %s\n", qPrintable(server.error()));
        return 1;
    }
    ServerConnection con;
    con.HostName = server.host();
    con.Port = QString::number(server.port());
    const TSonucBilgisi representative = testsupport::loginRecord(con, QStringLiteral("DEMO-1"));

    // --- search
    const qint64 memoryBeforeKb = server.ownMemoryKb();
    QSet<QString> pool;
    int accountCount = 0;
    {
        con.open();
        TServerMethods1Client proxy(con);
        const wire::ClientTable& all = proxy.CariAra(copyOf(representative), QString())->rows();
        accountCount = all.rowCount();
        for (int row = 0; row < all.rowCount(); row += 7)
            for (const char* field : {"CARIADI", "IL", "ILCE"})
                addPieces(textField(all, row, QString::fromLatin1(field)), pool);
        con.close();
    }
    QStringList pieces(pool.begin(), pool.end());
    std::sort(pieces.begin(), pieces.end());
    QRandomGenerator random(20261213);
    std::shuffle(pieces.begin(), pieces.end(), random);
    pieces = pieces.mid(0, texts);
    std::vector<double> echoMs, searchMs, fewMs;
    qint64 rows = 0;
    for (const QString& text : pieces) {
        QElapsedTimer timer;
        timer.start();
        con.open();
        {
            TServerMethods1Client proxy(con);
            proxy.EchoString(QStringLiteral("hello"));
        }
        con.close();
        echoMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        con.open();
        int found = 0;
        {
            TServerMethods1Client proxy(con);
            found = proxy.CariAra(copyOf(representative), text)->rows().rowCount();
        }
        con.close();
        searchMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        rows += found;
        if (found <= kFewRows)
            fewMs.push_back(searchMs.back());
    }

    const qint64 memoryAfterKb = server.ownMemoryKb();

    // --- choose
    ui::ScriptedMessages messages;
    // The opening advertisements come after the start-up load; they are closed unread.
    testsupport::whenModalOpens<promo::Tacilisreklam>(
        [](promo::Tacilisreklam* dialog) { dialog->reject(); });
    auto form = testsupport::loggedInWindow(server.host() + u':' + QString::number(server.port()),
                                            QStringLiteral("DEMO-1"));
    if (!form) {
        std::fprintf(stderr, "salesrep_bench: the representative's login failed\n");
        return 1;
    }
    form->resize(1366, 768);
    form->show();
    if (!QTest::qWaitFor([&] { return form->startupFinished(); }, 30000)) {
        std::fprintf(stderr, "salesrep_bench: the start-up load did not finish\n");
        return 1;
    }
    std::vector<double> chooseMs, paintedMs, bareMs;
    for (int i = 0; i < choices; ++i) {
        const int carino = 1 + i % 12;
        const salesrep::RecentAccount account{
            carino, QStringLiteral("120.01.%1").arg(carino, 4, 10, QChar(u'0')),
            QStringLiteral("Cari %1").arg(carino)};
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        salesrep::chooseRecentAccount(form->sbilgi, account);
        form->cariDegisti();
        chooseMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        form->repaint();
        paintedMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        con.open();
        {
            TServerMethods1Client proxy(con);
            proxy.SepetVer2(carino);
        }
        con.close();
        bareMs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    form.reset();

    const double e = p50(echoMs), s = p50(searchMs), f = p50(fewMs), c = p50(chooseMs),
                 pc = p50(paintedMs), b = p50(bareMs);
    std::printf(
        "{\"accounts\":%d,\"texts\":%d,\"echo_p50_ms\":%.4f,\"cariara_p50_ms\":%.4f,"
        "\"search_ratio\":%.2f,\"mean_rows\":%.1f,\"texts_with_at_most_%d_rows\":%d,"
        "\"cariara_few_rows_p50_ms\":%.4f,\"few_rows_ratio\":%.2f,\"choices\":%d,"
        "\"choose_p50_ms\":%.4f,\"choose_painted_p50_ms\":%.4f,\"bare_p50_ms\":%.4f,"
        "\"choose_ratio\":%.2f,\"choose_painted_ratio\":%.2f,"
        "\"server_own_mb_before_search\":%.1f,\"server_own_mb_after_search\":%.1f}\n",
        accountCount, int(pieces.size()), e, s, e > 0 ? s / e : 0.0,
        pieces.isEmpty() ? 0.0 : double(rows) / double(pieces.size()), kFewRows, int(fewMs.size()),
        f, e > 0 ? f / e : 0.0, choices, c, pc, b, b > 0 ? c / b : 0.0, b > 0 ? pc / b : 0.0,
        double(memoryBeforeKb) / 1024, double(memoryAfterKb) / 1024);
    return 0;
}
