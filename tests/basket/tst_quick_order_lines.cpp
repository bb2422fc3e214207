// Reading quick order text, the part-code normalisation and the exact matching of search results.
#include <QTest>

#include "client/basket/quick_order_lines.h"
#include "client/basket/quick_order_match.h"
#include "wire/client_table.h"
#include "wire/text/part_code.h"

using basket::CodeReading;
using basket::LineOutcome;
using basket::PastedLine;
using basket::StockCandidate;

namespace {

/// "code×quantity" of each reading, readings of a line joined by " | ", lines by " / ".
QString describe(const QList<PastedLine>& lines) {
    // Each line becomes one entry, and each of its readings is shown as code×quantity in the order
    // the parser produced them.
    QStringList out;
    for (const PastedLine& l : lines) {
        QStringList readings;
        for (const CodeReading& r : l.readings) {
            readings << r.code + u'×' + QString::number(r.quantity);
        }
        // A line that carries a problem is prefixed with "!" but still lists its readings, so a
        // refused quantity shows as "!AB12×1".
        out << (l.problem.isEmpty() ? readings.join(u" | ") : u"!"_qs + readings.join(u" | "));
    }
    return out.join(u" / ");
}

// Builds a fake server search result with three items. Row 3's OEM1 "12 3456 78" normalises to the
// same "12345678" as item 1's barcode, so that code names two items.
wire::ClientTable searchResult() {
    wire::ClientTable t;
    QList<wire::ColumnDef> columns;
    for (const char* name :
         {"BARKOD", "ADI", "URETICIKODU", "OEM1", "OEM2", "OEM3", "OEM4", "OEMNO"}) {
        columns << wire::ColumnDef{QString::fromLatin1(name), wire::FieldType::Text};
    }
    // The integer column is prepended before the eight text columns, so the first value of each
    // appended row is the item number.
    columns.prepend({QStringLiteral("STOK_STOKNO"), wire::FieldType::Integer});
    t.defineColumns(columns);
    t.appendRow({1, "12-3456-78", "YAĞ FİLTRESİ", "BOS-1234", "A.100.200.30", {}, {}, {}, {}});
    t.appendRow({2, "12-3456-789", "HAVA FİLTRESİ", "MAN-5", {}, {}, {}, {}, {}});
    t.appendRow({3, "ÇŞ 10", "BUJİ", "NGK-7", "12 3456 78", {}, {}, {}, {}});
    return t;
}

}  // namespace

class TestQuickOrderLines : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void normalise_data();
    void normalise();
    void parse_data();
    void parse();
    void exactMatches_data();
    void exactMatches();
    void duplicatesAreSummedPerItem();
};

void TestQuickOrderLines::normalise_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    // Separators are dropped and letters upper-cased: "ab-12.3 4" becomes "AB1234".
    QTest::newRow("blanks, dashes, dots") << "ab-12.3 4"
                                          << "AB1234";
    QTest::newRow("slash, bar, underscore, tab") << "a/b|c_d\te"
                                                 << "ABCDE";
    // Turkish letters fold to plain ASCII capitals, and ı, i and İ all become I.
    QTest::newRow("Turkish letters") << "ğüşöçıiİ ĞÜŞÖÇ"
                                     << "GUSOCIIIGUSOC";
    QTest::newRow("already plain") << "X100"
                                   << "X100";
}

void TestQuickOrderLines::normalise() {
    QFETCH(QString, code);
    QFETCH(QString, expected);
    QCOMPARE(wire::normalisePartCode(code), expected);
}

