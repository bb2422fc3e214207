#pragma once

#include <QDialog>
#include <QList>
#include <functional>

#include "client/basket/quick_order_match.h"
#include "wire/client_table.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace app {
struct SharedState;
}
namespace ui {
class DataGrid;
}

namespace basket {

/// "Hızlı Sipariş": part codes typed, pasted (also spreadsheet columns) or scanned, one per line
/// with an optional quantity, are looked up with the stock search on background calls and put
/// into the basket together. A code must name exactly one item; ambiguous and unknown codes are
/// listed for the user to correct or drop, never guessed. Closing the window while it still holds
/// codes (those not added) asks first.
class QuickOrderDialog : public QDialog {
    Q_OBJECT
public:
    QuickOrderDialog(app::SharedState& shared, QWidget* parent = nullptr);
    ~QuickOrderDialog() override;

    /// "Kontrol Et": looks every code up and lists what each line names.
    void checkCodes();
    /// "Sepete Ekle": looks the codes up when needed, adds the resolved lines, reloads the basket
    /// once and reports.
    void addToBasket();
    /// "Sorunluları Çıkar": drops the lines that name no single item.
    void dropProblems();
    /// Whether a lookup or an add is running; "Kapat" (and Escape) then stops it.
    bool busy() const { return busy_; }
    const QList<LineOutcome>& outcomes() const { return outcomes_; }

    QPlainTextEdit* codesEdit;
    QPushButton* checkButton;
    QPushButton* dropButton;
    QPushButton* addButton;
    QPushButton* closeButton;
    QProgressBar* progressBar;
    QLabel* statusLabel;
    ui::DataGrid* resultGrid;

public Q_SLOTS:
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void startResolve(std::function<void()> then);
    void startAdd();
    void setBusy(bool busy, int total = 0);
    /// Shows `outcomes` in the list and, rewritten line by line, in the text.
    void showOutcomes(QList<LineOutcome> outcomes, bool rewriteText);

    app::SharedState& shared_;
    QList<LineOutcome> outcomes_;
    bool resolved_ = false;
    bool busy_ = false;
    bool rewriting_ = false;
    wire::ClientTable results_;
    QTimer* progressTimer_;
    std::function<int()> progress_;
    std::function<void()> stop_;  ///< stops the running lookup or add
};

}  // namespace basket
