/*
 * Fills an empty database with a demo dataset: settings, representatives, accounts, users with
 * workstations, stock, delivery and cargo kinds, baskets, orders, account statements and screen
 * entries. fillDemoData does nothing when stock or users already have rows. Otherwise it runs
 * DemoBuilder::build in one write transaction and then the driver's after-bulk-load statements.
 * The builder's steps run in a fixed order because later ones read what earlier ones kept:
 * accounts need the representative count, users need accounts_, and baskets, orders and statements
 * draw their lines from stock_ and accounts_. Random choices come from constant-seeded DemoRandom
 * sequences, so a given set of options always yields the same data.
 */
#include "server/demo/demo_data.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "server/demo/demo_words.h"
#include "server/rules/money.h"
#include "server/rules/search_text.h"
#include "server/rules/states.h"
#include "server/rules/stored_date.h"
#include "server/storage/batch_insert.h"
#include "server/storage/db_connection.h"
#include "wire/password_hash.h"

namespace server {

using demo::DemoRandom;

// The entries repeat the first four calls to add in users(): computer id, user name, password and
// the role number given there; a change to either place must be made in both.
const QList<DemoLogin>& demoLogins() {
    static const QList<DemoLogin> logins = {
        {"DEMO-1", "TEMSILCI", "TEMSILCI1", 1},
        {"DEMO-2", "MUDUR", "MUDUR2", 2},
        {"DEMO-3", "MUSTERI", "MUSTERI3", 3},
        {"DEMO-4", "BAYI", "BAYI4", 4},
    };
    return logins;
}

namespace {

// What later steps read back from a written stock row: basket, order and invoice lines are drawn
// from these.
struct StockItem {
    int stokno;
    QString barkod;
    QString adi;
    QString marka;
    QString model;
    QString finishkod;
    QString oemno;
    Kurus price;  // the price a line gets: campaign price when on campaign
    double kdv;
    // 1 for a campaign item; randomLine gives such items no account discount.
    int kampanya;
};

// The part of a trading account that users, baskets, orders and statements read back. saticino is
// the 1-based representative number, and vade is written as the payment term of each invoice.
struct Account {
    int carino;
    QString carikod;
    QString cariadi;
    int saticino;
    DiscountChain chain;
    int vade;
};

// Draws a part code in one of five shapes picked by style % 5; style 7, for example, gives the
// shape "12-3456-78".
QString code(DemoRandom& rnd, int style) {
    auto digits = [&](int n) {
        QString s;
        for (int i = 0; i < n; ++i)
            s += QChar(u'0' + rnd.between(0, 9));
        return s;
    };
    switch (style % 5) {
        case 0:
            return digits(4) + u' ' + digits(3) + u' ' + digits(3);
        case 1:
            return digits(2) + u'-' + digits(4) + u'-' + digits(2);
        case 2:
            return QChar(u'A' + rnd.between(0, 25)) + QStringLiteral(".") + digits(3) + u'.' +
                   digits(3) + u'.' + digits(2);
        case 3:
            return QStringLiteral("VT") + digits(6);
        default:
            return digits(3) + u' ' + digits(3) + u' ' + digits(3) + u' ' +
                   QChar(u'A' + rnd.between(0, 25));
    }
}

// The stored timestamp `days` days before today, `minuteOfDay` minutes after midnight; the
// 480–1080 callers pass spans 08:00 to 18:00.
QString isoDaysBack(const QDate& today, int days, int minuteOfDay) {
    return toStoredDate(QDateTime(today.addDays(-days), QTime(0, 0).addSecs(minuteOfDay * 60)));
}

class DemoBuilder {
public:
    // The constant seed makes the main random sequence identical on every run.
    DemoBuilder(DbConnection& s, const DemoOptions& o)
        : s_(s), o_(o), rnd_(0x5641524c454e5441ULL) {}

    DemoSummary build() {
        settings();
        representatives();
        accounts();
        users();
        stock();
        deliveryAndCargo();
        baskets();
        orders();
        statements();
        screens();
        // Rows were inserted with explicit keys, so each "table:key" pair is split and its
        // sequence reset by the driver's statements; later inserts then don't collide with demo
        // keys.
        for (const char* t :
             {"representatives:saticino", "accounts:carino", "users:sirano", "stock:stokno",
              "delivery_kinds:id", "cargo_kinds:id", "cargo_firms:sirano", "basket:sirano",
              "orders:idno", "order_lines:stokhar_no", "movements:idno", "invoice_lines:sirano",
              "collection_lines:sirano", "card_payments:sirano", "screens:sirano"}) {
            const QStringList tc = QString::fromLatin1(t).split(u':');
            for (const QString& sql : s_.driver().resetKeySequence(tc[0], tc[1]))
                s_.execute(sql);
        }
        return summary_;
    }

private:
    void settings() {
        BatchInsert b(s_, "settings", {"name", "value"});
        b.add({"version", "4"});
        b.add({"kayan_yazi",
               "<b>Varlenta B2B</b> &nbsp; Kış kampanyası başladı: seçili fren ve filtre "
               "ürünlerinde <font color=\"#d00000\">%20'ye varan indirim</font> &nbsp;|&nbsp; "
               "Siparişleriniz hafta içi 16:00'ya kadar aynı gün kargoda &nbsp;|&nbsp; "
               "Yeni ürünler için Yeni Stoklar sekmesine göz atın"});
        b.add({"banner_ust", "1"});
        b.add({"banner_alt", "1"});
        b.finish();
    }

