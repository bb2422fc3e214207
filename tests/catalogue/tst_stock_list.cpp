// The stock search and list: typed letters, the three-letter rule, the search through the real
// server, its failure, the layouts by window width, the price cell, and the keyboard path from
// a code to a basket line.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include "../app/support/screenshot.h"
#include "catalogue_session.h"
#include "client/app/shared_state.h"
#include "client/app/theme.h"
#include "client/app/wait_animation.h"
#include "client/catalogue/price_info.h"
#include "client/catalogue/stock_line_dialog.h"
#include "client/catalogue/stock_list_page.h"
#include "client/server/baglanti_kur.h"
#include "client/ui/grid/data_grid.h"
#include "scripted_messages.h"

using namespace catalogue_test;

namespace {

const QString kBaglantiHatasi = QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!");

/// Types `text` into `widget` key by key, as a keyboard with Turkish letters would.
void type(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

QString stockCaption(app::TForm1& form) {
    return form.sPageControl1->tabText(form.sPageControl1->indexOf(form.sstoklistesi));
}

}  // namespace

class TestStockList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void typedLettersFold_data();
    void typedLettersFold();
    void threeLetterRule_data();
    void threeLetterRule();
    void searchFillsListAndCaption();
    void overlongTextIsCutToWhatTheServerTakes();
    void failedSearchEmptiesList();
    void refusedSearchShowsTheRefusal();
    void temizleClearsList();
    void layoutByWindowWidth_data();
    void layoutByWindowWidth();
    void widthsShareTheGridByWeight();
    void figuresWholeAfterTheFirstSearch();
    void priceCell_data();
    void priceCell();
    void roleColumns_data();
    void roleColumns();
    void keyboardPathAddsLine();
    void itemInBasketOpensItsLine();

private:
    std::unique_ptr<app::TForm1> window(const QString& computer = QStringLiteral("DEMO-3"),
                                        QSize size = QSize(1366, 768)) {
        return loggedIn(*server_, computer, size);
    }
    /// The code of an item found by "FREN" whose own search lists first an item that `wanted`
    /// accepts, with that item's stock number ({"", 0} when there is none).
    std::pair<QString, int> firstResult(const TSonucBilgisi& login,
                                        const std::function<bool(int)>& wanted) {
        auto search = [&](const QString& text) {
            return direct(*server_, [&](TServerMethods1Client& proxy) {
                return wire::ClientTable(*proxy.StokAraGetirVarlenta(text, copyOf(login)));
            });
        };
        const wire::ClientTable found = search(QStringLiteral("FREN"));
        for (int row = 0; row < found.rowCount(); ++row) {
            const QString code = found.textAt(row, found.columnIndex(u"BARKOD"));
            const wire::ClientTable own = search(code);
            const int first = own.integerAt(0, own.columnIndex(u"STOK_STOKNO"));
            if (wanted(first)) {
                return {code, first};
            }
        }
        return {QString(), 0};
    }
    /// Searches `text` with Enter and waits for the completion.
    bool search(app::TForm1& form, const QString& text) {
        form.araedit->setText(text);
        QTest::keyClick(form.araedit, Qt::Key_Return);
        return QTest::qWaitFor(
            [&] { return form.araedit->isEnabled() && stockCaption(form).contains(u'='); }, 30000);
    }

    std::unique_ptr<DemoServer> server_;
    QTemporaryDir home_;
};

void TestStockList::initTestCase() {
    app::initResources();
    app::applyTheme(*qApp);
    setConnectionRetryPause([](int) {});
    setConnectionErrorReporter([] { ui::showConnectionError(); });
    qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toUtf8());
    server_ = std::make_unique<DemoServer>();
    QVERIFY2(server_->started(), qPrintable(server_->error()));
}

void TestStockList::typedLettersFold_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ş a f t") << "şaft" << false << "SAFT";
    QTest::newRow("small letters") << "ğüşöçı" << false << "GUSOCI";
    QTest::newRow("capitals") << "ĞÜŞİÖÇ" << false << "GUSIOC";
    QTest::newRow("plain letters upper-cased") << "fil 12" << false << "FIL 12";
    QTest::newRow("pasted text keeps its letters") << "şaft" << true << "ŞAFT";
}

void TestStockList::typedLettersFold() {
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    QFETCH(QString, shown);
    auto form = window();
    QVERIFY(form);
    form->araedit->clear();
    if (pasted) {
        QApplication::clipboard()->setText(typed);
        form->araedit->paste();
    } else {
        type(form->araedit, typed);
    }
    QCOMPARE(form->araedit->text(), shown);
}

