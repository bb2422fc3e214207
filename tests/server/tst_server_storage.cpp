// Schema, migrations and demo data on in-memory SQLite databases, without a server.
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include "server/accounts/account_list.h"
#include "server/accounts/account_memory.h"
#include "server/catalogue/catalogue_memory.h"
#include "server/catalogue/search_cache.h"
#include "server/catalogue/stock_search.h"
#include "server/demo/demo_data.h"
#include "server/rules/search_text.h"
#include "server/storage/connection_pool.h"
#include "server/storage/schema.h"
#include "wire/password_hash.h"
#include "wire/table_codec.h"

using namespace server;

namespace {

/// A digest of what the demo wrote: every table's rows in key order (password hashes aside: each
/// has a salt of its own).
QString contents(DbConnection& s) {
    // Every cell of every row is appended with a '|' after it, so two digests are equal only when
    // all selected cells match in order; ORDER BY on each key makes the digest independent of
    // insertion order, and users.sifre is left out.
    QString all;
    for (const char* sql :
         {"SELECT stokno, barkod, adi, marka, liste_fiyat, kamp_fiyat, depo1_durum FROM stock "
          "ORDER BY stokno",
          "SELECT carino, carikod, cariadi, ind1, ind2 FROM accounts ORDER BY carino",
          "SELECT sirano, adi, musteritipi, carino FROM users ORDER BY sirano",
          "SELECT idno, carino, tarih, durum FROM orders ORDER BY idno",
          "SELECT stokhar_no, stokno, miktar, net_tutar FROM order_lines ORDER BY stokhar_no",
          "SELECT idno, tarih, turadi, borc, alacak FROM movements ORDER BY idno"}) {
        // run executes the statement and returns the query object, which is then read until its
        // rows end.
        QSqlQuery& q = s.run(QString::fromLatin1(sql));
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                all += q.value(i).toString() + u'|';
    }
    return all;
}

}  // namespace