    void representatives() {
        BatchInsert b(s_, "representatives", {"saticino", "adi", "telefon", "email"});
        const QStringList names = {"Ahmet Yılmaz", "Mehmet Kaya",   "Ayşe Demir",
                                   "Fatma Çelik",  "Mustafa Şahin", "Zeynep Aydın"};
        for (int i = 0; i < names.size(); ++i)
            b.add({i + 1, names[i],
                   QStringLiteral("0532 41%1 %2 %3").arg(i).arg(10 + i * 7).arg(30 + i),
                   QStringLiteral("temsilci%1@varlenta.example").arg(i + 1)});
        b.finish();
        // accounts() and users() assign representatives round-robin over this count.
        repCount_ = int(names.size());
    }

    void accounts() {
        // One trading account per 250 stock items, held between 12 and 2000: 10 000 items give 40,
        // 1000 items give 12. users() relies on at least three existing.
        const int trading = std::clamp(o_.stockItems / 250, 12, 2000);
        BatchInsert b(
            s_, "accounts",
            {"carino",       "carikod",        "cariadi",    "saticino", "ozelkod", "anagrup",
             "altgrup",      "kod1",           "adres1",     "adres2",   "ilce",    "il",
             "tel1",         "tel2",           "gsm",        "fax1",     "email",   "yetkili",
             "vergidairesi", "vergino",        "ind1",       "ind2",     "ind3",    "ind4",
             "vade",         "vadekontrolgun", "search_text"});
        for (int i = 1; i <= trading; ++i)
            accounts_.append(addTradingAccount(b, i));
        // Accounts beyond the trading ones have no orders, statement or login of their own: the
        // dealer's older customers, found by the account search only. Their own random sequence
        // keeps the rest of the demo the same whatever their number.
        DemoRandom dormant(0x4341524941524131ULL);
        // No dormant accounts are added when o_.accounts is at most the trading count; the summary
        // reports the larger of the two.
        for (int i = trading + 1; i <= std::max(trading, o_.accounts); ++i)
            addDormantAccount(b, dormant, i);
        b.finish();
        summary_.accounts = std::max(trading, o_.accounts);
    }

    /// The texts of one account's card besides its name.
    struct Card {
        QString person, city, district, phone, gsm, taxNumber, ozelkod, anagrup, street, quarter;
        int vadekontrolgun = 0;
    };

    /// A telephone number not given to any account before, from `draw`.
    template <class Draw>
    QString unusedNumber(QSet<QString>& used, Draw draw) {
        // Draws again until the number is unused, so every account's number differs from those
        // given before.
        QString number = draw();
        while (used.contains(number))
            number = draw();
        used.insert(number);
        return number;
    }

    QString phoneNumber(DemoRandom& rnd, const demo::Place& p) {
        return unusedNumber(phones_, [&] {
            return QStringLiteral("%1 %2 %3 %4")
                .arg(QString::fromLatin1(p.phoneArea))
                .arg(rnd.between(200, 499))
                .arg(rnd.between(10, 99))
                .arg(rnd.between(10, 99));
        });
    }

    QString mobileNumber(DemoRandom& rnd) {
        return unusedNumber(phones_, [&] {
            return QStringLiteral("05%1 %2 %3 %4")
                .arg(rnd.between(30, 55))
                .arg(rnd.between(100, 999))
                .arg(rnd.between(10, 99))
                .arg(rnd.between(10, 99));
        });
    }

    QString taxNumber(DemoRandom& rnd) {
        return unusedNumber(taxNumbers_, [&] {
            // Ten-digit numbers from 1000000000 to 9999999998.
            return QString::number(1000000000LL + qint64(rnd.next() % 8999999999ULL));
        });
    }

    /// One of the accounts that trade: orders, statements and logins refer to them.
    Account addTradingAccount(BatchInsert& b, int i) {
        // Repeated zeros weight the draws: ind2 is zero half the time, ind3 three times in four.
        static const double ind1s[] = {0, 5, 10, 15, 20, 25, 30};
        static const double ind2s[] = {0, 0, 5, 10};
        static const double ind3s[] = {0, 0, 0, 2.5};
        DemoRandom& rnd = rnd_;
        Account a;
        a.carino = i;
        a.carikod = accountCode(i);
        Card c;
        c.person = rnd.pick(demo::firstNames()) + u' ' + rnd.pick(demo::surnames());
        a.cariadi = rnd.pick(demo::surnames()) + u' ' + rnd.pick(demo::firmSuffixes());
        // The fixed names replace values already drawn, so the random sequence, and all data after
        // it, is the same with or without them.
        if (i == 1)
            a.cariadi = QStringLiteral("Yılmaz Oto Yedek Parça Ltd. Şti.");
        if (i == 2)
            a.cariadi = QStringLiteral("Kaya Otomotiv San. ve Tic. A.Ş.");
        // With six representatives, account 7 goes to representative 1 again.
        a.saticino = (i - 1) % repCount_ + 1;
        // The fourth discount stage is always zero.
        a.chain = {ind1s[rnd.between(0, 6)], ind2s[rnd.between(0, 3)], ind3s[rnd.between(0, 3)], 0};
        if (i == 1)
            a.chain = {20, 10, 0, 0};
        a.vade = rnd.pick(QList<int>{30, 45, 60, 90});
        // The first demo customer pays slowly, so its basket shows the overdue warning.
        if (i == 1)
            a.vade = 30;
        const demo::Place& p = rnd.pick(demo::places());
        c.city = QString::fromUtf8(p.city);
        c.district = QString::fromUtf8(p.district);
        c.phone = phoneNumber(rnd, p);
        c.gsm = mobileNumber(rnd);
        c.taxNumber = taxNumber(rnd);
        c.ozelkod = rnd.pick(QStringList{"A", "B", "C", "BAYİ", "SERVİS"});
        c.anagrup = rnd.pick(QStringList{"BAYİ", "SERVİS", "PERAKENDE"});
        c.street = rnd.pick(demo::streets()) + QStringLiteral(" No: %1").arg(rnd.between(1, 180));
        c.quarter = QStringLiteral("%1 Mah.").arg(rnd.pick(QStringList{
            "Kazımdirik", "Yeşilyurt", "Çınarlı", "Kemalpaşa", "Altındağ", "Güzelyalı"}));
        c.vadekontrolgun = rnd.pick(QList<int>{0, 7, 15});
        writeAccount(b, a, c);
        return a;
    }

