// The main window: layout, tabs, menus, quit confirmation, roles, and the real start-up against a
// varlenta-server with a demo database.
#include <QAction>
#include <QDesktopServices>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <thread>

#include "client/app/application.h"
#include "client/app/configuration.h"
#include "client/app/main_window.h"
#include "client/app/process_end.h"
#include "client/app/tab_load.h"
#include "client/app/theme.h"
#include "client/app/wait_animation.h"
#include "client/login/giris_form.h"
#include "client/promo/gif_banner.h"
#include "client/server/baglanti_kur.h"
#include "client/ui/elided_label.h"
#include "client/ui/grid/data_grid.h"
#include "client/ui/wrapping_tab_bar.h"
#include "scripted_messages.h"
#include "support/account_choice.h"
#include "support/demo_server.h"
#include "support/modal.h"
#include "support/screenshot.h"
#include "workstation/browser.h"

namespace {

QStringList actionTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* a : menu->actions()) {
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    return texts;
}

struct DemoLogin {
    const char* name;
    const char* password;
};

/// The demo's users by workstation.
DemoLogin demoLogin(const QString& computer) {
    static const QHash<QString, DemoLogin> logins = {{"DEMO-1", {"TEMSILCI", "TEMSILCI1"}},
                                                     {"DEMO-2", {"MUDUR", "MUDUR2"}},
                                                     {"DEMO-3", {"MUSTERI", "MUSTERI3"}},
                                                     {"DEMO-4", {"BAYI", "BAYI4"}}};
    return logins.value(computer);
}

/// Answers the login dialog of `form.FormCreate()` with the demo user of `computer`.
void answerLogin(const QString& computer) {
    const DemoLogin login = demoLogin(computer);
    testsupport::whenModalOpens<login::Tgirisform>([login](login::Tgirisform* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("adi"))->setText(QLatin1String(login.name));
        dialog->findChild<QLineEdit*>(QStringLiteral("sifre"))
            ->setText(QLatin1String(login.password));
        dialog->Button1Click();
    });
    if (testsupport::isStaffComputer(computer)) {
        testsupport::chooseAccountWhenAsked();
    }
}

struct EndRecorder {
    EndRecorder() {
        previous = app::setProcessEndHook([this](int c) { codes << c; });
    }
    ~EndRecorder() { app::setProcessEndHook(previous); }
    app::ProcessEndHook previous;
    QList<int> codes;
};

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void layoutTabsAndMenus();
    void quitConfirmation_data();
    void quitConfirmation();
    void roleVisibility_data();
    void roleVisibility();
    void representativeLine();
    void tabShortcuts();
    void failingLoadRestoresWindowBeforeMessage();
    void successfulLoadSwapsTableWhileDetached();
    void loginAndStartUp_data();
    void loginAndStartUp();
    void cancelledLoginNeverShowsWindow();
    void narrowScreens_data();
    void narrowScreens();
    void staysOnItsScreen();
    void qtTextsInTurkish();
    void busyCursorWhileConnecting();
    void webSite_data();
    void webSite();

private:
    /// A main window after a real login of the demo user of `computer`, header written.
    std::unique_ptr<app::TForm1> loggedIn(const QString& computer);

    std::unique_ptr<DemoServer> server_;
    QTemporaryDir home_;
};

void TestMainWindow::initTestCase() {
    app::prepareProgram(*qApp, {});
    setConnectionRetryPause([](int) {});
    qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toUtf8());
    server_ = std::make_unique<DemoServer>();
    QVERIFY2(server_->started(), qPrintable(server_->error()));
}

void TestMainWindow::init() {
    app::setConfiguration(
        app::Configuration::fromOverrides({QStringLiteral("--server"), server_->address()}, {}));
}

std::unique_ptr<app::TForm1> TestMainWindow::loggedIn(const QString& computer) {
    auto config = app::configuration();
    config.computerId = computer;
    app::setConfiguration(config);
    auto form = std::make_unique<app::TForm1>();
    answerLogin(computer);
    if (!form->FormCreate()) {
        return nullptr;
    }
    const QString name = QLatin1String(demoLogin(computer).name);
    if (!QTest::qWaitFor([&] { return form->kullanicilbl->text() == name; }, 10000)) {
        return nullptr;
    }
    return form;
}

