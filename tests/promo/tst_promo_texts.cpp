// The texts of the promotions: hexadecimal picture text, the comma text of a mail, the balance in
// a badge.
#include <QTest>

#include "client/promo/comma_text.h"
#include "client/promo/hex_coz.h"
#include "workstation/money.h"

// Three pure functions checked row by row; each _data slot supplies the rows its test slot
// fetches.
class TestPromoTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hexCoz_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QByteArray>("bytes");
        // Empty text is valid and gives no bytes, so has_value tells it apart from a refused text.
        QTest::newRow("empty") << "" << true << QByteArray();
        QTest::newRow("both cases") << "00aFFf7B" << true << QByteArray("\x00\xaf\xff\x7b", 4);
        // An odd length is accepted: the last lone digit becomes a byte of its own, so "abc" gives
        // the bytes ab and 0c.
        QTest::newRow("final single digit") << "abc" << true << QByteArray("\xab\x0c", 2);
        QTest::newRow("bad pair") << "zz" << false << QByteArray();
        QTest::newRow("bad second digit") << "a0ag" << false << QByteArray();
        QTest::newRow("bad final digit") << "a0g" << false << QByteArray();
        QTest::newRow("blank inside") << "a0 b" << false << QByteArray();
        // The 0x prefix is refused, since x is not a hexadecimal digit.
        QTest::newRow("prefix") << "0x41" << false << QByteArray();
        // Digits outside ASCII are refused, even though Unicode counts them as digits.
        QTest::newRow("non-Latin digit") << "\u0661\u0662" << false << QByteArray();
    }
    void hexCoz() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QByteArray, bytes);
        const std::optional<QByteArray> decoded = promo::HexCoz(text);
        QCOMPARE(decoded.has_value(), valid);
        // The bytes column is read only for valid rows.
        if (valid) {
            QCOMPARE(*decoded, bytes);
        }
    }

    void commaText_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("text");
        // The first line contains a blank and is quoted; the second is written as it stands.
        QTest::newRow("blank then plain")
            << QStringList{"ilk satır", "ikinci"} << QStringLiteral("\"ilk satır\",ikinci");
        // One empty line gives a pair of quotes, which sets it apart from no lines at all, which
        // give an empty string.
        QTest::newRow("single empty line") << QStringList{""} << QStringLiteral("\"\"");
        QTest::newRow("no lines") << QStringList{} << QString();
        QTest::newRow("empty lines between") << QStringList{"a", "", "b"} << QStringLiteral("a,,b");
        // A comma forces quotes, and each quote inside a quoted line is doubled.
        QTest::newRow("comma and quote")
            << QStringList{"1,5", "\"tırnak\""} << QStringLiteral("\"1,5\",\"\"\"tırnak\"\"\"");
        // A tab also forces quotes; letters outside ASCII do not.
        QTest::newRow("tab is a control character")
            << QStringList{"a\tb", "ÇĞİÖŞÜ"} << QStringLiteral("\"a\tb\",ÇĞİÖŞÜ");
    }
    void commaText() {
        QFETCH(QStringList, lines);
        QFETCH(QString, text);
        QCOMPARE(promo::commaText(lines), text);
    }

    void shortestBalance_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("decimal comma, no grouping") << 1234.5 << "1234,5";
        QTest::newRow("whole") << 250000.0 << "250000";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative") << -0.1 << "-0,1";
        QTest::newRow("shortest digits") << 1234.56 << "1234,56";
    }
    void shortestBalance() {
        QFETCH(double, value);
        QFETCH(QString, text);
        // Set for every row, because formatShortest uses this locale. Turkish gives the decimal
        // comma and, as these rows expect, no group separator.
        setFormattingLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        QCOMPARE(formatShortest(value), text);
    }
};

QTEST_GUILESS_MAIN(TestPromoTexts)
#include "tst_promo_texts.moc"