class TstServerStorage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void connectionSettings_data() {
        QTest::addColumn<bool>("durable");
        QTest::addColumn<int>("synchronous");  // SQLite's number: 1 NORMAL, 2 FULL
        QTest::newRow("full (the default)") << true << 2;
        QTest::newRow("normal") << false << 1;
    }

    void connectionSettings() {
        // An acknowledged change must survive a power cut unless the operator chose otherwise,
        // and no worker maps the file (each mapping would count its pages in the resident size).
        QFETCH(bool, durable);
        QFETCH(int, synchronous);
        // A file database in a temporary directory, because an in-memory SQLite database does not
        // use WAL and the journal_mode check could not pass.
        QTemporaryDir dir;
        DatabaseUrl url = DatabaseUrl::parse("sqlite:" + dir.filePath("settings.sqlite"));
        // Durable commits are what parse gives when the URL says nothing about them.
        QVERIFY(url.durableCommits);
        url.durableCommits = durable;
        ConnectionPool pool(url);
        DbConnection& s = pool.connectionForThisThread();
        // durable maps to synchronous FULL (2), otherwise NORMAL (1).
        QCOMPARE(s.scalar("PRAGMA synchronous").toInt(), synchronous);
        QCOMPARE(s.scalar("PRAGMA journal_mode").toString(), QStringLiteral("wal"));
        // mmap_size 0 means SQLite reads the file without memory mapping.
        QCOMPARE(s.scalar("PRAGMA mmap_size").toLongLong(), 0);
    }

    void migrationsApplyOnce() {
        ConnectionPool pool(DatabaseUrl::parse("sqlite::memory:"));
        DbConnection& s = pool.connectionForThisThread();
        // migrate returns how many migrations it applied: all of them on a new database, none on
        // the second call, and the recorded version is then the last migration's.
        QCOMPARE(migrate(s), int(migrations().size()));
        QCOMPARE(migrate(s), 0);
        QCOMPARE(schemaVersion(s), migrations().last().version);
    }

    void demoDataIsDeterministicAndWrittenOnce() {
        // Fixed options, above all a fixed today, so both runs must write identical rows.
        DemoOptions options;
        options.stockItems = 300;
        options.today = QDate(2026, 3, 15);
        options.localComputerId = "THIS-PC";
        QString first;
        // Two runs, each on a fresh in-memory database; the second run's digest must equal the
        // first's.
        for (int run = 0; run < 2; ++run) {
            ConnectionPool pool(DatabaseUrl::parse("sqlite::memory:"));
            DbConnection& s = pool.connectionForThisThread();
            migrate(s);
            const DemoSummary summary = fillDemoData(s, options);
            QCOMPARE(summary.stockItems, 300);
            QVERIFY(summary.orders > 0 && summary.movements > 0);
            const QString now = contents(s);
            if (run == 0)
                first = now;
            else
                QCOMPARE(now, first);
            // Every demo login is bound, with the hash of an upper-case password.
            for (const DemoLogin& l : demoLogins()) {
                const QVariant password = s.scalar(
                    "SELECT u.sifre FROM workstations w JOIN users u ON u.sirano = w.sirano "
                    "WHERE w.bilgisayarid = ? AND u.musteritipi = ?",
                    {QString::fromLatin1(l.computerId), l.role});
                QVERIFY(wire::verifyPassword(QString::fromLatin1(l.password), password.toString()));
            }
            // localComputerId gets a workstation of its own too.
            QVERIFY(s.scalar("SELECT sirano FROM workstations WHERE bilgisayarid = 'THIS-PC'")
                        .isValid());
            // A database with data is left as it is.
            QCOMPARE(fillDemoData(s, options).stockItems, 0);
            QCOMPARE(contents(s), now);
        }
    }

    void stockSearchFromMemoryMatchesTheDatabase() {
        // The same rows, order and cells whether the search reads them from the catalogue
        // snapshot or from the database, also right after a change made outside the server.
        ConnectionPool pool(DatabaseUrl::parse("sqlite::memory:"));
        DbConnection& s = pool.connectionForThisThread();
        migrate(s);
        DemoOptions options;
        options.stockItems = 3000;
        options.today = QDate(2026, 3, 15);
        fillDemoData(s, options);
        // A barcode and a brand read from the demo rows, so these queries hit real data whatever
        // the generator wrote.
        const QString someCode = s.scalar("SELECT barkod FROM stock WHERE stokno = 777").toString();
        const QString sharedName = s.scalar("SELECT marka FROM stock WHERE stokno = 5").toString();
        // The snapshot may take up to 64 MiB (64 << 20 bytes).
        CatalogueMemory memory(qsizetype(64) << 20);
        // Searches through memory first and then through SQL for the same version, checks that
        // memory now holds that version, and compares row count, list prices, campaign texts and
        // the encoded fixed table.
        auto compare = [&](const QString& typed) {
            const QString text = normaliseSearchText(typed);
            const qint64 version = catalogueVersion(s);
            const auto fromMemory = searchStock(s, &memory, text, version, 200)->cells();
            const auto fromDatabase = searchStock(s, nullptr, text, version, 200)->cells();
            QVERIFY(memory.at(s, version));
            QCOMPARE(fromMemory->rowCount(), fromDatabase->rowCount());
            QCOMPARE(fromMemory->liste, fromDatabase->liste);
            QCOMPARE(fromMemory->campaignText, fromDatabase->campaignText);
            QVERIFY2(wire::encodeTable(fromMemory->fixed) == wire::encodeTable(fromDatabase->fixed),
                     qPrintable(typed));
        };
        // Short prefixes, a digit run, a dash, a single letter, a Turkish word, a whole word, a
        // real code and brand, and a string of one repeated letter.
        for (const QString& typed :
             {QStringLiteral("fre"), QStringLiteral("fil"), QStringLiteral("0986"),
              QStringLiteral("a-b"), QStringLiteral("x"), QStringLiteral("yağ"),
              QStringLiteral("filtre"), someCode, sharedName, QStringLiteral("QQQQQ")})
            compare(typed);
        // An item added and one changed from outside, each with an OEM number equal to a code.
        const QString code = normaliseSearchText(someCode);
        // The new row's search_text follows the stored layout, normalised fields each enclosed by
        // '|', with the normalised code as one field; its oem4 column holds the code in lower
        // case.
        s.run(
            "INSERT INTO stock (barkod, adi, oem4, liste_fiyat, search_text) "
            "VALUES ('X-1', 'EK PARCA', ?, 1000, ?)",
            {someCode.toLower(), "|X1|EKPARCA|" + code + "|"});
        // Item 900 gets the code as its oemno and a higher list price, and its search_text gains
        // the code as a further field.
        s.run(
            "UPDATE stock SET liste_fiyat = liste_fiyat + 1, oemno = ?, "
            "search_text = search_text || ? WHERE stokno = 900",
            {someCode, code + "|"});
        // compare reads catalogueVersion anew, so these checks run against the version after the
        // outside changes.
        compare(someCode);
        compare(QStringLiteral("fre"));
        // A search for the normalised code itself.
        const auto withCode = searchStock(s, &memory, code, catalogueVersion(s), 200)->cells();
        QVERIFY(withCode->rowCount() >= 3);
        // Expected order: 777, whose own barcode this is, then 900 with the code as OEM number,
        // then 3001, the new item after the 3000 demo items.
        QCOMPARE(withCode->fixed.integerAt(0, 0), 777);
        QCOMPARE(withCode->fixed.integerAt(1, 0), 900);
        QCOMPARE(withCode->fixed.integerAt(2, 0), 3001);
    }

    void accountListsFromMemoryMatchTheDatabase() {
        // The same accounts, order and cells whether a list is put together from the accounts
        // kept in memory or read from the database, also after changes made outside the server
        // to every table the lists show.
        ConnectionPool pool(DatabaseUrl::parse("sqlite::memory:"));
        DbConnection& s = pool.connectionForThisThread();
        migrate(s);
        DemoOptions options;
        options.stockItems = 400;
        options.accounts = 600;
        options.today = QDate(2026, 3, 15);
        fillDemoData(s, options);
        // Five characters from inside a tax number and a phone number without blanks, so matches
        // in the middle of those fields are compared too.
        const QString taxDigits =
            s.scalar("SELECT substr(vergino, 3, 5) FROM accounts WHERE carino = 444").toString();
        const QString phone =
            s.scalar("SELECT replace(tel1, ' ', '') FROM accounts WHERE carino = 321").toString();
        using Kind = AccountSelection::Kind;
        // Every kind of list: all accounts, those with a basket, those with orders in each state 1
        // to 6, and those containing each typed text after normalisation.
        QList<AccountSelection> lists = {{Kind::All}, {Kind::WithBasket}};
        for (int state = 1; state <= 6; ++state)
            lists << AccountSelection{Kind::WithOrdersInState, {}, state};
        for (const QString& typed :
             {QStringLiteral("a"), QStringLiteral("ı"), QStringLiteral("KA"), QStringLiteral("yıl"),
              QStringLiteral("oto"), QStringLiteral("İzmir"), QStringLiteral("ltd şti"),
              QStringLiteral("120.01.0007"), taxDigits, phone, QStringLiteral("%"),
              QStringLiteral("zeytinli"), QStringLiteral("QQQQ")})
            lists << AccountSelection{Kind::Containing, normaliseSearchText(typed)};
        // The accounts kept in memory may take up to 64 MiB.
        AccountMemory memory(qsizetype(64) << 20);
        auto compare = [&] {
            for (const AccountSelection& which : lists) {
                // Memory is asked first, so memory.at can then show it holds the current versions;
                // the database read follows with a null memory.
                const QByteArray fromMemory = wire::encodeTable(*accountList(s, &memory, which));
                QVERIFY(memory.at(s, accountListVersions(s)));
                const QByteArray fromDatabase = wire::encodeTable(*accountList(s, nullptr, which));
                // The message names the failing selection by kind number, text and state.
                QVERIFY2(fromMemory == fromDatabase, qPrintable(QStringLiteral("%1 %2 %3")
                                                                    .arg(int(which.kind))
                                                                    .arg(which.normalised)
                                                                    .arg(which.state)));
            }
        };
        compare();
        // A failed QVERIFY2 inside the lambda returns only from the lambda, so the test stops here
        // itself instead of going on after a known failure.
        if (QTest::currentTestFailed())
            return;

        // A renamed account with a debit, a new one, a representative renamed, a basket emptied,
        // an order moved on: each raises the version of what it changed.
        s.run(
            "UPDATE accounts SET cariadi = 'Zeytinli Oto Elektrik', search_text = ? "
            "WHERE carino = 500",
            {accountSearchText({"120.01.0500", "Zeytinli Oto Elektrik"})});
        // The new account's search_text is written by hand in the stored layout: the normalised
        // code and name.
        s.run(
            "INSERT INTO accounts (carikod, cariadi, saticino, search_text) "
            "VALUES ('120.01.9999', 'Aaa Oto', 1, '|120019999|AAAOTO|')");
        // The check on column 3 below expects account 500 to show this representative's new name.
        s.run("UPDATE representatives SET adi = 'Ayşe Yıldız' WHERE saticino = 2");
        // A debit of 12345 for account 500, which its row must show as 123.45 in column 4.
        s.run(
            "INSERT INTO movements (carino, tarih, turadi, evrakno, borc, belge_turu) "
            "VALUES (500, '2026-03-15T10:00:00', 'Fatura', 'DIS-1', 12345, 1)");
        // Empties the basket of the lowest-numbered account that has one, which changes the
        // WithBasket list.
        s.run("DELETE FROM basket WHERE carino = (SELECT MIN(carino) FROM basket)");
        // Moves the oldest order in state 1 to state 6, which changes two of the state lists.
        s.run(
            "UPDATE orders SET durum = 6 WHERE idno = (SELECT MIN(idno) FROM orders "
            "WHERE durum = 1)");
        compare();
        // Only account 500 contains the new name.
        const auto renamed = accountList(s, &memory, {Kind::Containing, "ZEYTINLI"});
        QCOMPARE(renamed->rowCount(), 1);
        QCOMPARE(renamed->integerAt(0, 0), 500);
        QCOMPARE(renamed->realAt(0, 4), 123.45);
        QCOMPARE(renamed->textAt(0, 3), QStringLiteral("Ayşe Yıldız"));
        // The new account must come first in the full list.
        QCOMPARE(accountList(s, &memory, {Kind::All})->textAt(0, 2), QStringLiteral("Aaa Oto"));
    }
};

QTEST_GUILESS_MAIN(TstServerStorage)
#include "tst_server_storage.moc"