void TestMainWindow::layoutTabsAndMenus() {
    auto window = loggedIn(QStringLiteral("DEMO-3"));
    QVERIFY(window);
    app::TForm1& form = *window;
    QCOMPARE(form.windowTitle(), QStringLiteral("Varlenta B2B Programı"));
    auto* pages = form.findChild<QTabWidget*>(QStringLiteral("sPageControl1"));
    QVERIFY(pages);
    const QStringList names = {"sstoklistesi",    "ssepet",        "sonceki",
                               "sccariekstre",    "syeniler",      "skampanyali",
                               "sTabSheetduyuru", "sTabbakiyeler", "ss"};
    const QStringList captions = {"Stok Listesi", "Sepet",        "Önceki Siparişler",
                                  "Cari Ekstre",  "Yeni Stoklar", "Kampanyalı Stoklar",
                                  "Duyurular",    "Bakiyeler",    "Sanal Pos"};
    QCOMPARE(pages->count(), names.size());
    for (int i = 0; i < pages->count(); ++i) {
        QCOMPARE(pages->widget(i)->objectName(), names[i]);
        QCOMPARE(pages->tabText(i), captions[i]);
        QVERIFY(!pages->tabIcon(i).isNull());
    }
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("sstoklistesi"));

    for (const char* grid :
         {"cxGrid1", "cxGrid2", "cxGrid3", "cxGrid5", "cxGrid6", "cxkampanyali", "cxGridduyuru"}) {
        QVERIFY2(form.findChild<ui::DataGrid*>(QLatin1String(grid)), grid);
    }
    for (const char* view :
         {"cxGrid1DBTableView1", "cxGridDBTableView1", "cxGridDBTableView2", "cxGridDBTableView4",
          "cxGridDBTableView5", "cxGridDBTableViewkampanyali", "cxGridduyuruBandedDuyuru"}) {
        QVERIFY2(form.findChild<QWidget*>(QLatin1String(view)), view);
    }
    for (const char* hidden : {"musteritus", "gifstokara", "gifyeniler", "gifkampanyali",
                               "gifduyuru", "gifoncekiler", "gifekstre", "RealTimeMarquee1"}) {
        auto* w = form.findChild<QWidget*>(QLatin1String(hidden));
        QVERIFY2(w && w->isHidden(), hidden);
    }
    QCOMPARE(form.findChild<QPushButton*>(QStringLiteral("musteritus"))->text(),
             QStringLiteral("Başka Cari Seç"));
    QCOMPARE(form.findChild<QWidget*>(QStringLiteral("Panel1"))->height(), 100);

    auto* menu = form.findChild<QMenu*>(QStringLiteral("Genelmenu"));
    QCOMPARE(actionTexts(menu),
             (QStringList{"Mail Gönder", "-", "Şifre Değiştirme İsteği", "-",
                          form.webadresi1->text(), "-", "Çıkış", "-", "Raporlar"}));
    QVERIFY(!form.R1->isVisible());
    // The menu button opens its menu from the keyboard too (its main part has no action).
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    for (auto [key, modifiers] : {std::pair{Qt::Key_Space, Qt::KeyboardModifiers()},
                                  std::pair{Qt::Key_Return, Qt::KeyboardModifiers()},
                                  std::pair{Qt::Key_Down, Qt::KeyboardModifiers(Qt::AltModifier)},
                                  std::pair{Qt::Key_F4, Qt::KeyboardModifiers()}}) {
        form.Button3->setFocus();
        bool opened = false;
        QTimer::singleShot(0, menu, [&] {
            opened = menu->isVisible();
            menu->close();
        });
        QTest::keyClick(form.Button3, key, modifiers);
        QVERIFY2(opened, qPrintable(QKeySequence(key | modifiers).toString()));
    }
    QCOMPARE(actionTexts(form.findChild<QMenu*>(QStringLiteral("popstok"))),
             (QStringList{"Sepete Ekle", "-", "Sipariş Bakiyeleriniz", "-", "Siparişleri Göster"}));
    QCOMPARE(actionTexts(form.findChild<QMenu*>(QStringLiteral("PopupMenu1"))),
             (QStringList{"Satır Değiştir", "-", "Satır Sil", "-", "Hepsini Sil"}));
    QCOMPARE(actionTexts(form.findChild<QMenu*>(QStringLiteral("poponceki"))),
             (QStringList{"Siparişi İncele", "-", "Sipariş Bakiyeleriniz", "-", "Tüm Siparişler"}));
    QCOMPARE(actionTexts(form.findChild<QMenu*>(QStringLiteral("popekstre"))),
             (QStringList{"Hareket İncele"}));

    QStringList legend;
    for (int state : {1, 2, 3, 5, 4, 0}) {
        legend << form.findChild<QLabel*>(u"legend"_qs + QString::number(state))->text();
    }
    QCOMPARE(legend, (QStringList{" Stok mevcut  ", " Telefon Açınız  ", " Yolda  ",
                                  " Tedarik Sürecinde ", " Özel Sipariş  ", " Yok  "}));
}