void TestStockList::threeLetterRule_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    QTest::newRow("two letters") << "AB" << true;
    QTest::newRow("two letters, blanks around") << "  AB  " << true;
    QTest::newRow("blanks only") << "     " << true;
    QTest::newRow("three letters") << "FIL" << false;
    QTest::newRow("three letters, blanks around") << "  FIL  " << false;
    QTest::newRow("blank inside counts") << "F L" << false;
}

void TestStockList::threeLetterRule() {
    QFETCH(QString, text);
    QFETCH(bool, refused);
    ui::ScriptedMessages messages;
    auto form = window();
    QVERIFY(form);
    // The search makes the stock tab current whatever happens.
    form->sPageControl1->setCurrentWidget(form->ssepet);
    form->araedit->setText(text);
    QTest::keyClick(form->araedit, Qt::Key_Return);
    QCOMPARE(form->sPageControl1->currentWidget(), form->sstoklistesi);
    if (refused) {
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text, QStringLiteral("Lütfen en az 3 harf giriniz !"));
        QCOMPARE(messages.last().kind, ui::MessageKind::Warning);
        QCOMPARE(messages.last().buttons, QList<ui::MessageButton>{ui::MessageButton::Ok});
        QVERIFY(form->araedit->isEnabled());
        QCOMPARE(stockCaption(*form), QStringLiteral("Stok Listesi"));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(stockCaption(*form).endsWith(u"=Stok Listesi"), 30000);
        QCOMPARE(messages.count(), 0);
        // The text went as typed: the box still holds its blanks.
        QCOMPARE(form->araedit->text(), text);
    }
}

void TestStockList::overlongTextIsCutToWhatTheServerTakes() {
    // The server takes a search text of up to 100 characters; a longer one pasted into the box was
    // refused and reported as a lost connection.
    ui::ScriptedMessages messages;
    auto form = window();
    QVERIFY(form);
    form->araedit->clear();
    QApplication::clipboard()->setText(QStringLiteral("FILTRE").repeated(25));
    form->araedit->paste();
    QCOMPARE(form->araedit->text(), QStringLiteral("FILTRE").repeated(25).left(100));
    QVERIFY(search(*form, form->araedit->text()));
    QCOMPARE(messages.count(), 0);
    QCOMPARE(stockCaption(*form), QStringLiteral("0=Stok Listesi"));
}

void TestStockList::searchFillsListAndCaption() {
    ui::ScriptedMessages messages;
    auto form = window();
    QVERIFY(form);
    auto* grid = form->findChild<ui::DataGrid*>(QStringLiteral("cxGrid1"));
    QVERIFY(search(*form, QStringLiteral("FIL")));
    const TSonucBilgisi login = loginRecord(*server_, QStringLiteral("DEMO-3"));
    const int expected = direct(*server_, [&](TServerMethods1Client& proxy) {
        return proxy.StokAraGetirVarlenta(QStringLiteral("FIL"), copyOf(login))->rowCount();
    });
    QVERIFY(expected > 0);
    QCOMPARE(grid->model()->rowCount(), expected);
    QCOMPARE(stockCaption(*form), QString::number(expected) + u"=Stok Listesi"_qs);
    QCOMPARE(messages.count(), 0);
    // The next search can be typed at once.
    QCOMPARE(QApplication::focusWidget(), form->araedit);
    QCOMPARE(form->araedit->selectedText(), QStringLiteral("FIL"));
    QVERIFY(form->gifstokara->isHidden());
    // Money columns carry the money format.
    const int net = grid->model()->columnOf(u"NETFIYAT");
    QVERIFY(grid->model()->index(0, net).data().toString().contains(u','));

    // A text nothing matches is a success too.
    QVERIFY(search(*form, QStringLiteral("QQQXQQ")));
    QCOMPARE(stockCaption(*form), QStringLiteral("0=Stok Listesi"));
    QCOMPARE(grid->model()->rowCount(), 0);
    QCOMPARE(messages.count(), 0);
}

void TestStockList::failedSearchEmptiesList() {
    ui::ScriptedMessages messages;
    auto form = window();
    QVERIFY(form);
    auto* grid = form->findChild<ui::DataGrid*>(QStringLiteral("cxGrid1"));
    QVERIFY(search(*form, QStringLiteral("FIL")));
    QVERIFY(grid->model()->rowCount() > 0);

    form->bagc.Port = QStringLiteral("1");  // nobody listens there
    form->araedit->setText(QStringLiteral("FREN"));
    form->SpeedButton2->click();
    QTRY_COMPARE_WITH_TIMEOUT(messages.count(), 1, 30000);
    QCOMPARE(messages.last().text, kBaglantiHatasi);
    QCOMPARE(messages.last().kind, ui::MessageKind::Error);
    // Not the old rows: an empty list, the plain caption, the window usable again.
    QCOMPARE(grid->model()->rowCount(), 0);
    QCOMPARE(stockCaption(*form), QStringLiteral("Stok Listesi"));
    QVERIFY(form->araedit->isEnabled());
    QVERIFY(grid->isAttached());
}

