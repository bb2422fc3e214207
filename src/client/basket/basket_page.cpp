/*
 * Runs the basket tab: a grid bound to the table `sepet`, a bar for marks, the overdue warning and
 * the quick order, and the order panel, all inside one scrolling page. Every show clears the
 * warning, starts its background fetch and reloads the table from the server through a cloned
 * connection. Marking a line writes the mark to the server first or undoes it locally. Totals are
 * recomputed from the table after each load and mark change. The grid's Resize, the view's Space
 * key and the sheet's Enter key reach the page through its event filter.
 */
#include "client/basket/basket_page.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

#include "client/app/async.h"
#include "client/app/theme.h"
#include "client/basket/basket_columns.h"
#include "client/basket/basket_totals.h"
#include "client/basket/order_panel.h"
#include "client/basket/quick_order_dialog.h"
#include "client/basket/totals_panel.h"
#include "client/catalogue/stock_line.h"
#include "client/server/baglanti_kur.h"
#include "client/server/server_connection.h"
#include "client/server/server_methods_client.h"
#include "client/server/table_results.h"
#include "client/ui/grid/column_widths.h"
#include "client/ui/grid/data_grid.h"
#include "client/ui/grid/grid_excel.h"
#include "client/ui/mesaj_goster.h"
#include "client/ui/scrolling_page.h"
#include "wire/error.h"
#include "wire/records/sonuc_bilgisi.h"
#include "workstation/table_checks.h"

namespace basket {

namespace {

/// Screens wider than this share the grid's width by weight; narrower ones fit the content.
constexpr int kWideScreen = 1152;

/// The basket lines the grid shows however low the window is.
constexpr int kLinesAlwaysShown = 6;

// Draws a 12-pixel filled circle with a darker outline on a transparent pixmap; the mark and
// unmark buttons get a green and a red one.
QIcon dotIcon(const QColor& colour) {
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(140));
    painter.setBrush(colour);
    painter.drawEllipse(1, 1, 10, 10);
    return QIcon(pixmap);
}

ui::GridAppearance basketAppearance() {
    ui::GridAppearance look;
    look.font = app::uiFont(13);
    look.evenRow = Qt::white;
    look.oddRow = QColor(239, 239, 239);
    look.selectedRow = QColor(210, 240, 249);
    look.rowHeight = 40;
    look.headerHeight = 40;
    look.headerCentred = true;
    return look;
}

// Anything but No counts as a yes here, while SatrSil1Click goes on only on an explicit Yes.
bool confirmed(const char* text, QWidget* owner) {
    return ui::MesajGoster(QString::fromUtf8(text), ui::MessageKind::Confirmation,
                           {ui::MessageButton::Yes, ui::MessageButton::No}, ui::MessageButton::No,
                           owner) != ui::ModalResult::No;
}

void inform(const char* text, QWidget* owner) {
    ui::MesajGoster(QString::fromUtf8(text), ui::MessageKind::Information, {ui::MessageButton::Ok},
                    ui::MessageButton::Ok, owner);
}

// Returns a new heap object that the caller must pass on or delete; HepsiniSil1Click deletes it
// itself when the connection fails.
TSonucBilgisi* copyOf(const TSonucBilgisi& sbilgi) {
    auto* copy = new TSonucBilgisi;
    copy->Kopyala(sbilgi);
    return copy;
}

}  // namespace

