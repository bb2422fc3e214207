/*
 * Builds and drives the account chooser: a search field and eight status buttons on top, a grid
 * over the CARILER table beside a details panel, a context menu of reports, and the Seç and Vazgeç
 * buttons. Every server step opens the shared connection through OpenStep and calls the proxy with
 * a fresh copy of the login record. The connection closes when the step's scope ends. Listings all
 * pass through showListing, which reloads CARILER, reattaches the grid and refreshes the details.
 * Slot handlers wrap their server work in runShowingErrors, while SepetSayisiYaz, TusSonuclari,
 * DurumaGoreListele and CariAramaYap let errors reach their caller.
 */
#include "client/salesrep/account_selection_dialog.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "client/account/receipt_download.h"
#include "client/app/artwork.h"
#include "client/app/error_display.h"
#include "client/app/process_end.h"
#include "client/app/theme.h"
#include "client/app/upper_case_edit.h"
#include "client/orders/balances_window.h"
#include "client/orders/window_parts.h"
#include "client/salesrep/account_details.h"
#include "client/salesrep/date_dialog.h"
#include "client/salesrep/report_download.h"
#include "client/server/row_reader.h"
#include "client/server/server_connection.h"
#include "client/server/server_methods_client.h"
#include "client/server/table_results.h"
#include "client/ui/grid/column_widths.h"
#include "client/ui/grid/data_grid.h"
#include "wire/records/sonuc_bilgisi.h"
#include "wire/records/tus_sonuclari.h"
#include "workstation/table_checks.h"

