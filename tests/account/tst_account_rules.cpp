// The statement's rules (running balance and its letter, the document a movement type opens) and
// the card payment page's address.
#include <QTest>
#include <QUrlQuery>

#include "client/account/payment_address.h"
#include "client/account/statement_rules.h"
#include "wire/client_table.h"

namespace {

using Movement = QPair<QVariant, QVariant>;  // debit, credit; an invalid value is an empty amount

// Builds a statement with the columns BakiyeHesapla works on. BAKIYE is column 3 and D is column
// 4, as runningBalance reads them by index.
wire::ClientTable statementOf(const QList<Movement>& movements) {
    wire::ClientTable t;
    t.defineColumns({{QStringLiteral("TURADI"), wire::FieldType::Text, 50},
                     {QStringLiteral("BORC"), wire::FieldType::Real},
                     {QStringLiteral("ALACAK"), wire::FieldType::Real},
                     {QStringLiteral("BAKIYE"), wire::FieldType::Real},
                     {QStringLiteral("D"), wire::FieldType::Text, 1}});
    for (const Movement& m : movements) {
        // The server's own balance and letter, which the client must overwrite.
        t.appendRow(
            {QStringLiteral("Satış Faturası"), m.first, m.second, 999.0, QStringLiteral("X")});
    }
    return t;
}

}  // namespace

class TstAccountRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void runningBalance_data() {
        QTest::addColumn<QList<Movement>>("movements");
        QTest::addColumn<QList<double>>("balances");
        QTest::addColumn<QStringList>("letters");
        // Worked example: debit 100 gives 100 "B". Credit 150 makes 100 − 150 = −50 "A". Debit 50
        // brings it back to 0, which gets a blank letter.
        QTest::newRow("debit, credit, back to zero")
            << QList<Movement>{{100.0, 0.0}, {0.0, 150.0}, {50.0, 0.0}}
            << QList<double>{100, -50, 0} << QStringList{"B", "A", " "};
        // An invalid amount counts as zero: −20, then −20 + 30 = 10, then 10 unchanged, still "B".
        QTest::newRow("empty amounts count as zero")
            << QList<Movement>{{QVariant(), 20.0}, {30.0, QVariant()}, {QVariant(), QVariant()}}
            << QList<double>{-20, 10, 10} << QStringList{"A", "B", "B"};
        // Without rounding after every addition the sum would end a hair above zero.
        QTest::newRow("cents add up to exactly zero")
            << QList<Movement>{{0.1, 0.0}, {0.2, 0.0}, {0.0, 0.3}} << QList<double>{0.1, 0.3, 0}
            << QStringList{"B", "B", " "};
        // An empty statement has no rows, so the closing balance must fall back to its defaults.
        QTest::newRow("no movements") << QList<Movement>{} << QList<double>{} << QStringList{};
    }

    void runningBalance() {
        QFETCH(QList<Movement>, movements);
        QFETCH(QList<double>, balances);
        QFETCH(QStringList, letters);
        wire::ClientTable t = statementOf(movements);
        // Writes each row's running balance and letter in place over the server values.
        account::BakiyeHesapla(t);
        QList<double> gotBalances;
        QStringList gotLetters;
        for (int row = 0; row < t.rowCount(); ++row) {
            gotBalances << t.realAt(row, 3);
            gotLetters << t.textAt(row, 4);
        }
        QCOMPARE(gotBalances, balances);
        QCOMPARE(gotLetters, letters);
        const account::ClosingBalance closing = account::closingBalance(t);
        // With no rows, value() gives 0.0 and a blank letter, which closingBalance must then
        // report.
        QCOMPARE(closing.amount, balances.value(balances.size() - 1, 0.0));
        QCOMPARE(closing.letter, letters.value(letters.size() - 1, QStringLiteral(" ")));
    }

    void statementWithoutBalanceColumns() {
        wire::ClientTable t;
        // Only BORC exists, so there is neither a BAKIYE nor a D column to fill.
        t.defineColumns({{QStringLiteral("BORC"), wire::FieldType::Real}});
        t.appendRow({10.0});
        account::BakiyeHesapla(t);  // nothing to write into, nothing broken
        // Without a balance column the closing amount is zero.
        QCOMPARE(account::closingBalance(t).amount, 0.0);
    }

    // Expected windows: 2 when "Fatura" with a capital F appears anywhere, 1 for exactly
    // "Tahsilat" or "Tediye", 0 otherwise. So the match is case-sensitive, and an added word or
    // blank turns a collection or payment into 0.
    void documentType_data() {
        QTest::addColumn<QString>("turAdi");
        QTest::addColumn<int>("window");
        QTest::newRow("sales invoice") << "Satış Faturası" << 2;
        QTest::newRow("return invoice") << "İade Faturası" << 2;
        QTest::newRow("Fatura inside") << "Alış Faturası (düzeltme)" << 2;
        QTest::newRow("collection") << "Tahsilat" << 1;
        QTest::newRow("payment") << "Tediye" << 1;
        QTest::newRow("collection receipt") << "Tahsilat Makbuzu" << 0;
        QTest::newRow("lower case") << "tahsilat" << 0;
        QTest::newRow("blank around") << " Tediye" << 0;
        QTest::newRow("fatura lower case") << "satış faturası" << 0;
        QTest::newRow("empty") << "" << 0;
    }

    void documentType() {
        QFETCH(QString, turAdi);
        // QTEST compares the result with the "window" column of the current row.
        QTEST(account::HareketTuruBul(turAdi), "window");
    }

    // The expected queries percent-encode the name as UTF-8. '&', '#', '+', '=' and '%' are
    // escaped too, because they would otherwise split a parameter, start a fragment, read as a
    // blank or begin an escape. The balance passes unchanged.
    void paymentAddress_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("query");
        QTest::newRow("plain") << "KAYA OTO"
                               << "1250.50"
                               << "carino=7&sube=MERKEZ&firmasi=KAYA%20OTO&bakiye=1250.50";
        QTest::newRow("ampersand") << "A&B Otomotiv"
                                   << "10.00"
                                   << "carino=7&sube=MERKEZ&firmasi=A%26B%20Otomotiv&bakiye=10.00";
        QTest::newRow("hash and plus")
            << "Kaya #2 + Oğulları"
            << "-5.25"
            << "carino=7&sube=MERKEZ&firmasi=Kaya%20%232%20%2B%20O%C4%9Fullar%C4%B1&bakiye=-5.25";
        QTest::newRow("equals and percent")
            << "Yüzde%50=İndirim"
            << "0.00"
            << "carino=7&sube=MERKEZ&firmasi=Y%C3%BCzde%2550%3D%C4%B0ndirim&bakiye=0.00";
    }

    void paymentAddress() {
        QFETCH(QString, name);
        QFETCH(QString, balance);
        QFETCH(QString, query);
        // The base ends in '/', so the page name is appended directly.
        const QString base = QStringLiteral("http://127.0.0.1:8080/");
        const QString address = account::paymentAddress(base, 7, name, balance);
        // The whole address is compared as text, so the parameter order carino, sube, firmasi,
        // bakiye is part of the rule.
        QCOMPARE(address, base + u"tebrakart.html?"_qs + query);
        // The page reads back exactly what the client meant.
        const QUrl url(address);
        QVERIFY(url.isValid());
        // An unescaped '#' in the name would start a fragment; an empty fragment shows it was
        // encoded.
        QCOMPARE(url.fragment(), QString());
        const QUrlQuery read(url);
        // FullyDecoded turns %20 and %2B back into a blank and '+', so the name must round-trip
        // exactly.
        QCOMPARE(read.queryItemValue(QStringLiteral("firmasi"), QUrl::FullyDecoded), name);
        QCOMPARE(read.queryItemValue(QStringLiteral("bakiye"), QUrl::FullyDecoded), balance);
        QCOMPARE(read.queryItemValue(QStringLiteral("sube")), QStringLiteral("MERKEZ"));
    }
};

// Runs the test class without a GUI application, since none of these tests opens a window.
QTEST_GUILESS_MAIN(TstAccountRules)
#include "tst_account_rules.moc"
