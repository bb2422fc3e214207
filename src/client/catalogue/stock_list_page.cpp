#include "client/catalogue/stock_list_page.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTableView>

#include "client/app/error_display.h"
#include "client/app/shared_state.h"
#include "client/app/wait_animation.h"
#include "client/catalogue/catalogue_grids.h"
#include "client/catalogue/catalogue_load.h"
#include "client/catalogue/letter_folding.h"
#include "client/catalogue/price_info.h"
#include "client/catalogue/stock_line.h"
#include "client/orders/all_orders_dialog.h"
#include "client/orders/balances_window.h"
#include "client/server/server_connection.h"
#include "client/server/server_methods_client.h"
#include "client/ui/grid/column_widths.h"
#include "client/ui/grid/data_grid.h"
#include "client/ui/mesaj_goster.h"
#include "wire/error.h"
#include "wire/records/sonuc_bilgisi.h"

namespace catalogue {

namespace {

const QString kCaption = QStringLiteral("Stok Listesi");
// Wider main windows show the four price columns, narrower ones the one "Fiyat Bilgisi" cell.
constexpr int kNarrowWindowWidth = 1152;
const QStringList kPriceColumns = {QStringLiteral("LISTEFIYAT1"), QStringLiteral("KAMPFIYAT"),
                                   QStringLiteral("NETFIYAT"), QStringLiteral("KDVDAHIL")};

}  // namespace

StockListPage::StockListPage(app::SharedState& shared, QWidget* sheet) : Page(shared, sheet) {
    cxGrid1 = addGrid(QStringLiteral("cxGrid1"), QStringLiteral("cxGrid1DBTableView1"));
    ui::GridColumns columns = stockListColumns();
    for (ui::GridColumn& column : columns) {
        if (column.field == kFiyatBilgisi) {
            column.paint = [this](QPainter* painter, const QStyleOptionViewItem& option, int row) {
                painter->setPen((option.state & QStyle::State_Selected)
                                    ? cxGrid1->appearance().selectedText
                                    : cxGrid1->appearance().text);
                drawFiyatBilgisi(painter, option.rect, fiyatBilgisiMetni(stok, row));
            };
            column.read = [this](int row) {
                return fiyatBilgisiMetni(stok, row)
                    .replace(QStringLiteral("\r\n"), u"; "_qs)
                    .chopped(2);
            };
        }
    }
    cxGrid1->setColumns(std::move(columns));
    cxGrid1->setAppearance(stockListAppearance());
    cxGrid1->setFilterButtons(true);
    cxGrid1->setFooterSummaries({{QStringLiteral("OEM1"), ui::FooterSummary::Count}});
    cxGrid1->setFooterVisible(true);
    cxGrid1->setAccessibleName(kCaption);
    cxGrid1->view()->setAccessibleName(kCaption);
    cxGrid1->attach(&stok);
    cxGrid1->installEventFilter(this);

    popstok = addContextMenu(QStringLiteral("popstok"), cxGrid1,
                             {QStringLiteral("Sepete Ekle"), QStringLiteral("-"),
                              QStringLiteral("Sipariş Bakiyeleriniz"), QStringLiteral("-"),
                              QStringLiteral("Siparişleri Göster")});
    popstok->setAccessibleName(QStringLiteral("Stok menüsü"));
    const QList<QAction*> items = popstok->actions();
    items[0]->setObjectName(QStringLiteral("S2"));
    items[2]->setObjectName(QStringLiteral("SiparisBakiyeleriniz"));
    items[4]->setObjectName(QStringLiteral("S3"));
    connect(items[0], &QAction::triggered, this, &StockListPage::S2Click);
    connect(items[2], &QAction::triggered, this,
            [this] { orders::BakiyePenceresiAc(Page::shared()); });
    connect(items[4], &QAction::triggered, this, &StockListPage::S3Click);
    connect(cxGrid1, &ui::DataGrid::rowActivated, this, [this](int row) { openRow(row); });

    load_ = std::make_unique<app::TabLoad>(
        app::TabLoad::Controls{shared.waitAnimation("gifstokara"), shared.araedit,
                               [this] {
                                   cxGrid1->clearFilters();
                                   cxGrid1->detach();
                               },
                               [this] { cxGrid1->attach(&stok); }, &stok});

    shared.araedit->setAccessibleName(QStringLiteral("Stok arama"));
    shared.ara->setAccessibleName(QStringLiteral("Ara"));
    shared.temizle->setAccessibleName(QStringLiteral("Temizle"));
    shared.araedit->setMaxLength(kMaxSearchLength);
    shared.araedit->installEventFilter(this);
    connect(shared.araedit, &QLineEdit::returnPressed, this, &StockListPage::araeditEnter);
    connect(shared.ara, &QAbstractButton::clicked, this, &StockListPage::SpeedButton2Click);
    connect(shared.temizle, &QAbstractButton::clicked, this, &StockListPage::SpeedButton1Click);
}

StockListPage::~StockListPage() = default;

void StockListPage::applyRole(int role) {
    if (role == 1 || role == 2) {
        for (const char* field :
             {"KALAN", "DEPOBIRADET", "DEPOIKIADET", "ALINANSIPARIS", "VERILENSIPARIS"}) {
            setColumnForRole(cxGrid1, QLatin1String(field), true);
        }
    }
    if (role == 4) {
        setColumnForRole(cxGrid1, QStringLiteral("K"), false);
        setColumnForRole(cxGrid1, QStringLiteral("KAMPFIYAT"), false);
        campaignsHidden_ = true;
    }
    StokSutunlariAyarla();
}

bool StockListPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cxGrid1 && event->type() == QEvent::Resize) {
        // Never during a search: the search box is disabled while one runs.
        if (shared().araedit->isEnabled()) {
            StokSutunlariAyarla();
        }
        return false;
    }
    if (watched == shared().araedit && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier) {
            QTableView* view = cxGrid1->view();
            if (view->model()->rowCount() == 0) {
                return false;
            }
            activate();
            if (cxGrid1->currentSourceRow() < 0) {
                view->setCurrentIndex(view->model()->index(0, cxGrid1->visibleColumns().value(0)));
            }
            view->setFocus();
            return true;
        }
        const QString typed = key->text();
        if (typed.size() == 1 && foldTypedLetter(typed[0]) != typed[0]) {
            // The box receives the plain letter instead, as if it had been typed.
            QKeyEvent folded(QEvent::KeyPress, key->key(), key->modifiers(),
                             QString(foldTypedLetter(typed[0])), key->isAutoRepeat(),
                             ushort(key->count()));
            QCoreApplication::sendEvent(watched, &folded);
            return true;
        }
    }
    return Page::eventFilter(watched, event);
}

