#pragma once

#include <QPointer>

#include "client/app/page.h"

class QLabel;

namespace account {

/// "Sanal Pos": the dealer's card payment page for the current account. Every showing fetches the
/// account's balance text (`CariDurumVer`) in the background, builds the page address and opens
/// it in the embedded browser `sitem` (made on first use) when the browser engine is new enough,
/// else in the desktop's Chrome or Chromium, else refuses with a warning.
class CardPaymentPage : public app::Page {
    Q_OBJECT
public:
    CardPaymentPage(app::SharedState& shared, QWidget* sheet);

    void shown() override;
    void hidden() override;
    /// With the embedded browser, the page's first field takes the focus once the page is loaded.
    bool takeKeyboardFocus() override;

    /// Fetches the balance and opens the payment page.
    void ssShow();

    /// The page address last built (empty before the first).
    QString adres() const { return adres_; }
    /// The embedded browser once it was made, else nullptr.
    QWidget* browser() const { return sitem; }
    bool loading() const { return loading_; }

private:
    /// Opens the page for the balance text; an empty text means the server did not answer.
    void openPaymentPage(const QString& bakiye);
    /// `sitem`, made on first use; nullptr when the program has no embedded browser.
    QWidget* embeddedBrowser();
    /// Shows `text` in place of the page; an empty text shows the page again.
    void showNote(const QString& text);
    /// A page finished loading in `sitem`.
    void pageLoaded(bool ok);

    QWidget* sitem = nullptr;
    QLabel* durum = nullptr;
    QString adres_;
    bool loading_ = false;
    /// Set while a tab choice from the keyboard waits for the page: the focus the user had then.
    QPointer<QWidget> focusBeforeLoad_;
    bool focusOnLoad_ = false;
};

}  // namespace account