    /// One of the dealer's older customers, found by the account search only: firm names of the
    /// shapes such customers have, from many family names, trades and places, mostly in the
    /// dealer's region; each tax number and telephone number given once.
    void addDormantAccount(BatchInsert& b, DemoRandom& rnd, int i) {
        static const double ind1s[] = {0, 5, 10, 15, 20, 25, 30};
        Account a;
        a.carino = i;
        a.carikod = accountCode(i);
        a.saticino = (i - 1) % repCount_ + 1;
        // The second stage is 5 in about 30 % of dormant accounts, otherwise zero; the third and
        // fourth are always zero.
        a.chain = {ind1s[rnd.between(0, 6)], rnd.chance(0.3) ? 5.0 : 0.0, 0, 0};
        // 30 appears twice, making it the most likely term; 0 is possible only for dormant
        // accounts.
        a.vade = rnd.pick(QList<int>{0, 30, 30, 45, 60, 90});
        // About four dormant accounts in five are placed in the dealer's region.
        const demo::Place& p =
            rnd.chance(0.8) ? rnd.pick(demo::regionPlaces()) : rnd.pick(demo::farPlaces());
        Card c;
        c.city = QString::fromUtf8(p.city);
        c.district = QString::fromUtf8(p.district);
        a.cariadi = firmName(rnd, c.district);
        c.person = rnd.pick(demo::givenNames()) + u' ' + rnd.pick(demo::familyNames());
        c.phone = phoneNumber(rnd, p);
        c.gsm = mobileNumber(rnd);
        c.taxNumber = taxNumber(rnd);
        c.ozelkod = rnd.pick(QStringList{"A", "B", "C", "BAYİ", "SERVİS", "", ""});
        c.anagrup = rnd.pick(QStringList{"BAYİ", "SERVİS", "PERAKENDE", "FİLO", "SERVİS"});
        c.street =
            rnd.pick(demo::addressStreets()) + QStringLiteral(" No: %1").arg(rnd.between(1, 240));
        c.quarter = rnd.pick(demo::quarters()) + QStringLiteral(" Mah.");
        c.vadekontrolgun = rnd.pick(QList<int>{0, 7, 15});
        writeAccount(b, a, c);
    }

    /// "Kocabaş Oto Elektrik Ltd. Şti.", "Ayşe Tunç Rot Balans", "Yıldızlar Akü",
    /// "Bornova Egzoz San. ve Tic. Ltd. Şti." …
    static QString firmName(DemoRandom& rnd, const QString& district) {
        const QString& family = rnd.pick(demo::familyNames());
        const QString& trade = rnd.pick(demo::trades());
        QString legal = rnd.pick(demo::legalForms());
        QString name;
        // Cases 0–2 (three tenths) give family name and trade; case 3 drops the legal form; case 7
        // uses the district unless it is "Merkez", where the family name stands in.
        switch (rnd.between(0, 9)) {
            case 0:
            case 1:
            case 2:
                name = family + u' ' + trade;
                break;
            case 3:  // a sole trader under his own name
                name = rnd.pick(demo::givenNames()) + u' ' + family + u' ' + trade;
                legal.clear();
                break;
            case 4:
                name = plural(family) + u' ' + trade;
                break;
            case 5:
                name = family + QStringLiteral(" Kardeşler ") + trade;
                break;
            case 6:
                name = rnd.pick(demo::firmWords()) + u' ' + trade;
                break;
            case 7:
                name = district == u"Merkez" ? family + u' ' + trade : district + u' ' + trade;
                break;
            default:
                name = family + u' ' + rnd.pick(demo::firmWords()) + u' ' + trade;
        }
        return legal.isEmpty() ? name : name + u' ' + legal;
    }

    /// "Yılmazlar", "Demirler": the family name with the plural ending its last vowel calls for.
    static QString plural(const QString& family) {
        // Walks back to the last vowel: a back vowel (a, ı, o, u) takes "lar", a front vowel
        // "ler"; "Demir" gives "Demirler". A name with no vowel takes "ler".
        for (qsizetype at = family.size() - 1; at >= 0; --at) {
            const QChar c = family[at].toLower();
            if (QStringView(u"aıou").contains(c))
                return family + QStringLiteral("lar");
            if (QStringView(u"eiöü").contains(c))
                return family + QStringLiteral("ler");
        }
        return family + QStringLiteral("ler");
    }

    static QString accountCode(int i) {
        // Account 7 gets "120.01.0007".
        return QStringLiteral("120.01.%1").arg(i, 4, 10, QChar(u'0'));
    }

