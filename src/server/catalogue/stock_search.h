#pragma once

#include <QString>
#include <memory>

#include "server/catalogue/stock_block.h"

namespace server {

class CatalogueMemory;
class Session;

/// The account-independent rows of a stock search for a normalised, non-empty text at a
/// catalogue version: first every item one of whose part codes (BARKOD, URETICIKODU, OEM1–OEM4,
/// OEMNO) normalises to the text, then the other items whose search text contains it, each group
/// in stock-number order, at most `limit` rows in all. The cells come from the catalogue snapshot
/// of `memory` when it holds one for that version, else (or without `memory`) from the database.
std::shared_ptr<const StockBlock> searchStock(Session& db, CatalogueMemory* memory,
                                              const QString& normalised, qint64 version, int limit);

}  // namespace server
