#include <QAccessible>
#include <QAccessibleInterface>
#include <QDir>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

#include "client/ui/grid/column_widths.h"
#include "client/ui/grid/data_grid.h"
#include "client/ui/grid/grid_header.h"
#include "grid_fixture.h"
#include "workstation/money.h"

using namespace ui;
using namespace gridtest;

namespace {

/// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

std::shared_ptr<wire::ClientTable> stockTable(int rows) {
    using wire::FieldType;
    auto t = std::make_shared<wire::ClientTable>();
    QList<wire::ColumnDef> defs;
    for (const GridColumn& c : stockColumns()) {
        if (c.field == "FiyatBilgisi")
            continue;
        const bool money = c.field.contains("FIYAT") || c.field == "KDVDAHIL";
        const bool number = c.kind == CellKind::StockState || c.kind == CellKind::Picture ||
                            c.kind == CellKind::Flag || c.field == "STOK_STOKNO";
        defs << wire::ColumnDef{c.field,
                                money    ? FieldType::Real
                                : number ? FieldType::Integer
                                         : FieldType::Text,
                                money || number ? 0 : 50};
    }
    t->defineColumns(defs);
    static const char* names[] = {"FREN BALATASI ÖN TAKIM", "YAĞ FİLTRESİ",
                                  "AMORTİSÖR ARKA SOL",     "DEBRİYAJ SETİ",
                                  "ŞANZIMAN YAĞI 75W90",    "İTİCİ MİL"};
    for (int r = 0; r < rows; ++r) {
        QVariantList values;
        for (const wire::ColumnDef& d : defs) {
            if (d.name == "ADI")
                values << QString::fromUtf8(names[r % 6]);
            else if (d.name == "BARKOD")
                values << QStringLiteral("VRL-%1").arg(10000 + r);
            else if (d.name == "MARKA")
                values << (r % 2 ? "BOSCHER" : "VALEONA");
            else if (d.type == FieldType::Real)
                values << 100.0 + r * 12.345;
            else if (d.type == FieldType::Integer)
                values << (d.name.contains("DURUM") ? r % 6 : r % 2);
            else
                values << QStringLiteral("%1-%2").arg(d.name).arg(r);
        }
        t->appendRow(values);
    }
    return t;
}

/// A grid of the stock columns bound to a stock table of `rows` rows, shown at `size`.
struct ShownGrid {
    ShownGrid(int rows, QSize size) : table(stockTable(rows)), grid(stockColumns()) {
        grid.resize(size);
        grid.attach(table.get());
        grid.show();
    }
    std::shared_ptr<wire::ClientTable> table;
    DataGrid grid;
};

/// Types text as keys carrying it (QTest::keyClicks takes only ASCII).
void typeText(QWidget* widget, const QString& text) {
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

}  // namespace

class TestDataGrid : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void weightsShareTheGridWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("unit");
        QTest::newRow("1330 wide") << 1330 << 48;  // 27 weights: (1330 - 30) / 27 = 48.1
        QTest::newRow("exact") << 1326 << 48;
        QTest::newRow("one short") << 1325 << 47;
    }
    void weightsShareTheGridWidth() {
        QFETCH(int, width);
        QFETCH(int, unit);
        DataGrid grid(stockColumns());
        grid.resize(width, 400);
        QCOMPARE(SutunlariYay(grid), unit);
        QCOMPARE(grid.columnWidth(u"ADI"), 3 * unit);
        QCOMPARE(grid.columnWidth(u"KDVDAHIL"), 3 * unit);
        QCOMPARE(grid.columnWidth(u"BARKOD"), 2 * unit);
        QCOMPARE(grid.columnWidth(u"DEPOBIRDURUM"), unit);
    }

    void amountsAndDatesAreNeverCut() {
        // Weight-1 amount and date columns on a narrow grid: the shares would cut "1.234.567,89"
        // and the date; the text column gives up room instead, and the grid keeps its width.
        using wire::FieldType;
        GridColumns columns{col("STOKADI", "Açıklama", 5), col("MIKTAR", "Miktar", 1),
                            col("TUTAR", "Tutar", 1), col("KDV", "KDV", 1),
                            col("TARIH", "Tarih", 1)};
        wire::ClientTable table;
        table.defineColumns({{"STOKADI", FieldType::Text, 60},
                             {"MIKTAR", FieldType::Real, 0},
                             {"TUTAR", FieldType::Real, 0},
                             {"KDV", FieldType::Real, 0},
                             {"TARIH", FieldType::Date, 0}});
        const QDateTime day(QDate(2026, 12, 14), QTime(9, 30));
        table.appendRow({QStringLiteral("YAĞ FİLTRESİ"), 2.0, 1234567.89, 20.0, day});
        table.appendRow({QStringLiteral("FREN BALATASI"), 1.0, 12.5, 10.0, day});
        DataGrid grid(columns);
        grid.attach(&table);
        grid.resize(30 + 9 * 48, 300);
        QCOMPARE(SutunlariYay(grid), 48);
        const QFontMetrics metrics(grid.appearance().cellFont());
        QVERIFY(grid.columnWidth(u"TUTAR") >= metrics.horizontalAdvance(u"1.234.567,89"_qs));
        const QString shownDay = grid.model()->displayText(0, grid.columnOf(u"TARIH"));
        QVERIFY(shownDay.contains(u"14.12.2026"));
        QVERIFY(grid.columnWidth(u"TARIH") >= metrics.horizontalAdvance(shownDay));
        // What fits keeps its share; the text column paid for the amount and the date.
        QCOMPARE(grid.columnWidth(u"MIKTAR"), 48);
        QCOMPARE(grid.columnWidth(u"KDV"), 48);
        QVERIFY(grid.columnWidth(u"STOKADI") < 5 * 48);
        QVERIFY(grid.columnWidth(u"STOKADI") >= 5 * 48 / 2);
        int total = 0;
        for (const char16_t* field : {u"STOKADI", u"MIKTAR", u"TUTAR", u"KDV", u"TARIH"})
            total += grid.columnWidth(QStringView(field));
        QVERIFY(total <= 9 * 48);
        // With room enough the shares are exactly weight × U.
        grid.resize(30 + 9 * 150, 300);
        QCOMPARE(SutunlariYay(grid), 150);
        QCOMPARE(grid.columnWidth(u"TUTAR"), 150);
        QCOMPARE(grid.columnWidth(u"TARIH"), 150);
        QCOMPARE(grid.columnWidth(u"STOKADI"), 750);
    }

    void cutTextsTakeTheSpareRoom() {
        // Order lines at 1366 pixels: the barcode and the name were cut beside columns wider than
        // anything they held. They take that room, the name on its two lines; what fitted still
        // fits, and the grid keeps its width.
        using wire::FieldType;
        GridColumns columns{
            col("BARKOD", "Barkod", 2),
            col("STOKADI", "Stok Açıklama", 3, ColumnVisibility::Shown, CellKind::WrappedText),
            col("INDIRIMYAZI", "İndirim Oran", 3), col("MIKTAR", "Miktar", 2)};
        wire::ClientTable table;
        table.defineColumns({{"BARKOD", FieldType::Text, 30},
                             {"STOKADI", FieldType::Text, 60},
                             {"INDIRIMYAZI", FieldType::Text, 20},
                             {"MIKTAR", FieldType::Real, 0}});
        table.appendRow({QStringLiteral("0385 633 876 12"),
                         QStringLiteral("RADYATÖR HORTUMU ÖN SOL"), QStringLiteral("20+10"), 2.0});
        table.appendRow(
            {QStringLiteral("VT714587"), QStringLiteral("V KAYIŞI"), QStringLiteral("0"), 5.0});
        DataGrid grid(columns);
        grid.attach(&table);
        grid.resize(30 + 10 * 40, 300);
        QCOMPARE(SutunlariYay(grid), 40);
        const QFontMetrics cells(grid.appearance().cellFont());
        const QFontMetrics header(grid.appearance().headerFont);
        const int margins = 10;  // the cell's text stands five pixels off either side
        QVERIFY(grid.columnWidth(u"BARKOD") >=
                cells.horizontalAdvance(u"0385 633 876 12"_qs) + margins);
        QVERIFY(grid.columnWidth(u"STOKADI") >=  // under "RADYATÖR"
                cells.horizontalAdvance(u"HORTUMU ÖN SOL"_qs) + margins);
        QVERIFY(grid.columnWidth(u"INDIRIMYAZI") >=
                header.horizontalAdvance(u"İndirim"_qs) + margins);
        QVERIFY(grid.columnWidth(u"MIKTAR") >= header.horizontalAdvance(u"Miktar"_qs) + margins);
        int total = 0;
        for (const char16_t* field : {u"BARKOD", u"STOKADI", u"INDIRIMYAZI", u"MIKTAR"})
            total += grid.columnWidth(QStringView(field));
        QVERIFY(total <= 10 * 40);
        // With room enough the shares are exactly weight × U.
        grid.resize(30 + 10 * 150, 300);
        QCOMPARE(SutunlariYay(grid), 150);
        QCOMPARE(grid.columnWidth(u"BARKOD"), 300);
        QCOMPARE(grid.columnWidth(u"STOKADI"), 450);
        QCOMPARE(grid.columnWidth(u"MIKTAR"), 300);
    }

    void aStockStateDescriptionTakesTheSpareRoom() {
        // The basket's Antalya column: an icon followed by its description in a weight-1 share,
        // where "Tedarik Sürecinde" was shown as a lone "…" beside a column with room to spare.
        using wire::FieldType;
        GridColumn state =
            col("DEPOIKIDURUM", "Antalya", 1, ColumnVisibility::Shown, CellKind::StockState);
        state.showStateDescription = true;
        state.stateDescriptions = {u"Yok"_qs,   u"VaR"_qs,          u"Telefon Açınız"_qs,
                                   u"Yolda"_qs, u"Özel Sipariş"_qs, u"Tedarik Sürecinde"_qs};
        GridColumns columns{state, col("INDIRIMYAZI", "İndirim Oran", 4)};
        wire::ClientTable table;
        table.defineColumns(
            {{"DEPOIKIDURUM", FieldType::Integer, 0}, {"INDIRIMYAZI", FieldType::Text, 20}});
        table.appendRow({5, QStringLiteral("20+10")});
        table.appendRow({1, QStringLiteral("0")});
        DataGrid grid(columns);
        grid.attach(&table);
        grid.resize(30 + 5 * 50, 300);
        QCOMPARE(SutunlariYay(grid), 50);
        const QFontMetrics cells(grid.appearance().cellFont());
        const int iconAndMargins = 24 + 3 * 5;
        QVERIFY(grid.columnWidth(u"DEPOIKIDURUM") >=
                cells.horizontalAdvance(u"Tedarik Sürecinde"_qs) + iconAndMargins);
        QVERIFY(grid.columnWidth(u"DEPOIKIDURUM") + grid.columnWidth(u"INDIRIMYAZI") <= 5 * 50);
    }

    void aShownWeightZeroColumnGetsNoWidth() {
        GridColumns columns{col("SIPARISNO", "Sipariş No", 0, ColumnVisibility::Hidden),
                            col("BARKOD", "Barkod", 2), col("STOKADI", "Açıklama", 3)};
        DataGrid grid(columns);
        grid.resize(530, 300);
        grid.setColumnShown(u"SIPARISNO", true);
        QCOMPARE(SutunlariYay(grid), 100);
        QCOMPARE(grid.columnWidth(u"SIPARISNO"), 0);
        QCOMPARE(grid.columnWidth(u"STOKADI"), 300);
    }

    void columnChooserOffersOnlyWhatTheTableAllows() {
        DataGrid grid(stockColumns());
        const QList<int> offered = grid.chooserColumns();
        for (const char* locked : {"STOK_STOKNO", "KALAN", "PKOD", "DEPOBIRADET"})
            QVERIFY2(!offered.contains(grid.columnOf(QString(locked))), locked);
        QVERIFY(offered.contains(grid.columnOf(u"OEM1")));
        QVERIFY(offered.contains(grid.columnOf(u"ADI")));
        QVERIFY(!grid.isColumnShown(u"OEM1"));
        QVERIFY(!grid.isColumnShown(u"KALAN"));
        // Customer types 1 and 2 make KALAN visible and offered; type 4 takes K away.
        grid.setColumnShown(u"KALAN", true);
        grid.setColumnOffered(u"KALAN", true);
        grid.setColumnShown(u"K", false);
        grid.setColumnOffered(u"K", false);
        QVERIFY(grid.chooserColumns().contains(grid.columnOf(u"KALAN")));
        QVERIFY(!grid.chooserColumns().contains(grid.columnOf(u"K")));
        QVERIFY(grid.isColumnShown(u"KALAN"));
    }

    void columnsCanBeGivenAfterTheGridIsMade() {
        auto table = stockTable(10);
        DataGrid grid(GridColumns{});
        grid.attach(table.get());
        QCOMPARE(grid.model()->columnCount(), 0);
        grid.setColumns(stockColumns());
        QCOMPARE(grid.model()->columnCount(), 38);
        QCOMPARE(grid.model()->rowCount(), 10);
        QVERIFY(grid.isColumnShown(u"ADI"));
        QVERIFY(!grid.isColumnShown(u"OEM1"));
        QVERIFY(!grid.chooserColumns().contains(grid.columnOf(u"KALAN")));
        QCOMPARE(grid.model()->index(3, grid.columnOf(u"BARKOD")).data().toString(),
                 QString("VRL-10003"));
        grid.setColumns(orderColumns());
        QCOMPARE(grid.model()->columnCount(), 9);
        QVERIFY(grid.isColumnShown(u"SEC"));
        QCOMPARE(grid.model()->index(3, grid.columnOf(u"BARKOD")).data().toString(),
                 QString("VRL-10003"));
    }

    void layoutSurvivesLoadsSortsAndFilters() {
        auto table = stockTable(50);
        DataGrid grid(stockColumns());
        grid.resize(1330, 500);
        grid.attach(table.get());
        SutunlariYay(grid);
        grid.setColumnShown(u"OEM1", true);
        grid.view()->horizontalHeader()->moveSection(7, 0);
        grid.setCurrentSourceRow(20);
        grid.model()->sort(grid.columnOf(u"ADI"), Qt::AscendingOrder);
        QCOMPARE(grid.currentSourceRow(), 20);
        grid.model()->setColumnFilter(grid.columnOf(u"MARKA"), {"VALEONA"});
        QCOMPARE(grid.currentSourceRow(), 20);
        grid.detach();
        auto reloaded = stockTable(60);
        grid.attach(reloaded.get());
        QCOMPARE(grid.columnWidth(u"ADI"), 144);
        QVERIFY(grid.isColumnShown(u"OEM1"));
        QVERIFY(!grid.isColumnShown(u"KALAN"));
        QCOMPARE(grid.visibleColumns().first(), grid.columnOf(u"ADI"));
        QCOMPARE(grid.model()->sortColumn(), grid.columnOf(u"ADI"));
        QCOMPARE(grid.model()->rowCount(), 30);  // the filter holds for the new rows
    }

    void nothingIsPaintedWhileDetached() {
        ShownGrid shown(100, {800, 400});
        DataGrid& grid = shown.grid;
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        PaintCounter counter;
        grid.view()->viewport()->installEventFilter(&counter);
        grid.detach();
        QCOMPARE(grid.model()->rowCount(), 0);
        grid.view()->viewport()->update();
        grid.resize(820, 420);
        QTest::qWait(50);
        QCOMPARE(counter.paints, 0);
        grid.attach(shown.table.get());
        QTRY_VERIFY(counter.paints > 0);
        QCOMPARE(grid.model()->rowCount(), 100);
    }

    // A reload of as many rows changes nothing but the rows: the captions, the scroll bars and
    // an unchanged total are not repainted, and the filter buttons stay while the grid waits for
    // its rows. Only the first table brings the buttons; other rows move the scroll bar.
    void aReloadRepaintsOnlyTheRows() {
        auto table = stockTable(60);
        auto more = stockTable(90);
        DataGrid grid(stockColumns());
        grid.resize(1000, 400);
        grid.setFilterButtons(true);
        grid.setFooterSummaries({{QStringLiteral("OEM1"), ui::FooterSummary::Count}});
        grid.setFooterVisible(true);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        auto* header = static_cast<ui::GridHeader*>(grid.view()->horizontalHeader());
        const int marka = grid.columnOf(u"MARKA");
        QVERIFY(header->filterButtonRect(marka).isEmpty());  // no table yet

        PaintCounter captions, scrollBar, rows;
        header->viewport()->installEventFilter(&captions);
        grid.view()->verticalScrollBar()->installEventFilter(&scrollBar);
        grid.view()->viewport()->installEventFilter(&rows);
        grid.attach(table.get());
        QTRY_VERIFY(captions.paints > 0);
        QVERIFY(!header->filterButtonRect(marka).isEmpty());
        QTRY_VERIFY(grid.view()->verticalScrollBar()->maximum() > 0);
        const int maximum = grid.view()->verticalScrollBar()->maximum();

        QTest::qWait(50);
        captions.paints = scrollBar.paints = rows.paints = 0;
        grid.detach();
        QVERIFY(!header->filterButtonRect(marka).isEmpty());
        grid.attach(table.get());
        QTRY_VERIFY(rows.paints > 0);
        QTest::qWait(50);
        QCOMPARE(captions.paints, 0);
        QCOMPARE(scrollBar.paints, 0);
        QCOMPARE(grid.view()->verticalScrollBar()->maximum(), maximum);

        grid.detach();
        grid.attach(more.get());
        QTRY_VERIFY(grid.view()->verticalScrollBar()->maximum() > maximum);
        QTRY_VERIFY(scrollBar.paints > 0);
    }

    // A load brings new rows in: nothing is focused in them, nothing says the focus moved, and the
    // scroll bar is there only when they need it.
    void aLoadStartsOverWithItsOwnRows() {
        ShownGrid shown(100, {900, 400});
        DataGrid& grid = shown.grid;
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.setCurrentSourceRow(20);
        QTRY_VERIFY(grid.view()->verticalScrollBar()->isVisible());
        const int widthWithBar = grid.view()->viewport()->width();

        QSignalSpy focusMoves(&grid, &DataGrid::currentRowChanged);
        grid.detach();
        auto few = stockTable(3);
        grid.attach(few.get());
        QCOMPARE(grid.currentSourceRow(), -1);
        QCOMPARE(focusMoves.count(), 0);
        QTRY_VERIFY(!grid.view()->verticalScrollBar()->isVisible());
        QVERIFY(grid.view()->viewport()->width() > widthWithBar);

        grid.detach();
        grid.attach(shown.table.get());
        QTRY_VERIFY(grid.view()->verticalScrollBar()->isVisible());
        QCOMPARE(grid.view()->viewport()->width(), widthWithBar);
    }

    void typingSearchesTheFocusedColumn() {
        ShownGrid shown(30, {1000, 500});
        DataGrid& grid = shown.grid;
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.view()->setFocus();
        grid.view()->setCurrentIndex(grid.model()->index(0, grid.columnOf(u"ADI")));
        typeText(grid.view(), "şan");
        QCOMPARE(grid.currentSourceRow(), 4);
        typeText(grid.view(), "q");  // no match: the found row stays
        QCOMPARE(grid.currentSourceRow(), 4);
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        typeText(grid.view(), "VRL-100");  // ADI column: nothing found
        QCOMPARE(grid.currentSourceRow(), 4);
        grid.view()->setCurrentIndex(grid.model()->index(0, grid.columnOf(u"BARKOD")));
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        typeText(grid.view(), "vrl-10012");
        QCOMPARE(grid.currentSourceRow(), 12);
        // Switched off, typing finds nothing.
        grid.setIncrementalSearch(false);
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        typeText(grid.view(), "vrl-10003");
        QCOMPARE(grid.currentSourceRow(), 12);
    }

    void headerFilterButtonAndSorting() {
        auto table = stockTable(40);
        DataGrid grid(stockColumns());
        grid.resize(1330, 500);
        grid.setFilterButtons(true);
        grid.attach(table.get());
        SutunlariYay(grid);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QHeaderView* header = grid.view()->horizontalHeader();
        const int marka = grid.columnOf(u"MARKA");
        const int sectionX = header->sectionViewportPosition(marka);
        // The button sits at the right end of the section.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(sectionX + header->sectionSize(marka) - 6, 20));
        auto* list = grid.findChild<QListWidget*>("filtreListesi");
        QVERIFY(list);
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(0)->text(), QString("(Tümü)"));
        QCOMPARE(list->item(1)->text(), QString("BOSCHER"));
        Q_EMIT list->itemClicked(list->item(1));
        QCOMPARE(grid.model()->rowCount(), 20);
        QCOMPARE(grid.model()->columnFilter(marka), QStringList{"BOSCHER"});
        QVERIFY(grid.model()->sortColumn() < 0);  // the button does not sort
        QTRY_VERIFY(!grid.findChild<QListWidget*>("filtreListesi"));

        // A click on the caption sorts, a second one reverses.
        const int barkod = grid.columnOf(u"BARKOD");
        const QPoint caption(header->sectionViewportPosition(barkod) + 20, 20);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, caption);
        QCOMPARE(grid.model()->sortColumn(), barkod);
        QCOMPARE(grid.model()->index(0, barkod).data().toString(), QString("VRL-10001"));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, caption);
        QCOMPARE(grid.model()->sortOrder(), Qt::DescendingOrder);
        QCOMPARE(grid.model()->index(0, barkod).data().toString(), QString("VRL-10039"));
        // A grid whose order must not change does not sort.
        grid.model()->sort(-1);
        grid.setSortingAllowed(false);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, caption);
        QCOMPARE(grid.model()->sortColumn(), -1);
    }

    void columnChooserShowsAndHides() {
        DataGrid grid(stockColumns());
        grid.resize(1000, 400);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QStringList offered;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* action : menu->actions()) {
                offered << action->text();
                if (action->text() == "Oem1")
                    action->trigger();
            }
            menu->close();
        });
        grid.showColumnChooser(grid.mapToGlobal(QPoint(10, 10)));
        QVERIFY(offered.contains("Açıklama"));
        QVERIFY(offered.contains("KDV"));  // hidden, no caption: offered under its field name
        QVERIFY(!offered.contains("STOK_STOKNO"));
        QVERIFY(!offered.contains("IZMIRADET"));
        QVERIFY(grid.isColumnShown(u"OEM1"));
    }

    void theKeyboardFiltersSortsAndChoosesColumns() {
        auto table = stockTable(40);
        DataGrid grid(stockColumns());
        grid.resize(1330, 500);
        grid.setFilterButtons(true);
        grid.attach(table.get());
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const int marka = grid.columnOf(u"MARKA");
        const int barkod = grid.columnOf(u"BARKOD");
        grid.view()->setFocus();
        grid.view()->setCurrentIndex(grid.model()->index(0, marka));
        // Alt+Down opens the grid's menu; `pick` chooses "menu/entry" in it, as Enter would.
        auto altDownAndPick = [&](const QString& menuName, const QString& entry) {
            QStringList offered;
            QTimer::singleShot(0, [&] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu || menu->objectName() != u"tabloMenusu")
                    return;
                QMenu* in = menuName.isEmpty() ? menu : menu->findChild<QMenu*>(menuName);
                QAction* chosen = nullptr;
                for (QAction* action : in ? in->actions() : QList<QAction*>()) {
                    offered << action->text();
                    if (action->text() == entry)
                        chosen = action;
                }
                if (in && in->activeAction())
                    offered << u"active:"_qs + in->activeAction()->text();
                menu->close();
                if (chosen)
                    chosen->trigger();
            });
            QTest::keyClick(grid.view(), Qt::Key_Down, Qt::AltModifier);
            return offered;
        };

        // Filter the focused column: its entry is the active one; the value list takes the keys.
        QStringList offered = altDownAndPick(u"suzMenusu"_qs, u"Marka"_qs);
        QVERIFY2(offered.contains(u"active:Marka"_qs), qPrintable(offered.join(u'|')));
        QVERIFY(!offered.contains(u"Oem1"_qs));  // hidden columns are not offered
        auto* list = grid.findChild<QListWidget*>("filtreListesi");
        QVERIFY(list);
        QCOMPARE(list->accessibleName(), u"Süzgeç: Marka"_qs);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(grid.model()->columnFilter(marka), QStringList{"BOSCHER"});
        QCOMPARE(grid.model()->rowCount(), 20);

        altDownAndPick(u"siralaMenusu"_qs, u"Barkod"_qs);
        QCOMPARE(grid.model()->sortColumn(), barkod);

        altDownAndPick(u"sutunSecici"_qs, u"Oem1"_qs);
        QVERIFY(grid.isColumnShown(u"OEM1"));

        offered = altDownAndPick({}, u"Süzgeçleri &Kaldır"_qs);
        QVERIFY(grid.model()->columnFilter(marka).isEmpty());
        QCOMPARE(grid.model()->rowCount(), 40);
        // Without a filter there is nothing to remove.
        offered = altDownAndPick({}, {});
        QVERIFY(!offered.contains(u"Süzgeçleri &Kaldır"_qs));

        // Shift+F10 asks for the row's context menu, as the Menu key does, beside the row.
        grid.view()->setContextMenuPolicy(Qt::CustomContextMenu);
        QSignalSpy asked(grid.view(), &QWidget::customContextMenuRequested);
        QTest::keyClick(grid.view(), Qt::Key_F10, Qt::ShiftModifier);
        QCOMPARE(asked.count(), 1);
        const QRect row = grid.view()->visualRect(grid.view()->currentIndex());
        QVERIFY(row.contains(asked.first().first().toPoint()));
    }

    void enterAndDoubleClickActivateTheRow() {
        ShownGrid shown(10, {800, 400});
        DataGrid& grid = shown.grid;
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QSignalSpy activated(&grid, &DataGrid::rowActivated);
        grid.setCurrentSourceRow(3);
        QTest::keyClick(grid.view(), Qt::Key_Return);
        QCOMPARE(activated.count(), 1);
        QCOMPARE(activated.last().first().toInt(), 3);
        const QRect cell = grid.view()->visualRect(grid.model()->index(5, grid.columnOf(u"ADI")));
        QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid.view()->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(activated.last().first().toInt(), 5);
    }

    void keyboardFocusShowsTheCurrentRow() {
        // Tabbing into a grid where nothing is chosen yet marks the first row; Down then moves to
        // the second. A grid with a chosen row keeps it.
        ShownGrid shown(10, {800, 400});
        DataGrid& grid = shown.grid;
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.view()->setFocus(Qt::TabFocusReason);
        QCOMPARE(grid.currentSourceRow(), 0);
        QVERIFY(grid.view()->selectionModel()->isRowSelected(0, {}));
        QTest::keyClick(grid.view(), Qt::Key_Down);
        QCOMPARE(grid.currentSourceRow(), 1);
        grid.setCurrentSourceRow(6);
        grid.view()->clearFocus();
        grid.view()->setFocus(Qt::TabFocusReason);
        QCOMPARE(grid.currentSourceRow(), 6);
    }

    void cellsReadToAScreenReaderWhatTheyShow() {
        // A screen reader reads a cell through the table's accessibility interface: the shown
        // text of text, money and date cells, and a word for what icons and check boxes show,
        // which have no display text of their own.
        auto table = orderLines();
        GridColumns columns = orderColumns();
        columns << col("SEC", "Resim", 1, ColumnVisibility::Shown, CellKind::Picture)
                << col("SEC", "Yeni", 1, ColumnVisibility::Shown, CellKind::Flag);
        GridColumn custom = col("STOKADI", "Kart", 1, ColumnVisibility::Shown, CellKind::Custom);
        custom.paint = [](QPainter*, const QStyleOptionViewItem&, int) {};
        custom.read = [&table](int row) { return u"Kart "_qs + table->textAt(row, 2); };
        columns << custom;
        DataGrid grid(columns);
        grid.resize(1000, 300);
        grid.attach(table.get());
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(grid.view());
        QVERIFY(face && face->tableInterface());
        QAccessibleTableInterface* cells = face->tableInterface();
        QCOMPARE(cells->rowCount(), 5);
        const auto read = [cells](int row, int column) {
            QAccessibleInterface* cell = cells->cellAt(row, column);
            return cell ? cell->text(QAccessible::Name) : u"<yok>"_qs;
        };
        const struct {
            int row, column;
            QString text;
        } cases[] = {
            {0, 2, u"FREN BALATASI ÖN"_qs},
            {1, 4, u"1.000.000,25"_qs},
            {0, 5, u"05.01.2026"_qs},
            {0, 6, u"Var"_qs},
            {1, 6, u"Yok"_qs},
            {2, 6, u"Yolda"_qs},
            {4, 6, QString()},  // null state: no icon
            {0, 7, u"İşaretli"_qs},
            {1, 7, u"İşaretsiz"_qs},
            {0, 9, u"Resim var"_qs},
            {1, 9, QString()},
            {0, 10, u"Evet"_qs},
            {1, 10, QString()},
            {2, 11, u"Kart ŞANZIMAN YAĞI"_qs},
        };
        for (const auto& c : cases)
            QCOMPARE(read(c.row, c.column), c.text);
        // Each cell names its column's caption as its header.
        QAccessibleInterface* stateCell = cells->cellAt(0, 6);
        QVERIFY(stateCell && stateCell->tableCellInterface());
        const QList<QAccessibleInterface*> headers =
            stateCell->tableCellInterface()->columnHeaderCells();
        QCOMPARE(headers.size(), 1);
        const QString header = headers.first()->text(QAccessible::Name);
        // Qt makes the header cells for the asker and keeps them nowhere.
        for (QAccessibleInterface* cell : headers)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cell));
        QCOMPARE(header, u"Durum"_qs);
    }

    void groupsOpenAndCloseFromTheKeyboard() {
        // Enter on a group's header opens or closes it, Right opens and Left closes it; the header
        // stays the current row, and a screen reader hears whether the group is open. A click was
        // the only way to open a group that starts closed.
        ShownGrid shown(10, {800, 400});
        DataGrid& grid = shown.grid;
        grid.setGroupColumn(u"MARKA");
        grid.setAllGroupsExpanded(false);
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QTableView* view = grid.view();
        GridModel* model = grid.model();
        const int closedRows = model->rowCount();
        view->setFocus(Qt::TabFocusReason);
        QTest::keyClick(view, Qt::Key_Down);  // the first group's footer
        QTest::keyClick(view, Qt::Key_Down);  // the second group's header
        const int header = view->currentIndex().row();
        QCOMPARE(model->rowKind(header), GridModel::RowKind::GroupHeader);
        const int group = model->groupOfRow(header);
        const auto description = [&] {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(view);
            QAccessibleInterface* cell =
                face->tableInterface()->cellAt(view->currentIndex().row(), 0);
            return cell ? cell->text(QAccessible::Description) : QString();
        };
        QVERIFY2(description().startsWith(u"Kapalı grup"), qPrintable(description()));
        const struct {
            Qt::Key key;
            bool open;
        } steps[] = {{Qt::Key_Return, true}, {Qt::Key_Return, false}, {Qt::Key_Right, true},
                     {Qt::Key_Right, true},  {Qt::Key_Left, false},   {Qt::Key_Enter, true}};
        for (const auto& step : steps) {
            QTest::keyClick(view, step.key);
            QCOMPARE(model->isGroupExpanded(group), step.open);
            QCOMPARE(model->rowKind(view->currentIndex().row()), GridModel::RowKind::GroupHeader);
            QCOMPARE(model->groupOfRow(view->currentIndex().row()), group);
            QCOMPARE(model->rowCount(), step.open ? closedRows + 5 : closedRows);
        }
        // (The accessibility interface caches its cells until an active screen reader is told of
        // the model's reset; the model is asked directly.)
        QVERIFY(view->currentIndex()
                    .data(Qt::AccessibleDescriptionRole)
                    .toString()
                    .startsWith(u"Açık grup"));
        // Down enters the open group; Enter on its row activates the row.
        QSignalSpy activated(&grid, &DataGrid::rowActivated);
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(model->rowKind(view->currentIndex().row()), GridModel::RowKind::Data);
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(activated.count(), 1);
        QVERIFY(model->isGroupExpanded(group));
    }

    void fittingMeasuresSamplesNotEveryRow() {
        auto table = stockTable(20000);
        DataGrid grid(stockColumns());
        grid.attach(table.get());
        fitColumnsToContent(grid);
        const QFontMetrics metrics(grid.appearance().font);
        QVERIFY(grid.columnWidth(u"ADI") >= metrics.horizontalAdvance("FREN BALATASI ÖN TAKIM"));
        QVERIFY(grid.columnWidth(u"RESIM") >= 30);
        QVERIFY(grid.columnWidth(u"RESIM") < 120);
    }

    void fittingLeavesRoomForTheTotals() {
        // Short amounts whose total is longer than any of them and than the caption.
        auto table = std::make_shared<wire::ClientTable>();
        table->defineColumns(
            {{"ADI", wire::FieldType::Text, 20}, {"TUTAR", wire::FieldType::Real, 0}});
        for (int i = 0; i < 500; ++i)
            table->appendRow({"X", 9999.99});
        DataGrid grid({col("ADI", "Adı", 1), col("TUTAR", "Tutar", 1)});
        grid.setFooterVisible(true);
        grid.setFooterSummaries({{"TUTAR", FooterSummary::Sum}});
        grid.attach(table.get());
        fitColumnsToContent(grid);
        QFont bold = grid.appearance().font;
        bold.setBold(true);
        const QString total = grid.model()->footerText(grid.columnOf(u"TUTAR"));
        QCOMPARE(total, QStringLiteral("4.999.995,00"));
        QVERIFY(grid.columnWidth(u"TUTAR") > QFontMetrics(bold).horizontalAdvance(total));
    }

    // Fitted text columns show every sampled text whole and are no wider than the widest: money,
    // dates and document numbers differ in their digits only, and a narrow digit must not make a
    // wider text of the same digits' places look measured.
    void fittedColumnsHoldTheirWidestText() {
        using wire::FieldType;
        wire::ClientTable table;
        table.defineColumns({{"EVRAK", FieldType::Text, 20},
                             {"TARIH", FieldType::Date, 0},
                             {"BORC", FieldType::Real, 0},
                             {"ACIKLAMA", FieldType::Text, 40}});
        for (int r = 0; r < 150; ++r) {
            const int digit = r % 10;
            const QString same = QString(6, QChar(u'0' + digit));
            table.appendRow(
                {QStringLiteral("BNC-") + same,
                 QDateTime(QDate(2021, 1 + r % 12, 1 + r % 28), QTime(0, 0)),
                 same.toDouble() + 0.5 * digit / 9.0,
                 r % 3 ? QStringLiteral("Tahsilat") : QStringLiteral("İade 1-11/%1").arg(r)});
        }
        GridColumns columns{col("EVRAK", "No", 1), col("TARIH", "T", 1), col("BORC", "B", 1),
                            col("ACIKLAMA", "A", 1)};
        DataGrid grid(columns);
        grid.attach(&table);
        fitColumnsToContent(grid);
        const QFontMetrics metrics(grid.view()->font());  // what the cells are drawn in
        for (const GridColumn& column : columns) {
            const int c = grid.columnOf(column.field);
            int widest = 0;
            for (int r = 0; r < table.rowCount(); ++r)
                widest =
                    std::max(widest, metrics.horizontalAdvance(grid.model()->displayText(r, c)));
            QVERIFY2(grid.columnWidth(column.field) > widest, qPrintable(column.field));
            QVERIFY2(grid.columnWidth(column.field) <= widest + 40, qPrintable(column.field));
        }
    }

    // A sample grid with every cell kind, saved for a person to look at.
    void screenshotOfEveryCellKind() {
        using wire::FieldType;
        wire::ClientTable table;
        table.defineColumns({{"SEC", FieldType::Integer, 0},
                             {"DEPOBIRDURUM", FieldType::Integer, 0},
                             {"DEPOIKIDURUM", FieldType::Integer, 0},
                             {"BARKOD", FieldType::Text, 30},
                             {"ADI", FieldType::Text, 100},
                             {"RESIM", FieldType::Integer, 0},
                             {"Y", FieldType::Integer, 0},
                             {"MIKTAR", FieldType::Integer, 0},
                             {"NETFIYAT", FieldType::Real, 0},
                             {"KAMPFIYAT", FieldType::Real, 0}});
        const char* names[] = {"FREN BALATASI ÖN TAKIM SERAMİK", "YAĞ FİLTRESİ",
                               "AMORTİSÖR ARKA SOL GAZLI",       "DEBRİYAJ SETİ 3 PARÇA",
                               "ŞANZIMAN YAĞI 75W90 1 LT",       "İTİCİ MİL"};
        for (int r = 0; r < 6; ++r) {
            table.appendRow({r % 2, r, (r + 1) % 6, QStringLiteral("VRL-%1").arg(48210 + r * 37),
                             QString::fromUtf8(names[r]), (r + 1) % 2, r % 3 == 0 ? 1 : 0, r + 1,
                             1234.5 * (r + 1) + 0.25, r % 2 ? 0.0 : 999.9 * (r + 1)});
        }
        GridColumns columns{
            col("SEC", "Seç", 1, ColumnVisibility::Shown, CellKind::CheckBox),
            col("DEPOBIRDURUM", "İzmir", 1, ColumnVisibility::Shown, CellKind::StockState),
            col("DEPOIKIDURUM", "Antalya", 3, ColumnVisibility::Shown, CellKind::StockState),
            col("BARKOD", "Barkod", 2),
            col("ADI", "Açıklama", 3, ColumnVisibility::Shown, CellKind::WrappedText),
            col("RESIM", "Resim", 1, ColumnVisibility::Shown, CellKind::Picture),
            col("Y", "Yeni", 1, ColumnVisibility::Shown, CellKind::Flag),
            col("MIKTAR", "Miktar", 1),
            col("NETFIYAT", "Net Fiyatı", 2),
            col("FiyatBilgisi", "Fiyat Bilgisi", 3, ColumnVisibility::Shown, CellKind::Custom)};
        columns[2].showStateDescription = true;
        columns[2].stateDescriptions = QStringList{"Yok", "VaR"};
        DataGrid* gridPtr = nullptr;
        columns[9].paint = [&table, &gridPtr](QPainter* p, const QStyleOptionViewItem& option,
                                              int row) {
            const bool selected = option.state & QStyle::State_Selected;
            const int viewRow = gridPtr->model()->rowOfSource(row);
            p->fillRect(option.rect, gridPtr->appearance().rowBackground(viewRow, selected));
            QString text = "Liste Fiyatı: " + formatNumber(table.realAt(row, 8) * 1.4) + "\r\n";
            if (table.realAt(row, 9) > 0)
                text += "Kampanyalı Fiyat: " + formatNumber(table.realAt(row, 9)) + "\r\n";
            text += "NetFiyat: " + formatNumber(table.realAt(row, 8));
            p->setPen(Qt::black);
            p->drawText(option.rect.adjusted(10, 0, -10, 0), Qt::AlignRight | Qt::AlignVCenter,
                        text);
        };
        DataGrid grid(columns);
        gridPtr = &grid;
        GridAppearance look;
        look.rowHeight = 60;
        look.rowIndicator = true;
        grid.setAppearance(look);
        grid.setFilterButtons(true);
        grid.setFooterVisible(true);
        grid.setFooterSummaries({{"BARKOD", FooterSummary::Count},
                                 {"MIKTAR", FooterSummary::Sum},
                                 {"NETFIYAT", FooterSummary::Sum}});
        grid.resize(1330, 40 + 6 * 60 + 40);
        grid.attach(&table);
        SutunlariYay(grid);
        grid.model()->setColumnFilter(grid.columnOf(u"MIKTAR"), {"1", "2", "3", "4", "5", "6"});
        grid.setCurrentSourceRow(2);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const QString dir = QStringLiteral(VARLENTA_BINARY_DIR "/screenshots");
        QDir().mkpath(dir);
        QVERIFY(grid.grab().save(dir + "/grid_cell_kinds.png"));

        // The same rows grouped, one group closed, with group footers.
        grid.setGroupColumn(u"Y");
        grid.model()->setGroupExpanded(0, false);
        grid.resize(1330, 40 + 7 * 60 + 40);
        QTest::qWait(20);
        QVERIFY(grid.grab().save(dir + "/grid_grouped.png"));
    }
};

QTEST_MAIN(TestDataGrid)
#include "tst_data_grid.moc"
