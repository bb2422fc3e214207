#include "client/orders/balances_window.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

#include "client/app/error_display.h"
#include "client/app/shared_state.h"
#include "client/app/theme.h"
#include "client/orders/balance_change_dialog.h"
#include "client/orders/footer_loader.h"
#include "client/orders/order_detail_dialog.h"
#include "client/orders/order_footer_panel.h"
#include "client/orders/order_line_columns.h"
#include "client/orders/order_totals.h"
#include "client/orders/price_change_dialog.h"
#include "client/orders/window_parts.h"
#include "client/server/row_reader.h"
#include "client/server/server_connection.h"
#include "client/server/server_methods_client.h"
#include "client/server/table_results.h"
#include "client/ui/grid/data_grid.h"
#include "client/ui/grid/grid_excel.h"
#include "client/ui/mesaj_goster.h"
#include "client/ui/scrolling_page.h"
#include "client/ui/stock_state_legend.h"
#include "workstation/table_checks.h"

namespace orders {
namespace {

/// Screens up to this width fit the columns to their contents instead of sharing by weight.
constexpr int kNarrowScreen = 1152;

/// Reads the cells of one row by field name; a missing field reads as 0 or empty.
class LineReader {
public:
    LineReader(const wire::ClientTable& table, int row) : table_(table), row_(row) {}
    int integer(QStringView field) const {
        const int col = table_.columnIndex(field);
        return col < 0 || table_.isNull(row_, col) ? 0 : int(table_.numberAt(row_, col));
    }
    double number(QStringView field) const {
        const int col = table_.columnIndex(field);
        return col < 0 || table_.isNull(row_, col) ? 0.0 : table_.numberAt(row_, col);
    }
    QString text(QStringView field) const {
        const int col = table_.columnIndex(field);
        return col < 0 || table_.isNull(row_, col) ? QString() : table_.textAt(row_, col);
    }

private:
    const wire::ClientTable& table_;
    int row_;
};

/// The balance lines the grid shows however low the window is.
constexpr int kLinesAlwaysShown = 6;

/// Closes the main connection however the step ends.
struct OpenFrame {
    explicit OpenFrame(ServerConnection& c) : connection(c) { connection.open(); }
    ~OpenFrame() { connection.close(); }
    ServerConnection& connection;
};

}  // namespace

Tbakiyesiparisler::Tbakiyesiparisler(QWidget* owner, ServerConnection& bagim, TSonucBilgisi& bilgi,
                                     BalancesUse use)
    : QDialog(owner), bagim(bagim), bilgi(&bilgi), use_(use) {
    build();
}

Tbakiyesiparisler::Tbakiyesiparisler(QWidget* owner, ServerConnection& bagim,
                                     std::unique_ptr<TSonucBilgisi> bilgi, BalancesUse use)
    : QDialog(owner), bagim(bagim), ownBilgi_(std::move(bilgi)), bilgi(ownBilgi_.get()), use_(use) {
    build();
}

Tbakiyesiparisler::~Tbakiyesiparisler() {
    cxGrid2->detach();
}

void Tbakiyesiparisler::build() {
    setObjectName(QStringLiteral("bakiyesiparisler"));
    setWindowTitle(QStringLiteral("Bakiye Siparişler"));
    setFont(app::uiFont(13, true));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    cxGrid2 = orderLineGrid(balanceColumns(), "cxGrid2", QStringLiteral("Bakiye satırları"), this);
    cxGrid2->setFilterButtons(true);
    cxGrid2->setIncrementalSearch(true);
    spreadColumnsOnResize(cxGrid2, [this] {
        QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        return s->geometry().width() > kNarrowScreen;
    });
    // The lines, the legend and the order's footer scroll as one page when the window is too
    // low for all of them: the grid keeps six lines (the balances tab at 1366 × 768 left it two
    // beside the footer); the buttons stay in view below.
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("balancesContent"));
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(cxGrid2, 1);
    cxGrid2->setMinimumHeight(ui::gridHeightFor(*cxGrid2, kLinesAlwaysShown));
    contentLayout->addWidget(ui::stockStateLegend(content));
    footer_ = new OrderFooterPanel(content);
    contentLayout->addWidget(footer_);
    QScrollArea* page = ui::scrollingPage(content, this, footer_);
    page->setObjectName(QStringLiteral("balancesScroll"));
    layout->addWidget(page, 1);

