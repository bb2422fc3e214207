#include "client/salesrep/reports_dialog.h"

#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "client/app/error_display.h"
#include "client/app/theme.h"
#include "client/app/window_activation.h"
#include "client/orders/window_parts.h"
#include "client/salesrep/date_dialog.h"
#include "client/server/baglanti_kur.h"
#include "client/server/row_reader.h"
#include "client/server/server_connection.h"
#include "client/server/server_methods_client.h"
#include "client/server/table_results.h"
#include "client/ui/grid/data_grid.h"
#include "wire/ole_date.h"
#include "wire/records/sonuc_bilgisi.h"
#include "workstation/table_checks.h"

namespace salesrep {
namespace {

using ui::column;
using ui::kHidden;
using ui::kShown;
using enum wire::FieldType;

/// The orders report's layout; the server's table must match it.
const QList<wire::ColumnDef> kOrderFields = {
    {"SATICIADI", Text, 50},   {"IDNO", Real, 0},      {"CARINO", Integer, 0},
    {"TARIH", Date, 0},        {"KUR", Text, 5},       {"KURTL", Real, 0},
    {"VERENIDNO", Integer, 0}, {"KARGO", Text, 50},    {"TESLIM", Text, 50},
    {"VEREN", Text, 50},       {"CARIKOD", Text, 25},  {"CARIADI", Text, 100},
    {"DURUM", Text, 100},      {"KARGOADI", Text, 50}, {"VERGI", Real, 0},
    {"NETTUTAR", Real, 0},     {"TUTAR", Real, 0},
};

const QList<wire::ColumnDef> kItemFields = {
    {"BARKOD", Text, 50}, {"KOD", Text, 50},     {"ADI", Text, 100},   {"DEPARTMAN", Text, 50},
    {"MIKTAR", Real, 0},  {"NETTUTAR", Real, 0}, {"TLVERGI", Real, 0}, {"TUTAR", Real, 0},
};

ui::GridColumns orderColumns() {
    ui::GridColumns columns = {column("SATICIADI", "", 1, kHidden)};
    for (const char* field : {"TARIH", "VERGI", "NETTUTAR", "TUTAR", "KARGO", "TESLIM", "VEREN",
                              "CARIKOD", "CARIADI", "DURUM", "KARGOADI"}) {
        columns << column(field, "", 1, kShown);
    }
    for (const char* field : {"IDNO", "CARINO", "KUR", "KURTL", "VERENIDNO"}) {
        columns << column(field, "", 1, kHidden);
    }
    return columns;
}

ui::GridColumns itemColumns() {
    ui::GridColumns columns;
    for (const char* field :
         {"BARKOD", "KOD", "ADI", "DEPARTMAN", "MIKTAR", "NETTUTAR", "TLVERGI", "TUTAR"}) {
        columns << column(field, "", 1, kShown);
    }
    return columns;
}

ui::DataGrid* reportGrid(ui::GridColumns columns, const char* name, const char* view,
                         const QString& accessibleName, QWidget* parent) {
    auto* grid = new ui::DataGrid(std::move(columns), parent);
    grid->setObjectName(QLatin1String(name));
    grid->view()->setObjectName(QLatin1String(view));
    grid->view()->setAccessibleName(accessibleName);
    grid->setFooterVisible(true);
    return grid;
}

}  // namespace

Traporform::Traporform(QWidget* owner, const ServerConnection& main, const TSonucBilgisi& sbilgi)
    : QDialog(owner), bag(main.clone()), sbilgi(sbilgi) {
    bag->close();
    setObjectName(QStringLiteral("raporform"));
    setWindowTitle(QStringLiteral("Raporlar"));
    setFont(app::uiFont(13, true));

    auto* caption = new QLabel(QStringLiteral("Tarihler"), this);
    tarih1 = datePicker("tarih1", QStringLiteral("Başlangıç tarihi"), this);
    tarih2 = datePicker("tarih2", QStringLiteral("Bitiş tarihi"), this);
    caption->setBuddy(tarih1);
    Button1 = orders::windowButton("Button1", QStringLiteral("Göster"), this);
    connect(Button1, &QPushButton::clicked, this, &Traporform::Button1Click);
    auto* top = new QHBoxLayout;
    top->addWidget(caption);
    top->addWidget(tarih1);
    top->addWidget(tarih2);
    top->addWidget(Button1);
    top->addStretch(1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setAccessibleName(QStringLiteral("Rapor sekmeleri"));
    tabsiparis = new QWidget(PageControl1);
    tabsiparis->setObjectName(QStringLiteral("tabsiparis"));
    tabstok = new QWidget(PageControl1);
    tabstok->setObjectName(QStringLiteral("tabstok"));
    PageControl1->addTab(tabsiparis, QStringLiteral("Alınan Siparişler"));
    PageControl1->addTab(tabstok, QStringLiteral("Satılan Stoklar"));

    cxGrid1 = reportGrid(orderColumns(), "cxGrid1", "cxGrid1DBTableView1",
                         QStringLiteral("Alınan siparişler"), tabsiparis);
    ui::GridAppearance look = cxGrid1->appearance();
    look.rowIndicator = true;
    cxGrid1->setAppearance(look);
    cxGrid1->setFooterSummaries({{QStringLiteral("TUTAR"), ui::FooterSummary::Sum},
                                 {QStringLiteral("TARIH"), ui::FooterSummary::Count}});
    cxGrid1->setGroupColumn(u"SATICIADI");
    cxGrid2 = reportGrid(itemColumns(), "cxGrid2", "cxGridDBTableView1",
                         QStringLiteral("Satılan stoklar"), tabstok);
    cxGrid2->setFooterSummaries({{QStringLiteral("MIKTAR"), ui::FooterSummary::Sum},
                                 {QStringLiteral("NETTUTAR"), ui::FooterSummary::Sum},
                                 {QStringLiteral("TLVERGI"), ui::FooterSummary::Sum},
                                 {QStringLiteral("TUTAR"), ui::FooterSummary::Sum}});
    for (auto [sheet, grid] : {std::pair{tabsiparis, cxGrid1}, std::pair{tabstok, cxGrid2}}) {
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(grid);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(PageControl1, 1);
    FormCreate();
}

Traporform::~Traporform() {
    cxGrid1->detach();
    cxGrid2->detach();
}

void Traporform::FormCreate() {
    const QDateTime now = QDateTime::currentDateTime();
    tarih1->setDateTime(now);
    tarih2->setDateTime(now);
    siparis.defineColumns(kOrderFields);
    stok.defineColumns(kItemFields);
    cxGrid1->attach(&siparis);
    cxGrid2->attach(&stok);
}

void Traporform::Button1Click() {
    app::runShowingErrors([this] {
        if (PageControl1->currentWidget() == tabsiparis) {
            AlinanSiparisleriGetir();
        } else if (PageControl1->currentWidget() == tabstok) {
            SatilanStoklariGetir();
        }
    });
}

template <class Call>
bool Traporform::onServer(Call call) {
    bag->close();
    if (!BaglantiKur(*bag, false)) {
        return false;
    }
    const auto closing = qScopeGuard([this] { bag->close(); });
    auto* copy = new TSonucBilgisi;
    copy->Kopyala(sbilgi);
    TServerMethods1Client proxy(*bag);
    call(proxy, copy, wire::dateToOleDate(tarih1->date()), wire::dateToOleDate(tarih2->date()));
    return true;
}

void Traporform::AlinanSiparisleriGetir() {
    onServer([this](TServerMethods1Client& proxy, TSonucBilgisi* copy, double d1, double d2) {
        const RowReader& rows = *proxy.RaporAlinanSiparisler(copy, d1, d2);
        cxGrid1->detach();
        const auto attach = qScopeGuard([this] { cxGrid1->attach(&siparis); });
        loadTable(siparis, rows);
        FloatBicimle(siparis);
    });
    // Only the representatives with their footers show until a group is opened.
    cxGrid1->setAllGroupsExpanded(false);
}

void Traporform::SatilanStoklariGetir() {
    onServer([this](TServerMethods1Client& proxy, TSonucBilgisi* copy, double d1, double d2) {
        const RowReader& rows = *proxy.RaporEnCokSatilanStoklar(copy, d1, d2);
        cxGrid2->detach();
        const auto attach = qScopeGuard([this] { cxGrid2->attach(&stok); });
        loadTable(stok, rows);
        FloatBicimle(stok);
    });
    if (stok.rowCount() > 0) {
        cxGrid2->setCurrentSourceRow(0);
    }
}

void RaporlariAc(QWidget* owner, const ServerConnection& main, const TSonucBilgisi& sbilgi) {
    Traporform window(owner, main, sbilgi);
    app::setMaximised(window);
    window.exec();
}

}  // namespace salesrep
