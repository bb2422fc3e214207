#pragma once

#include "client/ui/grid/grid_column.h"

namespace basket {

/// The basket grid's column table in display order, with weights, visibility and cell kinds.
ui::GridColumns basketColumns();

}  // namespace basket