namespace salesrep {
namespace {

using ui::column;
using ui::kHidden;
using ui::kShown;

/// The account list's columns; the headers show the field names.
ui::GridColumns accountColumns() {
    // The shown columns come first, in display order. The hidden ones are still loaded, because
    // CariSec reads CARINO and AccountDetails::fill reads the address, tax and contact fields from
    // them.
    ui::GridColumns columns;
    for (const char* field :
         {"CARIKOD", "CARIADI", "SATICISI", "TLBAKIYE", "DURUM", "SEPET", "ALINDI", "ONAYLANDI",
          "GORULDU", "HAZIRLANDI", "PARCALIHAZIRLANDI"}) {
        columns << column(field, "", 1, kShown);
    }
    for (const char* field : {"CARINO",        "OZELKOD",      "KOD1",    "KOD2",
                              "KOD3",          "KOD4",         "KOD5",    "TEL1",
                              "TEL2",          "ILCE",         "IL",      "GSM",
                              "YETKILI",       "INDIRIM",      "VADE",    "VADEKONTROLGUN",
                              "VADEKONTROLAY", "VERGIDAIRESI", "VERGINO", "ADRES1",
                              "ADRES2",        "ANAGRUP",      "ALTGRUP", "FAX1",
                              "FAX2",          "EMAIL"}) {
        columns << column(field, "", 1, kHidden);
    }
    return columns;
}

/// Opens the connection for one step and closes it however the step ends.
struct OpenStep {
    // The connection is closed in the destructor, so it is closed even when a proxy call throws,
    // and the error then propagates with the connection shut.
    explicit OpenStep(ServerConnection& c) : connection(c) { connection.open(); }
    ~OpenStep() { connection.close(); }
    ServerConnection& connection;
};

}  // namespace

Tseccari::Tseccari(QWidget* owner) : QDialog(owner) {
    build();
}

// CARILER is a member and is destroyed before the QDialog base deletes its child grid, so the grid
// is detached here so that it never refers to a destroyed table.
Tseccari::~Tseccari() {
    cxGrid1->detach();
}

// Makes one 32-pixel icon button. Its accessible name is the tooltip with line breaks removed and
// spaces collapsed, e.g. "Yeni Alınan \nSiparişleri Listeler" becomes "Yeni Alınan Siparişleri
// Listeler".
QToolButton* Tseccari::statusButton(const char* name, const char* icon, const QString& tip) {
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setIcon(app::artworkIcon(QLatin1String(icon), QSize(32, 32)));
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setToolTip(tip);
    button->setAccessibleName(QString(tip).replace(u'\n', QString()).simplified());
    button->setMinimumWidth(90);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

void Tseccari::build() {
    setObjectName(QStringLiteral("seccari"));
    setWindowTitle(QStringLiteral("Cari Seçimi"));
    setFont(app::uiFont(13, true));

    NEdit1 = new QLineEdit(this);
    NEdit1->setObjectName(QStringLiteral("NEdit1"));
    NEdit1->setAccessibleName(QStringLiteral("Cari arama"));
    NEdit1->setMaxLength(100);  // the longest search text the server takes
    NEdit1->setPlaceholderText(QStringLiteral("Cari kodu, adı, vergi no, telefon veya il"));
    NEdit1->setFont(app::uiFont(18));
    // As wide as its hint where there is room (at 1366 pixels the hint lost "telefon veya il"),
    // down to 320 pixels on a narrow screen.
    const int hintWidth =
        QFontMetrics(NEdit1->font()).horizontalAdvance(NEdit1->placeholderText()) + 24;
    // The minimum width is the smaller of 320 and the hint width, and the maximum is the larger. A
    // 500-pixel hint gives a range of 320 to 500; a 280-pixel hint gives 280 to 320.
    NEdit1->setMinimumWidth(std::min(320, hintWidth));
    NEdit1->setMaximumWidth(std::max(320, hintWidth));
    NEdit1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    app::forceUpperCase(NEdit1);
    // The filter lets Return search and Down move into the grid (see eventFilter).
    NEdit1->installEventFilter(this);

    sBitBtn2 = statusButton("sBitBtn2", "cari_tumu", QStringLiteral("Tüm Carileri Listeler"));
    sepettus = statusButton("sepettus", "cari_sepet",
                            QStringLiteral("Sipariş sepetinde \nstok olan carileri listeler."));
    alinditus = statusButton("alinditus", "cari_alindi",
                             QStringLiteral("Yeni Alınan \nSiparişleri Listeler"));
    onaylanditus =
        statusButton("onaylanditus", "cari_onaylandi", QStringLiteral("Onaylanan Siparişler"));
    goruldutus = statusButton("goruldutus", "cari_goruldu", QStringLiteral("Görülen Siparişler"));
    // Only this button starts with a caption. TusSonuclari later overwrites all six status
    // counters.
    goruldutus->setText(QStringLiteral("0"));
    parcalihazirlandi = statusButton("parcalihazirlandi", "cari_parcali",
                                     QStringLiteral("Eksik Hazırlanan siparişler"));
    hazirlanditus =
        statusButton("hazirlanditus", "cari_hazirlandi", QStringLiteral("Hazırlanan Siparişler"));
    sevktus = statusButton("sevktus", "cari_sevk", QStringLiteral("Sevk Edilen Siparişler"));
    connect(sBitBtn2, &QToolButton::clicked, this, &Tseccari::sBitBtn2Click);
    connect(sepettus, &QToolButton::clicked, this, &Tseccari::sepettusClick);
    connect(alinditus, &QToolButton::clicked, this, &Tseccari::alinditusClick);
    connect(onaylanditus, &QToolButton::clicked, this, &Tseccari::onaylanditusClick);
    connect(goruldutus, &QToolButton::clicked, this, &Tseccari::goruldutusClick);
    connect(parcalihazirlandi, &QToolButton::clicked, this, &Tseccari::parcalihazirlandiClick);
    connect(hazirlanditus, &QToolButton::clicked, this, &Tseccari::hazirlanditusClick);
    connect(sevktus, &QToolButton::clicked, this, &Tseccari::sevktusClick);

    auto* top = new QHBoxLayout;
    top->addWidget(NEdit1, 1);
    for (QToolButton* b : {sBitBtn2, sepettus, alinditus, onaylanditus, goruldutus,
                           parcalihazirlandi, hazirlanditus, sevktus}) {
        top->addWidget(b);
    }
    top->addStretch();

    cxGrid1 = new ui::DataGrid(accountColumns(), this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->view()->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1->view()->setAccessibleName(QStringLiteral("Cariler"));
    cxGrid1->setIncrementalSearch(true);
    cxGrid1->setFooterVisible(true);
    // The footer counts the rows by CARIKOD, which is the number of listed accounts.
    cxGrid1->setFooterSummaries({{QStringLiteral("CARIKOD"), ui::FooterSummary::Count}});
    cxGrid1->attach(&CARILER);
    // Moving the current row refills the details, and activating a row chooses it through CariSec.
    connect(cxGrid1, &ui::DataGrid::currentRowChanged, this, &Tseccari::focusedRecordChanged);
    connect(cxGrid1, &ui::DataGrid::rowActivated, this, [this] { CariSec(); });

    GroupBox1 = new AccountDetails(this);
    // The panel stays hidden until a row is focused; focusedRecordChanged shows it.
    GroupBox1->hide();
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->addWidget(cxGrid1);
    splitter->addWidget(GroupBox1);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);

    popup_ = new QMenu(cxGrid1);
    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    // Each "-" entry becomes a separator, which puts the actions at indexes 0, 2, 4 and 5. The
    // lookups below depend on this order.
    for (const char* caption :
         {"Cari Özeti Göster", "-", "Bakiyelerini Göster", "-",
          "Cari Alış Satış Tablosu (Satıcılı)", "Cari Toplu Alacak Vadeleri"}) {
        if (QByteArrayView(caption) == "-") {
            popup_->addSeparator();
        } else {
            popup_->addAction(QString::fromUtf8(caption));
        }
    }
    QTableView* view = cxGrid1->view();
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, popup_,
            [this, view](const QPoint& pos) { popup_->popup(view->viewport()->mapToGlobal(pos)); });
    const QList<QAction*> items = popup_->actions();
    C1 = items[0];
    B1 = items[2];
    CariAlSatTablosuSatcl1 = items[4];
    CariTopluAlacakVadeleri1 = items[5];
    C1->setObjectName(QStringLiteral("C1"));
    B1->setObjectName(QStringLiteral("B1"));
    CariAlSatTablosuSatcl1->setObjectName(QStringLiteral("CariAlSatTablosuSatcl1"));
    CariTopluAlacakVadeleri1->setObjectName(QStringLiteral("CariTopluAlacakVadeleri1"));
    connect(C1, &QAction::triggered, this, &Tseccari::C1Click);
    connect(B1, &QAction::triggered, this, &Tseccari::B1Click);
    connect(CariAlSatTablosuSatcl1, &QAction::triggered, this,
            &Tseccari::CariAlSatTablosuSatcl1Click);
    connect(CariTopluAlacakVadeleri1, &QAction::triggered, this,
            &Tseccari::CariTopluAlacakVadeleri1Click);

    Button1 = orders::windowButton("Button1", QStringLiteral("Seç"), this);
    Button2 = orders::windowButton("Button2", QStringLiteral("Vazgeç"), this);
    connect(Button1, &QPushButton::clicked, this, &Tseccari::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tseccari::Button2Click);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Button1);
    bottom->addStretch(1);
    bottom->addWidget(Button2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);
    NEdit1->setFocus();
}