void TestMainWindow::quitConfirmation_data() {
    QTest::addColumn<bool>("byMenu");
    QTest::addColumn<bool>("confirm");
    QTest::newRow("Çıkış, Hayır") << true << false;
    QTest::newRow("Çıkış, Evet") << true << true;
    QTest::newRow("close box, Hayır") << false << false;
    QTest::newRow("close box, Evet") << false << true;
}

void TestMainWindow::quitConfirmation() {
    QFETCH(bool, byMenu);
    QFETCH(bool, confirm);
    ui::ScriptedMessages messages;
    messages.answer(confirm ? ui::ModalResult::Yes : ui::ModalResult::No);
    EndRecorder end;
    auto window = loggedIn(QStringLiteral("DEMO-3"));
    QVERIFY(window);
    app::TForm1& form = *window;
    form.show();
    form.sPageControl1->setCurrentWidget(form.ssepet);
    if (byMenu) {
        form.G1->trigger();
    } else {
        form.close();
    }
    QCOMPARE(messages.count(), 1);
    const ui::ShownMessage& asked = messages.last();
    QCOMPARE(asked.text, QStringLiteral("Programdan Çıkmak İstiyor musunuz ?"));
    QCOMPARE(asked.title, QStringLiteral("Soru"));
    QCOMPARE(asked.buttons,
             (QList<ui::MessageButton>{ui::MessageButton::Yes, ui::MessageButton::No}));
    QCOMPARE(asked.focused, ui::MessageButton::Yes);
    QCOMPARE(end.codes, confirm ? QList<int>{0} : QList<int>{});
    if (!confirm) {
        // Hayır leaves everything as it was.
        QVERIFY(form.isVisible());
        QCOMPARE(form.sPageControl1->currentWidget(), form.ssepet);
    }
}

void TestMainWindow::roleVisibility_data() {
    QTest::addColumn<QString>("computer");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("staff");
    QTest::addColumn<bool>("campaignTab");
    QTest::newRow("1") << "DEMO-1" << 1 << true << true;
    QTest::newRow("2") << "DEMO-2" << 2 << true << true;
    QTest::newRow("3") << "DEMO-3" << 3 << false << true;
    QTest::newRow("4") << "DEMO-4" << 4 << false << false;
}

void TestMainWindow::roleVisibility() {
    QFETCH(QString, computer);
    QFETCH(int, role);
    QFETCH(bool, staff);
    QFETCH(bool, campaignTab);
    ui::ScriptedMessages messages;
    auto window = loggedIn(computer);
    QVERIFY(window);
    app::TForm1& form = *window;
    QCOMPARE(form.sbilgi.MusteriTipi(), role);
    QCOMPARE(form.musteritus->isVisibleTo(&form), staff);
    QCOMPARE(form.R1->isVisible(), staff);
    QCOMPARE(form.sPageControl1->isTabVisible(form.sPageControl1->indexOf(form.skampanyali)),
             campaignTab);
}

