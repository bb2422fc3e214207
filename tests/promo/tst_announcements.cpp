// The announcements tab against a real server: picture cards, a card without picture, and the
// target of a card (tags open their tab, other text is searched as it stands).
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "../app/support/screenshot.h"
#include "client/app/application.h"
#include "client/app/theme.h"
#include "client/promo/announcements_page.h"
#include "client/server/baglanti_kur.h"
#include "client/ui/grid/data_grid.h"
#include "promo_session.h"
#include "scripted_messages.h"

using namespace promo_test;

class TestAnnouncements : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cardsAndTargets();

private:
    std::unique_ptr<DemoServer> server_;
    QTemporaryDir home_;
};

void TestAnnouncements::initTestCase() {
    app::initResources();
    app::applyTheme(*qApp);
    setConnectionRetryPause([](int) {});
    setConnectionErrorReporter([] { ui::showConnectionError(); });
    qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toUtf8());
    server_ = std::make_unique<DemoServer>();
    QVERIFY2(server_->started(), qPrintable(server_->error()));
    // A card without picture whose target is a tag with blanks around it: a text to search.
    QVERIFY(server_->execSql(
        QStringLiteral("INSERT INTO screens (sirano, tur, sira, baslik, arama, resim) "
                       "VALUES (900, 'duyuru', 99, 'Resimsiz Duyuru', ' #YENİ# ', 0)")));
}

void TestAnnouncements::cardsAndTargets() {
    ui::ScriptedMessages messages;
    auto form = loggedIn(*server_, QStringLiteral("DEMO-3"));
    QVERIFY(form);
    QTRY_VERIFY_WITH_TIMEOUT(startupDone(*form), 30000);
    auto* page = form->page<promo::AnnouncementsPage>();
    ui::DataGrid* grid = page->grid();

    form->sPageControl1->setCurrentWidget(form->sTabSheetduyuru);
    QVERIFY(!grid->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(grid->isEnabled(), 30000);
    const int rows = grid->model()->rowCount();
    QCOMPARE(rows, 6);
    for (int row = 0; row < 5; ++row) {
        QVERIFY2(!page->picture(row).isNull(), qPrintable(QString::number(row)));
    }
    QVERIFY(page->picture(5).isNull());
    QCOMPARE(page->table().textAt(5, page->table().columnIndex(u"BASLIK")),
             QStringLiteral("Resimsiz Duyuru"));
    QCOMPARE(grid->view()->rowHeight(0), promo::AnnouncementsPage::kCardHeight);
    QCOMPARE(grid->columnWidth(u"DUYURU"), promo::AnnouncementsPage::kCardWidth);
    QVERIFY(!grid->isColumnShown(u"BASLIK"));
    QVERIFY(!grid->isColumnOffered(u"ARAMA"));
    testsupport::saveScreenshot(form.get(), QStringLiteral("duyurular"));

    // No focused card: nothing happens.
    grid->setCurrentSourceRow(-1);
    page->cxGridduyuruBandedDuyuruDblClick();
    QCOMPARE(form->sPageControl1->currentWidget(), form->sTabSheetduyuru);

    struct Case {
        int row;
        QWidget* tab;      ///< the tab that becomes current
        QString searched;  ///< the search box afterwards; null when nothing is searched
    };
    const QList<Case> cases = {
        {0, form->skampanyali, {}},
        {1, form->syeniler, {}},
        {2, form->sstoklistesi, QStringLiteral("FREN BALATASI")},
        {3, form->sTabSheetduyuru, {}},  // no target: nothing
        {5, form->sstoklistesi, QStringLiteral(" #YENİ# ")},
    };
    for (const Case& c : cases) {
        form->sPageControl1->setCurrentWidget(form->sTabSheetduyuru);
        QTRY_VERIFY_WITH_TIMEOUT(grid->isEnabled() && grid->model()->rowCount() == rows, 30000);
        form->araedit->clear();
        grid->setCurrentSourceRow(c.row);
        if (c.row == 0) {
            // A real double click on the card.
            grid->view()->scrollToTop();
            const QRect cell = grid->view()->visualRect(
                grid->model()->index(0, grid->model()->columnOf(u"DUYURU")));
            // As the mouse delivers it: press and release, then the second press.
            QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid->view()->viewport(), Qt::LeftButton, {}, cell.center());
        } else {
            page->cxGridduyuruBandedDuyuruDblClick();
        }
        QCOMPARE(form->sPageControl1->currentWidget(), c.tab);
        if (c.searched.isNull()) {
            QVERIFY(form->araedit->text().isEmpty());
        } else {
            QCOMPARE(form->araedit->text(), c.searched);
            // The search ran and ended (the box is enabled again, the caption counted).
            QTRY_VERIFY_WITH_TIMEOUT(
                form->araedit->isEnabled() && caption(*form, form->sstoklistesi).contains(u'='),
                30000);
        }
    }
    QCOMPARE(messages.count(), 0);
}

QTEST_MAIN(TestAnnouncements)
#include "tst_announcements.moc"
