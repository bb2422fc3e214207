/*
 * Order queries for one account: its orders with totals, one order's lines, one order's footer
 * fields, and all of its order lines, optionally for a single stock item. The two handlers for a
 * single order first call requireOrder, which throws for a missing order and, when carino is not
 * 0, for an order of another account. The line lists read orderLineTable through orderLinesFrom
 * plus a WHERE clause.
 */
#include <QSqlQuery>

#include "server/dispatch/errors.h"
#include "server/dispatch/method_table.h"
#include "server/handlers/line_columns.h"
#include "server/handlers/order_totals.h"
#include "server/rules/states.h"
#include "server/storage/db_connection.h"
#include "wire/records/siparis_dip_ayrinti.h"

namespace server {
namespace {

wire::Response oncekiSiparisler(CallContext& call) {
    // The table is a subset of orderTotalColumns picked by name, in this order, and is built once
    // on the first call.
    static const ResultTable orders(columnsNamed(
        orderTotalColumns(), {"CARINO", "IDNO", "TARIH", "KUR", "KURTL", "VERENIDNO", "KARGO",
                              "TESLIM", "VEREN", "CARIKOD", "CARIADI", "VERGI", "NETTUTAR", "TUTAR",
                              "DURUM", "KARGOADI", "VERENINNOTU", "ALANNOTU"}));
    // Newest orders come first, and idno breaks ties between orders with the same timestamp.
    return answer(
        orders.reader(call.db,
                      ordersWithTotalsFrom() +
                          QStringLiteral("WHERE o.carino = ? ORDER BY o.tarih DESC, o.idno DESC"),
                      {call.integer(0)}));
}

/// Throws unless the order exists and, when carino is not 0, belongs to that account.
void requireOrder(DbConnection& db, int idno, int carino) {
    // scalar gives an invalid QVariant when no order has this idno.
    const QVariant owner =
        db.scalar(QStringLiteral("SELECT carino FROM orders WHERE idno = ?"), {idno});
    if (!owner.isValid())
        throwNotFound(QStringLiteral("Sipariş bulunamadı: %1").arg(idno));
    // A carino of 0 skips the ownership check.
    if (carino != 0 && owner.toInt() != carino)
        throwDenied(QStringLiteral("Sipariş %1 başka bir cari hesaba ait.").arg(idno));
}

wire::Response siparisAyrintisi2(CallContext& call) {
    const int carino = call.integer(0), idno = call.integer(1);
    requireOrder(call.db, idno, carino);
    // The lines of the order are listed in stokhar_no order.
    return answer(orderLineTable().reader(
        call.db, orderLinesFrom() + QStringLiteral("WHERE l.idno = ? ORDER BY l.stokhar_no"),
        {idno}));
}

wire::Response siparisAytintisiDip(CallContext& call) {
    const int carino = call.integer(0), idno = call.integer(1);
    requireOrder(call.db, idno, carino);
    // The LEFT JOINs let the footer be read even when the order has no cargo kind, delivery kind,
    // cargo firm or giving user.
    QSqlQuery& q = call.db.run(QStringLiteral(R"(
            SELECT o.musteri_notu, o.durum, COALESCE(u.gorunen_ad, ''), COALESCE(f.adi, ''),
                o.bizim_notu, COALESCE(d.adi, ''), COALESCE(k.adi, ''), o.satici_notu
            FROM orders o
            LEFT JOIN cargo_kinds k ON k.id = o.kargo_tur
            LEFT JOIN delivery_kinds d ON d.id = o.teslim_id
            LEFT JOIN cargo_firms f ON f.sirano = o.kargo_firma
            LEFT JOIN users u ON u.sirano = o.verenid
            WHERE o.idno = ?)"),
                               {idno});
    TSiparisDipAyrinti r;
    if (q.next()) {
        r.SetSizinMesaj(q.value(0).toString());
        // The stored state number is turned into its name.
        r.SetDurumu(orderStateName(q.value(1).toInt()));
        r.SetVeren(q.value(2).toString());
        r.SetKargo(q.value(3).toString());
        r.SetBizimMesaj(q.value(4).toString());
        r.SetTeslimCinsi(q.value(5).toString());
        r.SetKargoCinsi(q.value(6).toString());
        r.SetSaticiNotu(q.value(7).toString());
    }
    q.finish();
    return answer(wire::Value::record(wire::recordToJson(r)));
}

wire::Response tumSiparislerVer(CallContext& call) {
    const int carino = call.integer(0), stokno = call.integer(1);
    // A stokno of 0 makes "? = 0" true, so every line of the account is listed. stokno is bound
    // twice because it fills two placeholders.
    return answer(orderLineTable().reader(call.db, orderLinesFrom() + QStringLiteral(R"(
        WHERE o.carino = ? AND (? = 0 OR l.stokno = ?)
        ORDER BY o.tarih DESC, l.stokhar_no)"),
                                          {carino, stokno, stokno}));
}

}  // namespace

// These methods take no Access argument, unlike the open login and echo methods.
void registerOrderHandlers(MethodTable& table) {
    table.add("OncekiSiparisler", oncekiSiparisler);
    table.add("SiparisAyrintisi2", siparisAyrintisi2);
    table.add("SiparisAytintisiDip", siparisAytintisiDip);
    table.add("TumSiparislerVer", tumSiparislerVer);
}

}  // namespace server
