/*
 * Lets the user type or paste part codes with quantities, checks them against the stock and adds
 * the found parts to the basket. startResolve gathers the distinct normalised codes of lines
 * without a problem and splits them among up to four background lookups. Each lookup runs on its
 * own closed clone of the shared connection, and all write into one shared ResolveJob whose done
 * counter a timer polls. When the last lookup reports back, each line is decided and showOutcomes
 * fills the grid. startAdd sends the resolved items and keeps in the window only the lines that
 * did not reach the basket.
 */
#include "client/basket/quick_order_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "client/app/async.h"
#include "client/app/shared_state.h"
#include "client/basket/quick_order_work.h"
#include "client/server/server_connection.h"
#include "client/ui/grid/column_widths.h"
#include "client/ui/grid/data_grid.h"
#include "client/ui/mesaj_goster.h"
#include "wire/records/sonuc_bilgisi.h"
#include "wire/text/part_code.h"

namespace basket {

namespace {

/// Lookups run on this many connections side by side.
constexpr int kLookupWorkers = 4;

// The fields must match the columns defined on results_ and the values appended in showOutcomes,
// in the same order.
ui::GridColumns resultColumns() {
    auto column = [](const char* field, const char* caption, int weight) {
        ui::GridColumn c;
        c.field = QString::fromLatin1(field);
        c.caption = QString::fromUtf8(caption);
        c.weight = weight;
        return c;
    };
    return {column("SATIR", "Satır", 1), column("KOD", "Kod", 3), column("MIKTAR", "Miktar", 1),
            column("DURUM", "Durum", 4), column("STOKADI", "Stok Açıklama", 4)};
}

QPushButton* button(const char* caption, const char* name, const char* accessible,
                    QWidget* parent) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QLatin1String(name));
    b->setAccessibleName(QString::fromUtf8(accessible));
    return b;
}

}  // namespace