void TestStockList::refusedSearchShowsTheRefusal() {
    // An ended session (twelve hours on, or the dealer's logout) was reported as a lost
    // connection, and the user tried again and again in vain.
    ui::ScriptedMessages messages;
    auto form = window();
    QVERIFY(form);
    const QByteArray session = ServerConnection::sessionToken();
    ServerConnection::setSessionToken(QByteArray(session.size(), '\x5a'));
    form->araedit->setText(QStringLiteral("FREN"));
    form->SpeedButton2->click();
    QTRY_VERIFY_WITH_TIMEOUT(form->araedit->isEnabled() && messages.count() >= 1, 30000);
    ServerConnection::setSessionToken(session);
    // Work the window started before (the start-up load's late calls) may be refused as well.
    QStringList texts;
    for (const ui::ShownMessage& message : messages.shown()) {
        texts << message.text;
    }
    QVERIFY2(!texts.contains(kBaglantiHatasi), qPrintable(texts.join(u" | ")));
    QVERIFY2(texts.contains(u"Oturum geçersiz veya süresi dolmuş; lütfen programa yeniden giriş "
                            "yapınız."_qs),
             qPrintable(texts.join(u" | ")));
    QVERIFY(form->araedit->isEnabled());
    QVERIFY(form->findChild<ui::DataGrid*>(QStringLiteral("cxGrid1"))->isAttached());
}

void TestStockList::temizleClearsList() {
    ui::ScriptedMessages messages;
    auto form = window();
    QVERIFY(form);
    auto* grid = form->findChild<ui::DataGrid*>(QStringLiteral("cxGrid1"));
    QVERIFY(search(*form, QStringLiteral("FIL")));

    // During a search "Temizle" does nothing.
    form->araedit->setText(QStringLiteral("FREN"));
    QTest::keyClick(form->araedit, Qt::Key_Return);
    QVERIFY(!form->araedit->isEnabled());
    form->SpeedButton1->click();
    QCOMPARE(form->araedit->text(), QStringLiteral("FREN"));
    QTRY_VERIFY_WITH_TIMEOUT(form->araedit->isEnabled(), 30000);

    form->sPageControl1->setCurrentWidget(form->ssepet);
    form->SpeedButton1->click();
    QCOMPARE(grid->model()->rowCount(), 0);
    QCOMPARE(stockCaption(*form), QStringLiteral("Stok Listesi"));
    QCOMPARE(form->sPageControl1->currentWidget(), form->sstoklistesi);
    QVERIFY(form->araedit->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), form->araedit);
    QCOMPARE(messages.count(), 0);
}

void TestStockList::layoutByWindowWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("wide");
    QTest::newRow("1152: narrow") << 1152 << false;
    QTest::newRow("1153: wide") << 1153 << true;
}

void TestStockList::layoutByWindowWidth() {
    QFETCH(int, width);
    QFETCH(bool, wide);
    ui::ScriptedMessages messages;
    auto form = window(QStringLiteral("DEMO-3"), QSize(width, 768));
    QVERIFY(form);
    QCOMPARE(form->width(), width);
    QVERIFY(search(*form, QStringLiteral("FIL")));
    auto* grid = form->findChild<ui::DataGrid*>(QStringLiteral("cxGrid1"));
    for (const char* price : {"LISTEFIYAT1", "KAMPFIYAT", "NETFIYAT", "KDVDAHIL"}) {
        QCOMPARE(grid->isColumnShown(QString::fromLatin1(price)), wide);
    }
    QCOMPARE(grid->isColumnShown(u"FiyatBilgisi"), !wide);
    QCOMPARE(grid->view()->verticalHeader()->defaultSectionSize(), wide ? 60 : 100);
    if (!wide) {
        QCOMPARE(grid->columnWidth(u"FiyatBilgisi"), 150);
    }
    // The window's width decides again when it changes.
    form->resize(wide ? 1152 : 1153, 768);
    QCOMPARE(grid->isColumnShown(u"FiyatBilgisi"), wide);
    form->resize(width, 768);
    testsupport::saveScreenshot(form.get(),
                                wide ? u"stok_listesi_genis"_qs : u"stok_listesi_dar"_qs);
}

