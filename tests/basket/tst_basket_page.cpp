// The basket tab against the real server: load, columns, totals, marks (also with the server
// gone), deletions, the overdue warning and the Excel export.
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "basket_session.h"
#include "client/basket/order_panel.h"
#include "client/catalogue/stock_line_dialog.h"
#include "client/ui/grid/data_grid.h"
#include "scripted_messages.h"
#include "scripted_save_dialog.h"
#include "support/modal.h"
#include "support/screenshot.h"
#include "workstation/money.h"

using basketsupport::showBasket;

namespace {

QString label(const app::TForm1& form, const char* name) {
    return form.findChild<QLabel*>(QLatin1String(name))->text();
}

QList<int> localMarks(const basket::BasketPage* page) {
    const wire::ClientTable& t = page->table();
    QList<int> marks;
    for (int row = 0; row < t.rowCount(); ++row) {
        marks << t.integerAt(row, t.columnIndex(u"SEC"));
    }
    return marks;
}

/// Focuses `row` of the basket grid in the column of `field`.
void focusCell(ui::DataGrid* grid, int row, const char* field) {
    QTableView* view = grid->view();
    view->setCurrentIndex(view->model()->index(row, grid->columnOf(QString::fromLatin1(field))));
}

}  // namespace

class TestBasketPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void loadColumnsAndTotals();
    void toggleOneLine();
    void markAllAndNone();
    void deadServerLeavesServerMarks();
    void deleteOneAndAll();
    void overdueWarning();
    void excelExport();
    void tabWalksThroughTheOrderPanel();
    void linesShownOnALowScreen();

private:
    basketsupport::Session session_;
    std::unique_ptr<app::TForm1> form_;
    int item10_ = 0;  // an item at 10 % VAT
};

void TestBasketPage::initTestCase() {
    QVERIFY2(session_.start(), qPrintable(session_.server().error()));
    item10_ = session_.stockItem(5);
    QVERIFY(session_.server().execSql(
        QStringLiteral("UPDATE stock SET kdv = 10 WHERE stokno = %1").arg(item10_)));
    form_ = session_.login();
    QVERIFY(form_);
}

void TestBasketPage::init() {
    form_->bagc.Port = QString::number(session_.server().port());
    session_.clearBasket(form_->sbilgi);
    session_.addLine(form_->sbilgi, session_.stockItem(0), 2);
    session_.addLine(form_->sbilgi, item10_, 3);
    session_.addLine(form_->sbilgi, session_.stockItem(1), 1);
}

void TestBasketPage::loadColumnsAndTotals() {
    ui::ScriptedMessages messages;
    basket::BasketPage* page = showBasket(*form_);
    QCOMPARE(form_->sPageControl1->tabText(form_->sPageControl1->indexOf(form_->ssepet)),
             QStringLiteral("3=Sepet"));
    auto* grid = form_->findChild<ui::DataGrid*>(QStringLiteral("cxGrid2"));
    QCOMPARE(grid->model()->rowCount(), 3);
    QCOMPARE(messages.count(), 0);

    // Columns: "Seç" shown but never offered; role 3 cannot see the overall state; "Kalan" is
    // staff-only.
    QVERIFY(grid->isColumnShown(u"SEC"));
    QVERIFY(!grid->isColumnOffered(u"SEC"));
    QVERIFY(!grid->isColumnShown(u"DURUM"));
    QVERIFY(!grid->isColumnOffered(u"DURUM"));
    QVERIFY(!grid->isColumnOffered(u"KALAN"));
    QVERIFY(grid->isColumnOffered(u"MARKA"));
    QCOMPARE(grid->model()->column(grid->columnOf(u"DEPOIKIDURUM")).stateDescriptions.value(1),
             QStringLiteral("VaR"));
    QCOMPARE(grid->model()->footerText(grid->columnOf(u"MIKTAR")), QStringLiteral("6,00"));

    // Every new line is marked: the totals are the server's amounts of all three lines, the tax
    // each line's own (one of them at 10 %).
    DemoServer& db = session_.server();
    const QString carino = QString::number(form_->sbilgi.CARINO());
    auto kurus = [&](const char* column) {
        return db.queryValue(QStringLiteral("SELECT SUM(%1) FROM basket WHERE carino = %2")
                                 .arg(QLatin1String(column), carino))
                   .toLongLong() /
               100.0;
    };
    const double net = kurus("net_tutar"), vat = kurus("vergi_tutar");
    QVERIFY(std::abs(vat - net * 0.2) > 0.005);  // a flat 20 % would be wrong here
    QCOMPARE(label(*form_, "aratoplaml"), formatNumber(kurus("tutar")));
    QCOMPARE(label(*form_, "indiriml"), formatNumber(kurus("indirim_tutar")));
    QCOMPARE(label(*form_, "nettutarl"), formatNumber(net));
    QCOMPARE(label(*form_, "vergil"), formatNumber(vat));
    QCOMPARE(label(*form_, "geneltoplaml"), formatNumber(IkiHaneYuvarla(net + vat)));
    QVERIFY(page->isLoaded());
    QVERIFY(page->lineOfStock(item10_) > 0);
    QCOMPARE(page->lineOfStock(-5), -1);
    QTest::qWait(200);  // the overdue warning arrives
    QVERIFY(!testsupport::saveScreenshot(form_.get(), QStringLiteral("basket_totals")).isEmpty());
}

