#include "client/app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "client/app/configuration.h"
#include "client/app/error_display.h"
#include "client/app/page.h"
#include "client/app/process_end.h"
#include "client/app/theme.h"
#include "client/login/giris_form.h"
#include "client/login/kullanici_kayit.h"
#include "client/promo/gif_banner.h"
#include "client/promo/mail_dialog.h"
#include "client/ui/grid/data_grid.h"
#include "client/ui/mesaj_goster.h"
#include "workstation/identity.h"

namespace app {
namespace {

/// A tab chosen from the keyboard whose grid is still loading (disabled, so it cannot take the
/// focus yet): the grid takes it when the load enables it again, unless the user has moved the
/// focus or left the tab by then.
class FocusWhenEnabled : public QObject {
public:
    explicit FocusWhenEnabled(QWidget* target)
        : QObject(target), target_(target), focusBefore_(QApplication::focusWidget()) {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange && target_->isEnabled()) {
            if (target_->isVisible() && QApplication::focusWidget() == focusBefore_) {
                target_->setFocus(Qt::ShortcutFocusReason);
            }
            deleteLater();
        }
        return false;
    }

private:
    QWidget* target_;
    QPointer<QWidget> focusBefore_;
};

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Varlenta B2B Programı"));
    setFont(uiFont(13, true));
    resize(1350, 652);
    shared_ = std::make_unique<SharedState>(SharedState{bagc, sbilgi, this});
    buildGeneralMenu();
}

void TForm1::buildWindow() {
    if (built_) {
        return;
    }
    built_ = true;
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    layout->addWidget(RxGIFAnimator2);
    layout->addWidget(buildSearchBar());
    shared_->araedit = araedit;
    shared_->ara = SpeedButton2;
    shared_->temizle = SpeedButton1;
    layout->addWidget(buildPages(), 1);
    layout->addWidget(buildLegend());
    layout->addWidget(buildBottomStrip());
    setCentralWidget(central);

    sPageControl1->setCurrentWidget(sstoklistesi);
    currentPage_ = sstoklistesi;
    connect(sPageControl1, &QTabWidget::currentChanged, this, &TForm1::tabChanged);
    addTabShortcuts();
}

void TForm1::addTabShortcuts() {
    // The search box sits above the tabs, so the tab widget's own Ctrl+Tab never sees the keys
    // typed there: the window takes them. Shift+Tab arrives as Backtab.
    const auto bind = [this](QKeyCombination keys, int step) {
        auto* shortcut = new QShortcut(QKeySequence(keys), this);
        connect(shortcut, &QShortcut::activated, this, [this, step] { stepTab(step); });
    };
    bind(Qt::CTRL | Qt::Key_Tab, 1);
    bind(Qt::CTRL | Qt::Key_PageDown, 1);
    bind(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1);
    bind(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1);
    bind(Qt::CTRL | Qt::Key_PageUp, -1);
}

void TForm1::stepTab(int step) {
    const int count = sPageControl1->count();
    int index = sPageControl1->currentIndex();
    for (int tried = 0; tried < count; ++tried) {
        index = (index + step + count) % count;
        if (sPageControl1->isTabVisible(index) && sPageControl1->isTabEnabled(index)) {
            break;
        }
    }
    sPageControl1->setCurrentIndex(index);
    QWidget* sheet = sPageControl1->currentWidget();
    for (Page* page : shared_->pages) {
        if (page->sheet() == sheet && page->takeKeyboardFocus()) {
            return;
        }
    }
    if (sheet == sstoklistesi) {
        araedit->setFocus(Qt::ShortcutFocusReason);
        araedit->selectAll();
    } else if (auto* grid = sheet->findChild<ui::DataGrid*>()) {
        if (grid->view()->isEnabled()) {
            grid->view()->setFocus(Qt::ShortcutFocusReason);
        } else {
            new FocusWhenEnabled(grid->view());
        }
    } else if (QWidget* first = sheet->nextInFocusChain(); sheet->isAncestorOf(first)) {
        first->setFocus(Qt::ShortcutFocusReason);
    }
}

TForm1::~TForm1() {
    // The pages keep a reference to the shared state; they and the search bar go before it does.
    delete centralWidget();
}

bool TForm1::FormCreate() {
    acilisadet = 0;
    QApplication::setApplicationName(QStringLiteral("Varlenta B2B"));
    setWindowTitle(QStringLiteral("Varlenta B2B Programı"));

    sbilgi = TSonucBilgisi();
    sbilgi.SetBilgiSayarAdi(BilgisayarAdiAl());
    sbilgi.SetBilgisayarKullanici(KullaniciAdiAl());
    sbilgi.SetIcip(YerelIpAl());
    sbilgi.SetBILGISAYARID(computerIdentifier());

    useConfiguredServer(bagc);
    webadresi1->setText(configuration().webSiteName());

    if (!GirisYap()) {
        return false;
    }
    AcilisYuklemesiBaslat();
    araedit->setFocus();
    return true;
}

