#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class TSiparisDipAyrinti;

namespace orders {

struct OrderTotals;

/// The lower panel of the order detail and the balances windows: the order's state, delivery,
/// cargo and giver ("Sipariş Bilgileri"), the two notes ("Mesajınız:", "Siparişi Alanın Notu:")
/// and the totals ("Tutar").
class OrderFooterPanel : public QWidget {
    Q_OBJECT
public:
    explicit OrderFooterPanel(QWidget* parent = nullptr);

    /// Writes the footer record into the labels and memos. With `withSellerNote`, a seller's note
    /// that is not blank is appended to "Siparişi Alanın Notu:" under a rule and its heading.
    void showFooter(const TSiparisDipAyrinti& asagi, bool withSellerNote);
    /// Empties every footer text (the totals stay).
    void clearFooter();
    /// The first four totals with the money pattern, the grand total with at least two integer
    /// digits.
    void showTotals(const OrderTotals& totals);

private:
    QLabel *_sipdurun, *_teslimcinsi, *_kargocinsi, *_kargo, *_veren;
    QPlainTextEdit *_sizin, *_bizim;
    QLabel *aratoplaml, *indiriml, *nettutarl, *vergil, *geneltoplaml;
};

}  // namespace orders