// The grid is attached to `sepet` before the page filters the grid's events (for Resize) and its
// view's events (for Space). Activating a row goes through Deitir1Click, so a double click either
// toggles the mark or opens the line.
BasketPage::BasketPage(app::SharedState& shared, QWidget* sheet) : Page(shared, sheet) {
    cxGrid2 = addGrid(QStringLiteral("cxGrid2"), QStringLiteral("cxGridDBTableView1"));
    cxGrid2->setAccessibleName(QStringLiteral("Sepet"));
    cxGrid2->view()->setAccessibleName(QStringLiteral("Sepet satırları"));
    cxGrid2->setColumns(basketColumns());
    cxGrid2->setColumnOffered(u"SEC", false);
    cxGrid2->setAppearance(basketAppearance());
    cxGrid2->setIncrementalSearch(true);
    cxGrid2->setFilterButtons(true);
    cxGrid2->setColumnChooser(true);
    cxGrid2->setFooterVisible(true);
    cxGrid2->setFooterSummaries({{QStringLiteral("VERILISTARIHI"), ui::FooterSummary::Count},
                                 {QStringLiteral("MIKTAR"), ui::FooterSummary::Sum},
                                 {QStringLiteral("NETTUTAR"), ui::FooterSummary::Sum}});
    cxGrid2->view()->setFocusPolicy(Qt::StrongFocus);
    cxGrid2->attach(&sepet);
    cxGrid2->installEventFilter(this);
    cxGrid2->view()->installEventFilter(this);
    connect(cxGrid2, &ui::DataGrid::rowActivated, this, [this](int) { Deitir1Click(); });

    PopupMenu1 = addContextMenu(
        QStringLiteral("PopupMenu1"), cxGrid2,
        {QStringLiteral("Satır Değiştir"), QStringLiteral("-"), QStringLiteral("Satır Sil"),
         QStringLiteral("-"), QStringLiteral("Hepsini Sil")});
    // The "-" entries sit at indices 1 and 3, so the handlers go on 0, 2 and 4; inserting a menu
    // entry shifts these indices.
    const QList<QAction*> actions = PopupMenu1->actions();
    connect(actions[0], &QAction::triggered, this, &BasketPage::Deitir1Click);
    connect(actions[2], &QAction::triggered, this, &BasketPage::SatrSil1Click);
    connect(actions[4], &QAction::triggered, this, &BasketPage::HepsiniSil1Click);

    // The grid, the bar and the order panel scroll as one page when the window is too low for all
    // of them: the grid keeps room for a useful number of lines (a 768-pixel screen left it two
    // and a half beside the order panel), the bar and the panel come into view below it.
    auto* content = new QWidget(sheet);
    content->setObjectName(QStringLiteral("basketContent"));
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(sheet->layout()->spacing());
    // Taken out of the sheet's layout and put into the scrolling content, where stretch 1 gives it
    // all the spare height.
    sheet->layout()->removeWidget(cxGrid2);
    contentLayout->addWidget(cxGrid2, 1);
    cxGrid2->setMinimumHeight(ui::gridHeightFor(*cxGrid2, kLinesAlwaysShown));

    // The bar under the grid: marks, the overdue warning and the quick order.
    auto* panelsec = new QWidget(content);
    panelsec->setObjectName(QStringLiteral("panelsec"));
    Button4 =
        new QPushButton(dotIcon(QColor(40, 170, 60)), QStringLiteral("Hepsini Seç"), panelsec);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button4->setAccessibleName(Button4->text());
    Button5 =
        new QPushButton(dotIcon(QColor(210, 40, 40)), QStringLiteral("Seçimleri Kaldır"), panelsec);
    Button5->setObjectName(QStringLiteral("Button5"));
    Button5->setAccessibleName(Button5->text());
    lbluyarbakiye = new QLabel(panelsec);
    lbluyarbakiye->setObjectName(QStringLiteral("lbluyarbakiye"));
    lbluyarbakiye->setAccessibleDescription(QStringLiteral("Vade uyarısı"));
    QFont warningFont = app::uiFont(16, true);
    lbluyarbakiye->setFont(warningFont);
    lbluyarbakiye->setStyleSheet(QStringLiteral("color: red;"));
    quickOrderButton_ = new QPushButton(QStringLiteral("Hızlı Sipariş"), panelsec);
    quickOrderButton_->setObjectName(QStringLiteral("quickOrderButton"));
    quickOrderButton_->setAccessibleName(QStringLiteral("Hızlı Sipariş (Ctrl+Shift+V)"));
    quickOrderButton_->setToolTip(
        QStringLiteral("Parça kodlarını yapıştırarak sepete ekleyin "
                       "(Ctrl+Shift+V)"));
    auto* bar = new QHBoxLayout(panelsec);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->addWidget(Button4);
    bar->addWidget(Button5);
    bar->addSpacing(12);
    bar->addWidget(lbluyarbakiye, 1);
    bar->addWidget(quickOrderButton_);
    contentLayout->addWidget(panelsec);
    connect(Button4, &QPushButton::clicked, this, &BasketPage::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &BasketPage::Button5Click);
    connect(quickOrderButton_, &QPushButton::clicked, this, &BasketPage::openQuickOrder);

    // A long warning wraps instead of widening the window, into two lines at most: a wrapped
    // label asks for the height of a narrow column, which made the window taller than a 768-pixel
    // screen.
    lbluyarbakiye->setWordWrap(true);
    // The Ignored horizontal policy keeps the label's text width from widening the window. The
    // height cap is two lines of the warning font plus 2 pixels.
    lbluyarbakiye->setMinimumWidth(0);
    lbluyarbakiye->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lbluyarbakiye->setMaximumHeight(2 * QFontMetrics(warningFont).lineSpacing() + 2);

    // On a narrow screen the order panel scrolls sideways rather than widening the window.
    auto* panelScroll = new QScrollArea(content);
    panelScroll->setObjectName(QStringLiteral("orderPanelScroll"));
    panelScroll->setFrameShape(QFrame::NoFrame);
    panelScroll->setFocusPolicy(Qt::NoFocus);  // Tab goes on to the panel's controls
    panelScroll->setWidgetResizable(true);
    panel_ = new OrderPanel(
        shared, sepet, lbluyarbakiye, [this] { SepetiYukle(); }, panelScroll);
    panelScroll->setWidget(panel_);
    contentLayout->addWidget(panelScroll);
    // The lines get the room; the bars below keep their own height.
    panelsec->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The scroll area's height is the panel's own height capped at 200, plus a horizontal scroll
    // bar. For example, a panel hint of 260 gives 200 plus the bar, so the sideways bar never
    // covers the panel's controls.
    panel_->setMaximumHeight(200);
    panelScroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    panelScroll->setFixedHeight(std::min(panel_->sizeHint().height(), 200) +
                                panelScroll->horizontalScrollBar()->sizeHint().height());
    // The page scroll is added to the sheet's layout in the grid's old place.
    QScrollArea* pageScroll = ui::scrollingPage(content, sheet, panelScroll);
    pageScroll->setObjectName(QStringLiteral("basketScroll"));
    sheet->layout()->addWidget(pageScroll);
    // The order panel's Button2 exports the basket grid to Excel.
    connect(panel_->Button2, &QPushButton::clicked, this, &BasketPage::Button2Click);

    // Tab runs from the grid to the two mark buttons and then the quick order button before
    // reaching the panel's controls.
    QWidget::setTabOrder(cxGrid2->view(), Button4);
    QWidget::setTabOrder(Button4, Button5);
    QWidget::setTabOrder(Button5, quickOrderButton_);

    // Enter anywhere on the tab that no control uses presses "Gönder".
    sheet->installEventFilter(this);

    // Qt::WindowShortcut on the main window makes Ctrl+Shift+V fire anywhere in that window,
    // whichever tab is showing. Without a window no shortcut exists, and only the button opens the
    // dialog.
    if (shared.window) {
        auto* shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+V")), shared.window);
        shortcut->setObjectName(QStringLiteral("quickOrderShortcut"));
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &BasketPage::openQuickOrder);
    }
    // Publishes this page through the shared state as its basket access.
    shared.basket = this;
}

