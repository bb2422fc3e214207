#pragma once

#include <QStringView>

#include "client/ui/grid/grid_appearance.h"
#include "client/ui/grid/grid_column.h"

namespace catalogue {

/// The column tables and looks of the catalogue's three lists: the stock search result (`stok`),
/// the new items (`YENILER`) and the campaign items (`kampstok`). Each column carries its weight
/// for the width rule; the stock list's "Fiyat Bilgisi" column is drawn by its page.
ui::GridColumns stockListColumns();
ui::GridColumns newItemsColumns();
ui::GridColumns campaignColumns();

ui::GridAppearance stockListAppearance();
ui::GridAppearance newItemsAppearance();
ui::GridAppearance campaignAppearance();

/// The field of the custom-drawn price column of the stock list (bound to no table field).
inline constexpr QStringView kFiyatBilgisi = u"FiyatBilgisi";

}  // namespace catalogue
