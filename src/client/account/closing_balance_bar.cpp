#include "client/account/closing_balance_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "client/account/statement_rules.h"
#include "client/app/theme.h"
#include "workstation/money.h"

namespace account {

ClosingBalanceBar::ClosingBalanceBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("bakiyepanel"));
    bakiyelbl = new QLabel(this);
    bakiyelbl->setObjectName(QStringLiteral("bakiyelbl"));
    bakiyelbl->setFont(app::uiFont(15, true));
    bakiyelbl->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    bakiyelbl->setToolTip(QStringLiteral("B: borç bakiyesi, A: alacak bakiyesi"));

    simdiOde = new QPushButton(QStringLiteral("Şimdi Öde"), this);
    simdiOde->setObjectName(QStringLiteral("simdiOde"));
    simdiOde->setAccessibleName(QStringLiteral("Şimdi Öde"));
    simdiOde->setToolTip(QStringLiteral("Borç bakiyenizi Sanal Pos ile kartla ödeyin"));
    simdiOde->setAutoDefault(false);
    simdiOde->hide();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(bakiyelbl);
    layout->addSpacing(16);
    layout->addWidget(simdiOde);
    layout->addStretch(1);
    connect(simdiOde, &QPushButton::clicked, this, &ClosingBalanceBar::payRequested);
    showBalance(ClosingBalance{});
}

void ClosingBalanceBar::showBalance(const ClosingBalance& closing) {
    const QString text =
        u"Güncel Bakiye: "_qs + formatNumber(closing.amount) + u' ' + closing.letter.trimmed();
    bakiyelbl->setText(text.trimmed());
    bakiyelbl->setAccessibleName(bakiyelbl->text());
    simdiOde->setVisible(closing.amount > 0);
}

}  // namespace account
