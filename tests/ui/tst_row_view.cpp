#include <QtTest>

#include "client/ui/grid/row_view.h"
#include "grid_fixture.h"

using namespace ui;
using namespace gridtest;

namespace {

enum Column { Satici, Barkod, StokAdi, Miktar, Tutar, Tarih, Durum, Sec, YokAlan };

/// The rows a view shows, as "[title] 3 1 (sum)" per group (source rows between the group's
/// header and its footer's TUTAR sum), or "3 1" ungrouped.
QString describe(const RowView& view) {
    QStringList parts;
    for (int row = 0; row < view.rowCount(); ++row) {
        switch (view.rowKind(row)) {
            case RowKind::GroupHeader:
                parts << '[' + view.groupTitle(view.groupOfRow(row)) + ']';
                break;
            case RowKind::GroupFooter:
                parts << '(' + view.groupFooterText(view.groupOfRow(row), Tutar) + ')';
                break;
            case RowKind::Data:
                parts << QString::number(view.sourceRow(row));
                break;
        }
    }
    return parts.join(' ');
}

}  // namespace

// The row view alone, without a Qt model: filter, sort, grouping and summaries applied together.
class TestRowView : public QObject {
    Q_OBJECT

    std::shared_ptr<wire::ClientTable> table_;

private Q_SLOTS:
    void init() { table_ = orderLines(); }

    void filterSortAndGroupCombine_data() {
        QTest::addColumn<int>("filterColumn");
        QTest::addColumn<QStringList>("filterValues");
        QTest::addColumn<int>("sortColumn");
        QTest::addColumn<Qt::SortOrder>("order");
        QTest::addColumn<int>("groupColumn");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("total");

        QTest::newRow("groups keep the sort inside")
            << -1 << QStringList() << int(Miktar) << Qt::DescendingOrder << int(Satici)
            << "[CAN] 1 3 (1.001.234,75) [ÇETİN] 2 (0,75) [DENİZ] 0 4 (1.244,50)"
            << "5"
            << "1.002.480,00";
        QTest::newRow("filter drops rows before grouping")
            << int(Miktar) << QStringList{"1", "3", "4"} << int(StokAdi) << Qt::AscendingOrder
            << int(Satici) << "[CAN] 3 1 (1.001.234,75) [DENİZ] 0 (1.234,50)"
            << "3"
            << "1.002.469,25";
        QTest::newRow("filter on the grouping column")
            << int(Satici) << QStringList{"DENİZ"} << int(Tutar) << Qt::DescendingOrder
            << int(Satici) << "[DENİZ] 0 4 (1.244,50)"
            << "2"
            << "1.244,50";
        QTest::newRow("groups ascend while rows descend")
            << -1 << QStringList() << int(Satici) << Qt::DescendingOrder << int(Sec)
            << "[0] 4 1 3 (1.001.244,75) [1] 0 2 (1.235,25)"
            << "5"
            << "1.002.480,00";
        QTest::newRow("null values form the first group")
            << int(Durum) << QStringList{QString(), "Yolda"} << -1 << Qt::AscendingOrder
            << int(Tarih) << "[] 4 (10,00) [07.03.2026] 2 (0,75)"
            << "2"
            << "10,75";
        QTest::newRow("a column the table lacks is one group")
            << -1 << QStringList() << int(Miktar) << Qt::AscendingOrder << int(YokAlan)
            << "[] 3 4 0 1 2 (1.002.480,00)"
            << "5"
            << "1.002.480,00";
        QTest::newRow("money filter and sort, ungrouped")
            << int(Tutar) << QStringList{"1.234,50"} << int(StokAdi) << Qt::DescendingOrder << -1
            << "3 0"
            << "2"
            << "2.469,00";
        QTest::newRow("filter leaves nothing")
            << int(Satici) << QStringList{"NOBODY"} << int(Miktar) << Qt::AscendingOrder
            << int(Satici) << ""
            << "0"
            << "0,00";
    }