QuickOrderDialog::QuickOrderDialog(app::SharedState& shared, QWidget* parent)
    : QDialog(parent), shared_(shared), progressTimer_(new QTimer(this)) {
    setObjectName(QStringLiteral("quickOrderDialog"));
    setWindowTitle(QStringLiteral("Hızlı Sipariş"));
    setAccessibleName(windowTitle());
    resize(820, 600);

    auto* hint = new QLabel(
        QStringLiteral("Her satıra bir parça kodu ve isterseniz miktarını yazın, yapıştırın ya da "
                       "okutun. Kod ile miktarı boşluk, sekme, \";\" veya \",\" ayırır; miktar "
                       "yazılmazsa 1 alınır. Excel'den iki sütun da yapıştırılabilir."),
        this);
    hint->setWordWrap(true);
    codesEdit = new QPlainTextEdit(this);
    codesEdit->setObjectName(QStringLiteral("codesEdit"));
    codesEdit->setAccessibleName(QStringLiteral("Parça kodları ve miktarlar"));
    codesEdit->setPlaceholderText(QStringLiteral("Örnek:\n12-3456-78 4\nA.123.456.78;2"));
    codesEdit->setTabChangesFocus(true);
    hint->setBuddy(codesEdit);
    // Any edit by the user makes the last check stale, so adding checks again first. Text written
    // by showOutcomes sets rewriting_ and keeps resolved_.
    connect(codesEdit, &QPlainTextEdit::textChanged, this, [this] {
        if (!rewriting_) {
            resolved_ = false;
        }
    });

    checkButton = button("Kontrol Et", "checkButton", "Kodları kontrol et", this);
    dropButton = button("Sorunluları Çıkar", "dropButton",
                        "Bulunamayan ve birden fazla parçaya "
                        "uyan satırları çıkar",
                        this);
    addButton = button("Sepete Ekle", "addButton", "Bulunan parçaları sepete ekle", this);
    closeButton = button("Kapat", "closeButton", "Kapat", this);
    addButton->setDefault(true);
    connect(checkButton, &QPushButton::clicked, this, &QuickOrderDialog::checkCodes);
    connect(dropButton, &QPushButton::clicked, this, &QuickOrderDialog::dropProblems);
    connect(addButton, &QPushButton::clicked, this, &QuickOrderDialog::addToBasket);
    connect(closeButton, &QPushButton::clicked, this, &QuickOrderDialog::reject);
    // Ctrl+Return adds from anywhere, including the text box, where Return only starts a new line.
    auto* addShortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Return")), this);
    connect(addShortcut, &QShortcut::activated, this, &QuickOrderDialog::addToBasket);

    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setAccessibleName(QStringLiteral("İlerleme"));
    // A share, in the Turkish way ("%40"): the check looks up every reading of a line (a code
    // with its quantity and without), so a count of lookups read "8 / 8" for five lines.
    progressBar->setFormat(QStringLiteral("%%p"));
    // A 0..1 range at 0 with hidden text shows an empty bar before the first run; setBusy sets the
    // real range.
    progressBar->setRange(0, 1);
    progressBar->setValue(0);
    progressBar->setTextVisible(false);  // no count until the first run
    statusLabel = new QLabel(this);
    statusLabel->setObjectName(QStringLiteral("statusLabel"));
    statusLabel->setAccessibleDescription(QStringLiteral("Durum"));

    resultGrid = new ui::DataGrid(resultColumns(), this);
    resultGrid->setObjectName(QStringLiteral("resultGrid"));
    resultGrid->setAccessibleName(QStringLiteral("Satırların durumu"));
    resultGrid->view()->setAccessibleName(resultGrid->accessibleName());
    ui::GridAppearance look = resultGrid->appearance();
    look.rowHeight = 26;
    look.headerHeight = 28;
    resultGrid->setAppearance(look);
    resultGrid->setFilterButtons(false);
    results_.defineColumns({{QStringLiteral("SATIR"), wire::FieldType::Integer},
                            {QStringLiteral("KOD"), wire::FieldType::Text},
                            {QStringLiteral("MIKTAR"), wire::FieldType::Integer},
                            {QStringLiteral("DURUM"), wire::FieldType::Text},
                            {QStringLiteral("STOKADI"), wire::FieldType::Text}});
    resultGrid->attach(&results_);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(checkButton);
    buttons->addWidget(dropButton);
    buttons->addStretch();
    buttons->addWidget(addButton);
    buttons->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(codesEdit, 2);
    layout->addLayout(buttons);
    layout->addWidget(progressBar);
    layout->addWidget(statusLabel);
    layout->addWidget(resultGrid, 3);

    setTabOrder(codesEdit, checkButton);
    setTabOrder(checkButton, dropButton);
    setTabOrder(dropButton, addButton);
    setTabOrder(addButton, closeButton);
    setTabOrder(closeButton, resultGrid->view());

    // progress_ is set only while a job runs. It reads the job's done counter, which the worker
    // threads advance.
    connect(progressTimer_, &QTimer::timeout, this, [this] {
        if (progress_) {
            progressBar->setValue(progress_());
        }
    });
    // While running, the timer updates the bar twenty times a second; setBusy starts and stops it.
    progressTimer_->setInterval(50);
    codesEdit->setFocus();
}

QuickOrderDialog::~QuickOrderDialog() {
    // The grid is a child widget and outlives this member table: let go of the table first.
    resultGrid->detach();
}

void QuickOrderDialog::reject() {
    // While a job runs the window does not close. The first Escape or "Durdur" asks the job to
    // stop, and the button turns back into "Kapat" once the job reports back.
    if (!busy_) {
        // Escape, the close box, Alt+F4 and "Kapat" all end here. What the window still holds
        // has not reached the basket (added lines leave it); a typed or pasted list is not thrown
        // away without asking.
        if (!codesEdit->toPlainText().trimmed().isEmpty() &&
            ui::MesajGoster(QStringLiteral("Sepete eklenmemiş kodlar var.\r\nPencere kapatılırsa "
                                           "silinecek. Kapatılsın mı ?"),
                            ui::MessageKind::Confirmation,
                            {ui::MessageButton::Yes, ui::MessageButton::No}, ui::MessageButton::No,
                            this) != ui::ModalResult::Yes) {
            return;
        }
        QDialog::reject();
        return;
    }
    // What was sent stays sent; the rest is not looked up or added.
    if (stop_) {
        // Emptying stop_ and disabling the button makes further presses do nothing until the job
        // ends.
        stop_();
        stop_ = {};
        closeButton->setEnabled(false);
    }
}

void QuickOrderDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    ui::SutunlariYay(*resultGrid);
}

void QuickOrderDialog::setBusy(bool busy, int total) {
    busy_ = busy;
    for (QWidget* w : {static_cast<QWidget*>(codesEdit), static_cast<QWidget*>(checkButton),
                       static_cast<QWidget*>(dropButton), static_cast<QWidget*>(addButton)}) {
        w->setEnabled(!busy);
    }
    // While busy, the close button stays usable as "Durdur", which leads to reject().
    closeButton->setEnabled(true);
    closeButton->setText(busy ? QStringLiteral("Durdur") : QStringLiteral("Kapat"));
    closeButton->setAccessibleName(closeButton->text());
    if (busy) {
        // A zero total is raised to 1, since a 0..0 range turns a QProgressBar into a busy
        // indicator.
        progressBar->setRange(0, std::max(total, 1));
        progressBar->setValue(0);
        progressBar->setTextVisible(true);
        progressTimer_->start();
    } else {
        progressTimer_->stop();
        // Dropping both closures releases their hold on the job. The bar is shown full even after
        // a stop.
        progress_ = {};
        stop_ = {};
        progressBar->setValue(progressBar->maximum());
        codesEdit->setFocus();
    }
}

void QuickOrderDialog::checkCodes() {
    startResolve({});
}

void QuickOrderDialog::startResolve(std::function<void()> then) {
    // One job at a time; a click while busy is ignored.
    if (busy_) {
        return;
    }
    const QList<PastedLine> lines = parsePastedLines(codesEdit->toPlainText());
    if (lines.isEmpty()) {
        ui::MesajGoster(QStringLiteral("Lütfen parça kodlarını yazın ya da yapıştırın."),
                        ui::MessageKind::Warning, {ui::MessageButton::Ok}, ui::MessageButton::Ok,
                        this);
        return;
    }
    QStringList codes;
    for (const PastedLine& line : lines) {
        for (const CodeReading& reading : line.readings) {
            const QString code = wire::normalisePartCode(reading.code);
            // Lines with a problem from parsing are not looked up, and readings whose normalised
            // code is empty are skipped. A code met on several lines or readings is looked up
            // once.
            if (line.problem.isEmpty() && !code.isEmpty() && !codes.contains(code)) {
                codes << code;
            }
        }
    }
    auto job = std::make_shared<ResolveJob>(codes);
    const int total = int(codes.size());
    setBusy(true, total);
    // These closures keep the job alive, as do the workers' lambdas.
    progress_ = [job] { return job->done.load(); };
    stop_ = [job] { job->stopped = true; };

    // finish uses the lines as parsed here, not the text as it stands when the lookups end.
    auto finish = [this, job, lines, then] {
        setBusy(false);
        // A lost connection or a stop shows no outcomes and leaves resolved_ as it was, so then
        // (the add) does not run.
        if (job->connectionLost) {
            ui::showConnectionError(this);
            return;
        }
        if (job->stopped) {
            // A half-checked list would report the codes not looked up as unknown.
            statusLabel->setText(QStringLiteral("Kontrol durduruldu: %1 / %2 kod")
                                     .arg(job->done.load())
                                     .arg(job->codes.size()));
            return;
        }
        QHash<QString, QList<StockCandidate>> matches;
        for (int i = 0; i < job->codes.size(); ++i) {
            // found is indexed like codes: job->found[i] holds the candidates of job->codes[i].
            matches.insert(job->codes[i], job->found[size_t(i)]);
        }
        QList<LineOutcome> outcomes;
        for (const PastedLine& line : lines) {
            outcomes << decideLine(line, matches);
        }
        showOutcomes(outcomes, false);
        resolved_ = true;
        if (then) {
            then();
        }
    };
    // When every line had a problem or no code, nothing is looked up and the lines are decided at
    // once.
    if (total == 0) {
        finish();
        return;
    }
    // There are never more workers than codes; with 3 codes, three workers get one code each.
    const int workers = std::min(kLookupWorkers, total);
    auto remaining = std::make_shared<int>(workers);
    // The workers get a copy of the login record, never shared_.sbilgi itself.
    const TSonucBilgisi login = shared_.sbilgi;
    for (int w = 0; w < workers; ++w) {
        // Each worker gets a contiguous share: with 10 codes and 4 workers the ranges are [0,2),
        // [2,5), [5,7) and [7,10).
        const int from = total * w / workers, to = total * (w + 1) / workers;
        // Each worker gets a closed clone of its own, opened and used on its thread only.
        std::shared_ptr<ServerConnection> clone = shared_.bagc.clone();
        clone->close();
        app::Async([clone, login, job, from, to] { resolveCodes(*clone, login, *job, from, to); })
            ->Await(
                [remaining, finish] {
                    // The count starts at the number of workers, so only the last worker to report
                    // back runs finish, and only once.
                    if (--*remaining == 0) {
                        finish();
                    }
                },
                this);
    }
}

