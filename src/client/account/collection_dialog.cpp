#include "client/account/collection_dialog.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "client/account/document_window_parts.h"
#include "client/account/grid_columns.h"
#include "client/account/receipt_download.h"
#include "client/app/error_display.h"
#include "client/app/theme.h"
#include "client/orders/window_parts.h"
#include "client/ui/grid/data_grid.h"
#include "client/ui/grid/grid_excel.h"
#include "workstation/table_checks.h"

namespace account {

Tayrinti_tahsilat::Tayrinti_tahsilat(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("ayrinti_tahsilat"));
    setWindowTitle(QStringLiteral("Evrak Ayrıntı"));
    setFont(app::uiFont(13, true));
    resize(900, 420);

    cxGrid2 = documentGrid(QStringLiteral("Tahsilat satırları"), this);
    cxGrid2->setColumns(collectionColumns());
    cxGrid2->setFooterSummaries({{QStringLiteral("Tarih"), ui::FooterSummary::Count},
                                 {QStringLiteral("Tutar"), ui::FooterSummary::Sum}});

    belgeyaz = orders::windowButton("belgeyaz", QStringLiteral("PDF Al"), this);
    belgeyaz->setToolTip(
        QStringLiteral("Kartla ödemenin makbuzunu Belgeler klasörüne kaydeder "
                       "ve açar"));
    belgeyaz->hide();
    Button2 = orders::windowButton("Button2", QStringLiteral("Excel Kaydet"), this);
    Kapat = orders::windowButton("Kapat", QStringLiteral("Kapat"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(belgeyaz);
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    buttons->addWidget(Kapat);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cxGrid2, 1);
    layout->addLayout(buttons);
    connect(Kapat, &QPushButton::clicked, this, &Tayrinti_tahsilat::KapatClick);
    connect(Button2, &QPushButton::clicked, this, &Tayrinti_tahsilat::Button2Click);
    connect(belgeyaz, &QPushButton::clicked, this, &Tayrinti_tahsilat::belgeyazClick);
    fitColumnsOnResize(cxGrid2);
}

Tayrinti_tahsilat::~Tayrinti_tahsilat() {
    cxGrid2->detach();
}

void Tayrinti_tahsilat::EnIyile() {
    FloatBicimle(TAH);
    cxGrid2->attach(&TAH);
    fitColumnsToWidth(*cxGrid2);
    belgeyaz->setVisible(sirano > 0 && con);
}

void Tayrinti_tahsilat::KapatClick() {
    close();
}

void Tayrinti_tahsilat::Button2Click() {
    ui::GridExceleAktar(*cxGrid2, this);
}

void Tayrinti_tahsilat::belgeyazClick() {
    if (!con || sirano <= 0) {
        return;
    }
    app::runShowingErrors([this] {
        const QString path = receiptPath(sirano);
        {
            // Restored before an error of the opening reaches the error display.
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
            SanalPosMakbuzuKaydet(*con, sirano, path);
        }
        if (QFileInfo::exists(path)) {
            openWithDesktop(path);
        }
    });
}

}  // namespace account