// Runs on every show. The dialog covers the screen's available area less 50 pixels on each side,
// e.g. a 1920x1040 area at the origin gives 1820x940 at (50,50).
void Tseccari::showEvent(QShowEvent* event) {
    // FormShow: the work area less 50 pixels on every side.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    setGeometry(area.left() + 50, area.top() + 50, area.width() - 100, area.height() - 100);
    QDialog::showEvent(event);
    NEdit1->setFocus();
}

bool Tseccari::eventFilter(QObject* watched, QEvent* event) {
    // Return and Enter in the search field run the search with any error shown. Returning true
    // consumes the key, so it goes no further.
    if (watched == NEdit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            app::runShowingErrors([this] { CariAramaYap(); });
            return true;
        }
        // Down moves into the grid only when rows exist; on an empty list the field keeps the key.
        if (key == Qt::Key_Down && CARILER.rowCount() > 0) {
            cxGrid1->view()->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Allocates a new record each time, copied from bilgim via Kopyala, so each proxy call gets one of
// its own.
TSonucBilgisi* Tseccari::kopya() const {
    auto* copy = new TSonucBilgisi;
    copy->Kopyala(*bilgim);
    return copy;
}

void Tseccari::SepetSayisiYaz() {
    OpenStep step(*bag);
    TServerMethods1Client proxy(*bag);
    const qint32 count = proxy.SepetSayisi(kopya());
    // A count of 0 or below leaves the caption blank; a count of 3 shows "3".
    sepettus->setText(count < 1 ? QString() : QString::number(count));
}

void Tseccari::TusSonuclari() {
    TTusSonuclari tus;
    {
        OpenStep step(*bag);
        TServerMethods1Client proxy(*bag);
        // tus copies the server's counters only when a record comes back. The inner block closes
        // the connection before any caption is set.
        if (const TTusSonuclari* r = proxy.TusSonuclariVer(kopya())) {
            tus.Kopyala(*r);
        }
    }
    alinditus->setText(QString::number(tus.Alindi()));
    onaylanditus->setText(QString::number(tus.Onaylandi()));
    goruldutus->setText(QString::number(tus.Goruldu()));
    parcalihazirlandi->setText(QString::number(tus.ParcaliHazirlandi()));
    hazirlanditus->setText(QString::number(tus.Hazirlandi()));
    sevktus->setText(QString::number(tus.SevkEdildi()));
}

// Only the lowercase dotless ı is replaced, e.g. "kılıç" becomes "kiliç"; every other character is
// kept.
QString Tseccari::IHarfiDuzelt(const QString& text) {
    return QString(text).replace(u'ı', u'i');
}

void Tseccari::CariAramaYap() {
    {
        OpenStep step(*bag);
        TServerMethods1Client proxy(*bag);
        // The search text is trimmed after replacing ı. sBitBtn2Click clears the field first, so
        // it sends an empty text for its full list.
        const QString aranan = IHarfiDuzelt(NEdit1->text()).trimmed();
        showListing(*proxy.CariAra(kopya(), aranan));
    }
    // Selecting the whole text lets the next typed search replace it.
    NEdit1->selectAll();
    NEdit1->setFocus();
}

// Follows the same open, call and close pattern as CariAramaYap, but lists by the status code of
// the pressed button.
void Tseccari::DurumaGoreListele(int kod) {
    OpenStep step(*bag);
    TServerMethods1Client proxy(*bag);
    showListing(*proxy.CariSepetVer(kopya(), kod));
}

// The grid is detached while CARILER is reloaded and formatted, then reattached and fitted. The
// first row becomes current when there is one. focusedRecordChanged is called directly, so an
// empty listing hides the details even without a row-change signal.
void Tseccari::showListing(const RowReader& rows) {
    cxGrid1->detach();
    loadTable(CARILER, rows);
    FloatBicimle(CARILER);
    cxGrid1->attach(&CARILER);
    ui::fitColumnsToContent(*cxGrid1);
    if (CARILER.rowCount() > 0) {
        cxGrid1->setCurrentSourceRow(0);
    }
    focusedRecordChanged(cxGrid1->currentSourceRow());
}

// A row outside the table, such as -1 for no focus, hides the details.
void Tseccari::focusedRecordChanged(int sourceRow) {
    if (sourceRow < 0 || sourceRow >= CARILER.rowCount()) {
        GroupBox1->hide();
        return;
    }
    GroupBox1->fill(CARILER, sourceRow);
    if (GroupBox1->isHidden()) {
        GroupBox1->show();
        // A part hidden when the splitter was laid out comes back without room of its own.
        auto* splitter = static_cast<QSplitter*>(GroupBox1->parentWidget());
        const int width = splitter->width();
        // The details get a quarter of the splitter's width, e.g. 1000 pixels split into 750 and
        // 250.
        splitter->setSizes({width - width / 4, width / 4});
    }
}

int Tseccari::focusedNumber(QStringView field) const {
    const int row = cxGrid1->currentSourceRow();
    // The field's number is truncated to int; with no focused row the result is 0.
    return row < 0 ? 0 : int(numberField(CARILER, row, field));
}

QString Tseccari::focusedText(QStringView field) const {
    const int row = cxGrid1->currentSourceRow();
    return row < 0 ? QString() : textField(CARILER, row, field);
}

void Tseccari::sBitBtn2Click() {
    NEdit1->clear();
    app::runShowingErrors([this] { CariAramaYap(); });
}

void Tseccari::sepettusClick() {
    app::runShowingErrors([this] {
        DurumaGoreListele(1);
        NEdit1->selectAll();
        NEdit1->setFocus();
    });
}

void Tseccari::alinditusClick() {
    app::runShowingErrors([this] { DurumaGoreListele(2); });
}

void Tseccari::onaylanditusClick() {
    app::runShowingErrors([this] { DurumaGoreListele(3); });
}

void Tseccari::goruldutusClick() {
    app::runShowingErrors([this] { DurumaGoreListele(4); });
}

void Tseccari::parcalihazirlandiClick() {
    app::runShowingErrors([this] { DurumaGoreListele(5); });
}

void Tseccari::hazirlanditusClick() {
    app::runShowingErrors([this] { DurumaGoreListele(6); });
}

void Tseccari::sevktusClick() {
    app::runShowingErrors([this] { DurumaGoreListele(7); });
}

// Without a focused row, or with a CARINO of 0 or below, nothing changes and the dialog stays
// open.
void Tseccari::CariSec() {
    const int row = cxGrid1->currentSourceRow();
    if (row < 0) {
        return;
    }
    const int carino = int(numberField(CARILER, row, u"CARINO"));
    if (carino <= 0) {
        return;
    }
    bilgim->SetCARINO(carino);
    bilgim->Setcarikod(textField(CARILER, row, u"CARIKOD"));
    bilgim->SetCariAdi(textField(CARILER, row, u"CARIADI"));
    // accept ends exec with Accepted. CariSecimiAc then puts the account at the front of the
    // recent accounts list.
    accept();
}

void Tseccari::Button1Click() {
    CariSec();
}

void Tseccari::Button2Click() {
    app::endProcess(0);
    reject();  // reached only when the end is intercepted
}

void Tseccari::B1Click() {
    if (cxGrid1->currentSourceRow() < 0) {
        return;
    }
    // The balances shown belong to the focused row's CARINO, over the same connection and login
    // record.
    orders::CariBakiyeleriniGoster(this, *bag, *bilgim, focusedNumber(u"CARINO"));
}

// Report 6 for the focused account and its SATICISI. It is skipped when CARINO is not positive or
// the date dialog is cancelled.
void Tseccari::C1Click() {
    const int carino = focusedNumber(u"CARINO");
    QDate d1, d2;
    if (carino > 0 && TarihSor(this, false, d1, d2)) {
        RaporIndir(6, carino, focusedText(u"SATICISI"), d1, d2);
    }
}

void Tseccari::CariAlSatTablosuSatcl1Click() {
    QDate d1, d2;
    // Report 7 also needs a focused row with a positive CARINO and a chosen date range.
    if (focusedNumber(u"CARINO") > 0 && TarihSor(this, true, d1, d2)) {
        RaporIndir(7, bilgim->CARINO(), focusedText(u"SATICISI"), d1, d2);
    }
}

void Tseccari::CariTopluAlacakVadeleri1Click() {
    QDate d1, d2;
    if (TarihSor(this, false, d1, d2)) {
        // Report 6 with account 0. The representative is the login name when MusteriTipi is 1, and
        // "." otherwise.
        RaporIndir(6, 0, bilgim->MusteriTipi() == 1 ? bilgim->ADI() : QStringLiteral("."), d1, d2);
    }
}

// Errors are shown instead of thrown. The file is opened only when reportPath names an existing
// file after saving, so a save that wrote nothing opens nothing.
void Tseccari::RaporIndir(int r, int c, const QString& s, const QDate& d1, const QDate& d2) {
    app::runShowingErrors([&] {
        RaporKaydet(*bag, bilgim->Sirano(), {r, c, s, d1, d2});
        const QString path = reportPath(r, c);
        if (QFileInfo::exists(path)) {
            account::openWithDesktop(path);
        }
    });
}

}  // namespace salesrep
