#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "client/app/shared_state.h"
#include "client/server/server_connection.h"
#include "wire/records/sonuc_bilgisi.h"

class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace promo {
class GifBanner;
class Marquee;
}  // namespace promo

namespace app {

class WaitAnimation;

/// The main window: header, search bar, the page control with one tab per subject, the stock-state
/// legend and the bottom strip. Its creation (FormCreate) runs the login and starts the start-up
/// load. Each tab's contents, load and menus belong to its page (app::Page), made from the tab
/// table; the window hosts them, tells them when they are shown and hidden, and shares `bagc`,
/// `sbilgi` and the search bar with them (SharedState). The widgets exist once the login has
/// succeeded: they are built while the login dialog is open, so that the dialog comes up without
/// waiting for them.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    /// The creation sequence: workstation data, connection, login, role visibility, start-up load.
    /// Returns false when the program was ended on the way (the login was not completed).
    bool FormCreate();
    /// Runs the login dialog and applies the role visibility; ends the program when the login is
    /// abandoned. Returns whether the login succeeded.
    bool GirisYap();
    /// Writes the user, the firm and the representative line from `sbilgi` into the header.
    void AnaBilgiAl();
    /// Adapts the window's own controls and every page to the role (`MusteriTipi`) of `sbilgi`.
    void applyRole();
    /// After the start-up load: the opening advertisements, when the load counted any, at most
    /// once per run; a click on a picture with a target acts on it.
    void AcilisReklamGoster();
    /// True once the start-up load and the opening advertisements after it are over.
    bool startupFinished() const { return startupFinished_; }

    /// What the pages share; valid once the window is built.
    SharedState& shared() { return *shared_; }
    /// The page of the given type.
    template <class P>
    P* page() const {
        return shared_->page<P>();
    }

    // --- shared state offered to the pages
    ServerConnection bagc;
    TSonucBilgisi sbilgi;
    int acilisadet = 0;

    // header
    QLabel* Image1 = nullptr;
    QLabel* kullanicilbl = nullptr;
    QLabel* cariadilbl = nullptr;
    QLabel* saticilbl = nullptr;
    promo::GifBanner* RxGIFAnimator1 = nullptr;
    QToolButton* Button3 = nullptr;
    promo::GifBanner* RxGIFAnimator2 = nullptr;
    // search bar
    QLineEdit* araedit = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QPushButton* musteritus = nullptr;
    QToolButton* soncariler = nullptr;  ///< the user's last chosen accounts (staff)
    WaitAnimation *gifstokara = nullptr, *gifyeniler = nullptr, *gifkampanyali = nullptr,
                  *gifduyuru = nullptr, *gifoncekiler = nullptr, *gifekstre = nullptr;
    // tabs
    QTabWidget* sPageControl1 = nullptr;
    QWidget *sstoklistesi = nullptr, *ssepet = nullptr, *sonceki = nullptr, *sccariekstre = nullptr,
            *syeniler = nullptr, *skampanyali = nullptr, *sTabSheetduyuru = nullptr,
            *sTabbakiyeler = nullptr, *ss = nullptr;
    // bottom strip
    QWidget* Panel5 = nullptr;
    promo::Marquee* kayanyazi = nullptr;         ///< the news line
    promo::Marquee* RealTimeMarquee1 = nullptr;  ///< the lower banner, scrolling
    QLabel* Image3 = nullptr;                    ///< holds the lower banner's picture
    // menus
    QMenu* Genelmenu = nullptr;
    QAction *M1 = nullptr, *N4 = nullptr, *webadresi1 = nullptr, *G1 = nullptr, *R1 = nullptr;

    /// "Başka Cari Seç": the account selection, then the window refreshed for the account.
    void BaskaCariSec();
    /// Header, basket, stock list and search box after the account changed (or was kept).
    void cariDegisti();

public Q_SLOTS:
    void musteritusClick();
    void R1Click();  ///< "Raporlar"
    void M1Click();
    void N4Click();
    void webadresi1Click();
    void G1Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    /// Keeps the window no taller than its screen where nothing else does (no window manager).
    void keepOnScreen();
    /// The quit confirmation; true when the user confirmed (the program is then ended).
    bool FormCloseQuery();

    /// Builds the window's widgets (once).
    void buildWindow();
    // Layout, one region each (main_window_layout.cpp).
    QWidget* buildHeader();
    QWidget* buildSearchBar();
    QWidget* buildLegend();
    QWidget* buildBottomStrip();
    void buildGeneralMenu();
    // The page control and its pages, from the tab table (main_window_tabs.cpp).
    QTabWidget* buildPages();
    void tabChanged(int index);
    /// Ctrl+Tab / Ctrl+Page Down and Ctrl+Shift+Tab / Ctrl+Page Up from anywhere in the window.
    void addTabShortcuts();
    /// Makes the next (`step` 1) or previous (-1) shown tab current and puts the focus into it.
    void stepTab(int step);

    /// The recent accounts' menu, filled as it opens (main_window_account.cpp).
    void fillRecentAccounts(QMenu* menu);

    /// Starts the start-up load in the background (startup_load.cpp).
    void AcilisYuklemesiBaslat();

    std::unique_ptr<SharedState> shared_;
    QWidget* currentPage_ = nullptr;
    bool built_ = false;
    bool advertisementsShown_ = false;
    bool startupFinished_ = false;
};

}  // namespace app
