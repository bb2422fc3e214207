#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "server/rules/money.h"
#include "wire/client_table.h"

namespace server {

class RowCursor;

/// The columns of every stock list (search, new items, campaign items).
const QList<wire::ColumnDef>& stockColumns();
/// The select list (over "stock s") that readStockBlock reads.
QString stockSelectList();

/// The part of a stock list that is the same for every account: all columns up to FIYAT, plus
/// what the account's prices are worked out from. Read once, it serves any account's list.
struct StockBlock {
    StockBlock();  ///< no rows

    wire::ClientTable fixed;  ///< the leading columns of stockColumns() without the account's
    std::vector<Kurus> liste, kamp;
    std::vector<double> kdv;
    std::vector<QByteArray> campaignText;  ///< INDIRIMYAZI of a campaign row, empty otherwise

    int rowCount() const { return int(liste.size()); }
    qsizetype memoryBytes() const;
};

/// Reads every row of a cursor over stockSelectList(), calling `alsoRead` on each (for columns
/// the select list has after those).
std::shared_ptr<const StockBlock> readStockBlock(
    RowCursor& rows, int expectedRows = 0,
    const std::function<void(RowCursor&)>& alsoRead = nullptr);

/// One row of a block.
struct StockRowRef {
    const StockBlock* block;
    int row;
};

/// A block of the given rows, in the order given (cells copied as they are).
std::shared_ptr<const StockBlock> selectStockRows(const std::vector<StockRowRef>& rows);

/// The stock list of a block for an account's discount chain (see docs/server.md for the prices).
std::shared_ptr<wire::ClientTable> stockTable(const StockBlock& block, const DiscountChain& chain);

}  // namespace server