// Roles 1 and 2 change KALAN and role 3 changes DURUM; any other role leaves the columns as they
// are.
void BasketPage::applyRole(int role) {
    if (role == 1 || role == 2) {
        setColumnForRole(cxGrid2, QStringLiteral("KALAN"), true);
    } else if (role == 3) {
        setColumnForRole(cxGrid2, QStringLiteral("DURUM"), false);
    }
}

// The panel's Button1 is the default button only while this tab is visible, and hidden() takes
// that back.
void BasketPage::shown() {
    panel_->Button1->setDefault(true);
    ssepetShow();
}

void BasketPage::hidden() {
    panel_->Button1->setDefault(false);
}

// The warning is cleared first so that a previous account's text does not stay up while the new
// fetch runs.
void BasketPage::ssepetShow() {
    lbluyarbakiye->clear();
    CariBakiyeUyariBak();
    SepetiYukle();
    panel_->TeslimVeKargoTurleriAl();
}

void BasketPage::SepetiYukle() {
    load(true);
}

// Works on a clone of the shared connection. When it cannot connect, it returns with the table and
// grid untouched; `mesaj` decides whether the user hears of it.
void BasketPage::load(bool mesaj) {
    std::unique_ptr<ServerConnection> clone = shared().bagc.clone();
    if (!BaglantiKur(*clone, mesaj)) {
        return;
    }
    std::shared_ptr<const wire::ClientTable> packet;
    {
        TServerMethods1Client proxy(*clone);
        packet = proxy.SepetVer2(shared().sbilgi.CARINO());
    }
    clone->close();
    // Read before the reload, so that the check below can tell lines appearing in an empty grid
    // from a reload of existing lines.
    const bool wasEmpty = sepet.rowCount() == 0;
    // The grid is detached while the table is replaced and formatted, then attached again.
    cxGrid2->detach();
    loadTable(sepet, packet);
    FloatBicimle(sepet);
    cxGrid2->attach(&sepet);
    // The tab caption carries the line count, e.g. "3=Sepet".
    setCaption(QString::number(sepet.rowCount()) + u"=Sepet"_qs);
    ToplamlariHesapla();
    // The widths follow the grid's size. Lines appearing in an empty grid are the one content
    // change that needs them too (fitting to content measures every cell: not at every reload).
    if (wasEmpty && sepet.rowCount() > 0) {
        cxGrid2Resize();
    }
}