namespace {

/// Runs an action once, after the first paint of the watched widget.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* watched, std::function<void()> action)
        : QObject(watched), action_(std::move(action)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && action_) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [action = std::move(action_)] { action(); });
        }
        return false;
    }

private:
    std::function<void()> action_;
};

}  // namespace

bool TForm1::GirisYap() {
    // The dialog is a top-level window of its own: the main window is not shown yet.
    auto dialog = std::make_unique<login::Tgirisform>(nullptr);
    dialog->bagim = &bagc;
    dialog->Bilgim = &sbilgi;
    // The window's own widgets are built while the user reads the login dialog, so that the
    // dialog comes up without waiting for them.
    QPointer<TForm1> window(this);
    new AfterFirstPaint(dialog.get(), [window] {
        if (window) {
            window->buildWindow();
        }
    });
    if (dialog->exec() != QDialog::Accepted) {
        endProcess(0);
        return false;
    }
    dialog.reset();
    buildWindow();
    applyRole();
    return true;
}

void TForm1::AnaBilgiAl() {
    kullanicilbl->setText(sbilgi.ADI());
    // A representative sees the code beside the name of the account he acts for.
    const int role = sbilgi.MusteriTipi();
    cariadilbl->setText(role == 1 || role == 2 ? sbilgi.carikod() + u"  "_qs + sbilgi.CariAdi()
                                               : sbilgi.CariAdi());
    saticilbl->setText(sbilgi.SaticiAdi() + u" Telefonu: "_qs + sbilgi.SaticiTelefon() +
                       u" email: "_qs + sbilgi.SaticiMail());
}

void TForm1::tabChanged(int index) {
    QWidget* sheet = sPageControl1->widget(index);
    if (sheet == currentPage_) {
        return;
    }
    QWidget* previous = currentPage_;
    currentPage_ = sheet;
    for (Page* page : shared_->pages) {
        if (page->sheet() == previous) {
            page->hidden();
        }
    }
    for (Page* page : shared_->pages) {
        if (page->sheet() == sheet) {
            page->shown();
        }
    }
}

bool TForm1::FormCloseQuery() {
    const ui::ModalResult answer = ui::MesajGoster(
        QStringLiteral("Programdan Çıkmak İstiyor musunuz ?"), ui::MessageKind::Confirmation,
        {ui::MessageButton::Yes, ui::MessageButton::No}, ui::MessageButton::Yes, this);
    if (answer != ui::ModalResult::Yes) {
        return false;
    }
    endProcess(0);
    return true;
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    keepOnScreen();
}

bool TForm1::event(QEvent* event) {
    const bool done = QMainWindow::event(event);
    if (event->type() == QEvent::LayoutRequest)
        keepOnScreen();  // the minimum height may have come down meanwhile
    return done;
}

void TForm1::keepOnScreen() {
    // Without a window manager nobody keeps the window on its screen: laid out before its
    // content had settled, it opened taller than a small screen and stayed so.
    const QRect room = screen()->availableGeometry();
    if (height() > room.height() && minimumHeight() <= room.height() &&
        !(windowState() & Qt::WindowFullScreen)) {
        resize(width(), room.height());
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Every way of closing (the menu, the close box, Alt+F4) asks first. A confirmed quit ends
    // the process right here; the window itself never closes on its own.
    FormCloseQuery();
    event->ignore();
}

void TForm1::M1Click() {
    std::unique_ptr<promo::Tmailform> window(promo::Tmailform::Ac(this, sbilgi, bagc));
    window->exec();
}

void TForm1::N4Click() {
    runShowingErrors([this] {
        std::unique_ptr<login::Tkullanicikayit> window(
            login::Tkullanicikayit::Ac(this, sbilgi, bagc));
        window->exec();
    });
}

void TForm1::webadresi1Click() {
    const QString address = configuration().webSiteUrl();
    if (!QDesktopServices::openUrl(QUrl(address))) {
        ui::MesajGoster(
            u"Web sitesi açılamadı: bu bilgisayarda bir internet tarayıcısı "
            u"bulunamadı.\r\nAdres: "_qs +
                address,
            ui::MessageKind::Warning, {ui::MessageButton::Ok}, ui::MessageButton::Ok, this);
    }
    araedit->selectAll();
    araedit->setFocus();
}

void TForm1::G1Click() {
    close();
}

}  // namespace app