void QuickOrderDialog::addToBasket() {
    if (busy_) {
        return;
    }
    // An edited text is checked first. The add follows only if that check ends without a stop or a
    // lost connection.
    if (!resolved_) {
        startResolve([this] { startAdd(); });
        return;
    }
    startAdd();
}

void QuickOrderDialog::startAdd() {
    const QList<QuickOrderItem> items = sumByItem(outcomes_);
    // No line of outcomes_ yields an item, so nothing is sent and no job starts.
    if (items.isEmpty()) {
        ui::MesajGoster(QStringLiteral("Sepete eklenecek parça yok: hiçbir satır tek bir parçaya "
                                       "karşılık gelmiyor."),
                        ui::MessageKind::Warning, {ui::MessageButton::Ok}, ui::MessageButton::Ok,
                        this);
        return;
    }
    auto job = std::make_shared<AddJob>(items);
    setBusy(true, int(items.size()));
    progress_ = [job] { return job->done.load(); };
    stop_ = [job] { job->stopped = true; };
    // All items go through one background call on a single closed clone.
    std::shared_ptr<ServerConnection> clone = shared_.bagc.clone();
    clone->close();
    const TSonucBilgisi login = shared_.sbilgi;
    app::Async([clone, login, job] { addItems(*clone, login, *job); })
        ->Await(
            [this, job] {
                setBusy(false);
                int added = 0;
                // done maps each stock number to whether its item was added; added counts items.
                QHash<int, bool> done;
                QStringList refused;
                for (qsizetype i = 0; i < job->items.size(); ++i) {
                    const bool ok = job->added[size_t(i)];
                    done.insert(job->items[i].item.stokno, ok);
                    added += ok ? 1 : 0;
                    // An item refused with an error text is listed with its codes. A failure
                    // without text shows only among the codes not added.
                    if (!ok && !job->errors[size_t(i)].isEmpty()) {
                        refused << job->items[i].codes.join(QStringLiteral(", ")) + u": "_qs +
                                       job->errors[size_t(i)];
                    }
                }
                // A lost connection is reported, but whatever was added before it is still counted
                // and cleared from the window.
                if (job->connectionLost) {
                    ui::showConnectionError(this);
                }
                // The basket page reloads only when something went in and shared_.basket is set.
                if (added > 0 && shared_.basket) {
                    shared_.basket->SepetiYukle();
                }
                // What stays in the window is what did not reach the basket.
                QList<LineOutcome> left;
                QStringList notAdded;
                for (const LineOutcome& o : outcomes_) {
                    // A resolved line leaves the window when its stock number was added. Every
                    // other line stays, and each code not added is named once in the report.
                    if (o.kind == LineOutcome::Resolved && done.value(o.item.stokno)) {
                        continue;
                    }
                    left << o;
                    if (!notAdded.contains(o.reading.code)) {
                        notAdded << o.reading.code;
                    }
                }
                // The text is rewritten to the remaining lines, renumbered from 1. resolved_ stays
                // true, since these outcomes match the new text.
                showOutcomes(left, true);
                QString report = QStringLiteral("%1 satır sepete eklendi.").arg(added);
                if (job->stopped) {
                    report = QStringLiteral("Durduruldu. ") + report;
                }
                if (!notAdded.isEmpty()) {
                    report += u"\nEklenmeyen kodlar: "_qs + notAdded.join(QStringLiteral(", "));
                }
                if (!refused.isEmpty()) {
                    report += u"\n"_qs + refused.join(u'\n');
                }
                ui::MesajGoster(report, ui::MessageKind::Information, {ui::MessageButton::Ok},
                                ui::MessageButton::Ok, this);
            },
            this);
}

