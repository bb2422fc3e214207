/*
 * Keeps one ordered list of the account list's columns, each with its SQL expression and the place
 * a snapshot list takes its value from. Three lazily built statics are derived from that list: the
 * full list table used for database reads, the card table (the Card columns plus the search text)
 * that memory keeps, and one source per list column. Since all three walk listColumns in the same
 * order, a list column's index, its card column index and its source always line up.
 */
#include "server/accounts/account_columns.h"

#include "server/handlers/shared_queries.h"
#include "server/rules/states.h"

namespace server {

namespace {

// The counters of one account "a", each looked up through the account's own index entries, so
// a list read from the database costs in proportion to the accounts it shows.
#define ACCOUNT_BALANCE \
    "(SELECT COALESCE(SUM(m.borc - m.alacak), 0) FROM movements m WHERE m.carino = a.carino)"
// The #state stringizes the argument, so ACCOUNT_ORDERS(2) becomes "... AND o.durum = 2)". The
// argument has to be a literal number. It must name the same state as the OrderState passed beside
// it, or database lists and snapshot lists would count different orders.
#define ACCOUNT_ORDERS(state) \
    "(SELECT COUNT(*) FROM orders o WHERE o.carino = a.carino AND o.durum = " #state ")"

// A list column together with the way a snapshot list gets it. Card means it is copied from the
// account's card; state is read only for OrdersInState.
struct ListColumn {
    ResultColumn column;
    AccountListSource::Kind kind = AccountListSource::Kind::Card;
    int state = 0;
};

// The state is stored as its int so that the snapshot path can index OrderCounts with state - 1.
ListColumn ordersColumn(const char* name, const char* sql, OrderState state) {
    return {intColumn(name, sql), AccountListSource::Kind::OrdersInState, int(state)};
}

const QList<ListColumn>& listColumns() {
    using enum wire::FieldType;
    using Kind = AccountListSource::Kind;
    // Built on the first call and shared afterwards. Entries give only a column when they default
    // to Card. The list order is the client's column order, and the Card entries in it, taken in
    // turn, are the card table's columns. DURUM reruns the balance subquery and turns the sum into
    // balanceWord's text.
    static const QList<ListColumn> columns = {
        {intColumn("CARINO", "a.carino")},
        {textColumn("CARIKOD", 25, "a.carikod")},
        {textColumn("CARIADI", 100, "a.cariadi")},
        {textColumn("SATICISI", 50, "COALESCE(r.adi, '')")},
        {moneyColumn("TLBAKIYE", ACCOUNT_BALANCE), Kind::Balance},
        {derivedColumn(columnDef("DURUM", Text, 20), {ACCOUNT_BALANCE},
                       [](const QVariant* v) { return QVariant(balanceWord(v[0].toLongLong())); }),
         Kind::BalanceWord},
        {intColumn("SEPET", "(SELECT COUNT(*) FROM basket bs WHERE bs.carino = a.carino)"),
         Kind::BasketLines},
        ordersColumn("ALINDI", ACCOUNT_ORDERS(1), OrderState::Received),
        ordersColumn("ONAYLANDI", ACCOUNT_ORDERS(2), OrderState::Approved),
        ordersColumn("GORULDU", ACCOUNT_ORDERS(3), OrderState::Seen),
        ordersColumn("HAZIRLANDI", ACCOUNT_ORDERS(5), OrderState::Prepared),
        ordersColumn("PARCALIHAZIRLANDI", ACCOUNT_ORDERS(4), OrderState::PartlyPrepared),
        ordersColumn("SEVKEDILDI", ACCOUNT_ORDERS(6), OrderState::Shipped),
        {textColumn("OZELKOD", 30, "a.ozelkod")},
        {textColumn("KOD1", 30, "a.kod1")},
        {textColumn("KOD2", 30, "a.kod2")},
        {textColumn("KOD3", 30, "a.kod3")},
        {textColumn("KOD4", 30, "a.kod4")},
        {textColumn("KOD5", 30, "a.kod5")},
        {textColumn("TEL1", 30, "a.tel1")},
        {textColumn("TEL2", 30, "a.tel2")},
        {textColumn("ILCE", 50, "a.ilce")},
        {textColumn("IL", 50, "a.il")},
        {textColumn("GSM", 30, "a.gsm")},
        {textColumn("YETKILI", 50, "a.yetkili")},
        {discountTextColumn("INDIRIM", "a")},
        {intColumn("VADE", "a.vade")},
        {intColumn("VADEKONTROLGUN", "a.vadekontrolgun")},
        {intColumn("VADEKONTROLAY", "a.vadekontrolay")},
        {textColumn("VERGIDAIRESI", 50, "a.vergidairesi")},
        {textColumn("VERGINO", 20, "a.vergino")},
        {textColumn("ADRES1", 100, "a.adres1")},
        {textColumn("ADRES2", 100, "a.adres2")},
        {textColumn("ANAGRUP", 50, "a.anagrup")},
        {textColumn("ALTGRUP", 50, "a.altgrup")},
        {textColumn("FAX1", 30, "a.fax1")},
        {textColumn("FAX2", 30, "a.fax2")},
        {textColumn("EMAIL", 100, "a.email")},
    };
    return columns;
}

#undef ACCOUNT_BALANCE
#undef ACCOUNT_ORDERS

// Takes the Card entries in list order, so the n-th Card entry becomes card column n.
// accountListSources numbers them the same way.
QList<ResultColumn> cardColumns() {
    QList<ResultColumn> card;
    for (const ListColumn& c : listColumns())
        if (c.kind == AccountListSource::Kind::Card)
            card << c.column;
    return card;
}

}  // namespace

const ResultTable& accountListTable() {
    static const ResultTable table = [] {
        QList<ResultColumn> columns;
        for (const ListColumn& c : listColumns())
            columns << c.column;
        return ResultTable(columns);
    }();
    return table;
}

const ResultTable& accountCardTable() {
    // SEARCH_TEXT goes after every Card column, so its index equals the number of Card columns. It
    // has no list column.
    static const ResultTable table(cardColumns() << textColumn("SEARCH_TEXT", 0, "a.search_text"));
    return table;
}

int accountCardSearchTextColumn() {
    // The index is looked up once and cached.
    static const int column = accountCardTable().columnIndex("SEARCH_TEXT");
    return column;
}

const QList<AccountListSource>& accountListSources() {
    // card counts only the Card entries. For example CARINO, CARIKOD, CARIADI and SATICISI get 0
    // to 3, TLBAKIYE through SEVKEDILDI get -1, and OZELKOD gets 4.
    static const QList<AccountListSource> sources = [] {
        QList<AccountListSource> list;
        int card = 0;
        for (const ListColumn& c : listColumns())
            list << AccountListSource{c.kind, c.kind == AccountListSource::Kind::Card ? card++ : -1,
                                      c.state};
        return list;
    }();
    return sources;
}

}  // namespace server
