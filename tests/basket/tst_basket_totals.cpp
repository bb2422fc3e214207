// The totals of the marked basket lines: rounding after every addition, the lines' own tax.
#include <QTest>

#include "workstation/money.h"
#include "client/basket/basket_totals.h"
#include "wire/client_table.h"

namespace {

struct Line {
    int sec;
    double tutar;
    double indirim;
    double vergi;
};

wire::ClientTable basketOf(const QList<Line>& lines) {
    wire::ClientTable t;
    t.defineColumns({{QStringLiteral("SEC"), wire::FieldType::Integer},
                     {QStringLiteral("TUTAR"), wire::FieldType::Real},
                     {QStringLiteral("INDIRIMTUTAR"), wire::FieldType::Real},
                     {QStringLiteral("VERGITUTARI"), wire::FieldType::Real}});
    for (const Line& l : lines) {
        t.appendRow({l.sec, l.tutar, l.indirim, l.vergi});
    }
    return t;
}

}  // namespace

Q_DECLARE_METATYPE(QList<Line>)

class TestBasketTotals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void totals_data();
    void totals();
};

void TestBasketTotals::totals_data() {
    QTest::addColumn<QList<Line>>("lines");
    QTest::addColumn<QStringList>("expected");  // Toplam, İndirim, Ara Toplam, Vergi, Genel

    QTest::newRow("no line marked") << QList<Line>{{0, 100, 10, 18}, {0, 50, 5, 9}}
                                    << QStringList{"0,00", "0,00", "0,00", "0,00", "0,00"};
    QTest::newRow("two marked at 20 %")
        << QList<Line>{{1, 100, 10, 18}, {1, 50, 5, 9}, {0, 999, 0, 199.8}}
        << QStringList{"150,00", "15,00", "135,00", "27,00", "162,00"};
    QTest::newRow("rounded after every addition")
        << QList<Line>{{1, 0.004, 0, 0}, {1, 0.004, 0, 0}}
        << QStringList{"0,00", "0,00", "0,00", "0,00", "0,00"};
    QTest::newRow("net of one kuruş")
        << QList<Line>{{1, 0.01, 0, 0}} << QStringList{"0,01", "0,00", "0,01", "0,00", "0,01"};
    // A line at 10 %: the tax is the line's own, not a fifth of the net.
    QTest::newRow("line at 10 %") << QList<Line>{{1, 200, 20, 18}}
                                  << QStringList{"200,00", "20,00", "180,00", "18,00", "198,00"};
    QTest::newRow("mixed rates") << QList<Line>{{1, 100, 0, 20}, {1, 100, 0, 10}, {1, 100, 0, 1}}
                                 << QStringList{"300,00", "0,00", "300,00", "31,00", "331,00"};
    QTest::newRow("a flag other than 1 is not marked")
        << QList<Line>{{2, 100, 0, 20}, {1, 1234567.891, 0, 0}}
        << QStringList{"1.234.567,89", "0,00", "1.234.567,89", "0,00", "1.234.567,89"};
}

void TestBasketTotals::totals() {
    QFETCH(QList<Line>, lines);
    QFETCH(QStringList, expected);
    const basket::BasketTotals t = basket::basketTotals(basketOf(lines));
    const QStringList shown = {formatNumber(t.toplam), formatNumber(t.indirim),
                               formatNumber(t.araToplam), formatNumber(t.vergi),
                               formatNumber(t.genelToplam)};
    QCOMPARE(shown, expected);
}

QTEST_GUILESS_MAIN(TestBasketTotals)
#include "tst_basket_totals.moc"
