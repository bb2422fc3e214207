// The representative's day against a real varlenta-server: the login opens "Cari Seçimi", a
// search and a status list, choosing an account makes the header, basket and prices that
// account's; "Vazgeç" and closing from the login and from the main window; the recent accounts;
// the reports window grouped and collapsed; the server's account search and its refusals to a
// customer.
#include <QAction>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "client/app/process_end.h"
#include "client/app/theme.h"
#include "client/basket/basket_page.h"
#include "client/catalogue/stock_list_page.h"
#include "client/salesrep/account_selection_dialog.h"
#include "client/salesrep/date_dialog.h"
#include "client/salesrep/reports_dialog.h"
#include "client/server/baglanti_kur.h"
#include "client/server/table_results.h"
#include "client/ui/grid/data_grid.h"
#include "client/ui/mesaj_goster.h"
#include "scripted_messages.h"
#include "support/account_choice.h"
#include "support/demo_login.h"
#include "support/demo_server.h"
#include "support/modal.h"
#include "support/screenshot.h"
#include "wire/error.h"
#include "wire/ole_date.h"
#include "wire/text/part_code.h"
#include "workstation/money.h"

namespace {

struct EndRecorder {
    EndRecorder() {
        previous = app::setProcessEndHook([this](int c) { codes << c; });
    }
    ~EndRecorder() { app::setProcessEndHook(previous); }
    app::ProcessEndHook previous;
    QList<int> codes;
};

/// Whether every row of `table` satisfies `check`, and there is at least one.
template <class Check>
bool everyRow(const wire::ClientTable& table, Check check) {
    for (int row = 0; row < table.rowCount(); ++row) {
        if (!check(row)) {
            return false;
        }
    }
    return table.rowCount() > 0;
}

/// Runs a poppler tool on `pdf` (saved as <build>/screenshots/<name>.pdf) and returns its
/// standard output; pdftoppm leaves <name>.png of page 1 beside it.
QString poppler(const char* tool, const QByteArray& pdf, const QString& name) {
    const QString folder = QStringLiteral(VARLENTA_BINARY_DIR "/screenshots");
    QDir().mkpath(folder);
    const QString path = folder + u'/' + name + u".pdf"_qs;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size()) {
        return QString();
    }
    file.close();
    QProcess process;
    if (QLatin1StringView(tool) == "pdftoppm") {
        process.start(QStringLiteral("pdftoppm"), {"-png", "-r", "70", "-f", "1", "-l", "1",
                                                   "-singlefile", path, folder + u'/' + name});
    } else {
        process.start(QStringLiteral("pdftotext"), {"-layout", "-enc", "UTF-8", path, "-"});
    }
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

/// The four date pickers of the report windows: both of "Tarih Seç" and both of "Raporlar".
struct ReportDatePickers {
    salesrep::Ttarihsec dates{nullptr, true};
    ServerConnection connection;
    const TSonucBilgisi record;
    salesrep::Traporform reports{nullptr, connection, record};

    QList<QDateTimeEdit*> all() const {
        return {dates.DateTimePicker1, dates.DateTimePicker2, reports.tarih1, reports.tarih2};
    }
};

QString stockCaption(app::TForm1& form) {
    return form.sPageControl1->tabText(form.sPageControl1->indexOf(form.sstoklistesi));
}

}  // namespace

class TstAccountSelection : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<DemoServer> server_;
    std::unique_ptr<ServerConnection> direct_;
    QTemporaryDir home_;

    /// The login record of a demo workstation acting for `carino`.
    TSonucBilgisi recordFor(const QString& computer, int carino) {
        TSonucBilgisi record = testsupport::loginRecord(*direct_, computer);
        record.SetCARINO(carino);
        return record;
    }

    TSonucBilgisi* copyOf(const TSonucBilgisi& record) {
        auto* copy = new TSonucBilgisi;
        copy->Kopyala(record);
        return copy;
    }

    /// A logged-in representative's main window (account 1 chosen), shown.
    std::unique_ptr<app::TForm1> representative(const QString& computer = "DEMO-1") {
        auto form = testsupport::loggedInWindow(server_->address(), computer);
        if (form) {
            form->resize(1366, 768);
            form->show();
        }
        return form;
    }