void TestBasketPage::toggleOneLine() {
    ui::ScriptedMessages messages;
    basket::BasketPage* page = showBasket(*form_);
    auto* grid = form_->findChild<ui::DataGrid*>(QStringLiteral("cxGrid2"));
    const int carino = form_->sbilgi.CARINO();
    const QString before = label(*form_, "geneltoplaml");

    // Enter on the "Seç" cell (as a double click) toggles that line only, locally and on the
    // server, without reloading.
    focusCell(grid, 1, "SEC");
    Q_EMIT grid->rowActivated(1);
    QCOMPARE(localMarks(page), (QList<int>{1, 0, 1}));
    QCOMPARE(session_.serverMarks(carino), (QList<int>{1, 0, 1}));
    QVERIFY(label(*form_, "geneltoplaml") != before);

    // "Satır Değiştir" from the menu while "Seç" is focused toggles too.
    form_->findChild<QMenu*>(QStringLiteral("PopupMenu1"))->actions().at(0)->trigger();
    QCOMPARE(session_.serverMarks(carino), (QList<int>{1, 1, 1}));
    QCOMPARE(label(*form_, "geneltoplaml"), before);

    // Space turns the focused line's mark over from any column, as on a check box.
    focusCell(grid, 0, "STOKADI");
    QTest::keyClick(grid->view(), Qt::Key_Space);
    QCOMPARE(localMarks(page), (QList<int>{0, 1, 1}));
    QCOMPARE(session_.serverMarks(carino), (QList<int>{0, 1, 1}));
    QTest::keyClick(grid->view(), Qt::Key_Space);
    QCOMPARE(session_.serverMarks(carino), (QList<int>{1, 1, 1}));
    QCOMPARE(label(*form_, "geneltoplaml"), before);

    // Any other column opens the line instead (the dialog's own tests cover it): no mark moves.
    bool lineOpened = false;
    testsupport::whenModalOpens<catalogue::Tstokayarinti>([&](catalogue::Tstokayarinti* dialog) {
        lineOpened = true;
        dialog->ParcaliTus2->click();
    });
    focusCell(grid, 0, "STOKADI");
    Q_EMIT grid->rowActivated(0);
    QVERIFY(lineOpened);
    QCOMPARE(session_.serverMarks(carino), (QList<int>{1, 1, 1}));
    QCOMPARE(messages.count(), 0);
}

void TestBasketPage::markAllAndNone() {
    ui::ScriptedMessages messages;
    basket::BasketPage* page = showBasket(*form_);
    const int carino = form_->sbilgi.CARINO();
    form_->findChild<QPushButton*>(QStringLiteral("Button5"))->click();
    QCOMPARE(localMarks(page), (QList<int>{0, 0, 0}));
    QCOMPARE(session_.serverMarks(carino), (QList<int>{0, 0, 0}));
    for (const char* name : {"aratoplaml", "indiriml", "nettutarl", "vergil", "geneltoplaml"}) {
        QCOMPARE(label(*form_, name), QStringLiteral("0,00"));
    }
    form_->findChild<QPushButton*>(QStringLiteral("Button4"))->click();
    QCOMPARE(localMarks(page), (QList<int>{1, 1, 1}));
    QCOMPARE(session_.serverMarks(carino), (QList<int>{1, 1, 1}));
    QCOMPARE(messages.count(), 0);
}

