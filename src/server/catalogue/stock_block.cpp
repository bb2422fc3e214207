/*
 * Reads stock rows from the database into a StockBlock, gathers chosen rows into new blocks, and
 * completes them with one account's prices for the client. readStockBlock fills the 35
 * account-independent columns from a cursor whose column order is stockSelectList's. Beside each
 * row it keeps the list price, the campaign price, the VAT rate and a campaign discount text.
 * selectStockRows copies referenced rows, from one block or several, into a new block. stockTable
 * puts the block's columns next to the discount and net-price columns computed from an account's
 * discount chain. The indices in readStockBlock, kCodeColumns, kFirstAccountColumn and the enum
 * below all depend on the order of stockColumns and stockSelectList staying in step.
 */
#include "server/catalogue/stock_block.h"

#include <cmath>

#include "server/handlers/table_builder.h"
#include "server/rules/states.h"
#include "server/storage/row_cursor.h"
#include "wire/client_table_appender.h"
#include "wire/client_table_storage.h"
#include "wire/column_filler.h"

namespace server {

namespace {

// Columns from IND1 on depend on the account's discount chain; those before it do not.
constexpr int kFirstAccountColumn = 35;

// The output column indices 35 to 42, the last eight entries of stockColumns, which stockTable
// fills per account.
enum AccountColumn {
    Ind1 = kFirstAccountColumn,
    Ind2,
    Ind3,
    Ind4,
    Indirim,
    IndirimYazi,
    Net,
    Kdvli
};

}  // namespace

// Built once on first call. Its order is the client table's column order, and other code addresses
// columns by position in it.
const QList<wire::ColumnDef>& stockColumns() {
    static const QList<wire::ColumnDef> columns = {
        intColumn("STOK_STOKNO"),
        textColumn("BARKOD", 50),
        intColumn("BARKOD_BARKODNO"),
        textColumn("ADI", 100),
        textColumn("DIGERADI", 100),
        textColumn("MARKA", 50),
        textColumn("MODEL", 50),
        textColumn("FINISHKOD", 30),
        textColumn("URETICIKODU", 30),
        textColumn("OEM1", 30),
        textColumn("OEM2", 30),
        textColumn("OEM3", 30),
        textColumn("OEM4", 30),
        textColumn("OEMNO", 30),
        textColumn("DPKOD", 20),
        textColumn("PKOD", 20),
        textColumn("ANAGRUP", 50),
        textColumn("OZELKOD", 30),
        textColumn("BIRIM", 10),
        realColumn("KDV"),
        realColumn("KALAN"),
        realColumn("DEPOBIRADET"),
        realColumn("DEPOIKIADET"),
        intColumn("DEPOBIRDURUM"),
        intColumn("DEPOIKIDURUM"),
        intColumn("DURUM"),
        realColumn("ALINANSIPARIS"),
        realColumn("VERILENSIPARIS"),
        intColumn("RESIM"),
        intColumn("Y"),
        intColumn("K"),
        realColumn("LISTEFIYAT1"),
        realColumn("KAMPFIYAT"),
        realColumn("ESKIFIYAT"),
        realColumn("FIYAT"),
        realColumn("IND1"),
        realColumn("IND2"),
        realColumn("IND3"),
        realColumn("IND4"),
        realColumn("INDIRIM"),
        textColumn("INDIRIMYAZI", 30),
        realColumn("NETFIYAT"),
        realColumn("KDVDAHIL"),
    };
    return columns;
}

// Thirty columns, at cursor indices 0 to 29 (stokno is 0, liste_fiyat 28, kamp_fiyat 29). A column
// appended after them in a query is therefore at index 30.
QString stockSelectList() {
    return QStringLiteral(
        "s.stokno, s.barkod, s.barkodno, s.adi, s.digeradi, s.marka, s.model, s.finishkod, "
        "s.ureticikodu, s.oem1, s.oem2, s.oem3, s.oem4, s.oemno, s.dpkod, s.pkod, s.anagrup, "
        "s.ozelkod, s.birim, s.kdv, s.depo1_adet, s.depo2_adet, s.depo1_durum, s.depo2_durum, "
        "s.alinansiparis, s.verilensiparis, s.resim, s.yeni, s.liste_fiyat, s.kamp_fiyat");
}

StockBlock::StockBlock() {
    // A block's table holds only the columns before IND1. Account columns are added later by
    // stockTable.
    fixed.defineColumns(stockColumns().mid(0, kFirstAccountColumn));
}

qsizetype StockBlock::memoryBytes() const {
    // The numeric side vectors are counted as 24 bytes a row, sized by liste, which gets one entry
    // per row just as kamp and kdv do.
    qsizetype bytes = fixed.memoryBytes() + qsizetype(liste.size()) * 24;
    for (const QByteArray& text : campaignText)
        bytes += qsizetype(sizeof text) + text.size();
    return bytes;
}

namespace {

// The cells taken over from the row as they are (a NULL stays null).
void copyText(wire::TableAppender& out, RowCursor& row, int col) {
    // A null view is written as a null cell, and an empty but non-null one as empty text.
    const QByteArrayView text = row.utf8(col);
    if (text.isNull())
        out.null();
    else
        out.text(text);
}

void copyInteger(wire::TableAppender& out, RowCursor& row, int col) {
    if (row.isNull(col))
        out.null();
    else
        out.integer(row.integer(col));
}

void copyReal(wire::TableAppender& out, RowCursor& row, int col) {
    if (row.isNull(col))
        out.null();
    else
        out.real(row.real(col));
}

// The rate from the list price to the net price, in percent with two decimals.
double totalRate(Kurus liste, Kurus net) {
    // For example, liste 10000 and net 7500 give (1 − 0.75) × 10000 = 2500, rounded and divided by
    // 100, so 25.00. A list price of 0 or less gives 0 rather than dividing by it.
    return liste > 0 ? std::round((1.0 - double(net) / double(liste)) * 10000.0) / 100.0 : 0.0;
}

}  // namespace

std::shared_ptr<const StockBlock> readStockBlock(RowCursor& row, int expectedRows,
                                                 const std::function<void(RowCursor&)>& alsoRead) {
    auto block = std::make_shared<StockBlock>();
    // Reserving is skipped when the caller gives no positive row count. The vectors then grow as
    // rows arrive.
    if (expectedRows > 0) {
        block->fixed.reserveRows(expectedRows);
        block->liste.reserve(size_t(expectedRows));
        block->kamp.reserve(size_t(expectedRows));
        block->kdv.reserve(size_t(expectedRows));
        block->campaignText.reserve(size_t(expectedRows));
    }
    wire::TableAppender out(block->fixed);
    while (row.next()) {
        // These values are read up front because each one feeds more than one output cell or one
        // of the side vectors.
        const double kdv = row.real(19);
        const double d1 = row.real(20), d2 = row.real(21);
        const int s1 = int(row.integer(22)), s2 = int(row.integer(23));
        const Kurus liste = row.integer(28);
        const Kurus kamp = row.integer(29);
        const bool campaign = kamp > 0;

        copyInteger(out, row, 0);
        copyText(out, row, 1);
        copyInteger(out, row, 2);
        for (int col = 3; col <= 18; ++col)
            copyText(out, row, col);
        // KDV, then KALAN as the sum of both depots' quantities, then each depot's quantity.
        out.real(kdv).real(d1 + d2).real(d1).real(d2);
        // DURUM is not read but derived from the two depot states.
        out.integer(s1).integer(s2).integer(overallStockState(s1, s2));
        copyReal(out, row, 24);
        copyReal(out, row, 25);
        copyInteger(out, row, 26);
        copyInteger(out, row, 27);
        // K is 1 for a campaign item. Then come LISTEFIYAT1, KAMPFIYAT (0 without a campaign),
        // ESKIFIYAT (the list price) and FIYAT (the campaign price when there is one, else the
        // list price).
        out.integer(campaign ? 1 : 0)
            .real(toLira(liste))
            .real(campaign ? toLira(kamp) : 0.0)
            .real(toLira(liste))
            .real(toLira(campaign ? kamp : liste));
        out.endRow();
        // Called while the cursor is still on this row, so the callback reads columns beyond
        // stockSelectList from the same row.
        if (alsoRead)
            alsoRead(row);

        block->liste.push_back(liste);
        block->kamp.push_back(kamp);
        block->kdv.push_back(kdv);
        // "%" followed by the campaign's total rate with up to four significant digits. For
        // example, liste 10000 and kamp 7500 give "%25". Rows without a campaign get an empty
        // text.
        block->campaignText.push_back(
            campaign ? QStringLiteral("%%1").arg(totalRate(liste, kamp), 0, 'g', 4).toUtf8()
                     : QByteArray());
    }
    return block;
}

namespace {

// Copies cell by cell, nulls kept.
void appendCells(wire::ClientTable& to, const std::vector<StockRowRef>& rows) {
    // Each column's declared type picks the accessor, since rows may come from different blocks.
    const QList<wire::ColumnDef>& columns = to.columns();
    wire::TableAppender out(to);
    for (const auto& [from, row] : rows) {
        const wire::ClientTable& cells = from->fixed;
        for (int col = 0; col < kFirstAccountColumn; ++col) {
            if (cells.isNull(row, col))
                out.null();
            else if (columns[col].type == wire::FieldType::Integer)
                out.integer(cells.integerAt(row, col));
            else if (columns[col].type == wire::FieldType::Real)
                out.real(cells.realAt(row, col));
            else
                out.text(cells.utf8At(row, col));
        }
        out.endRow();
    }
}

// Copies rows of one block without nulls column by column into arrays of their final size.
void fillColumns(wire::ClientTable& to, const StockBlock& from, const std::vector<int>& rows) {
    // The filler is told the final row count, so each column is written whole rather than row by
    // row.
    wire::ColumnFiller fill(to, int(rows.size()));
    for (int col = 0; col < kFirstAccountColumn; ++col) {
        const wire::ColumnData& source = from.fixed.storage().data[col];
        switch (source.type) {
            case wire::FieldType::Integer:
                // Integer cells are read as qint32 from the source's fixed-width storage.
                fill.integers(col,
                              [&](int at) { return source.fixedAt<qint32>(rows[size_t(at)]); });
                break;
            case wire::FieldType::Real:
                fill.reals(col, [&](int at) { return source.doubleAt(rows[size_t(at)]); });
                break;
            default:
                fill.texts(col, [&](int at) { return source.utf8(rows[size_t(at)]); });
        }
    }
    fill.finish();
}

// The rows when all come from one block with no null cell, else nullptr.
const StockBlock* singleBlockWithoutNulls(const std::vector<StockRowRef>& rows) {
    if (rows.empty())
        return nullptr;
    const StockBlock* block = rows.front().block;
    for (const StockRowRef& ref : rows)
        if (ref.block != block)
            return nullptr;
    // Any null anywhere in the source block, not only in the chosen rows, sends the rows to the
    // cell-by-cell copy.
    for (const wire::ColumnData& column : block->fixed.storage().data)
        if (column.nulls)
            return nullptr;
    return block;
}

}  // namespace

std::shared_ptr<const StockBlock> selectStockRows(const std::vector<StockRowRef>& rows) {
    auto block = std::make_shared<StockBlock>();
    // The column-wise copy applies only to one block with no nulls. Every other case, including an
    // empty list, takes appendCells.
    if (const StockBlock* from = singleBlockWithoutNulls(rows)) {
        std::vector<int> numbers;
        numbers.reserve(rows.size());
        for (const StockRowRef& ref : rows)
            numbers.push_back(ref.row);
        fillColumns(block->fixed, *from, numbers);
    } else {
        appendCells(block->fixed, rows);
    }
    const auto count = rows.size();
    block->liste.reserve(count);
    block->kamp.reserve(count);
    block->kdv.reserve(count);
    block->campaignText.reserve(count);
    // The side vectors are copied in the same order as the cells, so row i of every part refers to
    // the same item.
    for (const auto& [from, row] : rows) {
        block->liste.push_back(from->liste[size_t(row)]);
        block->kamp.push_back(from->kamp[size_t(row)]);
        block->kdv.push_back(from->kdv[size_t(row)]);
        block->campaignText.push_back(from->campaignText[size_t(row)]);
    }
    return block;
}

std::shared_ptr<wire::ClientTable> stockTable(const StockBlock& block,
                                              const DiscountChain& accountChain) {
    const int rows = block.rowCount();
    auto table = std::make_shared<wire::ClientTable>();
    table->defineColumns(stockColumns());
    wire::ColumnFiller fill(*table, rows);
    // The 35 account-independent columns come straight from the block's table by column.
    for (int col = 0; col < kFirstAccountColumn; ++col)
        fill.share(col, block.fixed, col);

    auto campaign = [&](int row) { return block.kamp[size_t(row)] > 0; };
    // A campaign price is already net: the account's discounts do not apply on top of it.
    std::vector<Kurus> net(static_cast<size_t>(rows));
    // A campaign row's net price is its campaign price; any other row's is its list price passed
    // through the account's discount chain.
    for (int row = 0; row < rows; ++row)
        net[size_t(row)] = campaign(row) ? block.kamp[size_t(row)]
                                         : netUnitPrice(block.liste[size_t(row)], accountChain);
    // Campaign rows show 0 for each of the account's discount rates.
    auto rate = [&](int row, double accountRate) { return campaign(row) ? 0.0 : accountRate; };
    fill.reals(Ind1, [&](int row) { return rate(row, accountChain.ind1); });
    fill.reals(Ind2, [&](int row) { return rate(row, accountChain.ind2); });
    fill.reals(Ind3, [&](int row) { return rate(row, accountChain.ind3); });
    fill.reals(Ind4, [&](int row) { return rate(row, accountChain.ind4); });
    // INDIRIM is the total rate from list to net price, so a campaign row shows its campaign rate
    // here.
    fill.reals(Indirim,
               [&](int row) { return totalRate(block.liste[size_t(row)], net[size_t(row)]); });
    // Built once and returned by reference for every non-campaign row, so it must outlive
    // fill.finish().
    const QByteArray chainText = accountChain.text().toUtf8();
    fill.texts(IndirimYazi, [&](int row) -> const QByteArray& {
        return campaign(row) ? block.campaignText[size_t(row)] : chainText;
    });
    fill.reals(Net, [&](int row) { return toLira(net[size_t(row)]); });
    fill.reals(Kdvli,
               [&](int row) { return toLira(withVat(net[size_t(row)], block.kdv[size_t(row)])); });
    fill.finish();
    return table;
}

}  // namespace server