bool BasketPage::isLoaded() const {
    return sepet.isOpen();
}

// Returns the SIRANO of the first row holding `stockNo`. It gives -1 when no row matches or either
// column is missing; with duplicates, the earliest row wins.
int BasketPage::lineOfStock(int stockNo) const {
    const int stokno = sepet.columnIndex(u"STOKNO");
    const int sirano = sepet.columnIndex(u"SIRANO");
    if (stokno < 0 || sirano < 0) {
        return -1;
    }
    for (int row = 0; row < sepet.rowCount(); ++row) {
        if (sepet.integerAt(row, stokno) == stockNo) {
            return sepet.integerAt(row, sirano);
        }
    }
    return -1;
}

// Finds the row whose SIRANO is `lineNo`, focuses it, opens it, then reloads the basket so that
// edits made through the line show. An unknown number, or a table without SIRANO, does nothing.
void BasketPage::SepetSatiriDegistir(int lineNo) {
    const int sirano = sepet.columnIndex(u"SIRANO");
    for (int row = 0; sirano >= 0 && row < sepet.rowCount(); ++row) {
        if (sepet.integerAt(row, sirano) == lineNo) {
            cxGrid2->setCurrentSourceRow(row);
            catalogue::openBasketLine(shared(), sepet, row);
            SepetiYukle();
            return;
        }
    }
}

void BasketPage::ToplamlariHesapla() {
    panel_->totals()->setTotals(basketTotals(sepet));
}

// A current row outside the table, for example after a reload shrank it, is reported as -1.
int BasketPage::focusedRow() const {
    const int row = cxGrid2->currentSourceRow();
    return row >= 0 && row < sepet.rowCount() ? row : -1;
}

void BasketPage::Deitir1Click() {
    const int row = focusedRow();
    if (row < 0) {
        return;
    }
    const int sirano = sepet.integerAt(row, sepet.columnIndex(u"SIRANO"));
    const int column = cxGrid2->view()->currentIndex().column();
    // The mark column is recognised by its caption, so this has to match the caption in
    // basketColumns.
    const bool secColumn =
        column >= 0 && cxGrid2->model()->column(column).caption == QStringLiteral("Seç");
    if (!secColumn) {
        SepetSatiriDegistir(sirano);
        return;
    }
    toggleMark(row);
}