void TestMainWindow::representativeLine() {
    auto window = loggedIn(QStringLiteral("DEMO-3"));
    QVERIFY(window);
    app::TForm1& form = *window;
    form.sbilgi.SetADI(QStringLiteral("MUSTERI"));
    form.sbilgi.SetCariAdi(QStringLiteral("Öztürk Oto"));
    form.sbilgi.SetSaticiAdi(QStringLiteral("Ahmet"));
    form.sbilgi.SetSaticiTelefon(QString());
    form.sbilgi.SetSaticiMail(QString());
    form.AnaBilgiAl();
    QCOMPARE(form.kullanicilbl->text(), QStringLiteral("MUSTERI"));
    QCOMPARE(form.cariadilbl->text(), QStringLiteral("Öztürk Oto"));
    QCOMPARE(form.saticilbl->text(), QStringLiteral("Ahmet Telefonu:  email: "));
}

void TestMainWindow::tabShortcuts() {
    // Role 4: the campaign tab is hidden and is stepped over.
    ui::ScriptedMessages messages;
    auto window = loggedIn(QStringLiteral("DEMO-4"));
    QVERIFY(window);
    app::TForm1& form = *window;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTabWidget* pages = form.sPageControl1;
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        return pages->currentWidget()->objectName();
    };
    form.araedit->setFocus();
    QCOMPARE(press(Qt::Key_Tab, Qt::ControlModifier), QStringLiteral("ssepet"));
    QVERIFY(form.ssepet->isAncestorOf(QApplication::focusWidget()));
    // The earlier orders and the statement load while their grid is disabled; the keyboard focus
    // reaches the grid when the load is done (it was nowhere, and Tab and the arrows did nothing).
    QCOMPARE(press(Qt::Key_PageDown, Qt::ControlModifier), QStringLiteral("sonceki"));
    QTRY_VERIFY(form.sonceki->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(press(Qt::Key_PageDown, Qt::ControlModifier), QStringLiteral("sccariekstre"));
    QTRY_VERIFY(form.sccariekstre->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(press(Qt::Key_PageDown, Qt::ControlModifier), QStringLiteral("syeniler"));
    QCOMPARE(press(Qt::Key_PageDown, Qt::ControlModifier), QStringLiteral("sTabSheetduyuru"));
    QCOMPARE(press(Qt::Key_PageUp, Qt::ControlModifier), QStringLiteral("syeniler"));
    // From the search box too: the loading tab's grid takes the focus once it is loaded.
    pages->setCurrentWidget(form.ssepet);
    form.araedit->setFocus();
    QCOMPARE(press(Qt::Key_PageDown, Qt::ControlModifier), QStringLiteral("sonceki"));
    QTRY_VERIFY(form.sonceki->isAncestorOf(QApplication::focusWidget()));
    pages->setCurrentWidget(form.ssepet);
    QCOMPARE(press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier),
             QStringLiteral("sstoklistesi"));
    QCOMPARE(QApplication::focusWidget(), form.araedit);
    // From the first tab backwards to the last one.
    QCOMPARE(press(Qt::Key_PageUp, Qt::ControlModifier), QStringLiteral("ss"));

    // A control a page adds after the window is built (the embedded browser) is in the window's
    // Tab order: the window's focus chain once split in two, and such a control was never reached.
    auto* late = new QPushButton(QStringLiteral("Sonradan"), form.ss);
    late->setAccessibleName(late->text());
    form.ss->layout()->addWidget(late);
    late->show();
    form.araedit->setFocus();
    for (int step = 0; step < 40 && QApplication::focusWidget() != late; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), late);
    delete late;

    // Whatever Tab reaches on any tab carries a name for screen readers and automation.
    QStringList unnamed;
    QSet<QWidget*> seen;
    for (int page = 0; page < pages->count(); ++page) {
        if (!pages->isTabVisible(page))
            continue;
        pages->setCurrentIndex(page);
        QTRY_VERIFY(pages->currentWidget()->isEnabled());
        QWidget* w = form.araedit;
        do {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() &&
                w->accessibleName().isEmpty() && !w->focusProxy() && !seen.contains(w)) {
                seen << w;
                unnamed << QString::fromLatin1(w->metaObject()->className()) + u' ' +
                               w->objectName();
            }
            w = w->nextInFocusChain();
        } while (w != form.araedit);
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", ")));
}