void TestQuickOrderLines::parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("code alone: quantity 1") << "AB12"
                                            << "AB12×1";
    QTest::newRow("scanner lines") << "AB12\r\nCD34\r\n\r\n"
                                   << "AB12×1 / CD34×1";
    // With tab columns, the second column is the quantity of each line.
    QTest::newRow("tab columns from a spreadsheet") << "12 3456 78\t4\nX-1\t2"
                                                    << "12 3456 78×4 / X-1×2";
    QTest::newRow("semicolon and comma") << "AB12;3\nCD34 , 5"
                                         << "AB12×3 / CD34×5";
    // A middle text column is skipped, and the last number on the line is taken as the quantity.
    QTest::newRow("description column skipped") << "AB12\tYAĞ FİLTRESİ\t6"
                                                << "AB12×6";
    // A blank followed by a number is ambiguous, so both readings are kept in order. First comes
    // the whole text as a code with quantity 1, with the two blanks shown as one. Then comes the
    // code with quantity 7.
    QTest::newRow("blank then number: two readings") << "AB12  7"
                                                     << "AB12 7×1 | AB12×7";
    // A code containing blanks also yields a second reading, "12 3456" with quantity 78; the
    // matching step later chooses between them.
    QTest::newRow("code with blanks") << "12 3456 78"
                                      << "12 3456 78×1 | 12 3456×78";
    // Trailing text that is not a number gives only the one whole-text reading.
    QTest::newRow("blank then words") << "AB 12X"
                                      << "AB 12X×1";
    // After an explicit separator, a quantity of 0, one above 10000, or a decimal marks the line
    // with a problem, and the code keeps quantity 1.
    QTest::newRow("quantity 0 is refused") << "AB12;0"
                                           << "!AB12×1";
    QTest::newRow("quantity too large") << "AB12;10001"
                                        << "!AB12×1";
    QTest::newRow("decimal quantity") << "AB12\t2.5"
                                      << "!AB12×1";
    // Unlike ";0", an out-of-range number after a blank is not treated as a quantity, so the line
    // is a plain code with no problem.
    QTest::newRow("blank number out of range stays code") << "AB12 0"
                                                          << "AB12 0×1";
}

void TestQuickOrderLines::parse() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(describe(basket::parsePastedLines(text)), expected);
}

// These codes are given already normalised, and a match must equal a whole normalised field, not a
// substring of one.
void TestQuickOrderLines::exactMatches_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QList<int>>("items");
    // Item 1 matches through its barcode and item 3 through its OEM1, reported in row order as {1,
    // 3}.
    QTest::newRow("own code") << "12345678" << QList<int>{1, 3};  // item 3's OEM1
    QTest::newRow("substring is no match") << "1234567" << QList<int>{};
    QTest::newRow("longer code") << "123456789" << QList<int>{2};
    QTest::newRow("maker code") << "BOS1234" << QList<int>{1};
    QTest::newRow("OEM number") << "A10020030" << QList<int>{1};
    // "ÇŞ 10" folds to "CS10", so item 3 is found by its own barcode.
    QTest::newRow("Turkish code folded") << "CS10" << QList<int>{3};
}

void TestQuickOrderLines::exactMatches() {
    QFETCH(QString, code);
    QFETCH(QList<int>, items);
    QList<int> found;
    for (const StockCandidate& c : basket::exactMatches(searchResult(), code)) {
        found << c.stokno;
    }
    QCOMPARE(found, items);
}

// decideLine looks readings up in a map keyed by normalised code. "UNKNOWN" is present with an
// empty match list.
void TestQuickOrderLines::duplicatesAreSummedPerItem() {
    const wire::ClientTable results = searchResult();
    QHash<QString, QList<StockCandidate>> matches;
    for (const char* code : {"123456789", "BOS1234", "A10020030", "12345678", "UNKNOWN"}) {
        matches.insert(QString::fromLatin1(code),
                       basket::exactMatches(results, QString::fromLatin1(code)));
    }
    // "12 3456 789 4" has the readings "1234567894"×1 (no entry) and "123456789"×4 (item 2), so
    // the line resolves through its second reading. "12-3456-78" names items 1 and 3 and stays
    // ambiguous.
    const QList<PastedLine> lines = basket::parsePastedLines(
        "12-3456-789;2\nBOS-1234 3\n12 3456 789 4\na.100.200.30\n12-3456-78\nunknown");
    QList<LineOutcome> outcomes;
    for (const PastedLine& l : lines) {
        outcomes << basket::decideLine(l, matches);
    }
    QList<int> kinds;
    for (const LineOutcome& o : outcomes) {
        kinds << o.kind;
    }
    QCOMPARE(kinds,
             (QList<int>{LineOutcome::Resolved, LineOutcome::Resolved, LineOutcome::Resolved,
                         LineOutcome::Resolved, LineOutcome::Ambiguous, LineOutcome::Unknown}));
    QCOMPARE(outcomes[4].choices.size(), 2);

    // Resolved lines are summed per item in the order the items first appear. The ambiguous and
    // unknown lines add nothing.
    const QList<basket::QuickOrderItem> items = basket::sumByItem(outcomes);
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0].item.stokno, 2);
    QCOMPARE(items[0].quantity, 6);  // 2 + 4: the same code typed twice
    QCOMPARE(items[1].item.stokno, 1);
    QCOMPARE(items[1].quantity, 4);  // maker code 3 + OEM number 1 name the same item
}

QTEST_GUILESS_MAIN(TestQuickOrderLines)
#include "tst_quick_order_lines.moc"
