#include <QLocale>
#include <QSqlQuery>
#include <cmath>

#include "server/dispatch/caller.h"
#include "server/dispatch/errors.h"
#include "server/dispatch/method_table.h"
#include "server/handlers/line_columns.h"
#include "server/rules/money.h"
#include "server/storage/db_connection.h"

namespace server {
namespace {

// The range of a new open balance, as the client's quantity field offers it.
constexpr double kMinBalance = 1;
constexpr double kMaxBalance = 1000;

wire::Response bakiyelerVer2(CallContext& call) {
    return answer(orderLineTable().reader(call.db, orderLinesFrom() + QStringLiteral(R"(
        WHERE o.carino = ? AND l.miktar - l.teslimedilen - l.iptal > 0
        ORDER BY o.tarih, l.stokhar_no)"),
                                          {call.integer(0)}));
}

struct BalanceLine {
    int stokharNo = 0;
    double miktar = 0;
    double teslimedilen = 0;
    double iptal = 0;
    double kdv = 0;
    Kurus birimfiyat = 0;
    DiscountChain chain;
    double open() const { return miktar - teslimedilen - iptal; }
};

/// The order line the balance call names (by its order line number), checked against the
/// caller's account and the stock and basket numbers the caller sent.
BalanceLine balanceLine(CallContext& call, const Caller& caller) {
    const int stokno = call.integer(1), sepetSirano = call.integer(2), stokhar = call.integer(3);
    checkLength(call.text(6), 50, "Barkod");
    QSqlQuery& q = call.db.run(QStringLiteral(R"(
            SELECT o.carino, l.stokno, l.sepet_sirano, l.miktar, l.teslimedilen, l.iptal, l.kdv,
                l.birimfiyat, l.ind1, l.ind2, l.ind3, l.ind4
            FROM order_lines l JOIN orders o ON o.idno = l.idno
            WHERE l.stokhar_no = ?)") +
                                   call.db.driver().lockRows(),
                               {stokhar});
    if (!q.next())
        throwNotFound(QStringLiteral("Sipariş satırı bulunamadı: %1").arg(stokhar));
    if (q.value(0).toInt() != caller.carino)
        throwDenied(QStringLiteral("Sipariş satırı %1 başka bir cari hesaba ait.").arg(stokhar));
    if ((stokno != 0 && stokno != q.value(1).toInt()) ||
        (sepetSirano != 0 && sepetSirano != q.value(2).toInt()))
        throwInvalid(QStringLiteral("Stok ya da satır numarası sipariş satırı %1 ile tutmuyor.")
                         .arg(stokhar));
    BalanceLine l;
    l.stokharNo = stokhar;
    l.miktar = q.value(3).toDouble();
    l.teslimedilen = q.value(4).toDouble();
    l.iptal = q.value(5).toDouble();
    l.kdv = q.value(6).toDouble();
    l.birimfiyat = q.value(7).toLongLong();
    l.chain = {q.value(8).toDouble(), q.value(9).toDouble(), q.value(10).toDouble(),
               q.value(11).toDouble()};
    q.finish();
    // Only the lines the balances list shows: a delivered line's price belongs to a past order,
    // and a balance the dealer closed is not the customer's to open again.
    if (l.open() <= 0)
        throwInvalid(QStringLiteral("Sipariş satırı %1 açık bakiye taşımıyor (sipariş %2, teslim "
                                    "edilen %3, iptal %4).")
                         .arg(stokhar)
                         .arg(l.miktar)
                         .arg(l.teslimedilen)
                         .arg(l.iptal));
    return l;
}

wire::Response bakiyeDuzenle(CallContext& call) {
    const Caller& caller = call.caller();
    const BalanceLine l = balanceLine(call, caller);
    call.db.run(QStringLiteral("UPDATE order_lines SET iptal = miktar - teslimedilen "
                               "WHERE stokhar_no = ?"),
                {l.stokharNo});
    return answer(wire::Value::integer(1));
}

wire::Response bakiyeDegistir(CallContext& call) {
    const Caller& caller = call.caller();
    const double wanted = call.real(5);
    if (!(wanted >= kMinBalance && wanted <= kMaxBalance) || wanted != std::floor(wanted))
        throwInvalid(QStringLiteral("Yeni bakiye %1 ile %2 arasında bir tam sayı olmalı "
                                    "(gönderilen: %3).")
                         .arg(kMinBalance)
                         .arg(kMaxBalance)
                         .arg(wanted, 0, 'g', QLocale::FloatingPointShortest));
    const BalanceLine l = balanceLine(call, caller);
    const double deliverable = l.miktar - l.teslimedilen;
    if (wanted > deliverable)
        throwInvalid(QStringLiteral("Yeni bakiye sipariş edilenden fazla olamaz: en fazla %1 "
                                    "(sipariş %2, teslim edilen %3; gönderilen: %4).")
                         .arg(deliverable)
                         .arg(l.miktar)
                         .arg(l.teslimedilen)
                         .arg(wanted, 0, 'g', QLocale::FloatingPointShortest));
    call.db.run(QStringLiteral("UPDATE order_lines SET iptal = ? WHERE stokhar_no = ?"),
                {deliverable - wanted, l.stokharNo});
    return answer(wire::Value::integer(1));
}

wire::Response bakiyeFiyatDegistir(CallContext& call) {
    const Caller& caller = call.caller();
    if (caller.role != 2)
        throwDenied(
            QStringLiteral("Bakiye fiyatını yalnız yetkili satış temsilcisi değiştirebilir."));
    const double fiyat = call.real(7), ind = call.real(8);
    if (!std::isfinite(fiyat) || fiyat < 0 || fiyat > 1e9)
        throwInvalid(QStringLiteral("Fiyat 0 ile 1.000.000.000 arasında olmalı (gönderilen: %1).")
                         .arg(fiyat, 0, 'g', QLocale::FloatingPointShortest));
    if (!(ind >= 0 && ind <= 100))
        throwInvalid(QStringLiteral("İndirim oranı 0 ile 100 arasında olmalı."));
    const BalanceLine l = balanceLine(call, caller);
    const DiscountChain chain{ind, 0, 0, 0};
    const Kurus price = toKurus(fiyat);
    const LineAmounts a = lineAmounts(l.miktar, price, chain, l.kdv);
    call.db.run(QStringLiteral(R"(
            UPDATE order_lines SET birimfiyat = ?, ind1 = ?, ind2 = 0, ind3 = 0, ind4 = 0,
                tutar = ?, indirim_tutar = ?, net_birim = ?, net_tutar = ?, vergi_tutar = ?,
                price_set_by = ?
            WHERE stokhar_no = ?)"),
                {price, ind, a.tutar, a.indirimTutar, a.netBirim, a.netTutar, a.vergiTutar,
                 caller.sirano, l.stokharNo});
    return answer(wire::Value::integer(1));
}

}  // namespace

void registerBalanceHandlers(MethodTable& table) {
    table.add("BakiyelerVer2", bakiyelerVer2);
    table.add("BakiyeDuzenle", bakiyeDuzenle);
    table.add("BakiyeDegistir", bakiyeDegistir);
    table.add("BakiyeFiyatDegistir", bakiyeFiyatDegistir);
}

}  // namespace server
