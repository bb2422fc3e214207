/*
 * Serves the catalogue requests: a stock search, the lists of new and campaign items, and a part
 * picture, each registered by name in the method table. The search and the two lists price their
 * rows through an account's discount chain before they build a table packet. Search rows are
 * cached under the normalised text and the catalogue version, so a new version needs fresh rows.
 * The picture handler reads one stock row, copies its fields into a spec and hands that spec to a
 * cached JPEG renderer.
 */
#include <QSqlQuery>

#include "server/catalogue/catalogue_memory.h"
#include "server/catalogue/search_cache.h"
#include "server/catalogue/stock_block.h"
#include "server/catalogue/stock_search.h"
#include "server/dispatch/caller.h"
#include "server/dispatch/errors.h"
#include "server/dispatch/method_table.h"
#include "server/dispatch/server_settings.h"
#include "server/handlers/media_cache.h"
#include "server/handlers/shared_queries.h"
#include "server/media/part_picture.h"
#include "server/rules/search_text.h"
#include "server/storage/db_connection.h"

namespace server {
namespace {

// Longest search text, in characters, that checkLength accepts for parameter 0.
constexpr int kMaxSearchText = 100;

wire::Response stokAraGetirVarlenta(CallContext& call) {
    const QString text = call.text(0);
    checkLength(text, kMaxSearchText, "Arama metni");
    const Caller& caller = call.caller();
    const DiscountChain chain = accountChain(call.db, caller.carino);
    const QString normalised = normaliseSearchText(text);
    // Text that normalises to nothing answers an empty stock block, still priced with the chain,
    // and runs no search.
    if (normalised.isEmpty())
        return answer(wire::Value::table(wire::Kind::TablePacket, stockTable(StockBlock{}, chain)));

    const qint64 version = catalogueVersion(call.db);
    // The cache is asked for the rows of this text and version. The lambda, which captures call by
    // reference, produces them with searchStock, capped by the configured searchLimit.
    const auto found = SearchCache::instance().rows(normalised, version, [&] {
        return searchStock(call.db, &CatalogueMemory::instance(), normalised, version,
                           call.settings.searchLimit);
    });
    return answer(wire::Value::table(wire::Kind::TablePacket, stockTable(*found->cells(), chain)));
}

wire::Response stockList(CallContext& call, int carino, const QString& condition) {
    // A carino of 0 skips the account check and still gets a chain from accountChain. Any other
    // value must name an existing account.
    if (carino != 0)
        requireAccount(call.db, carino);
    const DiscountChain chain = accountChain(call.db, carino);
    // The condition is spliced into the SQL text as given, so only the fixed literals below reach
    // it. Ordering by group, then name, then stokno gives a stable row order.
    RowCursor& rows = call.db.select(
        QStringLiteral("SELECT %1 FROM stock s WHERE %2 ORDER BY s.anagrup, s.adi, s.stokno")
            .arg(stockSelectList(), condition));
    return answer(
        wire::Value::table(wire::Kind::TablePacket, stockTable(*readStockBlock(rows), chain)));
}

wire::Response yenilerVer2(CallContext& call) {
    return stockList(call, call.integer(0), QStringLiteral("s.yeni = 1"));
}

wire::Response kampanyaliVer2(CallContext& call) {
    return stockList(call, call.integer(0), QStringLiteral("s.kamp_fiyat > 0"));
}

wire::Response resimVer5(CallContext& call) {
    QSqlQuery& q =
        call.db.run(QStringLiteral("SELECT resim, adi, marka, barkod FROM stock WHERE stokno = ?"),
                    {call.integer(0)});
    // No such stock row, or a resim flag other than 1, answers an empty stream.
    if (!q.next() || q.value(0).toInt() != 1)
        return streamAnswer({});
    media::PartPictureSpec spec;
    spec.kind = media::partKindFor(q.value(1).toString());
    spec.brand = q.value(2).toString();
    spec.partCode = q.value(3).toString();
    // The stock number doubles as the render seed and as the first segment of the cache key.
    spec.seed = quint32(call.integer(0));
    // The query is finished only after every value it holds has been copied into spec.
    q.finish();
    return streamAnswer(
        cachedMedia(QStringLiteral("part/%1/%2/%3").arg(spec.seed).arg(spec.brand, spec.partCode),
                    [&] { return media::renderPartPictureJpeg(spec); }));
}

}  // namespace

// These methods are added without an Access argument, unlike the echo and login methods that pass
// Access::Open.
void registerCatalogueHandlers(MethodTable& table) {
    table.add("StokAraGetirVarlenta", stokAraGetirVarlenta);
    table.add("YenilerVer2", yenilerVer2);
    table.add("KampanyaliVer2", kampanyaliVer2);
    table.add("ResimVer5", resimVer5);
}

}  // namespace server