void TestMainWindow::failingLoadRestoresWindowBeforeMessage() {
    ui::ScriptedMessages messages;
    auto window = loggedIn(QStringLiteral("DEMO-3"));
    QVERIFY(window);
    app::TForm1& form = *window;
    form.bagc.HostName = QStringLiteral("127.0.0.1");
    form.bagc.Port = QStringLiteral("1");  // nobody listens there
    form.show();
    auto* grid = form.findChild<ui::DataGrid*>(QStringLiteral("cxGrid6"));
    QVERIFY(grid);
    wire::ClientTable table;
    table.defineColumns({{QStringLiteral("ADI"), wire::FieldType::Text, 20}});
    table.appendRow({QStringLiteral("önceki")});
    grid->attach(&table);
    bool restoredAtMessage = false;
    ui::MessageResponder scripted = ui::setMessageResponder({});
    ui::setMessageResponder([&](const ui::ShownMessage& m) {
        restoredAtMessage = grid->isEnabled() && form.gifyeniler->isHidden() && grid->isAttached();
        return scripted(m);
    });
    app::TabLoad load(
        {form.gifyeniler, grid, [&] { grid->detach(); }, [&] { grid->attach(&table); }, &table});
    auto clone = std::shared_ptr<ServerConnection>(form.bagc.clone());
    QVERIFY(load.start(&form, [clone]() -> app::LoadResult {
        if (!BaglantiKur(*clone, false)) {
            return std::nullopt;
        }
        return wire::ClientTable();
    }));
    QVERIFY(form.gifyeniler->isVisibleTo(&form));
    QVERIFY(!grid->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(messages.count(), 1, 30000);
    ui::setMessageResponder(scripted);
    QCOMPARE(messages.last().text,
             QStringLiteral("Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!"));
    QVERIFY(restoredAtMessage);
    // A failed load keeps the rows the table had.
    QCOMPARE(table.rowCount(), 1);
}

void TestMainWindow::successfulLoadSwapsTableWhileDetached() {
    auto window = loggedIn(QStringLiteral("DEMO-3"));
    QVERIFY(window);
    app::TForm1& form = *window;
    auto* grid = form.findChild<ui::DataGrid*>(QStringLiteral("cxGrid6"));
    wire::ClientTable table;
    bool detachedWhenSwapped = false;
    app::TabLoad load({nullptr, grid, [&] { grid->detach(); },
                       [&] {
                           detachedWhenSwapped = !grid->isAttached() && table.rowCount() == 2;
                           grid->attach(&table);
                       },
                       &table});
    bool finished = false;
    QVERIFY(load.start(
        &form,
        [] {
            wire::ClientTable loaded;
            loaded.defineColumns({{QStringLiteral("ADI"), wire::FieldType::Text, 20}});
            loaded.appendRow({QStringLiteral("bir")});
            loaded.appendRow({QStringLiteral("iki")});
            return app::LoadResult(std::move(loaded));
        },
        [&](bool hata) { finished = !hata; }));
    QTRY_VERIFY(finished);
    QVERIFY(detachedWhenSwapped);
    QCOMPARE(grid->model()->rowCount(), 2);
}

void TestMainWindow::loginAndStartUp_data() {
    QTest::addColumn<QString>("computer");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QSize>("size");
    QTest::newRow("customer 1366") << "DEMO-3"
                                   << "MUSTERI"
                                   << "MUSTERI3" << QSize(1366, 768);
    QTest::newRow("customer 1920") << "DEMO-3"
                                   << "MUSTERI"
                                   << "MUSTERI3" << QSize(1920, 1080);
    QTest::newRow("representative 1366") << "DEMO-1"
                                         << "TEMSILCI"
                                         << "TEMSILCI1" << QSize(1366, 768);
    QTest::newRow("role 4 1366") << "DEMO-4"
                                 << "BAYI"
                                 << "BAYI4" << QSize(1366, 768);
}

void TestMainWindow::loginAndStartUp() {
    QFETCH(QString, computer);
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QSize, size);
    ui::ScriptedMessages messages;
    EndRecorder end;
    auto config = app::configuration();
    config.computerId = computer;
    app::setConfiguration(config);

    app::TForm1 form;
    bool windowHiddenDuringLogin = false;
    bool builtWhileLoginOpen = false;
    testsupport::whenModalOpens<login::Tgirisform>([&](login::Tgirisform* dialog) {
        windowHiddenDuringLogin = !form.isVisible();
        builtWhileLoginOpen = QTest::qWaitFor([&] { return form.sPageControl1 != nullptr; });
        dialog->findChild<QLineEdit*>(QStringLiteral("adi"))->setText(name);
        dialog->findChild<QLineEdit*>(QStringLiteral("sifre"))->setText(password);
        dialog->Button1Click();
    });
    if (testsupport::isStaffComputer(computer)) {
        testsupport::chooseAccountWhenAsked();
    }
    QVERIFY(form.FormCreate());
    QVERIFY(windowHiddenDuringLogin);
    QVERIFY(builtWhileLoginOpen);
    QVERIFY(end.codes.isEmpty());
    QCOMPARE(form.sbilgi.ADI(), name);
    QCOMPARE(form.webadresi1->text(), QStringLiteral("127.0.0.1"));

    form.resize(size);
    form.show();
    // The start-up load writes the header from the login record.
    QTRY_COMPARE(form.kullanicilbl->text(), name);
    QVERIFY(!form.cariadilbl->text().isEmpty() || form.sbilgi.MusteriTipi() <= 2);
    QVERIFY(form.saticilbl->text().contains(u" Telefonu: "_qs));
    QCOMPARE(messages.count(), 0);
    QCOMPARE(form.focusWidget(), form.araedit);
#ifdef VARLENTA_HAVE_WEBENGINE
    // After the start-up load the embedded browser's engine version is known (a Chromium major).
    QTRY_VERIFY(IeSurumu() >= 16);
#endif
    // There is room for the whole header at these widths.
    for (QLabel* label : {form.kullanicilbl, form.cariadilbl, form.saticilbl}) {
        QTRY_VERIFY2(!qobject_cast<ui::ElidedLabel*>(label)->isElided(), qPrintable(label->text()));
    }
    testsupport::saveScreenshot(
        &form, u"ana_pencere_"_qs + computer + u'_' + QString::number(size.width()));
}