    void writeAccount(BatchInsert& b, const Account& a, const Card& c) {
        // Values follow the column order given in accounts(). The city fills both altgrup and il,
        // the district both ilce and vergidairesi, the phone both tel1 and fax1. The e-mail host
        // uses the code after its first seven characters, the four digits, as in 0007.
        b.add({
            a.carino,
            a.carikod,
            a.cariadi,
            a.saticino,
            c.ozelkod,
            c.anagrup,
            c.city,
            QStringLiteral("BÖLGE-%1").arg(a.saticino),
            c.street,
            c.quarter,
            c.district,
            c.city,
            c.phone,
            QString(),
            c.gsm,
            c.phone,
            QStringLiteral("info@%1.example").arg(a.carikod.mid(7)),
            c.person,
            c.district,
            c.taxNumber,
            a.chain.ind1,
            a.chain.ind2,
            a.chain.ind3,
            a.chain.ind4,
            a.vade,
            c.vadekontrolgun,
            accountSearchText(
                {a.carikod, a.cariadi, c.taxNumber, c.phone, QString(), c.gsm, c.city, c.district}),
        });
    }

    void users() {
        BatchInsert u(s_, "users",
                      {"sirano", "adi", "sifre", "musteritipi", "carino", "saticino", "aktif",
                       "email", "gorunen_ad"});
        // Only users given a computer id get a workstation row, stamped 09:00 on the demo's today.
        BatchInsert w(s_, "workstations", {"bilgisayarid", "sirano", "eklenme"}, &u);
        const QString now = toStoredDate(QDateTime(o_.today, QTime(9, 0)));
        int sirano = 0;
        auto add = [&](const QString& id, const QString& name, const QString& password, int role,
                       QVariant carino, QVariant saticino, int active, const QString& shown) {
            // User numbers follow call order: 1–4 the fixed logins, 5 the inactive user, 6 the
            // local user, then representatives 3 onward, then accounts 4 onward. customerOf
            // depends on this order.
            ++sirano;
            u.add({sirano, name, wire::hashPassword(password, wire::HashCost::Demo), role, carino,
                   saticino, active, name.toLower() + QStringLiteral("@varlenta.example"), shown});
            if (!id.isEmpty())
                w.add({id, sirano, now});
        };
        // A null int, written as NULL for users that belong to no account.
        const QVariant none(QMetaType::fromType<int>());
        add("DEMO-1", "TEMSILCI", "TEMSILCI1", 1, none, 1, 1, "Ahmet Yılmaz");
        add("DEMO-2", "MUDUR", "MUDUR2", 2, none, 2, 1, "Mehmet Kaya");
        // Users 3–5 reference accounts 1–3; trading accounts number at least 12, so accounts_[2]
        // exists.
        add("DEMO-3", "MUSTERI", "MUSTERI3", 3, 1, accounts_[0].saticino, 1, "Hakan Yılmaz");
        add("DEMO-4", "BAYI", "BAYI4", 4, 2, accounts_[1].saticino, 1, "Serkan Kaya");
        add("DEMO-PASIF", "PASIF", "PASIF", 3, 3, accounts_[2].saticino, 0, "Pasif Kullanıcı");
        // With an empty localComputerId this user gets no workstation.
        add(o_.localComputerId, "DEMO", "DEMO", 3, 1, accounts_[0].saticino, 1, "Demo Kullanıcı");
        for (int r = 3; r <= repCount_; ++r)
            add(QString(), QStringLiteral("TEMSILCI%1").arg(r), QStringLiteral("SIFRE%1").arg(r), 1,
                none, r, 1, QStringLiteral("Temsilci %1").arg(r));
        for (const Account& a : accounts_) {
            if (a.carino <= 3)
                continue;
            // Every account from 4 on gets a login; every fifth account number gets role 4, the
            // others role 3.
            add(QStringLiteral("PC-%1").arg(a.carino, 4, 10, QChar(u'0')),
                QStringLiteral("CARI%1").arg(a.carino), QStringLiteral("SIFRE%1").arg(a.carino),
                a.carino % 5 == 0 ? 4 : 3, a.carino, a.saticino, 1,
                rnd_.pick(demo::firstNames()) + u' ' + rnd_.pick(demo::surnames()));
        }
        u.finish();
        w.finish();
        summary_.users = sirano;
        userCount_ = sirano;
    }