    // Whatever the order of the steps, the same rows, groups and sums come out; the sums cover
    // exactly the rows that pass the filter.
    void filterSortAndGroupCombine() {
        QFETCH(int, filterColumn);
        QFETCH(QStringList, filterValues);
        QFETCH(int, sortColumn);
        QFETCH(Qt::SortOrder, order);
        QFETCH(int, groupColumn);
        QFETCH(QString, rows);
        QFETCH(QString, count);
        QFETCH(QString, total);

        const QList<FooterSummary> summaries{{"BARKOD", FooterSummary::Count},
                                             {"TUTAR", FooterSummary::Sum}};
        // Summaries, grouping, filter, sort.
        RowView first(orderColumns());
        first.setTable(table_.get());
        first.setSummaries(summaries);
        first.setGroupColumn(groupColumn);
        if (filterColumn >= 0)
            first.setColumnFilter(filterColumn, filterValues);
        first.sort(sortColumn, order);
        // Sort, filter, grouping, and the summaries last, on a table bound afterwards.
        RowView second(orderColumns());
        second.sort(sortColumn, order);
        if (filterColumn >= 0)
            second.setColumnFilter(filterColumn, filterValues);
        second.setGroupColumn(groupColumn);
        second.setSummaries(summaries);
        second.setTable(table_.get());

        for (const RowView* view : {&first, &second}) {
            QCOMPARE(describe(*view), rows);
            QCOMPARE(view->footerText(Barkod), count);
            QCOMPARE(view->footerText(Tutar), total);
            QCOMPARE(view->dataRowCount(), count.toInt());
            // The ordered numbering walks the shown data rows, group by group.
            QStringList ordered;
            for (int i = 0; i < view->dataRowCount(); ++i)
                ordered << QString::number(view->orderedSourceRow(i));
            QStringList shown;
            for (int row = 0; row < view->rowCount(); ++row) {
                if (view->rowKind(row) == RowKind::Data) {
                    shown << QString::number(view->sourceRow(row));
                    QCOMPARE(view->rowOfSource(view->sourceRow(row)), row);
                }
            }
            QCOMPARE(ordered, shown);
        }
    }

    // Closed groups stay closed while the rows under them are filtered and sorted; their footers
    // keep summing the rows they hide, and the grid footer the rows that pass the filter.
    void collapsedGroupsKeepSummingTheirFilteredRows() {
        RowView view(orderColumns());
        view.setTable(table_.get());
        view.setSummaries({{"TUTAR", FooterSummary::Sum}});
        view.setGroupColumn(Satici);
        view.setGroupExpanded(0, false);  // CAN
        QCOMPARE(describe(view), "[CAN] (1.001.234,75) [ÇETİN] 2 (0,75) [DENİZ] 0 4 (1.244,50)");
        QCOMPARE(view.rowOfSource(1), -1);

        view.setColumnFilter(Miktar, {"1", "2", "3", "5"});  // drops CAN's row 1
        view.sort(Tutar, Qt::DescendingOrder);
        QCOMPARE(describe(view), "[CAN] (1.234,50) [ÇETİN] 2 (0,75) [DENİZ] 0 4 (1.244,50)");
        QVERIFY(!view.isGroupExpanded(0));
        QCOMPARE(view.groupRange(0), std::make_pair(0, 1));
        QCOMPARE(view.orderedSourceRow(0), 3);
        QCOMPARE(view.footerText(Tutar), QString("2.479,75"));

        // A filter that empties the closed group and brings it back.
        view.setColumnFilter(Satici, {"DENİZ"});
        QCOMPARE(describe(view), "[DENİZ] 0 4 (1.244,50)");
        view.setColumnFilter(Satici, {});
        QVERIFY(!view.isGroupExpanded(0));

        // A cell edited in place counts once the summaries are recomputed.
        table_->setValue(3, Tutar, 100.0);
        view.recomputeSummaries();
        QCOMPARE(view.groupFooterText(0, Tutar), QString("100,00"));
        QCOMPARE(view.footerText(Tutar), QString("1.345,25"));
    }
};

QTEST_APPLESS_MAIN(TestRowView)
#include "tst_row_view.moc"