void TestMainWindow::cancelledLoginNeverShowsWindow() {
    ui::ScriptedMessages messages;
    EndRecorder end;
    app::TForm1 form;
    testsupport::whenModalOpens<login::Tgirisform>(
        [](login::Tgirisform* dialog) { dialog->reject(); });  // the dialog's close box
    QVERIFY(!form.FormCreate());
    QCOMPARE(end.codes, QList<int>{0});
    QVERIFY(!form.isVisible());
    QCOMPARE(messages.count(), 0);
}

void TestMainWindow::narrowScreens_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("headerWhole");  ///< every header value shown without cutting
    QTest::newRow("1920") << 1920 << true;
    QTest::newRow("1366") << 1366 << true;
    QTest::newRow("1152") << 1152 << true;
    QTest::newRow("1024") << 1024 << false;
    QTest::newRow("946") << 946 << false;  // the narrowest the window gets
}

void TestMainWindow::narrowScreens() {
    QFETCH(int, width);
    QFETCH(bool, headerWhole);
    ui::ScriptedMessages messages;
    auto window = loggedIn(QStringLiteral("DEMO-3"));
    QVERIFY(window);
    app::TForm1& form = *window;
    form.resize(width, 768);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(!form.saticilbl->text().isEmpty());
    QCOMPARE(form.width(), width);
    QCoreApplication::processEvents();

    // Every tab lies whole inside the window, at its full size, and a click at it selects it.
    auto* bar = qobject_cast<ui::WrappingTabBar*>(form.sPageControl1->tabBar());
    QVERIFY(bar);
    const QRect frame(QPoint(0, 0), form.size());
    for (int i = 0; i < bar->count(); ++i) {
        const QRect tab = bar->wrappedTabRect(i);
        const QRect inWindow(bar->mapTo(&form, tab.topLeft()), tab.size());
        QVERIFY2(frame.contains(inWindow), qPrintable(bar->tabText(i)));
        QVERIFY2(bar->rect().contains(tab), qPrintable(bar->tabText(i)));
        // At full size: the caption and the icon fit (no tab shrinks to its icon).
        QVERIFY2(tab.width() > bar->fontMetrics().horizontalAdvance(bar->tabText(i)) +
                                   bar->iconSize().width(),
                 qPrintable(bar->tabText(i)));
        QCOMPARE(bar->wrappedTabAt(tab.center()), i);
    }
    QCOMPARE(bar->rowCount() > 1, width <= 1152);
    const int balances = form.sPageControl1->indexOf(form.sTabbakiyeler);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->wrappedTabRect(balances).center());
    QCOMPARE(form.sPageControl1->currentWidget(), form.sTabbakiyeler);
    // The page shows below every row of tabs.
    QVERIFY(form.sTabbakiyeler->mapTo(&form, QPoint(0, 0)).y() >=
            bar->mapTo(&form, QPoint(0, bar->sizeHint().height())).y());

    // Header values: whole, or cut with "…" and offered whole as tooltip; never gone. The banner
    // gives way before the firm's name is cut.
    testsupport::saveScreenshot(&form, u"ana_pencere_genislik_"_qs + QString::number(width));
    for (QLabel* label : {form.kullanicilbl, form.cariadilbl, form.saticilbl}) {
        auto* value = qobject_cast<ui::ElidedLabel*>(label);
        QVERIFY(value);
        QVERIFY2(value->width() > 20, qPrintable(value->objectName()));
        if (value->isElided()) {
            QVERIFY2(!headerWhole, qPrintable(value->text()));
            QVERIFY(value->shownText().endsWith(u'…'));
            QCOMPARE(value->toolTip(), value->text());
        } else {
            QVERIFY(value->toolTip().isEmpty());
        }
    }
    auto* nameLabel = qobject_cast<ui::ElidedLabel*>(form.cariadilbl);
    if (nameLabel->isElided() || qobject_cast<ui::ElidedLabel*>(form.saticilbl)->isElided()) {
        QCOMPARE(form.RxGIFAnimator1->width(), 0);
    }
    QVERIFY(!qobject_cast<ui::ElidedLabel*>(form.kullanicilbl)->isElided());

    // The window fits a 768-pixel-high screen with a task bar, also on the basket tab with its
    // overdue warning (the demo customer has one) and the banner shown.
    form.sPageControl1->setCurrentWidget(form.ssepet);
    auto* warning = form.findChild<QLabel*>(QStringLiteral("lbluyarbakiye"));
    QTRY_VERIFY(!warning->text().isEmpty());
    QCoreApplication::processEvents();
    QVERIFY2(form.minimumSizeHint().height() <= 720,
             qPrintable(QString::number(form.minimumSizeHint().height())));
}

