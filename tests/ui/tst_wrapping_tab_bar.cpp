#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>

#include "client/app/theme.h"
#include "client/ui/wrapping_tab_bar.h"

using ui::WrappingTabBar;
using ui::WrappingTabWidget;

namespace {

/// The union of what a widget was asked to paint.
class PaintedRegion : public QObject {
public:
    QRegion region;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

}  // namespace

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

    // A label's new text inside a page asks the layouts above it to look again; the tab widget
    // then repainted itself and every page. Nothing of its own moves, so only the label repaints;
    // its own size still lays it out.
    void aLayoutChangeInsideAPageRepaintsOnlyThatPart() {
        Tabs tabs;
        auto* label = new QLabel(QStringLiteral("Toplam"));
        auto* layout = new QVBoxLayout(tabs.widget.widget(0));
        layout->addWidget(label);
        layout->addStretch();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs.widget));
        QTest::qWait(50);
        PaintedRegion frame;
        tabs.widget.installEventFilter(&frame);
        label->setText(QStringLiteral("Toplam 12.345,67"));
        QTRY_VERIFY(label->width() >= label->sizeHint().width());
        QTest::qWait(50);
        const QRect labelArea(label->mapTo(&tabs.widget, QPoint()), label->size());
        QVERIFY(labelArea.contains(frame.region.boundingRect()));

        const int half = tabs.widget.width() / 2;
        tabs.widget.resize(half, 300);
        QTRY_VERIFY(tabs.widget.currentWidget()->width() <= half);
        QVERIFY(tabs.bar->rowCount() > 1);
        QVERIFY(tabs.widget.currentWidget()->mapTo(&tabs.widget, QPoint()).y() >
                tabs.bar->geometry().bottom());
    }

    // In the program's theme the tab that has the keyboard focus is framed in the focus colour
    // of its buttons; the style's own mark, a thin light line on the turquoise tab, could hardly
    // be seen. The frame costs the tabs no room.
    void theFocusedTabIsMarkedInTheTheme() {
        app::applyTheme(*qApp);
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        Tabs tabs;
        tabs.widget.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&tabs.widget));
        const QRect unfocused = tabs.tab(1);
        auto focusColoured = [&tabs](int index) {
            const QImage picture = tabs.bar->grab(tabs.tab(index)).toImage();
            int pixels = 0;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    const QColor c = picture.pixelColor(x, y);
                    pixels += std::abs(c.red() - 0xf0) + std::abs(c.green() - 0x8a) +
                                  std::abs(c.blue() - 0x24) <
                              60;
                }
            }
            return pixels;
        };
        tabs.widget.setCurrentIndex(1);
        tabs.bar->clearFocus();
        QCOMPARE(focusColoured(1), 0);
        tabs.bar->setFocus(Qt::TabFocusReason);
        QVERIFY(tabs.bar->hasFocus());
        const QRect tab = tabs.tab(1);
        QVERIFY2(focusColoured(1) >= tab.width() + 2 * tab.height(),
                 qPrintable(QString::number(focusColoured(1))));
        QCOMPARE(focusColoured(0), 0);
        QCOMPARE(tabs.tab(1), unfocused);
    }
    // On a window much wider than its tabs every caption is drawn whole inside its own tab, as
    // the main window sets its tab widget up (icons, the theme, no document mode). The one-row
    // layout underneath stretched the tabs to the bar's width and the captions were centred in
    // those shares: at 1920 pixels "Stok Listesi" was not seen at all and later captions were
    // cut by the next tab.
    void captionsStayInTheirTabsOnAWideWindow() {
        app::applyTheme(*qApp);
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        WrappingTabWidget widget;
        widget.setDocumentMode(false);
        widget.setIconSize(QSize(32, 32));
        QPixmap icon(32, 32);
        icon.fill(Qt::darkBlue);
        const QStringList captions = {QStringLiteral("Stok Listesi"), QStringLiteral("1=Sepetim"),
                                      QString::fromUtf8("Önceki Siparişler")};
        for (const QString& caption : captions)
            widget.addTab(new QWidget, QIcon(icon), caption);
        widget.resize(1400, 200);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        WrappingTabBar* bar = widget.wrappingTabBar();
        QFont bold = bar->font();
        bold.setBold(true);
        for (int i = 0; i < captions.size(); ++i) {
            // The caption is the white text on the turquoise tab.
            const QImage picture = bar->grab(bar->wrappedTabRect(i)).toImage();
            int left = picture.width();
            int right = -1;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    const QColor c = picture.pixelColor(x, y);
                    if (c.red() > 248 && c.green() > 248 && c.blue() > 248) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                }
            }
            const int drawn = right - left + 1;
            const int caption = QFontMetrics(bold).horizontalAdvance(captions[i]);
            QVERIFY2(drawn >= caption * 9 / 10 && right < picture.width() - 3,
                     qPrintable(QStringLiteral("%1: %2 of %3 pixels, right edge %4 of %5")
                                    .arg(captions[i])
                                    .arg(drawn)
                                    .arg(caption)
                                    .arg(right)
                                    .arg(picture.width())));
        }
    }
};

QTEST_MAIN(TestWrappingTabBar)
#include "tst_wrapping_tab_bar.moc"
