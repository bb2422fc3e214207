// The totals of order lines: rounding after every addition, the tax rule, the grand-total format.
#include <QtTest>

#include "workstation/money.h"
#include "client/orders/order_totals.h"
#include "wire/client_table.h"

namespace {

// One order line's four values, in the column order linesOf defines.
struct LineData {
    double tutar, indirim, kdv, vergi;
};

// Builds real-valued TUTAR, INDIRIMTUTAR, KDV and VERGITUTARI columns and appends one row per
// LineData, in that order.
wire::ClientTable linesOf(const QList<LineData>& lines) {
    wire::ClientTable table;
    table.defineColumns({{QStringLiteral("TUTAR"), wire::FieldType::Real},
                         {QStringLiteral("INDIRIMTUTAR"), wire::FieldType::Real},
                         {QStringLiteral("KDV"), wire::FieldType::Real},
                         {QStringLiteral("VERGITUTARI"), wire::FieldType::Real}});
    for (const LineData& l : lines) {
        table.appendRow({l.tutar, l.indirim, l.kdv, l.vergi});
    }
    return table;
}

}  // namespace

Q_DECLARE_METATYPE(QList<LineData>)

class TstOrderTotals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Turkish formatting: a comma for decimals and a dot for thousands, as in every expected
    // string below.
    void initTestCase() { setFormattingLocale(QLocale(QLocale::Turkish, QLocale::Turkey)); }

    void totals_data() {
        QTest::addColumn<QList<LineData>>("lines");
        QTest::addColumn<QStringList>("shown");  // Toplam, İndirim, Ara Toplam, Vergi, Genel
        QTest::newRow("no lines") << QList<LineData>{}
                                  << QStringList{"0,00", "0,00", "0,00", "0,00", "00,00"};
        // Each 0.004 rounds to 0 as it is added, so the total is 0,00. Summing first would give
        // 0.008, which shows as 0,01.
        QTest::newRow("rounded after every addition")
            << QList<LineData>{{0.004, 0, 20, 0}, {0.004, 0, 20, 0}}
            << QStringList{"0,00", "0,00", "0,00", "0,00", "00,00"};
        QTest::newRow("net 0,01 has no tax")
            << QList<LineData>{{0.01, 0, 20, 0}}
            << QStringList{"0,01", "0,00", "0,01", "0,00", "00,01"};
        QTest::newRow("20 % of the net")
            << QList<LineData>{{100, 10, 20, 18}, {50, 5, 20, 9}}
            << QStringList{"150,00", "15,00", "135,00", "27,00", "162,00"};
        // kGrandTotalPattern keeps two integer digits: 4.58 net plus 0.92 tax gives 5.50, which is
        // shown as "05,50".
        QTest::newRow("small grand total keeps two integer digits")
            << QList<LineData>{{5, 0.42, 20, 0.92}}
            << QStringList{"5,00", "0,42", "4,58", "0,92", "05,50"};
        QTest::newRow("another rate: the lines' own tax")
            << QList<LineData>{{100, 0, 20, 20}, {100, 0, 10, 10}, {100, 0, 1, 1}}
            << QStringList{"300,00", "0,00", "300,00", "31,00", "331,00"};
        // The expected tax is 20 % of the net, rounded: 246.913,578 becomes 246.913,58, although
        // the line's VERGITUTARI is 0. The grand total is 1.234.567,89 + 246.913,58 =
        // 1.481.481,47.
        QTest::newRow("thousands")
            << QList<LineData>{{1234567.891, 0, 20, 0}}
            << QStringList{"1.234.567,89", "0,00", "1.234.567,89", "246.913,58", "1.481.481,47"};
    }

    void totals() {
        QFETCH(QList<LineData>, lines);
        QFETCH(QStringList, shown);
        const orders::OrderTotals t = orders::orderTotals(linesOf(lines));
        QCOMPARE(
            (QStringList{formatNumber(t.toplam), formatNumber(t.indirim), formatNumber(t.net),
                         formatNumber(t.vergi), formatNumber(t.genelToplam, kGrandTotalPattern)}),
            shown);
    }

    // A table with no columns at all must give a zero grand total instead of failing on the
    // missing fields.
    void tableWithoutColumnsGivesZeros() {
        wire::ClientTable never;
        const orders::OrderTotals t = orders::orderTotals(never);
        QCOMPARE(t.genelToplam, 0.0);
    }
};

QTEST_GUILESS_MAIN(TstOrderTotals)
#include "tst_order_totals.moc"
