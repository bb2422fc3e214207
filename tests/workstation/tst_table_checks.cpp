/*
 * Checks the table helpers against wire::ClientTable values in different states. basket builds a
 * table with a text STOKNO column and an integer SEC column and appends the given rows.
 * dataAndSelection_data pairs each table with the expected results of VeriVarMi and SeciliVarMi.
 * The rows show that having data needs an open table with at least one row, and having a selection
 * needs a row whose SEC is 1. A second test checks that FloatBicimle gives only Real columns the
 * money pattern.
 */
#include <QTest>

#include "wire/client_table.h"
#include "workstation/money.h"
#include "workstation/table_checks.h"

using wire::ClientTable;
using wire::FieldType;

// Registers ClientTable with the meta-type system so it can be a QTest column and be read back
// with QFETCH.
Q_DECLARE_METATYPE(wire::ClientTable)

class TableChecksTest : public QObject {
    Q_OBJECT

private:
    // Each row must list its values in column order, stock text first and then the SEC integer.
    static ClientTable basket(const QList<QVariantList>& rows) {
        ClientTable table;
        table.defineColumns({{QStringLiteral("STOKNO"), FieldType::Text, 20},
                             {QStringLiteral("SEC"), FieldType::Integer, 0}});
        for (const QVariantList& row : rows) {
            table.appendRow(row);
        }
        return table;
    }

private Q_SLOTS:
    void dataAndSelection_data() {
        QTest::addColumn<ClientTable>("table");
        QTest::addColumn<bool>("hasData");
        QTest::addColumn<bool>("hasSelection");
        const QVariantList unmarked = {QStringLiteral("A1"), 0};
        const QVariantList marked = {QStringLiteral("B2"), 1};
        QTest::newRow("never opened") << ClientTable() << false << false;
        QTest::newRow("open, no rows") << basket({}) << false << false;
        // SEC values of 0, 2 and a null QVariant all leave a row unmarked. Only 1 counts as
        // marked.
        QTest::newRow("rows, none marked")
            << basket({unmarked, {QStringLiteral("C3"), 2}, {QStringLiteral("D4"), QVariant()}})
            << true << false;
        QTest::newRow("last row marked") << basket({unmarked, unmarked, marked}) << true << true;
        // Closing a table that holds a marked row makes both checks false, so both depend on the
        // table being open.
        ClientTable closed = basket({marked});
        closed.close();
        QTest::newRow("closed after marking") << closed << false << false;
        // Without a SEC column, rows still count as data, but nothing can be selected.
        ClientTable noSecColumn;
        noSecColumn.defineColumns({{QStringLiteral("ADI"), FieldType::Text, 10}});
        noSecColumn.appendRow({QStringLiteral("x")});
        QTest::newRow("no SEC column") << noSecColumn << true << false;
    }

    void dataAndSelection() {
        QFETCH(ClientTable, table);
        QFETCH(bool, hasData);
        QFETCH(bool, hasSelection);
        QCOMPARE(VeriVarMi(table), hasData);
        QCOMPARE(SeciliVarMi(table), hasSelection);
    }

    void floatColumnsGetTheMoneyFormat() {
        ClientTable table;
        table.defineColumns({{QStringLiteral("MIKTAR"), FieldType::Integer, 0},
                             {QStringLiteral("FIYAT"), FieldType::Real, 0},
                             {QStringLiteral("TARIH"), FieldType::Date, 0},
                             {QStringLiteral("ADI"), FieldType::Text, 40},
                             {QStringLiteral("TUTAR"), FieldType::Real, 0}});
        FloatBicimle(table);
        // All five formats are gathered so that one comparison reports every column at once.
        const QStringList formats = {table.displayFormat(0), table.displayFormat(1),
                                     table.displayFormat(2), table.displayFormat(3),
                                     table.displayFormat(4)};
        const QString money = kMoneyPattern.toString();
        // Integer, Date and Text columns keep an empty display format.
        QCOMPARE(formats, (QStringList{QString(), money, QString(), QString(), money}));
    }
};

QTEST_GUILESS_MAIN(TableChecksTest)
#include "tst_table_checks.moc"
