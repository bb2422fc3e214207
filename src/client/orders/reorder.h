#pragma once

class QWidget;

namespace wire {
class ClientTable;
}
namespace app {
struct SharedState;
}

namespace orders {

/// "Tekrar Sipariş": puts the lines of an earlier order back into the basket at today's prices,
/// through the same requests as the stock line dialog: a new line with SepetEkle2 (today's price
/// and discounts from the stock search), an item already in the basket with its quantity raised
/// on its line with SepetGuncelle2. Lines of one item are added together. Then the basket is
/// reloaded and the user told how many lines went in (and which items could not be found).
/// Returns the number of lines that went in.
int TekrarSiparis(app::SharedState& shared, const wire::ClientTable& lines, QWidget* owner);

}  // namespace orders