// Flips the mark locally first, then sends it. For example, a mark of 1 sends 0; any value other
// than 0 counts as marked and becomes 0.
void BasketPage::toggleMark(int row) {
    const int sirano = sepet.integerAt(row, sepet.columnIndex(u"SIRANO"));
    const int sec = sepet.columnIndex(u"SEC");
    const int before = sepet.integerAt(row, sec);
    const int flag = before == 0 ? 1 : 0;
    sepet.setValue(row, sec, flag);
    const CallResult result = SecimGonder(sirano, flag);
    // Only a lost connection is reported; a refusal from the server is silent.
    if (result == CallResult::NoConnection) {
        ui::showConnectionError(shared().window);
    }
    if (result != CallResult::Sent) {
        // The server kept the old mark: show that one, and whatever else the server now holds.
        sepet.setValue(row, sec, before);
        // If the quiet reload below cannot connect either, it returns early, and this refresh is
        // what shows the restored mark.
        cxGrid2->refresh();
        load(false);
    }
    cxGrid2->refresh();
    ToplamlariHesapla();
}

// Uses its own clone so that the shared connection stays free. Transport errors count as
// NoConnection and other wire errors as Failed; any other exception propagates to the caller.
BasketPage::CallResult BasketPage::SecimGonder(int sirano, int secim) {
    std::unique_ptr<ServerConnection> clone = shared().bagc.clone();
    if (!BaglantiKur(*clone, false)) {
        return CallResult::NoConnection;
    }
    try {
        TServerMethods1Client proxy(*clone);
        proxy.SepetSecimGuncelle(sirano, secim);
    } catch (const wire::Error& e) {
        return wire::isTransportError(e) ? CallResult::NoConnection : CallResult::Failed;
    }
    clone->close();
    return CallResult::Sent;
}

// A line's local mark changes only after the server accepted it. For example, with five lines and
// a failed third call, lines one and two are marked on both sides and the rest are left as they
// were. Totals and search focus are renewed even when the SEC or SIRANO column is missing.
void BasketPage::markAll(int flag) {
    const int sec = sepet.columnIndex(u"SEC");
    const int sirano = sepet.columnIndex(u"SIRANO");
    if (sec >= 0 && sirano >= 0) {
        CallResult result = CallResult::Sent;
        for (int row = 0; row < sepet.rowCount(); ++row) {
            result = SecimGonder(sepet.integerAt(row, sirano), flag);
            if (result != CallResult::Sent) {
                break;
            }
            sepet.setValue(row, sec, flag);
        }
        if (result != CallResult::Sent) {
            // Lines before the failed one carry the new mark on the server too; the rest keep
            // theirs. A reload shows the server's marks (it stays quiet: the user has just been
            // told, or the server refused the change).
            if (result == CallResult::NoConnection) {
                ui::showConnectionError(shared().window);
            }
            load(false);
        }
        cxGrid2->refresh();
    }
    ToplamlariHesapla();
    shared().focusSearch();
}

void BasketPage::Button4Click() {
    markAll(1);
}

void BasketPage::Button5Click() {
    markAll(0);
}

// The note sent with the deletion is "BARKOD-STOKADI" of the focused line. This deletion uses the
// shared connection itself, not a clone, and closes it afterwards.
void BasketPage::SatrSil1Click() {
    const int row = focusedRow();
    if (row < 0) {
        return;
    }
    const int sirano = sepet.integerAt(row, sepet.columnIndex(u"SIRANO"));
    const QString note = sepet.textAt(row, sepet.columnIndex(u"BARKOD")) + u'-' +
                         sepet.textAt(row, sepet.columnIndex(u"STOKADI"));
    if (ui::MesajGoster(QStringLiteral("Satırı silmek istiyor musunuz "),
                        ui::MessageKind::Confirmation,
                        {ui::MessageButton::Yes, ui::MessageButton::No}, ui::MessageButton::No,
                        shared().window) != ui::ModalResult::Yes) {
        return;
    }
    if (!BaglantiKur(shared().bagc, true)) {
        return;
    }
    {
        TServerMethods1Client proxy(shared().bagc);
        proxy.SepetSatirSil(copyOf(shared().sbilgi), sirano, note);
    }
    shared().bagc.close();
    SepetiYukle();
    inform("Satır silindi !", shared().window);
}

