#include "client/account/invoice_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "client/account/document_window_parts.h"
#include "client/account/grid_columns.h"
#include "client/app/theme.h"
#include "client/orders/window_parts.h"
#include "client/ui/grid/data_grid.h"
#include "client/ui/grid/grid_excel.h"
#include "workstation/money.h"
#include "workstation/table_checks.h"

namespace account {
namespace {

/// The number in the first row of `table`'s field, 0 when there is none.
double firstRowNumber(const wire::ClientTable& table, QStringView field) {
    const int col = table.columnIndex(field);
    if (col < 0 || table.rowCount() == 0 || table.isNull(0, col)) {
        return 0;
    }
    return table.numberAt(0, col);
}

}  // namespace

Tayrinti_fatura::Tayrinti_fatura(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("ayrinti_fatura"));
    setWindowTitle(QStringLiteral("Evrak Ayrıntısı"));
    setFont(app::uiFont(13, true));

    auto* info = new QGroupBox(QStringLiteral("Evrak Bilgileri"), this);
    info->setObjectName(QStringLiteral("evrakbilgileri"));
    auto* infoForm = new QGridLayout(info);
    _tarih = addValueRow(infoForm, QStringLiteral("Tarih:"), "_tarih");
    _evrakcinsi = addValueRow(infoForm, QStringLiteral("Evrak Cinsi:"), "_evrakcinsi");
    _saticiadi = addValueRow(infoForm, QStringLiteral("Temsilci:"), "_saticiadi");
    _evrakno = addValueRow(infoForm, QStringLiteral("Evrak No:"), "_evrakno");
    _vadegun = addValueRow(infoForm, QStringLiteral("Vade (Gün):"), "_vadegun");
    infoForm->setColumnStretch(1, 1);

    auto* totals = new QWidget(this);
    totals->setObjectName(QStringLiteral("toplampanel"));
    auto* totalsForm = new QGridLayout(totals);
    aratoplaml = addValueRow(totalsForm, QStringLiteral("Toplam:"), "aratoplaml");
    indiriml = addValueRow(totalsForm, QStringLiteral("İndirim Toplam:"), "indiriml");
    nettutarl = addValueRow(totalsForm, QStringLiteral("Ara Toplam:"), "nettutarl");
    vergil = addValueRow(totalsForm, QStringLiteral("Vergi:"), "vergil");
    geneltoplaml = addValueRow(totalsForm, QStringLiteral("Genel Toplam:"), "geneltoplaml");
    for (QLabel* value : {aratoplaml, indiriml, nettutarl, vergil, geneltoplaml}) {
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(140);
    }

    auto* top = new QHBoxLayout;
    top->addWidget(info, 1);
    top->addWidget(totals);

    cxGrid2 = documentGrid(QStringLiteral("Fatura satırları"), this);
    cxGrid2->setColumns(invoiceColumns());
    cxGrid2->setFooterSummaries({{QStringLiteral("OEMNO"), ui::FooterSummary::Count},
                                 {QStringLiteral("STOKHAR_MIKTAR"), ui::FooterSummary::Sum}});

    Button2 = orders::windowButton("Button2", QStringLiteral("Excel Kaydet"), this);
    Kapat = orders::windowButton("Kapat", QStringLiteral("Kapat"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    buttons->addWidget(Kapat);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(cxGrid2, 1);
    layout->addLayout(buttons);
    connect(Kapat, &QPushButton::clicked, this, &Tayrinti_fatura::KapatClick);
    connect(Button2, &QPushButton::clicked, this, &Tayrinti_fatura::Button2Click);
    fitColumnsOnResize(cxGrid2);
}

Tayrinti_fatura::~Tayrinti_fatura() {
    cxGrid2->detach();
}

void Tayrinti_fatura::EnIyile() {
    FloatBicimle(fatura);
    cxGrid2->attach(&fatura);
    fitColumnsToWidth(*cxGrid2);
    BilgileriYaz();
}

void Tayrinti_fatura::BilgileriYaz() {
    aratoplaml->setText(formatNumber(firstRowNumber(alt, u"TOPLAM")));
    indiriml->setText(formatNumber(firstRowNumber(alt, u"TOPLAMINDIRIM")));
    nettutarl->setText(formatNumber(firstRowNumber(alt, u"MATRAH")));
    vergil->setText(formatNumber(firstRowNumber(alt, u"KDVTUTAR")));
    geneltoplaml->setText(formatNumber(firstRowNumber(alt, u"KDVDAHIL")));

    const auto firstLine = [this](QStringView field) {
        const int column = cxGrid2->columnOf(field);
        return fatura.rowCount() > 0 && column >= 0 ? cxGrid2->model()->displayText(0, column)
                                                    : QString();
    };
    _tarih->setText(firstLine(u"STOKHAR_HAREKETTARIHI"));
    _evrakcinsi->setText(firstLine(u"STOKHAR_HAREKETTIPI2"));
    _saticiadi->setText(firstLine(u"SATICIADI"));
    _evrakno->setText(firstLine(u"EVRAKNO"));
    _vadegun->setText(firstLine(u"STOKHAR_VADE"));
    placeDocumentWindow(this);
}

void Tayrinti_fatura::KapatClick() {
    close();
}

void Tayrinti_fatura::Button2Click() {
    ui::GridExceleAktar(*cxGrid2, this);
}

}  // namespace account