    void stock() {
        BatchInsert b(s_, "stock", {"stokno",      "barkod",      "barkodno",      "adi",
                                    "digeradi",    "marka",       "model",         "finishkod",
                                    "ureticikodu", "oem1",        "oem2",          "oem3",
                                    "oem4",        "oemno",       "dpkod",         "pkod",
                                    "anagrup",     "altgrup",     "departman",     "ozelkod",
                                    "birim",       "kdv",         "liste_fiyat",   "kamp_fiyat",
                                    "yeni",        "resim",       "depo1_adet",    "depo2_adet",
                                    "depo1_durum", "depo2_durum", "alinansiparis", "verilensiparis",
                                    "search_text"});
        // An item without quantity in a depot gets one of these states, 0 twice as likely as each
        // other; an item with quantity gets state 1.
        const int otherStates[] = {0, 0, 2, 3, 4, 5};
        stock_.reserve(o_.stockItems);
        for (int i = 1; i <= o_.stockItems; ++i) {
            const demo::PartKind& kind = rnd_.pick(demo::partKinds());
            const QString side = rnd_.pick(demo::partSides());
            const QString model = rnd_.pick(demo::vehicleModels());
            const QString brand = rnd_.pick(demo::partBrands());
            QString adi = QString::fromUtf8(kind.name);
            if (!side.isEmpty())
                adi += u' ' + side;
            // Only the first two words of the vehicle model go into the name.
            adi += u' ' + model.section(u' ', 0, 1);
            const QString barkod = code(rnd_, i);
            // Style i + 1 to i + 4 never has the same remainder mod 5 as i, so oem1 always differs
            // in shape from barkod.
            const QString oem1 = code(rnd_, i + 1 + rnd_.between(0, 3));
            const QString oem2 = rnd_.chance(0.5) ? code(rnd_, i + 2) : QString();
            const QString oem3 = rnd_.chance(0.2) ? code(rnd_, i + 3) : QString();
            const QString maker =
                brand.left(3) + QStringLiteral("-%1").arg(rnd_.between(1000, 99999));
            const QString finish = QStringLiteral("F%1").arg(rnd_.between(10000, 99999));
            // Log-uniform between the kind's price bounds: bounds 100 and 10 000 with unit 0.5
            // give 1000.
            const double lira = std::exp(
                std::log(double(kind.minPrice)) +
                rnd_.unit() * (std::log(double(kind.maxPrice)) - std::log(double(kind.minPrice))));
            const Kurus liste = toKurus(lira);
            const bool campaign = rnd_.chance(0.05);
            // Campaign prices fall between 75 % and 90 % of the list price; other items store 0.
            const Kurus kamp = campaign ? toKurus(lira * (0.75 + 0.15 * rnd_.unit())) : 0;
            const int yeni = rnd_.chance(0.03) ? 1 : 0;
            const int resim = rnd_.chance(0.7) ? 1 : 0;
            const bool has1 = rnd_.chance(0.6), has2 = rnd_.chance(0.45);
            const double q1 = has1 ? rnd_.between(1, 120) : 0, q2 = has2 ? rnd_.between(1, 80) : 0;
            const int st1 = has1 ? 1 : otherStates[rnd_.between(0, 5)];
            const int st2 = has2 ? 1 : otherStates[rnd_.between(0, 5)];
            const double kdv = vatRate(kind, campaign, yeni == 1);
            const QString search =
                stockSearchText({barkod, adi, oem1, oem2, oem3, maker, brand, model, finish});
            // Values follow the column order above: oemno repeats oem1, oem4 stays empty, barkodno
            // is 8690000 + i.
            b.add({i,
                   barkod,
                   8690000 + i,
                   adi,
                   QString::fromUtf8(kind.name) + u' ' + brand,
                   brand,
                   model,
                   finish,
                   maker,
                   oem1,
                   oem2,
                   oem3,
                   QString(),
                   oem1,
                   QStringLiteral("DP%1").arg(i % 977),
                   QStringLiteral("P%1").arg(i % 31),
                   QString::fromUtf8(kind.group),
                   model.section(u' ', 0, 0),
                   QString::fromUtf8(kind.group),
                   rnd_.chance(0.1) ? QStringLiteral("İTHAL") : QString(),
                   QStringLiteral("ADET"),
                   kdv,
                   liste,
                   kamp,
                   yeni,
                   resim,
                   q1,
                   q2,
                   st1,
                   st2,
                   double(rnd_.between(0, 12)),
                   double(rnd_.between(0, 40)),
                   search});
            stock_.append({i, barkod, adi, brand, model, finish, oem1, campaign ? kamp : liste, kdv,
                           campaign ? 1 : 0});
            // Indices into stock_ of filters at a reduced rate, for the first demo customer's
            // basket.
            if (kdv != 20.0 && isFilter(kind))
                (kdv == 10.0 ? reducedFilters10_ : reducedFilters1_).append(int(stock_.size()) - 1);
        }
        b.finish();
        summary_.stockItems = o_.stockItems;
    }

    void deliveryAndCargo() {
        BatchInsert d(s_, "delivery_kinds", {"id", "adi"});
        int id = 0;
        for (const char* n : {"Ambar Teslim", "Kargo ile Gönderim", "Servis Aracı ile Teslim",
                              "Müşteri Teslim Alacak"})
            d.add({++id, QString::fromUtf8(n)});
        d.finish();
        BatchInsert k(s_, "cargo_kinds", {"id", "adi"});
        id = 0;
        for (const char* n : {"Alıcı Ödemeli", "Gönderici Ödemeli", "Anlaşmalı Ambar"})
            k.add({++id, QString::fromUtf8(n)});
        k.finish();
        BatchInsert f(s_, "cargo_firms", {"sirano", "kargo_tur", "adi", "uyari"});
        f.add({1, 1, "Ege Hızlı Kargo", "Alıcı ödemeli gönderiler 2 iş gününde teslim edilir."});
        f.add({2, 1, "Akdeniz Kargo", "Antalya ve çevresine ertesi gün teslim."});
        f.add({3, 1, "Yıldırım Lojistik", "Hacimli parçalar için ek ücret alınır."});
        f.add(
            {4, 2, "Ege Hızlı Kargo", "Gönderici ödemeli: 2.000 TL üzeri siparişlerde ücretsiz."});
        f.add({5, 2, "Akdeniz Kargo", ""});
        f.add({6, 3, "Sanayi Ambarı Nakliyat", "Ambar teslimi: cumartesi kapalıdır."});
        f.finish();
    }

    /// Most parts carry 20 % VAT. A few of every kind of list the demo shows (the filters a
    /// search for "fil" finds, the new items, the campaign items) carry the reduced rates of
    /// 10 % and 1 %, chosen by count so the demo stays the same from run to run.
    double vatRate(const demo::PartKind& kind, bool campaign, bool isNew) {
        // The counters make the rates fixed by position: every 5th campaign or new item from the
        // 2nd on gets 10 % and every 5th from the 4th on gets 1 %. A campaign item that is also
        // new counts as campaign only.
        int* count = nullptr;
        int period = 5;
        if (campaign) {
            count = &campaignCount_;
        } else if (isNew) {
            count = &newCount_;
        } else if (isFilter(kind)) {
            count = &filterCount_;
            // Filters run on a period of 10, so the 2nd, 12th, 22nd… get 10 % and the 4th, 14th…
            // get 1 %.
            period = 10;
        } else {
            return 20.0;
        }
        const int n = ++*count % period;
        return n == 2 ? 10.0 : n == 4 ? 1.0 : 20.0;
    }