// Nothing else keeps the window on a small screen without a window manager: laid out taller
// than the screen while its content settles, it comes back within the screen once it may.
void TestMainWindow::staysOnItsScreen() {
    ui::ScriptedMessages messages;
    auto window = loggedIn(QStringLiteral("DEMO-3"));
    QVERIFY(window);
    app::TForm1& form = *window;
    const QRect room = form.screen()->availableGeometry();
    form.setMinimumHeight(room.height() / 2);  // content that fits the screen
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.resize(form.width(), room.height() + 150);
    QTRY_COMPARE(form.height(), room.height());
    form.resize(form.width(), room.height() - 50);
    QCoreApplication::processEvents();
    QCOMPARE(form.height(), room.height() - 50);  // smaller stays as it is
}

void TestMainWindow::qtTextsInTurkish() {
    // Qt's own texts, such as the edit menu of every text field, speak Turkish.
    QLineEdit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            texts << action->text().remove(u'&').section(u'\t', 0, 0);
        }
    }
    QVERIFY(!texts.isEmpty());
    for (const char* english : {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"}) {
        QVERIFY2(!texts.contains(QLatin1String(english)), qPrintable(texts.join(u", ")));
    }
    QVERIFY2(texts.contains(u"Kopyala"_qs), qPrintable(texts.join(u", ")));
}