void TestStockList::widthsShareTheGridByWeight() {
    auto form = window(QStringLiteral("DEMO-3"), QSize(1400, 768));
    QVERIFY(form);
    auto* grid = form->findChild<ui::DataGrid*>(QStringLiteral("cxGrid1"));
    grid->resize(1330, grid->height());
    // Type 3, wide: the visible weights add up to 27, so U = 1300 / 27 = 48.
    QCOMPARE(grid->columnWidth(u"ADI"), 144);
    QCOMPARE(grid->columnWidth(u"KDVDAHIL"), 144);
    QCOMPARE(grid->columnWidth(u"BARKOD"), 96);
    QCOMPARE(grid->columnWidth(u"DEPOBIRDURUM"), 48);
}

void TestStockList::figuresWholeAfterTheFirstSearch() {
    // The widths were shared out over the empty list when the window took its size and stayed
    // so after the first search: a representative at 1366 pixels read stock counts as "10…".
    ui::ScriptedMessages messages;
    // Wide enough that the tabs keep one row whatever the count in the caption: nothing but the
    // search itself may touch the widths.
    auto form = window(QStringLiteral("DEMO-1"), QSize(1920, 1080));
    QVERIFY(form);
    QCoreApplication::processEvents();
    auto* grid = form->findChild<ui::DataGrid*>(QStringLiteral("cxGrid1"));
    const ui::GridModel& model = *grid->model();
    QList<int> figures;  // the staff's stock and order counts and the prices
    for (const char* field : {"KALAN", "DEPOBIRADET", "DEPOIKIADET", "ALINANSIPARIS",
                              "VERILENSIPARIS", "LISTEFIYAT1", "NETFIYAT", "KDVDAHIL"}) {
        const int column = grid->columnOf(QString::fromLatin1(field));
        QVERIFY2(grid->isColumnShown(QString::fromLatin1(field)), field);
        figures << column;
        grid->view()->setColumnWidth(column, 20);  // a share too small for any figure
    }
    QVERIFY(search(*form, QStringLiteral("FIL")));
    QVERIFY(model.dataRowCount() > 0);
    const QFontMetrics cells(grid->appearance().cellFont());
    for (int column : figures) {
        for (int row = 0; row < model.dataRowCount(); ++row) {
            const QString shown = model.displayText(row, column);
            QVERIFY2(grid->view()->columnWidth(column) >= cells.horizontalAdvance(shown) + 10,
                     qPrintable(model.column(column).field + u' ' + shown));
        }
    }
}

void TestStockList::priceCell_data() {
    QTest::addColumn<double>("kampanya");
    QTest::addColumn<QString>("text");
    QTest::newRow("no campaign: three lines")
        << 0.0 << "Liste Fiyatı: 1.234,50\r\nNetFiyat: 987,60\r\nKDV li Fiyat: 1.185,12\r\n";
    QTest::newRow("campaign: four lines")
        << 1100.0
        << "Liste Fiyatı: 1.234,50\r\nKampanyalı Fiyat: 1.100,00\r\nNetFiyat: 987,60\r\n"
           "KDV li Fiyat: 1.185,12\r\n";
}

void TestStockList::priceCell() {
    QFETCH(double, kampanya);
    QFETCH(QString, text);
    const wire::ClientTable stok = oneRow({{QStringLiteral("LISTEFIYAT1"), 1234.5},
                                           {QStringLiteral("KAMPFIYAT"), kampanya},
                                           {QStringLiteral("NETFIYAT"), 987.6},
                                           {QStringLiteral("KDVDAHIL"), 1185.12}});
    QCOMPARE(catalogue::fiyatBilgisiMetni(stok, 0), text);
}

void TestStockList::roleColumns_data() {
    QTest::addColumn<QString>("computer");
    QTest::addColumn<bool>("staffColumns");
    QTest::addColumn<bool>("campaignColumns");
    QTest::newRow("representative") << "DEMO-1" << true << true;
    QTest::newRow("customer") << "DEMO-3" << false << true;
    QTest::newRow("customer without campaigns") << "DEMO-4" << false << false;
}

void TestStockList::roleColumns() {
    QFETCH(QString, computer);
    QFETCH(bool, staffColumns);
    QFETCH(bool, campaignColumns);
    auto form = window(computer, QSize(1400, 768));
    QVERIFY(form);
    auto* grid = form->findChild<ui::DataGrid*>(QStringLiteral("cxGrid1"));
    for (const char* field :
         {"KALAN", "DEPOBIRADET", "DEPOIKIADET", "ALINANSIPARIS", "VERILENSIPARIS"}) {
        QCOMPARE(grid->isColumnShown(QString::fromLatin1(field)), staffColumns);
        QCOMPARE(grid->isColumnOffered(QString::fromLatin1(field)), staffColumns);
    }
    // Wide layout: the campaign price stays away from a customer without campaigns.
    for (const char* field : {"K", "KAMPFIYAT"}) {
        QCOMPARE(grid->isColumnShown(QString::fromLatin1(field)), campaignColumns);
        QCOMPARE(grid->isColumnOffered(QString::fromLatin1(field)), campaignColumns);
    }
    QVERIFY(grid->isColumnShown(u"NETFIYAT"));
}