void StockListPage::SpeedButton2Click() {
    if (shared().araedit->isEnabled()) {
        araeditEnter();
    }
}

void StockListPage::araeditEnter() {
    activate();
    const QString kod = shared().araedit->text();
    if (kod.trimmed().size() < kMinSearchLength) {
        ui::MesajGoster(QStringLiteral("Lütfen en az 3 harf giriniz !"), ui::MessageKind::Warning,
                        {ui::MessageButton::Ok}, ui::MessageButton::Ok, shared().window);
        return;
    }
    // The clone is made here: the worker reads nothing the main thread owns.
    std::shared_ptr<ServerConnection> clone(shared().bagc.clone());
    auto bilgi = std::make_shared<TSonucBilgisi>();
    bilgi->Kopyala(shared().sbilgi);
    // The text goes as typed, blanks included.
    load_->start(
        this,
        [clone, bilgi, kod]() -> app::LoadResult {
            try {
                return loadList(*clone, [&](TServerMethods1Client& proxy) {
                    auto copy = std::make_unique<TSonucBilgisi>(*bilgi);
                    return proxy.StokAraGetirVarlenta(kod, copy.release());
                });
            } catch (const wire::Error& e) {
                clone->close();
                // A refusal of the server (an ended session, a text it does not take) is shown
                // as the server words it, after the window is restored: the connection message
                // would send the user to try again in vain.
                if (!wire::isTransportError(e)) {
                    throw;
                }
                return std::nullopt;
            } catch (const std::exception&) {
                // Any other failure of the search empties the list with the connection message.
                clone->close();
                return std::nullopt;
            }
        },
        [this](bool hata) { searchFinished(hata); });
}

void StockListPage::searchFinished(bool hata) {
    if (hata) {
        emptyList();
        setCaption(kCaption);
    } else {
        setCaption(QString::number(stok.rowCount()) + u'=' + kCaption);
    }
    // The first rows of an empty list are measured too: the widths were shared out over no rows
    // when the window took its size, which cut the figures ("10…" for a stock count of 104).
    const bool rows = !hata && stok.rowCount() > 0;
    if (rows && !rowsMeasured_) {
        StokSutunlariAyarla();
    }
    rowsMeasured_ = rows;
    shared().focusSearch();
}

void StockListPage::emptyList() {
    rowsMeasured_ = false;
    cxGrid1->detach();
    stok.close();
    cxGrid1->attach(&stok);
}

void StockListPage::startOver() {
    if (stok.isOpen()) {
        emptyList();
    }
    setCaption(u"0="_qs + kCaption);
    activate();
}

void StockListPage::SpeedButton1Click() {
    if (!shared().araedit->isEnabled()) {
        return;
    }
    if (stok.isOpen()) {
        emptyList();
        setCaption(kCaption);
    }
    activate();
    cxGrid1->clearFilters();
    shared().araedit->clear();
    shared().araedit->setFocus();
}

void StockListPage::StokSutunlariAyarla() {
    const bool wide = shared().window->width() > kNarrowWindowWidth;
    cxGrid1->setUpdatesEnabled(false);
    for (const QString& field : kPriceColumns) {
        // A customer without campaigns never sees the campaign price column.
        const bool hiddenForRole = campaignsHidden_ && field == u"KAMPFIYAT";
        cxGrid1->setColumnShown(field, wide && !hiddenForRole);
    }
    cxGrid1->setColumnShown(kFiyatBilgisi, !wide);
    ui::SutunlariYay(*cxGrid1);
    if (!wide) {
        for (QStringView oem : {u"OEM1", u"OEM2", u"OEM3"}) {
            cxGrid1->setColumnWidth(oem, 80);
        }
        cxGrid1->setColumnWidth(kFiyatBilgisi, 150);
    }
    cxGrid1->setRowHeight(wide ? 60 : 100);
    cxGrid1->setUpdatesEnabled(true);
}

void StockListPage::S3Click() {
    const int row = cxGrid1->currentSourceRow();
    const int column = stok.columnIndex(u"STOK_STOKNO");
    if (row < 0 || column < 0) {
        return;
    }
    orders::TumSiparisleriAc(shared(), stok.integerAt(row, column));
}

void StockListPage::S2Click() {
    openRow(cxGrid1->currentSourceRow());
}

void StockListPage::openRow(int row) {
    app::runShowingErrors([this, row] { openStockItem(shared(), stok, row, StokSatiriEkle); });
    // Back from the dialog: the next code can be typed at once.
    shared().window->activateWindow();
    shared().focusSearch();
}

}  // namespace catalogue
