/*
 * Checks the money helpers with Qt Test's data-driven style, where each *_data slot builds a table
 * of rows and the slot of the same name fetches one row at a time. init sets a Turkish locale
 * before every test function, so results use "." for groups and "," for decimals unless a slot
 * switches to the C locale. The rounding rows expect halves to go away from zero even when the
 * double sits just under the half, and they never expect a negative zero. A final sweep ties
 * formatNumber to IkiHaneYuvarla so that displayed text and rounded sums match.
 */
#include <QTest>
#include <cmath>

#include "workstation/money.h"

class MoneyTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init before each test function, so a C locale set by localeSeparators or
    // formatterAndRoundingAgree does not carry into the next slot.
    void init() { setFormattingLocale(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void rounding_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        // Doubles just below a half (1.005 is 1.00499999999999989...) still round up.
        QTest::newRow("1.005") << 1.005 << 1.01;
        QTest::newRow("12.006") << 12.006 << 12.01;
        QTest::newRow("2.675") << 2.675 << 2.68;
        QTest::newRow("-2.675") << -2.675 << -2.68;
        QTest::newRow("-0.005") << -0.005 << -0.01;
        QTest::newRow("0.125") << 0.125 << 0.13;
        QTest::newRow("0.004") << 0.004 << 0.0;
        // The sign-bit comparison in rounding makes this row fail on -0.0, which would otherwise
        // compare equal to 0.0.
        QTest::newRow("-0.004 (no negative zero)") << -0.004 << 0.0;
        QTest::newRow("999.995") << 999.995 << 1000.0;
        QTest::newRow("1e12") << 1e12 << 1e12;
        QTest::newRow("0") << 0.0 << 0.0;
        // As a double, 0.1 + 0.2 is 0.30000000000000004, so the sum must still come back as
        // exactly 0.3.
        QTest::newRow("sum 0.1 + 0.2") << 0.1 + 0.2 << 0.3;
        QTest::newRow("1.3 * 1.2") << 1.3 * 1.2 << 1.56;
        QTest::newRow("tiny") << 1e-300 << 0.0;
        // Below a half by less than the fifteenth digit shows: the text is a half, so up.
        QTest::newRow("sixteen nines") << 0.004999999999999999 << 0.01;
        // With one nine fewer, the value reads below a half even at fifteen digits, so it rounds
        // down, unlike the row above.
        QTest::newRow("fifteen nines") << 0.00499999999999999 << 0.0;
        QTest::newRow("large, near a half") << 123456789.125 << 123456789.13;
        QTest::newRow("large") << 98765432.1049 << 98765432.1;
        // This value already has a single decimal, so rounding to two places must return it
        // unchanged.
        QTest::newRow("beyond the cents' digits") << 12345678901234.5 << 12345678901234.5;
    }

    void rounding() {
        QFETCH(double, value);
        QFETCH(double, expected);
        const double rounded = IkiHaneYuvarla(value);
        QCOMPARE(rounded, expected);
        // QCOMPARE treats -0.0 and 0.0 as equal, so the sign bits are compared separately.
        QCOMPARE(std::signbit(rounded), std::signbit(expected));
    }

    void format_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        // Both patterns are converted to QString so that their rows hold the same column type as
        // the literal patterns further down.
        const QString money = kMoneyPattern.toString();
        const QString total = kGrandTotalPattern.toString();
        QTest::newRow("grouped") << 1234567.891 << money << QStringLiteral("1.234.567,89");
        QTest::newRow("zero") << 0.0 << money << QStringLiteral("0,00");
        QTest::newRow("below one") << 0.5 << money << QStringLiteral("0,50");
        QTest::newRow("1.005") << 1.005 << money << QStringLiteral("1,01");
        QTest::newRow("0.125") << 0.125 << money << QStringLiteral("0,13");
        // Rounding 999999.995 up adds a digit and a new group, so the separators have to be placed
        // after rounding.
        QTest::newRow("carry into a new group")
            << 999999.995 << money << QStringLiteral("1.000.000,00");
        QTest::newRow("1e12") << 1e12 << money << QStringLiteral("1.000.000.000.000,00");
        QTest::newRow("negative") << -1234.5 << money << QStringLiteral("-1.234,50");
        QTest::newRow("negative half") << -0.005 << money << QStringLiteral("-0,01");
        // As in the rounding rows, -0.004 becomes zero and is shown without a minus sign.
        QTest::newRow("negative rounding to zero") << -0.004 << money << QStringLiteral("0,00");
        // The grand-total pattern pads the integer part to two digits, so 5 becomes "05,00". The
        // grouped row below shows that the padding does not cut longer values.
        QTest::newRow("two integer digits") << 5.0 << total << QStringLiteral("05,00");
        QTest::newRow("two integer digits, 5.5") << 5.5 << total << QStringLiteral("05,50");
        QTest::newRow("two integer digits, zero") << 0.0 << total << QStringLiteral("00,00");
        QTest::newRow("two integer digits, negative") << -5.0 << total << QStringLiteral("-05,00");
        QTest::newRow("two integer digits, grouped")
            << 1234.0 << total << QStringLiteral("1.234,00");
        // "#.00" has no required integer digit, so 0.5 prints only ",50".
        QTest::newRow("no integer digit") << 0.5 << QStringLiteral("#.00") << QStringLiteral(",50");
        QTest::newRow("optional decimals")
            << 2.5 << QStringLiteral("0.##") << QStringLiteral("2,5");
        QTest::newRow("optional decimals, whole")
            << 2.0 << QStringLiteral("0.##") << QStringLiteral("2");
        // With no decimals, the half in 2.5 goes up to 3, not to the even 2.
        QTest::newRow("no decimals, halves up")
            << 2.5 << QStringLiteral("#,##0") << QStringLiteral("3");
    }

    void format() {
        QFETCH(double, value);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(formatNumber(value, pattern), expected);
    }

    // Called without a pattern, formatNumber produces money-pattern text with Turkish separators.
    void defaultPatternIsMoney() { QCOMPARE(formatNumber(1234.5), QStringLiteral("1.234,50")); }

    void localeSeparators() {
        // Under the C locale, the same digits use "," for groups and "." for decimals.
        setFormattingLocale(QLocale::c());
        QCOMPARE(formatNumber(1234567.891), QStringLiteral("1,234,567.89"));
    }

    // The displayed amount and the rounded running sum must never disagree by a cent.
    void formatterAndRoundingAgree() {
        setFormattingLocale(QLocale::c());
        // Steps from -100 to 100 in thousandths, 200001 values, so every half-cent case in that
        // range is checked.
        for (int thousandths = -100000; thousandths <= 100000; ++thousandths) {
            const double value = thousandths / 1000.0;
            // "0.00" has no grouping, so its text compares directly with QString::number in 'f'
            // format.
            const QString shown = formatNumber(value, u"0.00");
            const QString rounded = QString::number(IkiHaneYuvarla(value), 'f', 2);
            if (shown != rounded) {
                // The value is printed with 17 significant digits so that the exact double that
                // disagreed is visible.
                QFAIL(qPrintable(QStringLiteral("%1: shown %2, rounded %3")
                                     .arg(value, 0, 'g', 17)
                                     .arg(shown, rounded)));
            }
        }
    }
};

// The .moc include supplies the meta-object code for the Q_OBJECT class declared inside this .cpp.
QTEST_GUILESS_MAIN(MoneyTest)
#include "tst_money.moc"