// Does nothing on an empty basket. The result copy is made before connecting, so the
// failed-connection path has to delete it.
void BasketPage::HepsiniSil1Click() {
    if (!VeriVarMi(sepet)) {
        return;
    }
    if (!confirmed("Tüm Sepeti Silmek İstiyor musunuz ", shared().window)) {
        return;
    }
    auto* copy = copyOf(shared().sbilgi);
    if (!BaglantiKur(shared().bagc, true)) {
        delete copy;
        return;
    }
    {
        TServerMethods1Client proxy(shared().bagc);
        proxy.SepetHepsiniSil(copy);
        // The confirmation is shown while the proxy still exists, before the connection is closed
        // and the basket reloaded.
        inform("Sepet Silindi !", shared().window);
    }
    shared().bagc.close();
    SepetiYukle();
}

void BasketPage::Button2Click() {
    ui::GridExceleAktar(*cxGrid2, shared().window);
}

// Runs on every grid resize and when lines first appear, and does nothing while the grid is
// disabled. It uses the grid's screen, or the primary one before the grid has a screen. For
// example, a 1366-pixel screen spreads the columns by weight, while a 1024- or exactly 1152-pixel
// one fits them to content.
void BasketPage::cxGrid2Resize() {
    if (!cxGrid2->isEnabled()) {
        return;
    }
    const QScreen* screen =
        cxGrid2->screen() ? cxGrid2->screen() : QGuiApplication::primaryScreen();
    if (screen && screen->geometry().width() > kWideScreen) {
        ui::SutunlariYay(*cxGrid2);
    } else {
        ui::fitColumnsToContent(*cxGrid2);
    }
}

// Each call takes a new generation number, and only the latest call's result is written to the
// label. For example, if the tab is shown twice quickly, the first fetch's late answer is dropped.
// A failed connection or any exception leaves the text empty, which clears the label.
void BasketPage::CariBakiyeUyariBak() {
    // The clone is made here, closed, and opened only by the worker that uses it.
    std::shared_ptr<ServerConnection> clone = shared().bagc.clone();
    clone->close();
    const int carino = shared().sbilgi.CARINO();
    auto text = std::make_shared<QString>();
    const int generation = ++warningGeneration_;
    // The worker captures the shared clone and the text buffer by value, so both outlive this
    // call.
    app::Async([clone, carino, text] {
        if (!BaglantiKur(*clone, false)) {
            return;
        }
        try {
            TServerMethods1Client proxy(*clone);
            *text = proxy.CariVadeGunGecmismiBul(carino);
        } catch (...) {
            text->clear();
        }
        clone->close();
    })
        ->Await(
            [this, text, generation] {
                if (generation == warningGeneration_) {
                    lbluyarbakiye->setText(*text);
                }
            },
            this);
}

void BasketPage::openQuickOrder() {
    QuickOrderDialog dialog(shared(), shared().window);
    dialog.exec();
}

// Handles three watched objects: the grid's Resize refits columns, Space on the view toggles the
// focused line, and an unmodified Return or Enter reaching the sheet clicks the panel's Button1.
// Space and Enter are consumed; every other event goes on to Page.
bool BasketPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cxGrid2 && event->type() == QEvent::Resize) {
        cxGrid2Resize();
    } else if (watched == cxGrid2->view() && event->type() == QEvent::KeyPress) {
        // Space marks or unmarks the focused line, as on a check box; while the user types an
        // incremental search it is part of the text.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier &&
            !cxGrid2->isTypingSearch() && focusedRow() >= 0) {
            toggleMark(focusedRow());
            return true;
        }
    } else if (watched == sheet() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            panel_->Button1->animateClick();
            return true;
        }
    }
    return Page::eventFilter(watched, event);
}

}  // namespace basket