    auto* buttons = new QHBoxLayout;
    Button2 = windowButton("Button2", QStringLiteral("Excel Kaydet"), this);
    Button1 = windowButton("Button1", QStringLiteral("Kapat"), this);
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, &Tbakiyesiparisler::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tbakiyesiparisler::Button2Click);

    popup_ = new QMenu(cxGrid2);
    popup_->setObjectName(QStringLiteral("popbakiye"));
    B1 = popup_->addAction(QStringLiteral("Bakiyeyi Sil"));
    B1->setObjectName(QStringLiteral("B1"));
    popup_->addSeparator();
    B2 = popup_->addAction(QStringLiteral("Bakiye Değiştir"));
    B2->setObjectName(QStringLiteral("B2"));
    popup_->addSeparator();
    F1 = popup_->addAction(QStringLiteral("Fiyat Değiştir"));
    F1->setObjectName(QStringLiteral("F1"));
    F1->setVisible(false);
    connect(B1, &QAction::triggered, this,
            [this] { app::runShowingErrors([this] { B1Click(); }); });
    connect(B2, &QAction::triggered, this,
            [this] { app::runShowingErrors([this] { B2Click(); }); });
    connect(F1, &QAction::triggered, this,
            [this] { app::runShowingErrors([this] { F1Click(); }); });
    QTableView* view = cxGrid2->view();
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, popup_,
            [this, view](const QPoint& pos) { popup_->popup(view->viewport()->mapToGlobal(pos)); });

    footers_ = new FooterLoader(
        bagim, [this] { return focusedOrder(); },
        [this](const TSiparisDipAyrinti& dip) { DipBilgiYaz(dip); },
        [](std::exception_ptr error) {
            if (error) {
                app::showError(error);
            }
        },
        this);
    connect(cxGrid2, &ui::DataGrid::currentRowChanged, this,
            &Tbakiyesiparisler::cxGridDBTableView1FocusedRecordChanged);

    cxGrid2->attach(&bakiyesepet);
    applyRoleRules();
    footer_->showTotals(OrderTotals{});
}

void Tbakiyesiparisler::applyRoleRules() {
    const int role = bilgi->MusteriTipi();
    auto offer = [this](const char16_t* field, bool on) {
        cxGrid2->setColumnShown(field, on);
        cxGrid2->setColumnOffered(field, on);
    };
    const bool staff = role == 1 || role == 2;
    offer(u"ILKFIYAT", role == 2);
    F1->setVisible(role == 2);
    offer(u"ELDEKI", staff || use_ == BalancesUse::AccountChoice);
    const bool orderColumns =
        use_ == BalancesUse::AccountChoice || (staff && use_ == BalancesUse::Tab);
    offer(u"ALINANSIPARIS", orderColumns);
    offer(u"VERILENSIPARIS", orderColumns);
    if (role == 3 && use_ != BalancesUse::AccountChoice) {
        offer(u"DURUM", false);
    }
}

void Tbakiyesiparisler::BakiyeAlalim() {
    onServer([this](TServerMethods1Client& proxy) {
        RowReader* reader = proxy.BakiyelerVer2(bilgi->CARINO());
        cxGrid2->detach();
        loadTable(bakiyesepet, *reader);
        FloatBicimle(bakiyesepet);
        cxGrid2->attach(&bakiyesepet);
    });
    BakiyeToplamlariHesapla();
    if (cxGrid2->currentSourceRow() < 0 && bakiyesepet.rowCount() > 0) {
        cxGrid2->setCurrentSourceRow(0);
    }
    footers_->request(focusedOrder());
}

void Tbakiyesiparisler::Goster() {
    placeOrderWindow(this);
}

void Tbakiyesiparisler::embedIn(QWidget* sheet) {
    embedded_ = true;
    setParent(sheet, Qt::Widget);
    Button1->hide();
    sheet->layout()->addWidget(this);
}

void Tbakiyesiparisler::BakiyeToplamlariHesapla() {
    footer_->showTotals(orderTotals(bakiyesepet));
}

void Tbakiyesiparisler::DipBilgiYaz(const TSiparisDipAyrinti& dip) {
    asagi.Kopyala(dip);
    footer_->showFooter(asagi, false);
}

int Tbakiyesiparisler::focusedOrder() const {
    const int row = cxGrid2->currentSourceRow();
    return row < 0 ? 0 : LineReader(bakiyesepet, row).integer(u"IDNO");
}

void Tbakiyesiparisler::cxGridDBTableView1FocusedRecordChanged(int sourceRow) {
    if (sourceRow >= 0) {
        footers_->request(focusedOrder());
    }
}

TSonucBilgisi* Tbakiyesiparisler::kopya() const {
    auto* k = new TSonucBilgisi;
    k->Kopyala(*bilgi);
    return k;
}

void Tbakiyesiparisler::B1Click() {
    const int row = cxGrid2->currentSourceRow();
    if (row < 0) {
        return;
    }
    const LineReader line(bakiyesepet, row);
    const int stokno = line.integer(u"STOK_STOKNO"), sirano = line.integer(u"SIRANO"),
              stokhar = line.integer(u"STOKHAR_NO");
    const double miktar = line.number(u"MIKTAR"), kalan = line.number(u"KALAN");
    const QString barkod = line.text(u"BARKOD");
    if (ui::MesajGoster(QStringLiteral("Sipariş Bakiyesini Silmek İstiyor musunuz ?"),
                        ui::MessageKind::Confirmation,
                        {ui::MessageButton::Yes, ui::MessageButton::No}, ui::MessageButton::No,
                        this) != ui::ModalResult::Yes) {
        return;
    }
    BakiyeSil(stokno, sirano, stokhar, miktar, kalan, barkod);
    BakiyeAlalim();
}