void QuickOrderDialog::dropProblems() {
    // Needs a finished check that is still current; otherwise outcomes_ may not match the text.
    if (busy_ || !resolved_) {
        return;
    }
    QList<LineOutcome> kept;
    for (const LineOutcome& o : outcomes_) {
        // Ambiguous, unknown and invalid lines are dropped, and their codes leave the text too.
        if (o.kind == LineOutcome::Resolved) {
            kept << o;
        }
    }
    showOutcomes(kept, true);
}

void QuickOrderDialog::showOutcomes(QList<LineOutcome> outcomes, bool rewriteText) {
    if (rewriteText) {
        QStringList texts;
        for (int i = 0; i < outcomes.size(); ++i) {
            // Lines are renumbered to their new place in the rewritten text, so SATIR in the grid
            // points to the right line.
            outcomes[i].line.lineNo = i + 1;
            texts << outcomes[i].line.text;
        }
        // rewriting_ keeps the textChanged handler from marking the check stale for text written
        // here.
        rewriting_ = true;
        codesEdit->setPlainText(texts.join(u'\n'));
        rewriting_ = false;
    }
    outcomes_ = std::move(outcomes);

    int found = 0, ambiguous = 0, unknown = 0, invalid = 0;
    // The grid lets go of results_ while it is closed and refilled, and takes it again after.
    resultGrid->detach();
    results_.close();
    for (const LineOutcome& o : outcomes_) {
        found += o.kind == LineOutcome::Resolved;
        ambiguous += o.kind == LineOutcome::Ambiguous;
        unknown += o.kind == LineOutcome::Unknown;
        invalid += o.kind == LineOutcome::Invalid;
        // The values follow the order of the defined columns; only resolved lines get a stock
        // name.
        results_.appendRow({o.line.lineNo, o.reading.code, o.reading.quantity, outcomeText(o),
                            o.kind == LineOutcome::Resolved ? o.item.adi : QString()});
    }
    resultGrid->attach(&results_);
    ui::SutunlariYay(*resultGrid);
    // Only non-zero counts are named, e.g. "5 satır: 3 bulundu, 2 bulunamadı".
    QString status = QStringLiteral("%1 satır: %2 bulundu").arg(outcomes_.size()).arg(found);
    if (ambiguous) {
        status += QStringLiteral(", %1 birden fazla parçaya uyuyor").arg(ambiguous);
    }
    if (unknown) {
        status += QStringLiteral(", %1 bulunamadı").arg(unknown);
    }
    if (invalid) {
        status += QStringLiteral(", %1 geçersiz").arg(invalid);
    }
    statusLabel->setText(status);
}

}  // namespace basket