private Q_SLOTS:
    void initTestCase() {
        app::initResources();
        app::applyTheme(*qApp);
        setFormattingLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        setConnectionRetryPause([](int) {});
        setConnectionErrorReporter([] { ui::showConnectionError(); });
        qputenv("HOME", home_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toUtf8());
        server_ = std::make_unique<DemoServer>();
        QVERIFY2(server_->started(), qPrintable(server_->error()));
        direct_ = testsupport::connectionTo(server_->host(), server_->port());
    }

    void loginChoosesTheAccountTheWindowActsFor() {
        ui::ScriptedMessages messages;
        auto config =
            app::Configuration::fromOverrides({QStringLiteral("--server"), server_->address()}, {});
        config.computerId = QStringLiteral("DEMO-1");
        app::setConfiguration(config);
        const int baskets =
            server_->queryValue("SELECT COUNT(DISTINCT carino) FROM basket").toInt();
        QString searched, counted;
        int received = 0;
        bool everyReceived = false, everyFound = false;
        testsupport::whenModalOpens<login::Tgirisform>([](login::Tgirisform* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("adi"))->setText("TEMSILCI");
            dialog->findChild<QLineEdit*>(QStringLiteral("sifre"))->setText("TEMSILCI1");
            dialog->Button1Click();
        });
        testsupport::whenModalOpens<salesrep::Tseccari>([&](salesrep::Tseccari* window) {
            counted = window->findChild<QToolButton*>(QStringLiteral("sepettus"))->text();
            received = window->findChild<QToolButton*>(QStringLiteral("alinditus"))->text().toInt();
            window->findChild<QToolButton*>(QStringLiteral("alinditus"))->click();
            everyReceived = everyRow(window->accounts(), [&](int row) {
                return numberField(window->accounts(), row, u"ALINDI") > 0;
            });
            auto* edit = window->findChild<QLineEdit*>(QStringLiteral("NEdit1"));
            edit->setFocus();
            QTest::keyClicks(edit, QStringLiteral("kaya"));
            QTest::keyClick(edit, Qt::Key_Return);
            searched = edit->selectedText();
            everyFound = everyRow(window->accounts(), [&](int row) {
                QString text;
                for (const char* field :
                     {"CARIKOD", "CARIADI", "VERGINO", "TEL1", "TEL2", "GSM", "IL", "ILCE"}) {
                    text += textField(window->accounts(), row, QString::fromLatin1(field)) + u'|';
                }
                return wire::normalisePartCode(text).contains(u"KAYA"_qs);
            });
            testsupport::saveScreenshot(window, QStringLiteral("cari_secimi"));
            for (int row = 0; row < window->accounts().rowCount(); ++row) {
                if (textField(window->accounts(), row, u"CARIKOD") == u"120.01.0002") {
                    window->grid()->setCurrentSourceRow(row);
                    Q_EMIT window->grid()->rowActivated(row);  // a double click
                }
            }
        });
        app::TForm1 form;
        QVERIFY(form.FormCreate());
        QCOMPARE(counted, baskets > 0 ? QString::number(baskets) : QString());
        QVERIFY(received > 0);
        QVERIFY(everyReceived);
        QCOMPARE(searched, QStringLiteral("KAYA"));
        QVERIFY(everyFound);
        QCOMPARE(form.sbilgi.CARINO(), 2);
        QCOMPARE(form.sbilgi.ADI(), QStringLiteral("TEMSILCI"));

        form.resize(1366, 768);
        form.show();
        QTRY_COMPARE(form.cariadilbl->text(),
                     QStringLiteral("120.01.0002  Kaya Otomotiv San. ve Tic. A.Ş."));
        // The basket is the chosen account's.
        auto* basket = form.page<basket::BasketPage>();
        form.sPageControl1->setCurrentWidget(form.ssepet);
        std::shared_ptr<const wire::ClientTable> expected;
        {
            direct_->open();
            TServerMethods1Client proxy(*direct_);
            expected = proxy.SepetVer2(2);
        }
        direct_->close();
        QTRY_COMPARE_WITH_TIMEOUT(basket->table().rowCount(), expected->rowCount(), 15000);
        QVERIFY(basket->table().rowCount() > 0);
        // Prices are the chosen account's: its discount chain makes the net price.
        form.sPageControl1->setCurrentWidget(form.sstoklistesi);
        form.araedit->setText(QStringLiteral("FILTRE"));
        QTest::keyClick(form.araedit, Qt::Key_Return);
        auto* stock = form.page<catalogue::StockListPage>();
        QTRY_VERIFY_WITH_TIMEOUT(stock->table().rowCount() > 0 && form.araedit->isEnabled(), 30000);
        std::shared_ptr<const wire::ClientTable> prices;
        const TSonucBilgisi forAccount2 = recordFor("DEMO-1", 2);
        {
            direct_->open();
            TServerMethods1Client proxy(*direct_);
            prices = proxy.StokAraGetirVarlenta(QStringLiteral("FILTRE"), copyOf(forAccount2));
        }
        direct_->close();
        QCOMPARE(numberField(stock->table(), 0, u"NETFIYAT"), numberField(*prices, 0, u"NETFIYAT"));
        QCOMPARE(messages.count(), 0);
        testsupport::saveScreenshot(&form, QStringLiteral("ana_pencere_temsilci"));
    }

    void endingAndClosingFromTheLogin_data() {
        QTest::addColumn<bool>("vazgec");
        QTest::newRow("Vazgeç") << true;
        QTest::newRow("closed without a choice") << false;
    }

    void endingAndClosingFromTheLogin() {
        QFETCH(bool, vazgec);
        EndRecorder end;
        auto config =
            app::Configuration::fromOverrides({QStringLiteral("--server"), server_->address()}, {});
        config.computerId = QStringLiteral("DEMO-2");
        app::setConfiguration(config);
        testsupport::whenModalOpens<login::Tgirisform>([](login::Tgirisform* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("adi"))->setText("MUDUR");
            dialog->findChild<QLineEdit*>(QStringLiteral("sifre"))->setText("MUDUR2");
            dialog->Button1Click();
        });
        testsupport::whenModalOpens<salesrep::Tseccari>([vazgec](salesrep::Tseccari* window) {
            if (vazgec) {
                window->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
            } else {
                QTest::keyClick(window, Qt::Key_Escape);
            }
        });
        app::TForm1 form;
        QVERIFY(!form.FormCreate());
        QVERIFY(!end.codes.isEmpty());
        QCOMPARE(end.codes.first(), 0);
        QVERIFY(!form.isVisible());
    }

    void otherAccountFromTheMainWindow() {
        auto form = representative();
        QVERIFY(form);
        QCOMPARE(form->sbilgi.CARINO(), 1);
        auto* stock = form->page<catalogue::StockListPage>();
        form->araedit->setText(QStringLiteral("FREN"));
        QTest::keyClick(form->araedit, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(stock->table().rowCount() > 0 && form->araedit->isEnabled(),
                                 30000);
        form->sPageControl1->setCurrentWidget(form->sonceki);

        // Closed without a choice: the window continues for the same account, refreshed.
        {
            EndRecorder end;
            testsupport::whenModalOpens<salesrep::Tseccari>(
                [](salesrep::Tseccari* window) { window->reject(); });
            form->musteritus->click();
            QVERIFY(end.codes.isEmpty());
        }
        QCOMPARE(form->sbilgi.CARINO(), 1);
        QCOMPARE(stock->table().rowCount(), 0);
        QCOMPARE(stockCaption(*form), QStringLiteral("0=Stok Listesi"));
        QCOMPARE(form->sPageControl1->currentWidget(), form->sstoklistesi);
        QCOMPARE(form->focusWidget(), form->araedit);

        // Chosen: header, basket and recent accounts follow.
        testsupport::chooseAccountWhenAsked(QStringLiteral("120.01.0005"));
        form->musteritus->click();
        QCOMPARE(form->sbilgi.CARINO(), 5);
        QVERIFY(form->cariadilbl->text().startsWith(u"120.01.0005  "_qs));
        auto* basket = form->page<basket::BasketPage>();
        const int lines5 =
            server_->queryValue("SELECT COUNT(*) FROM basket WHERE carino = 5").toInt();
        QTRY_COMPARE(basket->table().rowCount(), lines5);

        QMenu* recent = form->soncariler->menu();
        QVERIFY(form->soncariler->isVisible());
        const auto entries = [recent] {
            Q_EMIT recent->aboutToShow();
            QStringList codes;
            for (QAction* a : recent->actions()) {
                codes << a->text().section(u' ', 0, 0);
            }
            return codes.mid(0, 2);
        };
        // The list is written once the window has been refreshed.
        QTRY_COMPARE(entries(), (QStringList{"120.01.0005", "120.01.0001"}));
        recent->findChild<QAction*>(QStringLiteral("soncari1"))->trigger();
        QCOMPARE(form->sbilgi.CARINO(), 1);
        QCOMPARE(form->sbilgi.carikod(), QStringLiteral("120.01.0001"));
        QVERIFY(form->cariadilbl->text().startsWith(u"120.01.0001  Yılmaz"_qs));
        const int lines1 =
            server_->queryValue("SELECT COUNT(*) FROM basket WHERE carino = 1").toInt();
        QTRY_COMPARE(basket->table().rowCount(), lines1);
        QCOMPARE(stockCaption(*form), QStringLiteral("0=Stok Listesi"));

        // "Vazgeç" ends the program from the main window too.
        EndRecorder end;
        testsupport::whenModalOpens<salesrep::Tseccari>([](salesrep::Tseccari* window) {
            window->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
        });
        form->musteritus->click();
        QCOMPARE(end.codes, QList<int>{0});
    }

    void reportsWindowGroupedAndCollapsed() {
        auto form = representative(QStringLiteral("DEMO-2"));
        QVERIFY(form);
        QVERIFY(form->R1->isVisible());
        int groups = 0, orderRows = 0, itemRowsAfterOrders = -1, itemRows = 0;
        bool collapsed = false, ascending = true, footers = false, ordersKept = false;
        bool maximised = false;
        testsupport::whenModalOpens<salesrep::Traporform>([&](salesrep::Traporform* window) {
            QCOMPARE(window->PageControl1->currentWidget(), window->tabsiparis);
            // Maximised whether or not a window manager carries that out (without one it opened at
            // its own small size, a grid of three columns); frames may take a few pixels.
            const QSize room = window->screen()->availableGeometry().size();
            maximised =
                window->width() >= room.width() - 10 && window->height() >= room.height() - 10;
            window->tarih1->setDate(QDate::currentDate().addDays(-200));
            window->Button1->click();
            ui::GridModel* model = window->cxGrid1->model();
            orderRows = window->orders().rowCount();
            groups = model->groupCount();
            collapsed = groups > 0;
            for (int g = 0; g < groups; ++g) {
                collapsed = collapsed && !model->isGroupExpanded(g);
                if (g > 0 && model->groupTitle(g - 1) > model->groupTitle(g)) {
                    ascending = false;
                }
            }
            footers = !model->footerText(model->columnOf(u"TUTAR")).isEmpty();
            itemRowsAfterOrders = window->items().rowCount();
            window->resize(1366, 768);
            testsupport::saveScreenshot(window, QStringLiteral("raporlar"));
            window->PageControl1->setCurrentWidget(window->tabstok);
            window->Button1->click();
            itemRows = window->items().rowCount();
            ordersKept = window->orders().rowCount() == orderRows;
            window->accept();
        });
        form->R1->trigger();
        QVERIFY(maximised);
        QVERIFY(orderRows > 0);
        QVERIFY(groups > 1);
        QVERIFY(collapsed);
        QVERIFY(ascending);
        QVERIFY(footers);
        QCOMPARE(itemRowsAfterOrders, 0);
        QVERIFY(itemRows > 0);
        QVERIFY(ordersKept);
    }

    void datePickersSpeakTurkish() {
        // The calendar of a date picker is a window of its own and took the machine's locale: on
        // an English system it read "December" and "Mon"; its month and year, white on the
        // buttons' white, could not be read at all.
        const QLocale machine;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const auto restore = qScopeGuard([&] { QLocale::setDefault(machine); });
        const ReportDatePickers pickers;
        for (QDateTimeEdit* picker : pickers.all()) {
            QCalendarWidget* calendar = picker->calendarWidget();
            QVERIFY(calendar);
            calendar->setCurrentPage(2026, 12);
            calendar->window()->show();
            QVERIFY(QTest::qWaitForWindowExposed(calendar->window()));
            auto* month =
                calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
            QVERIFY(month);
            QCOMPARE(month->text(), QStringLiteral("Aralık"));
            QCOMPARE(calendar->firstDayOfWeek(), Qt::Monday);
            // The month's name as it shows on its bar (the button has no background of its own):
            // its letters stand out from what is around them. The frame and the menu arrow are
            // left out.
            const QRect name = month->geometry().adjusted(4, 4, -month->width() * 3 / 10, -4);
            const QImage picture = month->parentWidget()->grab().toImage().copy(name);
            const int background = qGray(picture.pixel(0, 0));
            int letters = 0;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    letters += std::abs(qGray(picture.pixel(x, y)) - background) > 80;
                }
            }
            QVERIFY2(letters > 20, qPrintable(QString::number(letters)));
            calendar->window()->hide();
        }
    }

    void searchHintWholeOnAScreenOf1366() {
        // The window takes the screen less 50 pixels on every side; at 1366 pixels the search
        // box showed "Cari kodu, adı, vergi no, telefon vey…".
        salesrep::Tseccari window(nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const int width : {1266, 1820}) {
            window.resize(width, 668);
            QTRY_COMPARE(window.width(), width);
            QCoreApplication::processEvents();
            auto* edit = window.findChild<QLineEdit*>(QStringLiteral("NEdit1"));
            QStyleOptionFrame frame;
            frame.initFrom(edit);
            frame.lineWidth =
                edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit);
            const QRect text =
                edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit);
            const int room = text.width() - 4;  // QLineEdit keeps two pixels on either side
            const int hint = edit->fontMetrics().horizontalAdvance(edit->placeholderText());
            QVERIFY2(room >= hint, qPrintable(QStringLiteral("%1 < %2").arg(room).arg(hint)));
            // The status buttons keep their place beside it.
            auto* last = window.findChild<QToolButton*>(QStringLiteral("sevktus"));
            QVERIFY(last->geometry().right() < window.width());
            QVERIFY(last->geometry().left() > edit->geometry().right());
        }
    }

    void datePickersOpenFromTheKeyboard() {
        // The calendar opened only at a click on the arrow. F4 and Alt+Down open it as they open
        // a combo box's list, Enter takes the day, Escape leaves the date as it was; a screen
        // reader hears the keys.
        const ReportDatePickers pickers;
        for (QDateTimeEdit* picker : pickers.all()) {
            QWidget* window = picker->window();
            window->show();
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            picker->setFocus();
            QCOMPARE(QApplication::focusWidget(), picker);
            QVERIFY(picker->accessibleDescription().contains(u"F4"));
            QVERIFY(picker->accessibleDescription().contains(u"Alt+Aşağı"));
            const QDate start = picker->date();
            QWidget* calendar = picker->calendarWidget()->window();

            QTest::keyClick(picker, Qt::Key_F4);
            QTRY_VERIFY(calendar->isVisible());
            QVERIFY(QApplication::focusWidget() &&
                    calendar->isAncestorOf(QApplication::focusWidget()));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QTRY_VERIFY(!calendar->isVisible());
            QCOMPARE(picker->date(), start);

            QTest::keyClick(picker, Qt::Key_Down, Qt::AltModifier);
            QTRY_VERIFY(calendar->isVisible());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_VERIFY(!calendar->isVisible());
            QCOMPARE(picker->date(), start.addDays(1));
            QVERIFY(window->isVisible());  // the day was taken, the window not closed
        }
    }

    void accountSearchOnTheServer_data() {
        QTest::addColumn<QString>("column");  // the value of account 3 the text is taken from
        QTest::newRow("name, Turkish letters lower case") << "cariadi";
        QTest::newRow("code") << "carikod";
        QTest::newRow("tax number") << "vergino";
        QTest::newRow("telephone without blanks") << "tel1";
        QTest::newRow("mobile") << "gsm";
        QTest::newRow("city") << "il";
        QTest::newRow("three letters of the district") << "ilce";
    }

    void accountSearchOnTheServer() {
        QFETCH(QString, column);
        QString value =
            server_->queryValue("SELECT " + column + " FROM accounts WHERE carino = 3").toString();
        QVERIFY(!value.isEmpty());
        if (column == u"cariadi" || column == u"il") {
            value = QLocale(QLocale::Turkish).toLower(value);  // "İZMİR" → "izmir"
        } else if (column == u"tel1" || column == u"gsm") {
            value.remove(u' ');
        } else if (column == u"ilce") {
            value = value.left(3);
        }
        const TSonucBilgisi representative = recordFor("DEMO-1", 0);
        direct_->open();
        TServerMethods1Client proxy(*direct_);
        const wire::ClientTable& found = proxy.CariAra(copyOf(representative), value)->rows();
        bool account3 = false;
        for (int row = 0; row < found.rowCount(); ++row) {
            account3 = account3 || numberField(found, row, u"CARINO") == 3;
        }
        direct_->close();
        QVERIFY2(account3, qPrintable(value));
    }

    void reportsAsADealerPrintsThem_data() {
        QTest::addColumn<int>("raporno");
        QTest::addColumn<int>("carino");
        QTest::addColumn<QString>("saticiadi");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("texts");
        const QString from = QDate::currentDate().addDays(-60).toString("dd.MM.yyyy");
        const QString to = QDate::currentDate().toString("dd.MM.yyyy");
        QTest::newRow("summary") << 6 << 1 << "Ahmet Yılmaz"
                                 << "rapor_cari_ozeti"
                                 << QStringList{"Cari Özeti", "120.01.0001", to, "Bakiye"};
        QTest::newRow("receivables")
            << 6 << 0 << "TEMSILCI"
            << "rapor_toplu_alacak"
            << QStringList{"Cari Toplu Alacak Vadeleri", to, "temsilci: TEMSILCI", "Cari Kod"};
        QTest::newRow("sales table") << 7 << 2 << "Mehmet Kaya"
                                     << "rapor_alis_satis"
                                     << QStringList{"Cari Alış Satış Tablosu (Satıcılı)",
                                                    "120.01.0002", from + " / " + to, "Borç"};
    }

    void reportsAsADealerPrintsThem() {
        QFETCH(int, raporno);
        QFETCH(int, carino);
        QFETCH(QString, saticiadi);
        QFETCH(QString, name);
        QFETCH(QStringList, texts);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QSKIP("poppler-utils is not installed");
        }
        const TSonucBilgisi record = recordFor("DEMO-1", 0);
        QByteArray pdf;
        direct_->open();
        {
            TServerMethods1Client proxy(*direct_);
            qint64 size = 0;
            QIODevice* stream = proxy.RaporGetir(
                raporno, raporno, record.Sirano(), carino, saticiadi,
                wire::dateToOleDate(QDate::currentDate().addDays(raporno == 7 ? -60 : 0)),
                wire::dateToOleDate(QDate::currentDate()), size);
            pdf = receiveStream(stream, size);
        }
        direct_->close();
        QVERIFY(pdf.startsWith("%PDF"));
        const QString text = poppler("pdftotext", pdf, name);
        for (const QString& expected : texts + QStringList{"VARLENTA", "Sayfa 1 /", "Toplam"}) {
            QVERIFY2(text.contains(expected), qPrintable(expected + u"\n"_qs + text.left(600)));
        }
        poppler("pdftoppm", pdf, name);
        QVERIFY(QFileInfo::exists(QStringLiteral(VARLENTA_BINARY_DIR "/screenshots/") + name +
                                  u".png"_qs));
    }

    void customersAreRefused() {
        const TSonucBilgisi customer = recordFor("DEMO-3", 1);
        direct_->open();
        TServerMethods1Client proxy(*direct_);
        const QList<std::pair<const char*, std::function<void()>>> calls = {
            {"CariAra", [&] { proxy.CariAra(copyOf(customer), QStringLiteral("A")); }},
            {"CariSepetVer", [&] { proxy.CariSepetVer(copyOf(customer), 1); }},
            {"SepetSayisi", [&] { proxy.SepetSayisi(copyOf(customer)); }},
            {"TusSonuclariVer", [&] { proxy.TusSonuclariVer(copyOf(customer)); }},
            {"RaporAlinanSiparisler",
             [&] { proxy.RaporAlinanSiparisler(copyOf(customer), 46000, 47000); }},
            {"RaporGetir",
             [&] {
                 qint64 size = 0;
                 proxy.RaporGetir(6, 6, customer.Sirano(), 0, QStringLiteral("."), 46000, 46000,
                                  size);
             }},
        };
        for (const auto& [name, call] : calls) {
            try {
                call();
                QFAIL(name);
            } catch (const wire::Error& e) {
                QCOMPARE(e.className(), QStringLiteral("EAccessDenied"));
                QVERIFY2(e.message().contains(u"temsilci"_qs), qPrintable(e.message()));
            }
        }
        direct_->close();
    }
};

QTEST_MAIN(TstAccountSelection)
#include "tst_account_selection.moc"
