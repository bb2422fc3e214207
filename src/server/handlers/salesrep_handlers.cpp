/*
 * Serves the staff methods: account search and account lists, the count of baskets, order counts
 * per state, and two period reports on orders and best-selling stock. Account lists go through
 * server::accountList with an AccountSelection that says which accounts to return. Both reports
 * are ResultTables built once and run with a period condition that limits role-1 callers to their
 * own accounts. registerSalesRepHandlers adds every method as Access::StaffOnly, including
 * raporGetir from report_documents.cpp.
 */
#include <QDate>
#include <QSqlQuery>

#include "server/accounts/account_list.h"
#include "server/accounts/account_memory.h"
#include "server/dispatch/caller.h"
#include "server/dispatch/errors.h"
#include "server/dispatch/method_table.h"
#include "server/handlers/order_totals.h"
#include "server/handlers/result_table.h"
#include "server/rules/money.h"
#include "server/rules/search_text.h"
#include "server/rules/states.h"
#include "server/rules/stored_date.h"
#include "server/storage/db_connection.h"
#include "wire/records/tus_sonuclari.h"

namespace server {
namespace {

/// The accounts `which` names, from the accounts kept in memory where possible.
wire::Response accountList(CallContext& call, const AccountSelection& which) {
    // The call is qualified so that the three-argument accountList from account_list.h is called,
    // not this two-argument one.
    return answer(wire::Value::table(
        wire::Kind::RowReader, server::accountList(call.db, &AccountMemory::instance(), which)));
}

/// Accounts whose code, name, tax number, telephones or place contain the text, with case,
/// Turkish letters, blanks, dots, dashes and slashes disregarded; all accounts for an empty text.
wire::Response cariAra(CallContext& call) {
    const QString text = call.text(1);
    checkLength(text, 100, "Arama metni");
    AccountSelection which;
    // When normalisation leaves nothing, every account is listed.
    which.normalised = normaliseSearchText(text);
    which.kind = which.normalised.isEmpty() ? AccountSelection::Kind::All
                                            : AccountSelection::Kind::Containing;
    return accountList(call, which);
}

/// 1: accounts with basket lines; 2 to 7: accounts with orders in the state n - 1.
wire::Response cariSepetVer(CallContext& call) {
    const int n = call.integer(1);
    // For example, n = 3 selects accounts with orders in state 2. For n = 1, state is set to 0 but
    // the kind WithBasket applies.
    if (n < 1 || n > 1 + kOrderStateCount)
        throwInvalid(QStringLiteral("Liste kodu 1 ile 7 arasında olmalı (gönderilen: %1).").arg(n));
    AccountSelection which;
    which.kind =
        n == 1 ? AccountSelection::Kind::WithBasket : AccountSelection::Kind::WithOrdersInState;
    which.state = n - 1;
    return accountList(call, which);
}

wire::Response sepetSayisi(CallContext& call) {
    // Counts accounts that have basket lines, not the lines themselves.
    return answer(wire::Value::integer(
        call.db.scalar(QStringLiteral("SELECT COUNT(DISTINCT carino) FROM basket")).toInt()));
}

wire::Response tusSonuclariVer(CallContext& call) {
    QSqlQuery& q = call.db.run(QStringLiteral("SELECT durum, COUNT(*) FROM orders GROUP BY durum"));
    TTusSonuclari r;
    while (q.next()) {
        const int n = q.value(1).toInt();
        // A durum value that matches none of the listed states is not counted, and states without
        // orders keep the record's default value.
        switch (OrderState(q.value(0).toInt())) {
            case OrderState::Received:
                r.SetAlindi(n);
                break;
            case OrderState::Approved:
                r.SetOnaylandi(n);
                break;
            case OrderState::Seen:
                r.SetGoruldu(n);
                break;
            case OrderState::PartlyPrepared:
                r.SetParcaliHazirlandi(n);
                break;
            case OrderState::Prepared:
                r.SetHazirlandi(n);
                break;
            case OrderState::Shipped:
                r.SetSevkEdildi(n);
                break;
        }
    }
    return answer(wire::Value::record(wire::recordToJson(r)));
}

/// Orders of the period for the caller: a representative of role 1 sees his own accounts only.
QString periodCondition(const Caller& caller) {
    // The integer saticino is written into the SQL text rather than bound. The condition uses the
    // alias "a", so the FROM text must join accounts as "a".
    return caller.role == 1 ? QStringLiteral(" AND a.saticino = %1").arg(caller.saticino)
                            : QString();
}

wire::Response raporAlinanSiparisler(CallContext& call) {
    static const ResultTable orders = [] {
        // SATICIADI comes first, and IDNO is replaced by a real column, so the shared integer IDNO
        // is not picked.
        QList<ResultColumn> columns = columnsNamed(orderTotalColumns(), {"SATICIADI"});
        // The report's own layout: the order number as a real.
        columns << realColumn("IDNO", "o.idno");
        columns +=
            columnsNamed(orderTotalColumns(), {"CARINO", "TARIH", "KUR", "KURTL", "VERENIDNO",
                                               "KARGO", "TESLIM", "VEREN", "CARIKOD", "CARIADI",
                                               "DURUM", "KARGOADI", "VERGI", "NETTUTAR", "TUTAR"});
        return ResultTable(columns);
    }();
    const Caller& caller = call.caller();
    // Ordering by r.adi groups the orders by representative. The period runs from day 1 through
    // all of day 2.
    return answer(orders.reader(
        call.db,
        ordersWithTotalsFrom() + QStringLiteral("WHERE o.tarih >= ? AND o.tarih < ?") +
            periodCondition(caller) + QStringLiteral(" ORDER BY r.adi, o.tarih, o.idno"),
        {toStoredDay(call.day(1)), toStoredDay(call.day(2).addDays(1))}));
}

wire::Response raporEnCokSatilanStoklar(CallContext& call) {
    using enum wire::FieldType;
    // MIKTAR is the summed quantity sent as a real. The aggregates require the GROUP BY below to
    // list every plain stock column selected.
    static const ResultTable items({
        textColumn("BARKOD", 50, "s.barkod"),
        textColumn("KOD", 50, "s.ureticikodu"),
        textColumn("ADI", 100, "s.adi"),
        textColumn("DEPARTMAN", 50, "s.departman"),
        derivedColumn(columnDef("MIKTAR", Real), {"SUM(l.miktar)"},
                      [](const QVariant* v) { return QVariant(v[0].toDouble()); }),
        moneyColumn("NETTUTAR", "SUM(l.net_tutar)"),
        moneyColumn("TLVERGI", "SUM(l.vergi_tutar)"),
        moneyColumn("TUTAR", "SUM(l.tutar)"),
    });
    const Caller& caller = call.caller();
    // Sorting by quantity, then net amount, then stokno gives a stable order among ties before the
    // 500-row limit cuts the list.
    return answer(items.reader(call.db,
                               QStringLiteral(R"(
            FROM order_lines l
            JOIN orders o ON o.idno = l.idno
            JOIN accounts a ON a.carino = o.carino
            JOIN stock s ON s.stokno = l.stokno
            WHERE o.tarih >= ? AND o.tarih < ?)") +
                                   periodCondition(caller) + QStringLiteral(R"(
            GROUP BY s.stokno, s.barkod, s.ureticikodu, s.adi, s.departman
            ORDER BY SUM(l.miktar) DESC, SUM(l.net_tutar) DESC, s.stokno
            LIMIT 500)"),
                               {toStoredDay(call.day(1)), toStoredDay(call.day(2).addDays(1))}));
}

}  // namespace

wire::Response raporGetir(CallContext& call);  // handlers/report_documents.cpp

void registerSalesRepHandlers(MethodTable& table) {
    table.add("CariAra", cariAra, Access::StaffOnly);
    table.add("CariSepetVer", cariSepetVer, Access::StaffOnly);
    table.add("SepetSayisi", sepetSayisi, Access::StaffOnly);
    table.add("TusSonuclariVer", tusSonuclariVer, Access::StaffOnly);
    table.add("RaporAlinanSiparisler", raporAlinanSiparisler, Access::StaffOnly);
    table.add("RaporEnCokSatilanStoklar", raporEnCokSatilanStoklar, Access::StaffOnly);
    // Carries no login record: the handler checks that its user number is a representative's.
    table.add("RaporGetir", raporGetir, Access::StaffOnly);
}

}  // namespace server