void Tbakiyesiparisler::B2Click() {
    const int row = cxGrid2->currentSourceRow();
    if (row < 0) {
        return;
    }
    const LineReader line(bakiyesepet, row);
    const int stokno = line.integer(u"STOK_STOKNO"), sirano = line.integer(u"SIRANO"),
              stokhar = line.integer(u"STOKHAR_NO");
    BalanceLineView view;
    view.barkod = line.text(u"BARKOD");
    view.adi = line.text(u"ACIKLAMA");
    view.finishkod = line.text(u"FINISHKOD");
    view.marka = line.text(u"MARKA");
    view.model = line.text(u"MODEL");
    view.alinan = line.number(u"MIKTAR");
    view.teslimEdilen = line.number(u"TESLIMEDILEN");
    view.eskiBakiye = line.number(u"KALAN");
    view.eldeki = shortNumber(line.number(u"ELDEKI"));
    if (ui::MesajGoster(QStringLiteral("Sipariş Bakiyesini Değiştirmek İstiyor musunuz ?"),
                        ui::MessageKind::Confirmation,
                        {ui::MessageButton::Yes, ui::MessageButton::No}, ui::MessageButton::Yes,
                        this) != ui::ModalResult::Yes) {
        return;
    }
    Tbakiyedegistir dialog(this, view, bilgi->MusteriTipi() != 0);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    BakiyeyiDegistir(stokno, sirano, stokhar, dialog.yeniBakiye(), view.barkod);
    BakiyeAlalim();
    ui::MesajGoster(QStringLiteral("Bakiye Değiştirildi !"), ui::MessageKind::Information,
                    {ui::MessageButton::Ok}, ui::MessageButton::Ok, this);
}

void Tbakiyesiparisler::F1Click() {
    const int row = cxGrid2->currentSourceRow();
    if (row < 0 || !F1->isVisible()) {
        return;
    }
    const LineReader line(bakiyesepet, row);
    const double miktar = line.number(u"MIKTAR");
    const int sirano = line.integer(u"SIRANO"), stokhar = line.integer(u"STOKHAR_NO");
    const QString barkod = line.text(u"BARKOD");
    Tfiyatdegistir dialog(this, line.number(u"BIRIMFIYAT"), line.number(u"INDIRIMORANI1"));
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    FiyatiDegistir(sirano, stokhar, miktar, barkod, dialog.fiyat(), dialog.iskonto());
    BakiyeAlalim();
    ui::MesajGoster(QStringLiteral("Fiyat Değiştirildi !"), ui::MessageKind::Information,
                    {ui::MessageButton::Ok}, ui::MessageButton::Ok, this);
}

void Tbakiyesiparisler::BakiyeSil(int stokno, int sirano, int stokharNo, double miktar,
                                  double kalan, const QString& barkod) {
    onServer([&](TServerMethods1Client& proxy) {
        proxy.BakiyeDuzenle(kopya(), stokno, sirano, stokharNo, miktar, kalan, barkod);
    });
}

void Tbakiyesiparisler::BakiyeyiDegistir(int stokno, int sirano, int stokharNo, int adet,
                                         const QString& barkod) {
    onServer([&](TServerMethods1Client& proxy) {
        proxy.BakiyeDegistir(kopya(), stokno, sirano, stokharNo, adet, adet, barkod);
    });
}

void Tbakiyesiparisler::FiyatiDegistir(int sirano, int stokharNo, double miktar,
                                       const QString& barkod, double fiyat, double ind) {
    onServer([&](TServerMethods1Client& proxy) {
        proxy.BakiyeFiyatDegistir(kopya(), 0, sirano, stokharNo, miktar, miktar, barkod, fiyat,
                                  ind);
    });
}

void Tbakiyesiparisler::onServer(const std::function<void(TServerMethods1Client&)>& call) {
    OpenFrame frame(bagim);
    TServerMethods1Client proxy(bagim);
    call(proxy);
}

void Tbakiyesiparisler::Button1Click() {
    close();
}

void Tbakiyesiparisler::reject() {
    if (!embedded_) {
        QDialog::reject();
    }
}

void Tbakiyesiparisler::Button2Click() {
    ui::GridExceleAktar(*cxGrid2, this);
}

void BakiyePenceresiAc(app::SharedState& shared) {
    Tbakiyesiparisler window(shared.window, shared.bagc, shared.sbilgi, BalancesUse::OrderHistory);
    try {
        window.BakiyeAlalim();
    } catch (...) {
        app::showError(std::current_exception());
        return;
    }
    window.Goster();
    window.exec();
}

void CariBakiyeleriniGoster(QWidget* owner, ServerConnection& bagc, const TSonucBilgisi& sbilgi,
                            int carino) {
    auto copy = std::make_unique<TSonucBilgisi>();
    copy->Kopyala(sbilgi);
    copy->SetCARINO(carino);
    Tbakiyesiparisler window(owner, bagc, std::move(copy), BalancesUse::AccountChoice);
    try {
        window.BakiyeAlalim();
    } catch (...) {
        app::showError(std::current_exception());
        return;
    }
    window.setWindowState(Qt::WindowMaximized);
    window.exec();
}

}  // namespace orders