    static bool isFilter(const demo::PartKind& kind) {
        // Compares the group's bytes with the literal's, so both must share one encoding.
        return QByteArrayView(kind.group) == QByteArrayView("FİLTRE");
    }

    struct Line {
        const StockItem* item;
        double miktar;
        Kurus price;
        DiscountChain chain;
    };

    Line randomLine(const Account& a) {
        const StockItem& it = stock_[rnd_.between(0, int(stock_.size()) - 1)];
        // Quantity 1–8; a campaign item's line gets an empty chain, so account discounts apply
        // only off campaign.
        return {&it, double(rnd_.between(1, 8)), it.price, it.kampanya ? DiscountChain{} : a.chain};
    }

    QVariantList amountColumns(const Line& l) {
        const LineAmounts am = lineAmounts(l.miktar, l.price, l.chain, l.item->kdv);
        // Order matches the tutar, indirim_tutar, net_birim, net_tutar, vergi_tutar columns of
        // basket and order_lines.
        return {am.tutar, am.indirimTutar, am.netBirim, am.netTutar, am.vergiTutar};
    }

    int customerOf(const Account& a) const {
        // Users 1..5 are the fixed demo users, then the local user and the representatives.
        if (a.carino == 1)
            return 3;
        if (a.carino == 2)
            return 4;
        if (a.carino == 3)
            return 5;
        // With six representatives, account 4 maps to 6 + 4 + 1 = 11, the first user added in the
        // account loop; the min keeps the number within the users written.
        return std::min(userCount_, 6 + (repCount_ - 2) + (a.carino - 3));
    }

    void baskets() {
        BatchInsert b(s_, "basket",
                      {"sirano", "carino", "stokno", "miktar", "birimfiyat", "kdv", "ind1", "ind2",
                       "ind3", "ind4", "kampanya", "tutar", "indirim_tutar", "net_birim",
                       "net_tutar", "vergi_tutar", "sec", "verenid", "tarih"});
        int sirano = 0;
        for (const Account& a : accounts_) {
            // Accounts 1 and 2 always get a basket; about 35 % of the others do.
            if (a.carino > 2 && !rnd_.chance(0.35))
                continue;
            const int n = a.carino <= 2 ? 4 : rnd_.between(1, 6);
            QSet<int> used;
            for (int i = 0; i < n; ++i) {
                Line l = randomLine(a);
                // The demo customer's basket shows a line at each reduced VAT rate.
                const QList<int>& reduced = i == 0 ? reducedFilters10_ : reducedFilters1_;
                if (a.carino == 1 && i < 2 && !reduced.isEmpty()) {
                    const StockItem& it = stock_[reduced.first()];
                    // The random line was still drawn, so the sequence after it is unchanged; the
                    // drawn quantity is kept.
                    l = {&it, l.miktar, it.price, it.kampanya ? DiscountChain{} : a.chain};
                }
                // A second line for a stock number already in the basket is dropped, so a basket
                // can end up with fewer than n lines.
                if (used.contains(l.item->stokno))
                    continue;
                used.insert(l.item->stokno);
                QVariantList row = {++sirano,     a.carino,     l.item->stokno,  l.miktar,
                                    l.price,      l.item->kdv,  l.chain.ind1,    l.chain.ind2,
                                    l.chain.ind3, l.chain.ind4, l.item->kampanya};
                row += amountColumns(l);
                // About 70 % of lines are selected (sec = 1), dated in the last seven days.
                row += QVariantList{
                    rnd_.chance(0.7) ? 1 : 0, customerOf(a),
                    isoDaysBack(o_.today, rnd_.between(0, 6), rnd_.between(480, 1080))};
                b.add(row);
            }
        }
        b.finish();
    }

