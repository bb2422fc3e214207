#include "client/orders/order_footer_panel.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "workstation/money.h"
#include "client/orders/order_totals.h"
#include "wire/records/siparis_dip_ayrinti.h"

namespace orders {
namespace {

QLabel* valueLabel(const char* name, QWidget* parent, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumWidth(120);
    return label;
}

QPlainTextEdit* memo(const char* name, const QString& accessibleName, QWidget* parent) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setAccessibleName(accessibleName);
    edit->setReadOnly(true);
    edit->setTabChangesFocus(true);
    edit->setMaximumHeight(120);
    return edit;
}

QGroupBox* memoGroup(const QString& title, QPlainTextEdit* edit, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(6, 6, 6, 6);
    edit->setParent(group);
    layout->addWidget(edit);
    return group;
}

}  // namespace

OrderFooterPanel::OrderFooterPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("altpanel"));
    // The lines above get the room; the panel keeps to what its texts need.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 0);

    auto* info = new QGroupBox(QStringLiteral("Sipariş Bilgileri"), this);
    auto* infoForm = new QFormLayout(info);
    infoForm->setLabelAlignment(Qt::AlignRight);
    _sipdurun = valueLabel("_sipdurun", info);
    _teslimcinsi = valueLabel("_teslimcinsi", info);
    _kargocinsi = valueLabel("_kargocinsi", info);
    _kargo = valueLabel("_kargo", info);
    _veren = valueLabel("_veren", info);
    infoForm->addRow(QStringLiteral("Sipariş Durumu:"), _sipdurun);
    infoForm->addRow(QStringLiteral("Teslim Cinsi:"), _teslimcinsi);
    infoForm->addRow(QStringLiteral("Kargo Cinsi:"), _kargocinsi);
    infoForm->addRow(QStringLiteral("Kargo:"), _kargo);
    infoForm->addRow(QStringLiteral("Veren:"), _veren);
    layout->addWidget(info, 2);

    _sizin = memo("_sizin", QStringLiteral("Mesajınız"), this);
    _bizim = memo("_bizim", QStringLiteral("Siparişi Alanın Notu"), this);
    layout->addWidget(memoGroup(QStringLiteral("Mesajınız:"), _sizin, this), 2);
    layout->addWidget(memoGroup(QStringLiteral("Siparişi Alanın Notu:"), _bizim, this), 2);

    auto* sums = new QGroupBox(QStringLiteral("Tutar"), this);
    auto* sumsForm = new QFormLayout(sums);
    sumsForm->setLabelAlignment(Qt::AlignRight);
    aratoplaml = valueLabel("aratoplaml", sums, Qt::AlignRight);
    indiriml = valueLabel("indiriml", sums, Qt::AlignRight);
    nettutarl = valueLabel("nettutarl", sums, Qt::AlignRight);
    vergil = valueLabel("vergil", sums, Qt::AlignRight);
    geneltoplaml = valueLabel("geneltoplaml", sums, Qt::AlignRight);
    QFont bold = geneltoplaml->font();
    bold.setBold(true);
    geneltoplaml->setFont(bold);
    sumsForm->addRow(QStringLiteral("Toplam:"), aratoplaml);
    sumsForm->addRow(QStringLiteral("İndirim Toplam:"), indiriml);
    sumsForm->addRow(QStringLiteral("Ara Toplam:"), nettutarl);
    sumsForm->addRow(QStringLiteral("Vergi:"), vergil);
    sumsForm->addRow(QStringLiteral("Genel Toplam:"), geneltoplaml);
    layout->addWidget(sums, 1);
}

void OrderFooterPanel::showFooter(const TSiparisDipAyrinti& asagi, bool withSellerNote) {
    _sipdurun->setText(asagi.Durumu());
    _teslimcinsi->setText(asagi.TeslimCinsi());
    _kargocinsi->setText(asagi.KargoCinsi());
    _kargo->setText(asagi.Kargo());
    _veren->setText(asagi.Veren());
    _sizin->setPlainText(asagi.SizinMesaj());
    _bizim->setPlainText(asagi.BizimMesaj());
    if (withSellerNote && !asagi.SaticiNotu().trimmed().isEmpty()) {
        _bizim->appendPlainText(QStringLiteral("----------------------"));
        _bizim->appendPlainText(QStringLiteral("Satıcı Notu:"));
        _bizim->appendPlainText(asagi.SaticiNotu());
    }
}

void OrderFooterPanel::clearFooter() {
    showFooter(TSiparisDipAyrinti(), false);
}

void OrderFooterPanel::showTotals(const OrderTotals& totals) {
    aratoplaml->setText(formatNumber(totals.toplam));
    indiriml->setText(formatNumber(totals.indirim));
    nettutarl->setText(formatNumber(totals.net));
    vergil->setText(formatNumber(totals.vergi));
    geneltoplaml->setText(formatNumber(totals.genelToplam, kGrandTotalPattern));
}

}  // namespace orders
