#include <QApplication>
#include <QTest>

#include "client/ui/wrapping_tab_bar.h"

using ui::WrappingTabBar;
using ui::WrappingTabWidget;

// The bar keeps each tab's measure between layouts; these cases change what a measure depends on
// and expect the rows to follow.
class TestWrappingTabBar : public QObject {
    Q_OBJECT

private:
    /// Three tabs in a tab widget just wide enough for them in one row.
    struct Tabs {
        WrappingTabWidget widget;
        WrappingTabBar* bar = nullptr;

        Tabs() {
            for (const char* caption : {"Stok Listesi", "Sepet", "Cari Ekstre"})
                widget.addTab(new QWidget, QString::fromUtf8(caption));
            bar = widget.wrappingTabBar();
            int width = 0;
            for (int i = 0; i < bar->count(); ++i)
                width += bar->wrappedTabRect(i).width();
            widget.resize(width + 40, 200);
            widget.show();
        }
        QRect tab(int index) const { return bar->wrappedTabRect(index); }
    };

private Q_SLOTS:
    void aLongerCaptionWrapsTheTabsAfterIt() {
        Tabs tabs;
        QVERIFY(QTest::qWaitForWindowExposed(&tabs.widget));
        QCOMPARE(tabs.bar->rowCount(), 1);
        const int oneRow = tabs.bar->sizeHint().height();

        tabs.widget.setTabText(0, QStringLiteral("20000=Stok Listesi ve daha uzun bir başlık"));
        QCOMPARE(tabs.bar->rowCount(), 2);
        QVERIFY(tabs.tab(0).width() >
                tabs.bar->fontMetrics().horizontalAdvance(tabs.widget.tabText(0)));
        QCOMPARE(tabs.bar->sizeHint().height(), 2 * oneRow);
        QTRY_VERIFY(tabs.widget.widget(0)->mapTo(&tabs.widget, QPoint()).y() >= 2 * oneRow);

        tabs.widget.setTabText(0, QStringLiteral("Stok Listesi"));
        QCOMPARE(tabs.bar->rowCount(), 1);
        QCOMPARE(tabs.bar->sizeHint().height(), oneRow);
    }

    void aStyleSheetThatWidensTabsIsFollowed() {
        Tabs tabs;
        QVERIFY(QTest::qWaitForWindowExposed(&tabs.widget));
        const int before = tabs.tab(1).width();
        tabs.widget.setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 300px; }"));
        QVERIFY(tabs.tab(1).width() >= 300);
        QVERIFY(tabs.tab(1).width() > before);
        QCOMPARE(tabs.bar->rowCount(), 3);
    }

    void aHiddenTabGivesUpItsPlace() {
        Tabs tabs;
        QVERIFY(QTest::qWaitForWindowExposed(&tabs.widget));
        const QRect last = tabs.tab(2);
        tabs.widget.setTabVisible(1, false);
        QVERIFY(tabs.tab(1).isNull());
        QCOMPARE(tabs.tab(2).left(), tabs.tab(0).right() + 1);
        QVERIFY(tabs.tab(2).left() < last.left());
        tabs.widget.setTabVisible(1, true);
        QCOMPARE(tabs.tab(2), last);
    }
};

QTEST_MAIN(TestWrappingTabBar)
#include "tst_wrapping_tab_bar.moc"
