#include "client/catalogue/stock_line.h"

namespace catalogue {

void openBasketLine(app::SharedState&, const wire::ClientTable&, int) {}

}  // namespace catalogue