void TestBasketPage::deadServerLeavesServerMarks() {
    ui::ScriptedMessages messages;
    basket::BasketPage* page = showBasket(*form_);
    auto* grid = form_->findChild<ui::DataGrid*>(QStringLiteral("cxGrid2"));
    const int carino = form_->sbilgi.CARINO();
    form_->findChild<QPushButton*>(QStringLiteral("Button5"))->click();
    const QString zero = label(*form_, "geneltoplaml");

    // The server goes away: "Hepsini Seç" tells the user once and shows the marks the server
    // has, not the ones it was asked for.
    form_->bagc.Port = QStringLiteral("1");
    form_->findChild<QPushButton*>(QStringLiteral("Button4"))->click();
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, QString::fromUtf8(ui::kConnectionErrorText));
    QCOMPARE(localMarks(page), (QList<int>{0, 0, 0}));
    QCOMPARE(label(*form_, "geneltoplaml"), zero);

    // A single toggle that cannot be sent is undone.
    messages.clear();
    focusCell(grid, 2, "SEC");
    Q_EMIT grid->rowActivated(2);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(localMarks(page), (QList<int>{0, 0, 0}));
    QCOMPARE(label(*form_, "geneltoplaml"), zero);

    form_->bagc.Port = QString::number(session_.server().port());
    QCOMPARE(session_.serverMarks(carino), (QList<int>{0, 0, 0}));
}

void TestBasketPage::deleteOneAndAll() {
    ui::ScriptedMessages messages;
    basket::BasketPage* page = showBasket(*form_);
    auto* grid = form_->findChild<ui::DataGrid*>(QStringLiteral("cxGrid2"));
    auto* menu = form_->findChild<QMenu*>(QStringLiteral("PopupMenu1"));
    const int carino = form_->sbilgi.CARINO();

    // "Hayır" (the focused answer) keeps the line.
    focusCell(grid, 1, "BARKOD");
    menu->actions().at(2)->trigger();
    QCOMPARE(messages.last().text, QStringLiteral("Satırı silmek istiyor musunuz "));
    QCOMPARE(messages.last().focused, ui::MessageButton::No);
    QCOMPARE(session_.serverMarks(carino).size(), 3);

    messages.clear();
    messages.answer(ui::ModalResult::Yes);
    focusCell(grid, 1, "BARKOD");
    menu->actions().at(2)->trigger();
    QCOMPARE(messages.count(), 2);
    QCOMPARE(messages.last().text, QStringLiteral("Satır silindi !"));
    QCOMPARE(page->lineOfStock(item10_), -1);
    QCOMPARE(session_.serverMarks(carino).size(), 2);
    QCOMPARE(form_->sPageControl1->tabText(form_->sPageControl1->indexOf(form_->ssepet)),
             QStringLiteral("2=Sepet"));

    messages.clear();
    messages.answer(ui::ModalResult::Yes);
    menu->actions().at(4)->trigger();
    QCOMPARE(messages.count(), 2);
    QCOMPARE(messages.shown().first().text, QStringLiteral("Tüm Sepeti Silmek İstiyor musunuz "));
    QCOMPARE(messages.last().text, QStringLiteral("Sepet Silindi !"));
    QCOMPARE(session_.serverMarks(carino).size(), 0);
    QCOMPARE(form_->sPageControl1->tabText(form_->sPageControl1->indexOf(form_->ssepet)),
             QStringLiteral("0=Sepet"));

    // An empty basket asks nothing.
    messages.clear();
    menu->actions().at(4)->trigger();
    QCOMPARE(messages.count(), 0);
}

void TestBasketPage::overdueWarning() {
    ui::ScriptedMessages messages;
    const QString expected = session_.call(
        [&](TServerMethods1Client& p) { return p.CariVadeGunGecmismiBul(form_->sbilgi.CARINO()); });
    showBasket(*form_);
    auto* warning = form_->findChild<QLabel*>(QStringLiteral("lbluyarbakiye"));
    QTRY_COMPARE(warning->text(), expected);

    // With the server gone the label stays empty and nothing is said about it beyond the
    // basket's and the choices' own messages.
    form_->bagc.Port = QStringLiteral("1");
    showBasket(*form_);
    QTest::qWait(300);
    QCOMPARE(warning->text(), QString());
    QCOMPARE(messages.count(), 2);
}