    void orders() {
        BatchInsert o(s_, "orders",
                      {"idno", "carino", "tarih", "verenid", "teslim_id", "kargo_tur",
                       "kargo_firma", "musteri_notu", "bizim_notu", "satici_notu", "durum"});
        BatchInsert l(
            s_, "order_lines",
            {"stokhar_no",   "idno",  "sepet_sirano",  "stokno",    "miktar",    "birimfiyat",
             "ilkfiyat",     "kdv",   "ind1",          "ind2",      "ind3",      "ind4",
             "kampanya",     "tutar", "indirim_tutar", "net_birim", "net_tutar", "vergi_tutar",
             "teslimedilen", "iptal", "verenid"},
            &o);
        const QStringList customerNotes = {"",
                                           "",
                                           "Acil lütfen.",
                                           "Öğleden önce teslim rica ederiz.",
                                           "Eksik parça varsa haber veriniz.",
                                           "Faturayı şirkete kesiniz."};
        const QStringList ourNotes = {"", "Siparişiniz alınmıştır.",
                                      "Eksik parçalar tedarik sürecindedir.",
                                      "Kargoya verildi, takip no SMS ile iletilecek."};
        // Order lines' basket numbers start at 100001, above the basket numbers written from 1.
        int idno = 0, lineNo = 0, basketNo = 100000;
        for (const Account& a : accounts_) {
            const int count = a.carino <= 2 ? 12 : rnd_.between(2, 9);
            for (int k = 0; k < count; ++k) {
                // Accounts 1 and 2 get 12 orders cycling through every state; others get 2–9 with
                // random states.
                const int state = a.carino <= 2 ? k % kOrderStateCount + 1 : rnd_.between(1, 6);
                const int daysBack = rnd_.between(0, 120);
                const int kind = rnd_.between(1, 3);
                // Firms match their cargo kind in cargo_firms: kind 1 gets firms 1–3, kind 2 firms
                // 4–5, kind 3 firm 6.
                const int firm = kind == 1   ? rnd_.between(1, 3)
                                 : kind == 2 ? rnd_.between(4, 5)
                                             : 6;
                ++idno;
                o.add({idno, a.carino, isoDaysBack(o_.today, daysBack, rnd_.between(480, 1080)),
                       customerOf(a), rnd_.between(1, 4), kind, firm, rnd_.pick(customerNotes),
                       state >= 2 ? rnd_.pick(ourNotes) : QString(),
                       rnd_.chance(0.2) ? QStringLiteral("Müşteri vadeyi aştı, tahsilatı takip et.")
                                        : QString(),
                       state});
                const int lines = rnd_.between(1, 6);
                for (int j = 0; j < lines; ++j) {
                    Line li = randomLine(a);
                    double delivered = 0;
                    // Shipped lines deliver in full four times in five, else one short; prepared
                    // lines deliver half, rounded down (5 → 2), half the time. Other states
                    // deliver nothing.
                    if (state == int(OrderState::Shipped))
                        delivered = rnd_.chance(0.8) ? li.miktar : li.miktar - 1;
                    else if (state == int(OrderState::PartlyPrepared) ||
                             state == int(OrderState::Prepared))
                        delivered = rnd_.chance(0.5) ? std::floor(li.miktar / 2) : 0;
                    // ilkfiyat starts equal to birimfiyat.
                    QVariantList row = {++lineNo,         idno,          ++basketNo,
                                        li.item->stokno,  li.miktar,     li.price,
                                        li.price,         li.item->kdv,  li.chain.ind1,
                                        li.chain.ind2,    li.chain.ind3, li.chain.ind4,
                                        li.item->kampanya};
                    row += amountColumns(li);
                    row += QVariantList{delivered, 0.0, customerOf(a)};
                    l.add(row);
                }
            }
        }
        o.finish();
        l.finish();
        summary_.orders = idno;
    }

    void statements() {
        BatchInsert m(s_, "movements",
                      {"idno", "carino", "tarih", "turadi", "evrakno", "borc", "alacak", "kur",
                       "aciklama", "vade_gun", "saticiadi", "belge_turu"});
        BatchInsert il(s_, "invoice_lines",
                       {"sirano", "idno", "stokno", "miktar", "birimfiyat", "ind1", "ind2", "kdv",
                        "tutar", "indirim_tutar", "masraf", "net_birim", "net_tutar", "vergi_tutar",
                        "siparis_idno", "irsaliye_no", "satir_aciklama"},
                       &m);
        BatchInsert cl(s_, "collection_lines",
                       {"sirano", "idno", "tarih", "turu", "cins", "vade", "tutar", "aciklama",
                        "evrakno", "ref"},
                       &m);
        BatchInsert cp(
            s_, "card_payments",
            {"sirano", "idno", "tarih", "kart_sahibi", "kart_no", "tutar", "taksit", "onay_kodu"},
            &m);
        const QStringList reps = {"Ahmet Yılmaz", "Mehmet Kaya",   "Ayşe Demir",
                                  "Fatma Çelik",  "Mustafa Şahin", "Zeynep Aydın"};
        int idno = 0, invLine = 0, colLine = 0, card = 0, evrak = 0;
        for (const Account& a : accounts_) {
            const int docs = a.carino <= 2 ? 24 : rnd_.between(6, 20);
            Kurus balance = 0;
            for (int k = 0; k < docs; ++k) {
                // Oldest first; the statement sorts by date anyway.
                const int daysBack = 180 - k * (170 / docs) - rnd_.between(0, 3);
                const QString when =
                    isoDaysBack(o_.today, std::max(daysBack, 0), rnd_.between(480, 1080));
                const int roll = rnd_.between(0, 99);
                ++idno;
                // Nothing is collected while nothing is owed: a non-positive balance forces an
                // invoice. A roll of 50–54 becomes a refund only with a positive balance.
                if (roll < 55 || balance <= 0) {
                    // Sales invoice with lines; "İade Faturası" now and then credits returns.
                    const bool refund = roll >= 50 && roll < 55 && balance > 0;
                    Kurus total = 0;
                    QList<QVariantList> lineRows;
                    const int lines = rnd_.between(1, 5);
                    for (int j = 0; j < lines; ++j) {
                        Line li = randomLine(a);
                        if (refund)
                            li.miktar = 1;
                        const LineAmounts am =
                            lineAmounts(li.miktar, li.price, li.chain, li.item->kdv);
                        // Invoice totals include VAT; sales go to borc, refunds to alacak.
                        total += am.kdvliTutar();
                        lineRows.append(
                            {++invLine, idno, li.item->stokno, li.miktar, li.price, li.chain.ind1,
                             li.chain.ind2, li.item->kdv, am.tutar, am.indirimTutar, 0, am.netBirim,
                             am.netTutar, am.vergiTutar, 0,
                             QStringLiteral("IRS%1").arg(idno, 6, 10, QChar(u'0')), QString()});
                    }
                    m.add({idno, a.carino, when, refund ? "İade Faturası" : "Satış Faturası",
                           QStringLiteral("FTR2026%1").arg(++evrak, 6, 10, QChar(u'0')),
                           refund ? 0 : total, refund ? total : 0, "TL",
                           refund ? "Hasarlı parça iadesi" : "Toptan satış", a.vade,
                           reps[a.saticino - 1], 1});
                    for (const QVariantList& row : lineRows)
                        il.add(row);
                    balance += refund ? -total : total;
                } else if (roll < 95) {
                    // The first account pays 15–30 % of its balance each time and others 30–90 %,
                    // so the first account's balance stays high.
                    const double share =
                        a.carino == 1 ? 0.15 + 0.15 * rnd_.unit() : 0.3 + 0.6 * rnd_.unit();
                    // At least 5000 in Kurus, which can exceed the balance; a negative balance
                    // then forces an invoice next.
                    const Kurus amount = std::max<Kurus>(5000, toKurus(toLira(balance) * share));
                    const QString cins = rnd_.pick(
                        QStringList{"Nakit", "Kredi Kartı", "Havale", "Çek", "Kredi Kartı"});
                    const QString evrakNo =
                        QStringLiteral("THS2026%1").arg(++evrak, 6, 10, QChar(u'0'));
                    m.add({idno, a.carino, when, "Tahsilat", evrakNo, 0, amount, "TL",
                           cins + " ile tahsilat", 0, reps[a.saticino - 1], 2});
                    // Cheques fall due 15–90 days after today; other kinds are due on the
                    // document's day, the first ten characters of its timestamp.
                    const QString vade = cins == "Çek"
                                             ? toStoredDay(o_.today.addDays(rnd_.between(15, 90)))
                                             : when.left(10);
                    cl.add({++colLine, idno, when, "Tahsilat", cins, vade, amount,
                            cins == "Çek"
                                ? QStringLiteral("Çek No: %1").arg(rnd_.between(100000, 999999))
                                : QString(),
                            evrakNo, QStringLiteral("R%1").arg(idno)});
                    // A card collection also gets a card_payments row with the same idno.
                    if (cins == "Kredi Kartı")
                        cp.add({++card, idno, when,
                                rnd_.pick(demo::firstNames()).toUpper() + u' ' +
                                    rnd_.pick(demo::surnames()).toUpper(),
                                QStringLiteral("4543 %1** **** %2")
                                    .arg(rnd_.between(10, 99))
                                    .arg(rnd_.between(1000, 9999)),
                                amount, rnd_.pick(QList<int>{1, 1, 3, 6}),
                                QStringLiteral("%1").arg(rnd_.between(100000, 999999))});
                    balance -= amount;
                } else {
                    // A 50 to 450 lira refund of overpayment, which raises the balance.
                    const Kurus amount = toKurus(50 + 400 * rnd_.unit());
                    const QString evrakNo =
                        QStringLiteral("TDY2026%1").arg(++evrak, 6, 10, QChar(u'0'));
                    m.add({idno, a.carino, when, "Tediye", evrakNo, amount, 0, "TL",
                           "Fazla ödeme iadesi", 0, reps[a.saticino - 1], 3});
                    cl.add({++colLine, idno, when, "Tediye", "Havale", when.left(10), amount,
                            "Fazla ödeme iadesi", evrakNo, QStringLiteral("R%1").arg(idno)});
                    balance += amount;
                }
            }
        }
        m.finish();
        il.finish();
        cl.finish();
        cp.finish();
        summary_.movements = idno;
    }

