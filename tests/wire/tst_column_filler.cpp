/*
 * Checks that ColumnFiller fills an empty ClientTable column by column, either from a per-row
 * callback for integer, real or text columns or by sharing a column of another table, and commits
 * the rows in finish(). The first case compares the encoded result with a table built row by row
 * through appendRow. The second case checks that each misuse throws std::logic_error and that the
 * table gets no rows.
 */
#include <QtTest>
#include <stdexcept>

#include "table_fixture.h"
#include "wire/column_filler.h"
#include "wire/table_codec.h"

using namespace wire;

class ColumnFillerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Filled and shared columns give the same wire bytes as the rows appended one by one.
    void buildsWhatAppendRowBuilds() {
        const ClientTable source = testing::everyTypeTable();
        // The three names repeat by row % 3, so the text column mixes a one-letter name, an empty
        // name and a long non-ASCII name.
        const QList<QByteArray> names = {"A", "", "ÇOK UZUN BİR METİN ğüşöç"};
        const QList<ColumnDef> columns = {{"NO", FieldType::Integer, 0},
                                          {"FIYAT", FieldType::Real, 0},
                                          {"ADI", FieldType::Text, 40},
                                          {"KAYNAK", FieldType::Text, 40},
                                          {"TARIH", FieldType::Date, 0}};
        ClientTable expected;
        expected.defineColumns(columns);
        ClientTable filled;
        filled.defineColumns(columns);

        const int rows = source.rowCount();
        for (int row = 0; row < rows; ++row)
            expected.appendRow({row * 7 - 3, row * 0.25, QString::fromUtf8(names[row % 3]),
                                source.valueAt(row, 5), source.valueAt(row, 3)});
        // Each column is filled exactly once and finish() comes last; the misuse case shows that
        // finish() throws while any column is still unfilled.
        ColumnFiller fill(filled, rows);
        fill.integers(0, [](int row) { return row * 7 - 3; });
        fill.reals(1, [](int row) { return row * 0.25; });
        fill.texts(2, [&](int row) { return names[row % 3]; });
        // Filled column 3 shares source column 5, the same values that valueAt(row, 5) appends to
        // the expected table, and column 4 shares source column 3 in the same way.
        fill.share(3, source, 5);
        fill.share(4, source, 3);
        fill.finish();

        QCOMPARE(filled.rowCount(), rows);
        QCOMPARE(encodeTable(filled), encodeTable(expected));
        // These values come from the fixture's column 5, so both checks show that shared values
        // survive, including a null at row 1.
        QCOMPARE(filled.textAt(rows - 1, 3), QStringLiteral("😀 ğüşöç"));
        QVERIFY(filled.isNull(1, 3));
    }

    void refusesMisuse() {
        const ClientTable source = testing::everyTypeTable();
        ClientTable table;
        table.defineColumns({{"NO", FieldType::Integer, 0}, {"ADI", FieldType::Text, 10}});
        auto zero = [](int) { return 0; };

        ColumnFiller fill(table, 2);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, fill.reals(0, zero));       // wrong type
        QVERIFY_THROWS_EXCEPTION(std::logic_error, fill.share(1, source, 5));  // other row count
        fill.integers(0, zero);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, fill.integers(0, zero));  // twice
        QVERIFY_THROWS_EXCEPTION(std::logic_error, fill.finish());           // ADI unfilled
        // None of the refused calls, the failed finish() included, added a row to the table.
        QCOMPARE(table.rowCount(), 0);

        ClientTable withRows = source;
        // A table that already has rows is refused at construction; withRows is a copy, so source
        // keeps its rows.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, ColumnFiller(withRows, 1));  // has rows
    }
};

QTEST_GUILESS_MAIN(ColumnFillerTest)
#include "tst_column_filler.moc"