void TestBasketPage::excelExport() {
    ui::ScriptedMessages messages;
    showBasket(*form_);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sepet.xlsx"));
    ui::ScriptedSaveDialog save(path);
    form_->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
    QCOMPARE(save.asked(), 1);
    QVERIFY(QFile::exists(path));

    const QString barkod =
        session_.server()
            .queryValue(QStringLiteral("SELECT barkod FROM stock WHERE stokno = %1").arg(item10_))
            .toString();
    // Debian's interpreter, which has python3-openpyxl (another python3 may come first on PATH).
    QProcess python;
    python.start(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import openpyxl,sys\n"
                        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                        "rows = list(ws.iter_rows(values_only=True))\n"
                        "print(len(rows) - 1)\n"
                        "print('|'.join(str(v) for v in rows[0]))\n"
                        "print('|'.join(str(r[rows[0].index('Barkod')]) for r in rows[1:]))"),
         path});
    QVERIFY(python.waitForFinished(30000));
    const QStringList out = QString::fromUtf8(python.readAllStandardOutput()).split(u'\n');
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    QCOMPARE(out.value(0), QStringLiteral("3"));
    QVERIFY(out.value(1).contains(QStringLiteral("Stok Açıklama")));
    QVERIFY(out.value(1).contains(QStringLiteral("Net Tutar")));
    QVERIFY(!out.value(1).contains(QStringLiteral("INDIRIMTUTAR")));
    QVERIFY(out.value(2).split(u'|').contains(barkod));
}

QTEST_MAIN(TestBasketPage)

void TestBasketPage::tabWalksThroughTheOrderPanel() {
    // The delivery and cargo choices arrive from the server after the window is built; Tab still
    // reaches them between the bar above and the cargo firm, in the order they are shown.
    showBasket(*form_);
    QCoreApplication::processEvents();  // new buttons in a shown layout are shown queued
    auto* quick = form_->findChild<QPushButton*>(QStringLiteral("quickOrderButton"));
    QVERIFY(quick);
    QStringList walked;
    for (QWidget* at = quick->nextInFocusChain(); at != quick && walked.size() < 30;
         at = at->nextInFocusChain()) {
        if ((at->focusPolicy() & Qt::TabFocus) && at->isVisibleTo(form_.get())) {
            walked << at->accessibleName();
            if (walked.last() == u"Kargo")
                break;
        }
    }
    QString expected;
    for (const QString& name : walked) {
        expected += name.startsWith(u"Teslim Durumu: ")   ? u'T'
                    : name.startsWith(u"Kargo Türleri: ") ? u'K'
                    : name == u"Kargo"                    ? u'C'
                                                          : u'?';
    }
    QVERIFY2(QRegularExpression(QStringLiteral("^T+K+C$")).match(expected).hasMatch(),
             qPrintable(walked.join(u'|')));
}

void TestBasketPage::linesShownOnALowScreen() {
    // A 1366 × 768 screen with a task bar: the order panel below the grid left it two and a half
    // lines. The grid keeps six; the bar and the panel scroll into view as the focus reaches them.
    ui::ScriptedMessages messages;
    for (int n = 6; n < 14; ++n) {
        session_.addLine(form_->sbilgi, session_.stockItem(n), 1);
    }
    form_->resize(1366, 728);
    showBasket(*form_);
    QCoreApplication::processEvents();
    auto* grid = form_->findChild<ui::DataGrid*>(QStringLiteral("cxGrid2"));
    QTableView* view = grid->view();
    QCOMPARE(grid->model()->rowCount(), 11);
    QVERIFY2(view->viewport()->height() >= 6 * view->rowHeight(0),
             qPrintable(QString::number(view->viewport()->height())));
    QVERIFY(form_->height() <= 728);

    auto shownWhole = [this](QWidget* w) {
        return w->visibleRegion().boundingRect() == w->rect() && w->isVisibleTo(form_.get());
    };
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    view->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), view);
    auto* send = form_->findChild<QPushButton*>(QStringLiteral("Button1"));
    QVERIFY(!shownWhole(send));
    for (int i = 0; i < 30 && QApplication::focusWidget() != send; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), send);
    QVERIFY(shownWhole(send));
    QVERIFY(shownWhole(form_->findChild<QLabel*>(QStringLiteral("geneltoplaml"))));
    // And back up to the lines.
    for (int i = 0; i < 30 && QApplication::focusWidget() != view; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    }
    QCOMPARE(QApplication::focusWidget(), view);
    QVERIFY(view->visibleRegion().boundingRect().height() >= 6 * view->rowHeight(0));
    testsupport::saveScreenshot(form_.get(), QStringLiteral("basket_1366x728"));
    form_->resize(1280, 900);
    QCOMPARE(messages.count(), 0);
}

#include "tst_basket_page.moc"