void TestMainWindow::busyCursorWhileConnecting() {
    ui::ScriptedMessages messages;
    QList<int> cursorDuringPauses;
    auto previousPause = setConnectionRetryPause([&](int) {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        cursorDuringPauses << (cursor ? int(cursor->shape()) : -1);
    });
    bool cursorRestoredAtMessage = false;
    ui::MessageResponder scripted = ui::setMessageResponder({});
    ui::setMessageResponder([&](const ui::ShownMessage& m) {
        cursorRestoredAtMessage = QGuiApplication::overrideCursor() == nullptr;
        return scripted(m);
    });
    ServerConnection dead;
    dead.HostName = QStringLiteral("127.0.0.1");
    dead.Port = QStringLiteral("1");  // nobody listens there
    QVERIFY(!BaglantiKur(dead, true));
    ui::setMessageResponder(scripted);
    setConnectionRetryPause(previousPause);

    QCOMPARE(cursorDuringPauses, QList<int>(kConnectionAttempts, int(Qt::WaitCursor)));
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    QCOMPARE(messages.count(), 1);
    QVERIFY(cursorRestoredAtMessage);

    // A worker's wait leaves the cursor alone: its tab shows a wait animation instead.
    QList<int> workerCursor;
    previousPause = setConnectionRetryPause(
        [&](int) { workerCursor << (QGuiApplication::overrideCursor() ? 1 : 0); });
    std::thread worker([&] { BaglantiKur(dead, false); });
    worker.join();
    setConnectionRetryPause(previousPause);
    QCOMPARE(workerCursor, QList<int>(kConnectionAttempts, 0));
}

/// Stands in for the desktop's browser.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl& url) { opened << url; }
};

void TestMainWindow::webSite_data() {
    QTest::addColumn<bool>("browser");
    QTest::newRow("with a browser") << true;
    QTest::newRow("without a browser") << false;
}

void TestMainWindow::webSite() {
    QFETCH(bool, browser);
    ui::ScriptedMessages messages;
    auto window = loggedIn(QStringLiteral("DEMO-3"));
    QVERIFY(window);
    app::TForm1& form = *window;
    form.show();
    UrlRecorder recorder;
    if (browser) {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "open");
    }
    // Without a browser: no program on the path can open an address.
    QTemporaryDir emptyPath;
    const QByteArray path = qgetenv("PATH");
    const QByteArray browserVariable = qgetenv("BROWSER");
    if (!browser) {
        qputenv("PATH", emptyPath.path().toUtf8());
        qunsetenv("BROWSER");
    }
    form.araedit->setText(QStringLiteral("FREN"));
    form.webadresi1->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    qputenv("PATH", path);
    if (!browserVariable.isEmpty()) {
        qputenv("BROWSER", browserVariable);
    }

    if (browser) {
        QCOMPARE(recorder.opened, QList<QUrl>{QUrl(app::configuration().webSiteUrl())});
        QCOMPARE(messages.count(), 0);
    } else {
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().kind, ui::MessageKind::Warning);
        QVERIFY(messages.last().text.contains(u"tarayıcı"_qs));
        QVERIFY(messages.last().text.contains(app::configuration().webSiteUrl()));
    }
    QCOMPARE(form.araedit->selectedText(), QStringLiteral("FREN"));
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