    void screens() {
        BatchInsert b(s_, "screens", {"sirano", "tur", "sira", "baslik", "arama", "resim"});
        int id = 0;
        const QList<QStringList> announcements = {
            {"Kış Kampanyası: Fren ve Filtrede İndirim", "#KAMPANYA#"},
            {"Yeni Gelen Ürünler", "#YENİ#"},
            {"Fren Balatalarında Geniş Stok", "FREN BALATASI"},
            {"Cumartesi Günleri 09:00 - 14:00 Açığız", ""},
            {"Triger Setlerinde Tüm Markalar", "TRIGER SETI"}};
        int sira = 0;
        // sira restarts at 1 for each screen kind while sirano keeps counting across both.
        for (const QStringList& a : announcements)
            b.add({++id, "duyuru", ++sira, a[0], a[1], 1});
        const QList<QStringList> ads = {{"Kampanyalı Ürünleri Kaçırmayın", "#KAMPANYA#"},
                                        {"Amortisörlerde Yeni Sezon", "AMORTISOR"},
                                        {"B2B Siparişlerinize Aynı Gün Kargo", ""}};
        sira = 0;
        for (const QStringList& a : ads)
            b.add({++id, "reklam", ++sira, a[0], a[1], 1});
        b.finish();
    }

    DbConnection& s_;
    // Held by reference: the options must outlive the builder, as they do in fillDemoData.
    const DemoOptions& o_;
    DemoRandom rnd_;
    DemoSummary summary_;
    QList<Account> accounts_;
    QList<StockItem> stock_;
    QList<int> reducedFilters10_, reducedFilters1_;  ///< filters at 10 % and 1 % VAT (in stock_)
    // Per-list counters that vatRate advances to pick reduced rates by position.
    int campaignCount_ = 0, newCount_ = 0, filterCount_ = 0;
    int repCount_ = 0;
    int userCount_ = 0;
    QSet<QString> phones_, taxNumbers_;  ///< given to an account already
};

}  // namespace

DemoSummary fillDemoData(DbConnection& db, const DemoOptions& options) {
    // A database with any stock or users is left as it is, and an empty summary is returned.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM stock")).toLongLong() > 0 ||
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM users")).toLongLong() > 0)
        return {};
    WriteTransaction tx(db);
    DemoSummary summary = DemoBuilder(db, options).build();
    tx.commit();
    // Run after the commit, outside the transaction, once the bulk inserts are in.
    for (const QString& sql : db.driver().afterBulkLoad())
        db.execute(sql);
    return summary;
}

}  // namespace server