void TestStockList::keyboardPathAddsLine() {
    ui::ScriptedMessages messages;
    auto form = window();
    QVERIFY(form);
    const TSonucBilgisi login = loginRecord(*server_, QStringLiteral("DEMO-3"));
    // A code whose first result is not yet in the basket.
    const wire::ClientTable before = basketOf(*server_, login);
    const auto [code, stokno] = firstResult(
        login, [&](int item) { return !basketValue(before, item, u"MIKTAR").isValid(); });
    QVERIFY(stokno > 0);

    auto* grid = form->findChild<ui::DataGrid*>(QStringLiteral("cxGrid1"));
    QCOMPARE(QApplication::focusWidget(), form->araedit);
    QTest::keyClicks(form->araedit, code);
    QTest::keyClick(form->araedit, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(form->araedit->isEnabled() && grid->model()->rowCount() > 0, 30000);
    QCOMPARE(QApplication::focusWidget(), form->araedit);
    QTest::keyClick(form->araedit, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), grid->view());
    QCOMPARE(grid->currentSourceRow(), 0);

    bool dialogFocusedOnQuantity = false;
    testsupport::whenModalOpens<catalogue::Tstokayarinti>([&](catalogue::Tstokayarinti* dialog) {
        // The window system activates the dialog a moment after it opens.
        dialogFocusedOnQuantity =
            QTest::qWaitFor([&] { return QApplication::focusWidget() == dialog->adet; }, 10000);
        QTest::keyClicks(dialog->adet, QStringLiteral("3"));
        QTest::keyClick(dialog->adet, Qt::Key_Return);
        if (dialog->isVisible()) {  // never leave the test waiting on an open dialog
            dialog->reject();
        }
    });
    QTest::keyClick(grid->view(), Qt::Key_Return);
    QVERIFY(dialogFocusedOnQuantity);
    QCOMPARE(basketValue(basketOf(*server_, login), stokno, u"MIKTAR").toDouble(), 3.0);
    // Back in the search box, its text selected, ready for the next code.
    QTRY_COMPARE(QApplication::focusWidget(), form->araedit);
    QCOMPARE(form->araedit->selectedText(), code);
    QCOMPARE(messages.count(), 0);
}

void TestStockList::itemInBasketOpensItsLine() {
    ui::ScriptedMessages messages;
    auto form = window();
    QVERIFY(form);
    const TSonucBilgisi login = loginRecord(*server_, QStringLiteral("DEMO-3"));
    const auto [code, stokno] = firstResult(login, [](int) { return true; });
    QVERIFY(stokno > 0);
    const int added = direct(*server_, [&](TServerMethods1Client& proxy) {
        return proxy.SepetEkle2(copyOf(login), login.CARINO(), stokno, code, QStringLiteral("X"), 7,
                                20, 100, 0, login.Sirano(), 0, 0, 0, 0);
    });
    QCOMPARE(added, 1);
    // Earlier cases may have put the item in already: the server adds to its line.
    const int inBasket = basketValue(basketOf(*server_, login), stokno, u"MIKTAR").toInt();
    QVERIFY(inBasket >= 7);

    QVERIFY(search(*form, code));
    auto* grid = form->findChild<ui::DataGrid*>(QStringLiteral("cxGrid1"));
    QVERIFY(grid->model()->rowCount() > 0);
    int quantityShown = 0;
    testsupport::whenModalOpens<catalogue::Tstokayarinti>([&](catalogue::Tstokayarinti* dialog) {
        quantityShown = dialog->adet->value();
        dialog->ParcaliTus2->click();
    });
    const QRect cell =
        grid->view()->visualRect(grid->model()->index(0, grid->model()->columnOf(u"ADI")));
    // A double click as the mouse delivers it: press and release, then the second press.
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->view()->viewport(), Qt::LeftButton, {}, cell.center());
    QTRY_VERIFY(quantityShown != 0);
    QVERIFY(form->shared().basket->isLoaded());
    QCOMPARE(quantityShown, inBasket);
}

QTEST_MAIN(TestStockList)
#include "tst_stock_list.moc"
