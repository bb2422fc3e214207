/*
 * Shows five basket totals as caption and value label pairs in a two-column grid. The constructor
 * builds the rows once, and setTotals only rewrites the value texts, so the same labels stay in
 * place for object-name lookups and accessibility.
 */
#include "client/basket/totals_panel.h"

#include <QGridLayout>
#include <QLabel>

#include "client/app/theme.h"
#include "workstation/money.h"

namespace basket {

namespace {

// Returns only the value label; both labels are placed in the grid, which sets their parent to the
// panel.
QLabel* addRow(QGridLayout* grid, int row, const char* caption, const char* name, bool bold) {
    auto* title = new QLabel(QString::fromUtf8(caption));
    auto* value = new QLabel;
    value->setObjectName(QLatin1String(name));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setMinimumWidth(110);
    const QFont font = app::uiFont(13, bold);
    title->setFont(font);
    value->setFont(font);
    // The value reads its amount; its caption labels it and describes it.
    title->setBuddy(value);
    // The description is the caption without its colon, so "Genel Toplam:" becomes "Genel Toplam".
    value->setAccessibleDescription(QString(title->text()).remove(u':'));
    grid->addWidget(title, row, 0);
    grid->addWidget(value, row, 1);
    return value;
}

}  // namespace

TotalsPanel::TotalsPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("totalsPanel"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 0, 4, 0);
    grid->setVerticalSpacing(2);
    aratoplaml = addRow(grid, 0, "Toplam:", "aratoplaml", false);
    indiriml = addRow(grid, 1, "İndirim Toplam:", "indiriml", false);
    nettutarl = addRow(grid, 2, "Ara Toplam:", "nettutarl", false);
    vergil = addRow(grid, 3, "Vergi:", "vergil", false);
    geneltoplaml = addRow(grid, 4, "Genel Toplam:", "geneltoplaml", true);
    // Default totals fill the labels with formatted values before the first real totals arrive.
    setTotals(BasketTotals{});
}

void TotalsPanel::setTotals(const BasketTotals& totals) {
    aratoplaml->setText(formatNumber(totals.toplam));
    indiriml->setText(formatNumber(totals.indirim));
    nettutarl->setText(formatNumber(totals.araToplam));
    vergil->setText(formatNumber(totals.vergi));
    geneltoplaml->setText(formatNumber(totals.genelToplam));
}

// Gives the formatted label text, not a number.
QString TotalsPanel::genelToplamText() const {
    return geneltoplaml->text();
}

}  // namespace basket
