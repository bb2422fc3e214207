#pragma once

namespace wire {
class ClientTable;
}

namespace app {
struct SharedState;
}

namespace catalogue {

/// Opens the stock line dialog for row `row` of the basket table `sepet` (the line's quantity,
/// prices and picture) and, when the user confirms, sends the change (`SepetSatiriGuncelle`). The
/// caller reloads the basket afterwards, whatever the result.
void openBasketLine(app::SharedState& shared, const wire::ClientTable& sepet, int row);

}  // namespace catalogue
