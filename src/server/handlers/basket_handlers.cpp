#include <QDateTime>
#include <QLocale>
#include <QSqlQuery>
#include <cmath>

#include "server/dispatch/caller.h"
#include "server/dispatch/errors.h"
#include "server/dispatch/method_table.h"
#include "server/handlers/line_columns.h"
#include "server/handlers/result_table.h"
#include "server/handlers/shared_queries.h"
#include "server/rules/money.h"
#include "server/rules/states.h"
#include "server/rules/stored_date.h"
#include "server/storage/db_connection.h"

namespace server {
namespace {

constexpr double kMaxQuantity = 100000;

const ResultTable& basketTable() {
    static const ResultTable table = [] {
        const QList<ResultColumn>& line = sharedLineColumns();
        auto shared = [&](const char* name) { return columnNamed(line, name); };
        return ResultTable({
            intColumn("SEC", "l.sec"),
            shared("DEPOBIRDURUM"),
            shared("DEPOIKIDURUM"),
            dateColumn("VERILISTARIHI", "l.tarih"),
            intColumn("SIRANO", "l.sirano"),
            fixedColumn(columnDef("SIPARISNO", wire::FieldType::Integer), 0),
            intColumn("CARINO", "l.carino"),
            dayColumn("TARIH", "l.tarih"),
            shared("AKTAR"),
            shared("STOKNO"),
            shared("BARKOD"),
            shared("FINISHKOD"),
            shared("OEMNO"),
            shared("STOKADI"),
            shared("MIKTAR"),
            shared("BIRIMFIYAT"),
            shared("TUTAR"),
            shared("INDIRIMYAZI"),
            shared("INDIRIMORANI1"),
            shared("INDIRIMORANI2"),
            shared("INDIRIMORANI3"),
            shared("INDIRIMORANI4"),
            shared("INDIRIMTUTAR"),
            shared("NETBIRIMFIYAT"),
            shared("KDV"),
            shared("VERGITUTARI"),
            shared("NETTUTAR"),
            shared("KDVLITUTAR"),
            shared("KUR"),
            shared("KURTL"),
            shared("VERENIDNO"),
            clockColumn("SAAT", "l.tarih"),
            fixedColumn(columnDef("TESLIMID", wire::FieldType::Integer), 0),
            fixedColumn(columnDef("KARGOID", wire::FieldType::Integer), 0),
            fixedColumn(columnDef("ACIKLAMA", wire::FieldType::Text, 100), QString()),
            intColumn("IDNO", "l.sirano"),
            shared("VERENSIRANO"),
            shared("VEREN"),
            shared("CARIKOD"),
            shared("CARIADI"),
            shared("OEM1"),
            shared("OEM2"),
            shared("OEM3"),
            shared("OEM4"),
            shared("STOK_STOKNO"),
            shared("URETICIKODU"),
            shared("DIGERADI"),
            shared("DPKOD"),
            shared("MARKA"),
            shared("MODEL"),
            shared("ANAGRUP"),
            shared("OZELKOD"),
            shared("PKOD"),
            shared("DURUM"),
            realColumn("KALAN", "s.depo1_adet + s.depo2_adet"),
            intColumn("K", "l.kampanya"),
        });
    }();
    return table;
}

wire::Response sepetVer2(CallContext& call) {
    return answer(basketTable().packet(call.db, QStringLiteral(R"(
        FROM basket l
        JOIN stock s ON s.stokno = l.stokno
        JOIN accounts a ON a.carino = l.carino
        LEFT JOIN users u ON u.sirano = l.verenid
        WHERE l.carino = ?
        ORDER BY l.sirano)"),
                                       {call.integer(0)}));
}

/// Quantities are whole pieces, so every stored quantity and every sum of them is exact.
void checkQuantity(double miktar) {
    if (!(miktar >= 1 && miktar <= kMaxQuantity) || miktar != std::floor(miktar))
        throwInvalid(QStringLiteral("Miktar 1 ile %1 arasında bir tam sayı olmalıdır "
                                    "(gönderilen: %2).")
                         .arg(kMaxQuantity, 0, 'f', 0)
                         .arg(miktar, 0, 'g', 17));
}

DiscountChain sentChain(CallContext& call, int i1, int i2, int i3, int i4) {
    const DiscountChain chain{call.real(i1), call.real(i2), call.real(i3), call.real(i4)};
    if (!chain.valid())
        throwInvalid(QStringLiteral("İndirim oranları 0 ile 100 arasında olmalı."));
    return chain;
}

Kurus sentPrice(double fiyat) {
    if (!std::isfinite(fiyat) || fiyat < 0 || fiyat > 1e9)
        throwInvalid(
            QStringLiteral("Birim fiyat 0 ile 1.000.000.000 arasında olmalı (gönderilen: %1).")
                .arg(fiyat, 0, 'g', QLocale::FloatingPointShortest));
    return toKurus(fiyat);
}

/// Checks the account and the giver of a basket change against the caller.
const Caller& basketCaller(CallContext& call, int carinoArg, int verenArg) {
    const Caller& caller = call.caller();
    requireSameAccount(caller, call.integer(carinoArg));
    if (caller.carino <= 0)
        throwInvalid(QStringLiteral("Önce bir cari hesap seçilmeli."));
    if (call.integer(verenArg) != caller.sirano)
        throwDenied(QStringLiteral("Satırı veren kullanıcı (%1) oturumun kullanıcısı değil.")
                        .arg(call.integer(verenArg)));
    return caller;
}

/// What an item costs an account by the catalogue.
struct CataloguePrice {
    Kurus price = 0;  ///< the campaign price for a campaign item, else the list price
    bool campaign = false;
    double kdv = 0;
};

CataloguePrice cataloguePrice(DbConnection& db, int stokno) {
    QSqlQuery& s =
        db.run(QStringLiteral("SELECT liste_fiyat, kamp_fiyat, kdv FROM stock WHERE stokno = ?"),
               {stokno});
    if (!s.next())
        throwNotFound(QStringLiteral("Stok bulunamadı: %1").arg(stokno));
    const Kurus kamp = s.value(1).toLongLong();
    const CataloguePrice p{kamp > 0 ? kamp : s.value(0).toLongLong(), kamp > 0,
                           s.value(2).toDouble()};
    s.finish();
    return p;
}

/// A line's price: unit price, discount chain and the representative who set the unit price
/// away from the catalogue's (null when it is the catalogue's).
struct LinePrice {
    Kurus price = 0;
    DiscountChain chain;
    QVariant setBy;
};

/// The price a customer's line gets: the catalogue's price and the account's discounts (a
/// campaign price is already net).
LinePrice customerPrice(DbConnection& db, const CataloguePrice& catalogue, int carino) {
    return {catalogue.price, catalogue.campaign ? DiscountChain{} : accountChain(db, carino), {}};
}

/// The price a representative sends; recorded as theirs when it differs from the catalogue's.
LinePrice staffPrice(Kurus sent, const DiscountChain& chain, const CataloguePrice& catalogue,
                     const Caller& caller) {
    return {sent, chain, sent != catalogue.price ? QVariant(caller.sirano) : QVariant()};
}

void storeLine(DbConnection& db, int sirano, double miktar, const LinePrice& p, double kdv,
               int verenid) {
    const LineAmounts a = lineAmounts(miktar, p.price, p.chain, kdv);
    db.run(QStringLiteral(R"(
               UPDATE basket SET miktar = ?, birimfiyat = ?, ind1 = ?, ind2 = ?, ind3 = ?, ind4 = ?,
                   tutar = ?, indirim_tutar = ?, net_birim = ?, net_tutar = ?, vergi_tutar = ?,
                   sec = 1, verenid = ?, price_set_by = ?
               WHERE sirano = ?)"),
           {miktar, p.price, p.chain.ind1, p.chain.ind2, p.chain.ind3, p.chain.ind4, a.tutar,
            a.indirimTutar, a.netBirim, a.netTutar, a.vergiTutar, verenid, p.setBy, sirano});
}

/// A basket line as stored.
struct StoredLine {
    int stokno = 0;
    double miktar = 0;
    LinePrice price;
    double kdv = 0;
};

/// Reads the line and, in PostgreSQL, locks it to the end of the call's transaction: a change
/// computed from the line waits for a concurrent one (another add, an order taking the line) and
/// then reads what it left, so neither change is lost.
StoredLine storedLine(DbConnection& db, int sirano) {
    QSqlQuery& q = db.run(QStringLiteral(R"(
        SELECT stokno, miktar, birimfiyat, ind1, ind2, ind3, ind4, price_set_by, kdv
        FROM basket WHERE sirano = ?)") +
                              db.driver().lockRows(),
                          {sirano});
    if (!q.next())
        throwNotFound(QStringLiteral("Sepet satırı bulunamadı: %1").arg(sirano));
    StoredLine l;
    l.stokno = q.value(0).toInt();
    l.miktar = q.value(1).toDouble();
    l.price.price = q.value(2).toLongLong();
    l.price.chain = {q.value(3).toDouble(), q.value(4).toDouble(), q.value(5).toDouble(),
                     q.value(6).toDouble()};
    if (!q.value(7).isNull())
        l.price.setBy = q.value(7).toInt();
    l.kdv = q.value(8).toDouble();
    q.finish();
    return l;
}

wire::Response sepetEkle2(CallContext& call) {
    const Caller& caller = basketCaller(call, 1, 9);
    const int stokno = call.integer(2);
    checkLength(call.text(3), 50, "Barkod");
    checkLength(call.text(4), 100, "Stok adı");
    const double miktar = call.real(5);
    checkQuantity(miktar);
    const DiscountChain chain = sentChain(call, 8, 11, 12, 13);
    const Kurus sent = sentPrice(call.real(7));

    const CataloguePrice catalogue = cataloguePrice(call.db, stokno);
    // Customers always get the catalogue's price and their account's discounts, whatever the
    // request says; representatives may set the price and discounts of a line.
    LinePrice price = caller.isStaff() ? staffPrice(sent, chain, catalogue, caller)
                                       : customerPrice(call.db, catalogue, caller.carino);
    const QString lineOfItem =
        QStringLiteral("SELECT sirano FROM basket WHERE carino = ? AND stokno = ?") +
        call.db.driver().lockRows();
    QVariant existing = call.db.scalar(lineOfItem, {caller.carino, stokno});
    if (!existing.isValid()) {
        // A concurrent add of the same item may insert its line first (PostgreSQL): then this
        // insert does nothing and the quantity goes onto that line below.
        const LineAmounts a = lineAmounts(miktar, price.price, price.chain, catalogue.kdv);
        const int inserted =
            call.db
                .run(QStringLiteral(R"(
                INSERT INTO basket (carino, stokno, miktar, birimfiyat, kdv, ind1, ind2, ind3, ind4,
                    kampanya, tutar, indirim_tutar, net_birim, net_tutar, vergi_tutar, sec,
                    verenid, tarih, price_set_by)
                VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?)
                ON CONFLICT (carino, stokno) DO NOTHING)"),
                     {caller.carino, stokno, miktar, price.price, catalogue.kdv, price.chain.ind1,
                      price.chain.ind2, price.chain.ind3, price.chain.ind4,
                      catalogue.campaign ? 1 : 0, a.tutar, a.indirimTutar, a.netBirim, a.netTutar,
                      a.vergiTutar, caller.sirano, toStoredDate(QDateTime::currentDateTime()),
                      price.setBy})
                .numRowsAffected();
        if (inserted == 1)
            return answer(wire::Value::integer(1));
        existing = call.db.scalar(lineOfItem, {caller.carino, stokno});
        if (!existing.isValid())  // inserted and taken by an order meanwhile: rare, repeatable
            throw wire::Error(kServerErrorClass,
                              QStringLiteral("Sepet satırı eklenemedi (stok %1); lütfen tekrar "
                                             "deneyiniz.")
                                  .arg(stokno));
    }
    const StoredLine before = storedLine(call.db, existing.toInt());
    checkQuantity(before.miktar + miktar);
    // More of an item a representative priced keeps that price.
    if (!caller.isStaff() && !before.price.setBy.isNull())
        price = before.price;
    storeLine(call.db, existing.toInt(), before.miktar + miktar, price, catalogue.kdv,
              caller.sirano);
    return answer(wire::Value::integer(1));
}

/// The line's account, or throws: ENotFound for no such line, EAccessDenied for a line of
/// another account.
void requireOwnLine(DbConnection& db, int sirano, int carino) {
    const QVariant owner =
        db.scalar(QStringLiteral("SELECT carino FROM basket WHERE sirano = ?"), {sirano});
    if (!owner.isValid())
        throwNotFound(QStringLiteral("Sepet satırı bulunamadı: %1").arg(sirano));
    if (owner.toInt() != carino)
        throwDenied(QStringLiteral("Sepet satırı %1 başka bir cari hesaba ait.").arg(sirano));
}

wire::Response sepetGuncelle2(CallContext& call) {
    const Caller& caller = basketCaller(call, 1, 9);
    checkLength(call.text(3), 50, "Barkod");
    checkLength(call.text(4), 100, "Stok adı");
    const double miktar = call.real(5);
    checkQuantity(miktar);
    const int sirano = call.integer(10);
    const DiscountChain sentDiscounts = sentChain(call, 8, 11, 12, 13);
    const Kurus sent = sentPrice(call.real(7));

    requireOwnLine(call.db, sirano, caller.carino);
    const StoredLine line = storedLine(call.db, sirano);
    if (call.integer(2) != 0 && call.integer(2) != line.stokno)
        throwInvalid(QStringLiteral("Stok numarası sepet satırınınkiyle aynı değil."));
    // A customer changes the quantity only; a representative may also set the price and the
    // discounts, and a changed price is recorded as theirs.
    LinePrice price = line.price;
    if (caller.isStaff()) {
        price.chain = sentDiscounts;
        if (sent != line.price.price)
            price = staffPrice(sent, sentDiscounts, cataloguePrice(call.db, line.stokno), caller);
    }
    storeLine(call.db, sirano, miktar, price, line.kdv, caller.sirano);
    return answer(wire::Value::integer(1));
}

wire::Response sepetHepsiniSil(CallContext& call) {
    const int carino = call.caller().carino;
    const int count =
        call.db.scalar(QStringLiteral("SELECT COUNT(*) FROM basket WHERE carino = ?"), {carino})
            .toInt();
    call.db.run(QStringLiteral("DELETE FROM basket WHERE carino = ?"), {carino});
    return answer(wire::Value::integer(count));
}

wire::Response sepetSatirSil(CallContext& call) {
    const int sirano = call.integer(1);
    checkLength(call.text(2), 200, "Açıklama");
    const QVariant owner =
        call.db.scalar(QStringLiteral("SELECT carino FROM basket WHERE sirano = ?"), {sirano});
    if (!owner.isValid())
        return answer(wire::Value::integer(0));  // already gone
    if (owner.toInt() != call.caller().carino)
        throwDenied(QStringLiteral("Sepet satırı %1 başka bir cari hesaba ait.").arg(sirano));
    // Of two deletes at once only the one that took the line answers 1.
    const int deleted = call.db.run(QStringLiteral("DELETE FROM basket WHERE sirano = ?"), {sirano})
                            .numRowsAffected();
    return answer(wire::Value::integer(deleted == 1 ? 1 : 0));
}

wire::Response sepetSecimGuncelle(CallContext& call) {
    const int sirano = call.integer(0);
    const int secim = call.integer(1);
    if (secim != 0 && secim != 1)
        throwInvalid(QStringLiteral("Seçim işareti 0 ya da 1 olmalı (gönderilen: %1).").arg(secim));
    if (!call.db.scalar(QStringLiteral("SELECT sirano FROM basket WHERE sirano = ?"), {sirano})
             .isValid())
        throwNotFound(QStringLiteral("Sepet satırı bulunamadı: %1").arg(sirano));
    call.db.run(QStringLiteral("UPDATE basket SET sec = ? WHERE sirano = ?"), {secim, sirano});
    return noAnswer();
}

wire::Response idNameList(CallContext& call, const char* table) {
    static const ResultTable list({intColumn("ID", "id"), textColumn("ADI", 50, "adi")});
    return answer(list.reader(call.db, QStringLiteral("FROM %1 ORDER BY id").arg(table)));
}

wire::Response teslimVer(CallContext& call) {
    return idNameList(call, "delivery_kinds");
}
wire::Response kargoVer(CallContext& call) {
    return idNameList(call, "cargo_kinds");
}

wire::Response kargolarVer(CallContext& call) {
    static const ResultTable firms({intColumn("SIRANO", "sirano"), textColumn("ADI", 50, "adi"),
                                    textColumn("UYARI", 200, "uyari"),
                                    intColumn("KARGOTURU", "kargo_tur")});
    return answer(firms.reader(
        call.db, QStringLiteral("FROM cargo_firms WHERE kargo_tur = ? ORDER BY sirano"),
        {call.integer(0)}));
}

wire::Response siparisKaydet(CallContext& call) {
    const Caller& caller = basketCaller(call, 1, 5);
    const int teslim = call.integer(2), kargo = call.integer(3), firma = call.integer(6);
    const QString note = call.text(4);
    checkLength(note, 1000, "Sipariş açıklaması");
    if (!call.db.scalar(QStringLiteral("SELECT id FROM delivery_kinds WHERE id = ?"), {teslim})
             .isValid())
        throwInvalid(QStringLiteral("Teslim şekli bulunamadı: %1").arg(teslim));
    if (!call.db
             .scalar(QStringLiteral("SELECT sirano FROM cargo_firms WHERE sirano = ? AND "
                                    "kargo_tur = ?"),
                     {firma, kargo})
             .isValid())
        throwInvalid(
            QStringLiteral("Kargo firması %1 bu kargo türünde (%2) yok.").arg(firma).arg(kargo));

    // The call's one transaction holds the order, its lines and the removal of those lines from
    // the basket. A repeat after a lost answer finds no marked line.
    static const QStringList kCopied = {"stokno",    "miktar",      "birimfiyat",    "kdv",
                                        "ind1",      "ind2",        "ind3",          "ind4",
                                        "kampanya",  "tutar",       "indirim_tutar", "net_birim",
                                        "net_tutar", "vergi_tutar", "price_set_by"};
    QSqlQuery& lines = call.db.run(QStringLiteral("SELECT sirano, %1 FROM basket "
                                                  "WHERE carino = ? AND sec = 1 ORDER BY sirano")
                                           .arg(kCopied.join(QStringLiteral(", "))) +
                                       call.db.driver().lockRows(),
                                   {caller.carino});
    QList<QVariantList> marked;
    while (lines.next()) {
        QVariantList row;
        for (int i = 0; i <= kCopied.size(); ++i)
            row << (lines.isNull(i) ? QVariant() : lines.value(i));  // price_set_by may be NULL
        marked << row;
    }
    lines.finish();
    if (marked.isEmpty())
        return answer(wire::Value::boolean(false));
    const QVariant idno =
        call.db.scalar(QStringLiteral(R"(
            INSERT INTO orders (carino, tarih, verenid, teslim_id, kargo_tur, kargo_firma,
                musteri_notu, durum)
            VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING idno)"),
                       {caller.carino, toStoredDate(QDateTime::currentDateTime()), caller.sirano,
                        teslim, kargo, firma, note, int(OrderState::Received)});
    // Each order line keeps the basket line's number, its own columns and the price it was
    // ordered at as its first price.
    const QString insertLine =
        QStringLiteral(
            "INSERT INTO order_lines (idno, sepet_sirano, %1, ilkfiyat, verenid) "
            "VALUES (?, ?, %2?, ?)")
            .arg(kCopied.join(QStringLiteral(", ")),
                 QStringLiteral("?, ").repeated(kCopied.size()));
    const int priceColumn = 1 + int(kCopied.indexOf(QStringLiteral("birimfiyat")));
    for (const QVariantList& l : marked) {
        QVariantList values = {idno};
        values += l;
        values << l[priceColumn] << caller.sirano;
        call.db.run(insertLine, values);
        call.db.run(QStringLiteral("DELETE FROM basket WHERE sirano = ?"), {l[0]});
    }
    return answer(wire::Value::boolean(true));
}

}  // namespace

void registerBasketHandlers(MethodTable& table) {
    table.add("SepetVer2", sepetVer2);
    table.add("SepetEkle2", sepetEkle2);
    table.add("SepetGuncelle2", sepetGuncelle2);
    table.add("SepetHepsiniSil", sepetHepsiniSil);
    table.add("SepetSatirSil", sepetSatirSil);
    table.add("SepetSecimGuncelle", sepetSecimGuncelle);
    table.add("TeslimVer", teslimVer);
    table.add("KargoVer", kargoVer);
    table.add("KargolarVer", kargolarVer);
    table.add("SiparisKaydet", siparisKaydet);
}

}  // namespace server
