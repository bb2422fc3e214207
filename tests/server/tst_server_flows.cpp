// The main flows of every subject through the client's proxy against the real server, on SQLite
// or (VARLENTA_TEST_BACKEND=postgresql) on PostgreSQL.
#include <QDate>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "proxy_connection.h"
#include "wire/error.h"
#include "wire/methods/method_catalogue.h"
#include "wire/ole_date.h"
#include "wire/password_hash.h"
#include "workstation/money.h"

namespace {

qint64 cents(double lira) {
    return std::llround(lira * 100.0);
}

}  // namespace

class TstServerFlows : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ServerFixture> fixture_;
    std::unique_ptr<ProxyConnection> s_;
    TSonucBilgisi customer_, bayi_, rep_, manager_;

    /// Lines in the account's basket, read as the representative (who may read every account's).
    int basketCount(int carino) {
        s_->as(rep_);
        return Rows(s_->proxy->SepetVer2(carino)).count();
    }

    /// A value the database holds, read outside the server.
    QVariant stored(const QString& sql) {
        QVariant v;
        {
            QSqlDatabase db = fixture_->openDatabase("peek");
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                v = q.value(0);
        }
        QSqlDatabase::removeDatabase("peek");
        return v;
    }

    /// Rows of a list whose VAT rate is `rate`.
    static int rowsAtVat(const Rows& rows, double rate) {
        int n = 0;
        for (int i = 0; i < rows.count(); ++i)
            n += rows.number(i, "KDV") == rate ? 1 : 0;
        return n;
    }

private Q_SLOTS:
    void initTestCase() {
        ServerFixture::Options o;
        o.backend = ServerFixture::backendFromEnvironment();
        if (o.backend == ServerFixture::Backend::Postgres && !ServerFixture::postgresAvailable())
            QSKIP("VARLENTA_TEST_PG_URL is not set");
        fixture_ = std::make_unique<ServerFixture>(o);
        QVERIFY2(fixture_->start(), qPrintable(fixture_->error()));
    }

    void init() {
        s_ = std::make_unique<ProxyConnection>(*fixture_);
        customer_ = s_->login("DEMO-3");
        bayi_ = s_->login("DEMO-4");
        rep_ = s_->login("DEMO-1");
        manager_ = s_->login("DEMO-2");
    }

    void cleanup() { s_.reset(); }

    void cleanupTestCase() {
        if (fixture_)
            QCOMPARE(fixture_->stop(), 0);
    }

    void loginRecord_data() {
        QTest::addColumn<QString>("computer");
        QTest::addColumn<bool>("known");
        QTest::addColumn<int>("role");
        QTest::addColumn<int>("active");
        QTest::newRow("representative") << "DEMO-1" << true << 1 << 1;
        QTest::newRow("manager") << "DEMO-2" << true << 2 << 1;
        QTest::newRow("customer") << "DEMO-3" << true << 3 << 1;
        QTest::newRow("dealer") << "DEMO-4" << true << 4 << 1;
        QTest::newRow("inactive") << "DEMO-PASIF" << true << 3 << 0;
        QTest::newRow("unknown") << "NO-SUCH-PC" << false << 1 << 0;
    }

    void loginRecord() {
        QFETCH(QString, computer);
        QFETCH(bool, known);
        QFETCH(int, role);
        QFETCH(int, active);
        const TSonucBilgisi r = s_->login(computer);
        QCOMPARE(r.Varmi(), known);
        QCOMPARE(r.Version(),
                 4);  // an unknown computer must reach the request form, not the update
        QCOMPARE(r.BILGISAYARID(), computer);
        QCOMPARE(r.MusteriTipi(), role);
        QCOMPARE(r.AKTIF(), active);
        if (known) {
            QVERIFY(!r.ADI().isEmpty());
            // Only the password's hash leaves the server.
            QVERIFY(wire::isPasswordHash(r.SIFRE()));
            QVERIFY(wire::verifyPassword(testsupport::demoPassword(r.ADI()), r.SIFRE()));
            QCOMPARE(r.CARINO() > 0, role >= 3);
        }
    }

    void demoHoldsItemsAtReducedVat() {
        // The lists the demo customer sees first hold items at 10 % and 1 % VAT beside 20 %.
        const Rows found(s_->proxy->StokAraGetirVarlenta("fil", ProxyConnection::copy(customer_)));
        const Rows basket(s_->proxy->SepetVer2(1));
        const Rows fresh(s_->proxy->YenilerVer2(1));
        const Rows campaign(s_->proxy->KampanyaliVer2(1, 3));
        for (const Rows* list : {&found, &basket, &fresh, &campaign}) {
            QVERIFY(rowsAtVat(*list, 10) > 0);
            QVERIFY(rowsAtVat(*list, 1) > 0);
            QVERIFY(rowsAtVat(*list, 20) > 0);
        }
        for (int i = 0; i < basket.count(); ++i)
            QCOMPARE(basket.number(i, "VERGITUTARI"),
                     IkiHaneYuvarla(basket.number(i, "NETTUTAR") * basket.number(i, "KDV") / 100));
    }

    void everyMethodTheClientCallsIsServed() {
        // Each method the desktop client calls, through the client's own proxy. Refusals are
        // expected (a login record of no user, numbers of nothing): they change nothing and still
        // show that the server has the method.
        TServerMethods1Client& p = *s_->proxy;
        auto nobody = [] { return ProxyConnection::copy(TSonucBilgisi()); };
        qint64 size = 0;
        const QString n = QStringLiteral("-");
        const QHash<QString, std::function<void()>> calls = {
            {"SepetVer2", [&] { p.SepetVer2(1); }},
            {"OncekiSiparisler", [&] { p.OncekiSiparisler(1); }},
            {"CariEkstreVer", [&] { p.CariEkstreVer(1); }},
            {"KampanyaliVer2", [&] { p.KampanyaliVer2(1, 3); }},
            {"BakiyelerVer2", [&] { p.BakiyelerVer2(1); }},
            {"BuyukGetir", [&] { p.BuyukGetir("NO-SUCH-PC"); }},
            {"ResimVer5", [&] { p.ResimVer5(-1, size); }},
            {"SAnalPosPdfVer", [&] { p.SAnalPosPdfVer(-1, size); }},
            {"StokAraGetirVarlenta", [&] { p.StokAraGetirVarlenta("fil", nobody()); }},
            {"YenilerVer2", [&] { p.YenilerVer2(1); }},
            {"TeslimVer", [&] { p.TeslimVer(); }},
            {"KargoVer", [&] { p.KargoVer(); }},
            {"KargolarVer", [&] { p.KargolarVer(1); }},
            {"SepetEkle2", [&] { p.SepetEkle2(nobody(), 1, 1, n, n, 1, 20, 1, 0, 0, 0, 0, 0, 0); }},
            {"SepetGuncelle2",
             [&] { p.SepetGuncelle2(nobody(), 1, 0, n, n, 1, 20, 1, 0, 0, -1, 0, 0, 0); }},
            {"SepetHepsiniSil", [&] { p.SepetHepsiniSil(nobody()); }},
            {"SepetSatirSil", [&] { p.SepetSatirSil(nobody(), -1, n); }},
            {"SiparisKaydet", [&] { p.SiparisKaydet(nobody(), 1, 1, 1, n, 0, 1); }},
            {"SiparisAyrintisi2", [&] { p.SiparisAyrintisi2(1, -1); }},
            {"FaturaGetir", [&] { p.FaturaGetir(1, -1); }},
            {"FaturaAltGetir", [&] { p.FaturaAltGetir(-1); }},
            {"Tahsilat", [&] { p.Tahsilat(-1); }},
            {"SanalposSiranoVer", [&] { p.SanalposSiranoVer(-1); }},
            {"BakiyeDuzenle", [&] { p.BakiyeDuzenle(nobody(), 0, 0, -1, 1, 1, n); }},
            {"BakiyeDegistir", [&] { p.BakiyeDegistir(nobody(), 0, 0, -1, 1, 1, n); }},
            {"BakiyeFiyatDegistir",
             [&] { p.BakiyeFiyatDegistir(nobody(), 0, 0, -1, 1, 1, n, 1, 0); }},
            {"SiparisAytintisiDip", [&] { p.SiparisAytintisiDip(0, -1); }},
            {"CariAra", [&] { p.CariAra(nobody(), n); }},
            {"SepetSayisi", [&] { p.SepetSayisi(nobody()); }},
            {"TusSonuclariVer", [&] { p.TusSonuclariVer(nobody()); }},
            {"CariSepetVer", [&] { p.CariSepetVer(nobody(), 1); }},
            {"KayanYaziGetir", [&] { p.KayanYaziGetir(); }},
            {"BannerResimVer", [&] { p.BannerResimVer(size); }},
            {"BannerResimVer2", [&] { p.BannerResimVer2(size); }},
            {"BannerResimVer3", [&] { p.BannerResimVer3(size); }},
            {"RaporGetir", [&] { p.RaporGetir(6, 7, 0, 1, ".", 1, 2, size); }},
            {"BalonGetir", [&] { p.BalonGetir(nobody()); }},
            {"TumSiparislerVer", [&] { p.TumSiparislerVer(-1, 0); }},
            {"SepetSecimGuncelle", [&] { p.SepetSecimGuncelle(-1, 1); }},
            {"MailGonserCari",
             [&] { p.MailGonserCari(n, "", n, n, n, n, n, n, n, n, n, n, n, n, n, n); }},
            {"MailGonserCariNormal",
             [&] { p.MailGonserCariNormal(n, "", n, n, n, n, n, n, n, n, n, n, n, n, n, n, n); }},
            {"MobilCariBilgisiGetir", [&] { p.MobilCariBilgisiGetir(0, "NO-SUCH-PC"); }},
            {"AcilisReklamAdet", [&] { p.AcilisReklamAdet(); }},
            {"AcilisREklamVer", [&] { p.AcilisREklamVer(-1); }},
            {"AcilisEkranlarVer2", [&] { p.AcilisEkranlarVer2(); }},
            {"RaporAlinanSiparisler", [&] { p.RaporAlinanSiparisler(nobody(), 1, 2); }},
            {"RaporEnCokSatilanStoklar", [&] { p.RaporEnCokSatilanStoklar(nobody(), 1, 2); }},
            {"CariDurumVer", [&] { p.CariDurumVer(-1); }},
            {"CariVadeGunGecmismiBul", [&] { p.CariVadeGunGecmismiBul(-1); }},
        };
        const int basket = basketCount(1);
        int called = 0;
        for (const wire::MethodSpec& spec : wire::methodCatalogue()) {
            if (!spec.calledByClient)
                continue;
            QVERIFY2(calls.contains(spec.name), qPrintable(spec.name + " is not called here"));
            QVERIFY2(errorClassOf(calls[spec.name]) != u"EMethodNotFound", qPrintable(spec.name));
            ++called;
        }
        QCOMPARE(called, calls.size());
        QCOMPARE(basketCount(1), basket);
    }

    void stockSearchMatchesCodesWithoutSeparators() {
        const Rows all(s_->proxy->StokAraGetirVarlenta("FREN", ProxyConnection::copy(customer_)));
        QVERIFY(all.count() > 0);
        // An item whose code has blanks is found however the user types the separators.
        int row = -1;
        for (int i = 0; i < all.count() && row < 0; ++i)
            if (all.text(i, "BARKOD").contains(u' '))
                row = i;
        QVERIFY(row >= 0);
        const QString code = all.text(row, "BARKOD");
        const int stokno = all.integer(row, "STOK_STOKNO");
        for (const QString& typed :
             {code, QString(code).replace(u' ', u'-'), QString(code).remove(u' '),
              QString(code).toLower().replace(u' ', u'.')}) {
            const Rows found(
                s_->proxy->StokAraGetirVarlenta(typed, ProxyConnection::copy(customer_)));
            bool present = false;
            for (int i = 0; i < found.count(); ++i)
                present |= found.integer(i, "STOK_STOKNO") == stokno;
            QVERIFY2(present, qPrintable(typed));
        }
    }

    void stockPricesFollowTheDiscountChain() {
        const Rows rows(
            s_->proxy->StokAraGetirVarlenta("FILTRE", ProxyConnection::copy(customer_)));
        QVERIFY(rows.count() > 0);
        for (int i = 0; i < rows.count(); ++i) {
            const double fiyat = rows.number(i, "FIYAT"), net = rows.number(i, "NETFIYAT");
            if (rows.integer(i, "K") > 0) {
                QCOMPARE(cents(fiyat), cents(rows.number(i, "KAMPFIYAT")));
                QCOMPARE(cents(net), cents(fiyat));  // campaign prices are net
            } else {
                // The demo customer's account has the chain 20 + 10.
                QCOMPARE(rows.text(i, "INDIRIMYAZI"), QStringLiteral("20+10"));
                QCOMPARE(cents(net), std::llround(fiyat * 0.8 * 0.9 * 100.0));
            }
            QCOMPARE(cents(rows.number(i, "KDVDAHIL")),
                     std::llround(net * (1 + rows.number(i, "KDV") / 100.0) * 100.0));
        }
    }

    void stockSearchFollowsAccountAndCatalogueChanges() {
        // The same text for two accounts, then again after a price change made outside the server.
        QSqlDatabase db = fixture_->openDatabase("outside");
        auto exec = [&](const QString& sql) {
            QSqlQuery q(db);
            QVERIFY2(q.exec(sql), qPrintable(sql));
        };
        const int bayiAccount = bayi_.CARINO();
        QSqlQuery saved(db);
        QVERIFY(saved.exec(
            QStringLiteral("SELECT ind1, ind2, ind3, ind4 FROM accounts WHERE carino = %1")
                .arg(bayiAccount)));
        QVERIFY(saved.next());
        exec(QStringLiteral("UPDATE accounts SET ind1 = 5, ind2 = 0, ind3 = 0, ind4 = 0 "
                            "WHERE carino = %1")
                 .arg(bayiAccount));

        const Rows customer(
            s_->proxy->StokAraGetirVarlenta("FILTRE", ProxyConnection::copy(customer_)));
        const Rows bayi(s_->proxy->StokAraGetirVarlenta("filtre", ProxyConnection::copy(bayi_)));
        QCOMPARE(bayi.count(), customer.count());
        int plain = -1;
        for (int i = 0; i < bayi.count(); ++i) {
            if (bayi.integer(i, "K") > 0)
                continue;
            plain = plain < 0 ? i : plain;
            QCOMPARE(customer.text(i, "INDIRIMYAZI"), QStringLiteral("20+10"));
            QCOMPARE(bayi.text(i, "INDIRIMYAZI"), QStringLiteral("5"));
            QCOMPARE(cents(bayi.number(i, "NETFIYAT")),
                     std::llround(bayi.number(i, "FIYAT") * 0.95 * 100.0));
        }
        QVERIFY(plain >= 0);

        const int stokno = customer.integer(plain, "STOK_STOKNO");
        const double liste = customer.number(plain, "LISTEFIYAT1");
        exec(QStringLiteral("UPDATE stock SET liste_fiyat = liste_fiyat + 100 WHERE stokno = %1")
                 .arg(stokno));
        const Rows after(
            s_->proxy->StokAraGetirVarlenta("FILTRE", ProxyConnection::copy(customer_)));
        exec(QStringLiteral("UPDATE stock SET liste_fiyat = liste_fiyat - 100 WHERE stokno = %1")
                 .arg(stokno));
        exec(QStringLiteral("UPDATE accounts SET ind1 = %1, ind2 = %2, ind3 = %3, ind4 = %4 "
                            "WHERE carino = %5")
                 .arg(saved.value(0).toDouble())
                 .arg(saved.value(1).toDouble())
                 .arg(saved.value(2).toDouble())
                 .arg(saved.value(3).toDouble())
                 .arg(bayiAccount));
        db.close();
        QCOMPARE(after.integer(plain, "STOK_STOKNO"), stokno);
        QCOMPARE(cents(after.number(plain, "LISTEFIYAT1")), cents(liste) + 100);
        QCOMPARE(cents(after.number(plain, "NETFIYAT")),
                 std::llround((liste + 1.0) * 0.8 * 0.9 * 100.0));
    }

    void exactPartCodesComeFirst_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("as stored") << "ZQX-7";
        QTest::newRow("lower case, blanks") << "zqx 7";
        QTest::newRow("dots") << "Z.Q.X.7";
    }

    void exactPartCodesComeFirst() {
        // 250 items contain the text and come before the two whose part codes equal it, so in
        // stock-number order those two would fall beyond the limit of 200 rows.
        QFETCH(QString, typed);
        QSqlDatabase db = fixture_->openDatabase("outside");
        auto exec = [&](const QString& sql) {
            QSqlQuery q(db);
            QVERIFY2(q.exec(sql), qPrintable(sql));
        };
        exec(
            QStringLiteral("INSERT INTO stock (barkod, adi, liste_fiyat, search_text) "
                           "SELECT 'ZQX7-' || stokno, 'DOLGU', 100, '|ZQX7' || stokno || '|DOLGU|' "
                           "FROM stock WHERE stokno <= 250"));
        exec(
            QStringLiteral("INSERT INTO stock (barkod, adi, liste_fiyat, search_text) "
                           "VALUES ('A1', 'ZQX7', 100, '|A1|ZQX7|')"));  // a name, no code
        exec(
            QStringLiteral("INSERT INTO stock (barkod, adi, ureticikodu, liste_fiyat, "
                           "search_text) VALUES ('B1', 'KOD', 'zqx-7', 100, '|B1|KOD|ZQX7|')"));
        exec(
            QStringLiteral("INSERT INTO stock (barkod, adi, oem4, liste_fiyat, search_text) "
                           "VALUES ('C1', 'KOD', 'ZQX 7', 100, '|C1|KOD|ZQX7|')"));
        const Rows rows(s_->proxy->StokAraGetirVarlenta(typed, ProxyConnection::copy(customer_)));
        exec(QStringLiteral("DELETE FROM stock WHERE adi IN ('DOLGU', 'KOD', 'ZQX7')"));
        db.close();

        QCOMPARE(rows.count(), 200);
        QCOMPARE(rows.text(0, "BARKOD"), QStringLiteral("B1"));
        QCOMPARE(rows.text(1, "BARKOD"), QStringLiteral("C1"));
        for (int i = 2; i < rows.count(); ++i) {
            QCOMPARE(rows.text(i, "ADI"), QStringLiteral("DOLGU"));
            if (i > 2)
                QVERIFY(rows.integer(i, "STOK_STOKNO") > rows.integer(i - 1, "STOK_STOKNO"));
        }
    }

    void basketOrderAndBalances() {
        s_->proxy->SepetHepsiniSil(ProxyConnection::copy(customer_));
        QCOMPARE(basketCount(1), 0);
        const Rows items(
            s_->proxy->StokAraGetirVarlenta("BALATA", ProxyConnection::copy(customer_)));
        QVERIFY(items.count() >= 2);
        for (int i = 0; i < 2; ++i)
            QCOMPARE(s_->proxy->SepetEkle2(ProxyConnection::copy(customer_), 1,
                                           items.integer(i, "STOK_STOKNO"), items.text(i, "BARKOD"),
                                           items.text(i, "ADI"), 3, 20, items.number(i, "FIYAT"),
                                           items.number(i, "IND1"), customer_.Sirano(),
                                           items.integer(i, "K"), items.number(i, "IND2"),
                                           items.number(i, "IND3"), items.number(i, "IND4")),
                     1);
        Rows basket(s_->proxy->SepetVer2(1));
        QCOMPARE(basket.count(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(basket.integer(i, "SEC"), 1);
            QCOMPARE(cents(basket.number(i, "TUTAR")),
                     std::llround(3 * basket.number(i, "BIRIMFIYAT") * 100));
            QCOMPARE(cents(basket.number(i, "TUTAR")) - cents(basket.number(i, "INDIRIMTUTAR")),
                     cents(basket.number(i, "NETTUTAR")));
            QCOMPARE(cents(basket.number(i, "NETTUTAR")),
                     std::llround(3 * basket.number(i, "NETBIRIMFIYAT") * 100));
        }
        const int first = basket.integer(0, "SIRANO"), second = basket.integer(1, "SIRANO");

        // Change the quantity of one line, unmark the other.
        QCOMPARE(s_->proxy->SepetGuncelle2(ProxyConnection::copy(customer_), 1, 0,
                                           basket.text(0, "BARKOD"), basket.text(0, "STOKADI"), 5,
                                           20, basket.number(0, "BIRIMFIYAT"), 0,
                                           customer_.Sirano(), first, 0, 0, 0),
                 1);
        s_->proxy->SepetSecimGuncelle(second, 0);
        basket = Rows(s_->proxy->SepetVer2(1));
        QCOMPARE(basket.number(0, "MIKTAR"), 5.0);
        QCOMPARE(basket.integer(1, "SEC"), 0);

        // The order takes the marked line only; a repeat finds nothing to order.
        QVERIFY(s_->proxy->SiparisKaydet(ProxyConnection::copy(customer_), 1, 2, 1, "Acil",
                                         customer_.Sirano(), 1));
        QVERIFY(!s_->proxy->SiparisKaydet(ProxyConnection::copy(customer_), 1, 2, 1, "Acil",
                                          customer_.Sirano(), 1));
        basket = Rows(s_->proxy->SepetVer2(1));
        QCOMPARE(basket.count(), 1);
        QCOMPARE(basket.integer(0, "SIRANO"), second);

        const Rows orders(s_->proxy->OncekiSiparisler(1));
        int order = -1, newest = 0;
        for (int i = 0; i < orders.count(); ++i)
            if (orders.integer(i, "IDNO") > newest)
                newest = orders.integer(order = i, "IDNO");
        QCOMPARE(orders.text(order, "DURUM"), QStringLiteral("Alındı"));
        QCOMPARE(orders.text(order, "VERENINNOTU"), QStringLiteral("Acil"));
        const Rows lines(s_->proxy->SiparisAyrintisi2(1, newest));
        QCOMPARE(lines.count(), 1);
        QCOMPARE(lines.number(0, "MIKTAR"), 5.0);
        QCOMPARE(lines.number(0, "KALAN"), 5.0);
        QCOMPARE(cents(lines.number(0, "NETTUTAR")), cents(orders.number(order, "NETTUTAR")));
        QCOMPARE(cents(lines.number(0, "TUTAR")), cents(orders.number(order, "TUTAR")));
        QCOMPARE(cents(lines.number(0, "VERGITUTARI")), cents(orders.number(order, "VERGI")));
        std::unique_ptr<TSiparisDipAyrinti> footer(new TSiparisDipAyrinti);
        footer->Kopyala(*s_->proxy->SiparisAytintisiDip(0, newest));
        QCOMPARE(footer->Durumu(), QStringLiteral("Alındı"));
        QCOMPARE(footer->SizinMesaj(), QStringLiteral("Acil"));
        QCOMPARE(footer->TeslimCinsi(), QStringLiteral("Kargo ile Gönderim"));
        const int stokno = lines.integer(0, "STOKNO");
        QVERIFY(Rows(s_->proxy->TumSiparislerVer(1, stokno)).count() >= 1);

        // Balances: the new line is open; change it, then delete it.
        auto findBalance = [&](const Rows& b) {
            for (int i = 0; i < b.count(); ++i)
                if (b.integer(i, "IDNO") == newest)
                    return i;
            return -1;
        };
        Rows balances(s_->proxy->BakiyelerVer2(1));
        int b = findBalance(balances);
        QVERIFY(b >= 0);
        const int stokhar = balances.integer(b, "STOKHAR_NO"),
                  sepet = balances.integer(b, "SIRANO");
        s_->proxy->BakiyeDegistir(ProxyConnection::copy(customer_), stokno, sepet, stokhar, 2, 2,
                                  "");
        balances = Rows(s_->proxy->BakiyelerVer2(1));
        QCOMPARE(balances.number(findBalance(balances), "KALAN"), 2.0);
        QCOMPARE(errorClassOf([&] {
                     s_->proxy->BakiyeFiyatDegistir(ProxyConnection::copy(customer_), 0, sepet,
                                                    stokhar, 5, 5, "", 1, 0);
                 }),
                 QStringLiteral("EAccessDenied"));
        TSonucBilgisi managerForAccount = manager_;
        managerForAccount.SetCARINO(1);
        s_->proxy->BakiyeFiyatDegistir(ProxyConnection::copy(managerForAccount), 0, sepet, stokhar,
                                       5, 5, "", 10, 50);
        balances = Rows(s_->proxy->BakiyelerVer2(1));
        b = findBalance(balances);
        QCOMPARE(balances.number(b, "BIRIMFIYAT"), 10.0);
        QCOMPARE(balances.number(b, "NETBIRIMFIYAT"), 5.0);
        s_->proxy->BakiyeDuzenle(ProxyConnection::copy(customer_), stokno, sepet, stokhar, 5, 2,
                                 "");
        QCOMPARE(findBalance(Rows(s_->proxy->BakiyelerVer2(1))), -1);
    }

    void customersGetTheCataloguePriceAndRepresentativesSetTheirs() {
        s_->proxy->SepetHepsiniSil(ProxyConnection::copy(customer_));
        const Rows found(s_->proxy->StokAraGetirVarlenta("fil", ProxyConnection::copy(customer_)));
        int item = -1;
        for (int i = 0; i < found.count() && item < 0; ++i)
            if (found.integer(i, "K") == 0 && found.number(i, "KDV") == 10)
                item = i;
        QVERIFY(item >= 0);
        const int stokno = found.integer(item, "STOK_STOKNO");
        const QString code = found.text(item, "BARKOD");
        const double fiyat = found.number(item, "FIYAT");

        // A customer's price and discounts are the server's, whatever the request says.
        QCOMPARE(s_->proxy->SepetEkle2(ProxyConnection::copy(customer_), 1, stokno, code, "X", 2, 1,
                                       0.01, 90, customer_.Sirano(), 0, 90, 90, 90),
                 1);
        Rows basket(s_->proxy->SepetVer2(1));
        QCOMPARE(basket.count(), 1);
        const int line = basket.integer(0, "SIRANO");
        auto checkCataloguePrice = [&](const Rows& b) {
            QCOMPARE(cents(b.number(0, "BIRIMFIYAT")), cents(fiyat));
            QCOMPARE(b.text(0, "INDIRIMYAZI"), QStringLiteral("20+10"));
            QCOMPARE(b.number(0, "KDV"), 10.0);
        };
        checkCataloguePrice(basket);
        QCOMPARE(s_->proxy->SepetGuncelle2(ProxyConnection::copy(customer_), 1, 0, code, "X", 3, 1,
                                           0.01, 90, customer_.Sirano(), line, 90, 90, 90),
                 1);
        basket = Rows(s_->proxy->SepetVer2(1));
        checkCataloguePrice(basket);
        QCOMPARE(basket.number(0, "MIKTAR"), 3.0);
        const QString setBy =
            QStringLiteral("SELECT price_set_by FROM basket WHERE sirano = %1").arg(line);
        QVERIFY(stored(setBy).isNull());

        // A representative sets the unit price: recorded as theirs, kept when the customer adds
        // more of the item, and carried into the order line.
        TSonucBilgisi repForAccount = rep_;
        repForAccount.SetCARINO(1);
        QCOMPARE(s_->proxy->SepetGuncelle2(ProxyConnection::copy(repForAccount), 1, 0, code, "X", 3,
                                           10, 80, 5, rep_.Sirano(), line, 0, 0, 0),
                 1);
        QCOMPARE(stored(setBy).toInt(), rep_.Sirano());
        QCOMPARE(s_->proxy->SepetEkle2(ProxyConnection::copy(customer_), 1, stokno, code, "X", 1, 1,
                                       0.01, 0, customer_.Sirano(), 0, 0, 0, 0),
                 1);
        basket = Rows(s_->proxy->SepetVer2(1));
        QCOMPARE(basket.number(0, "MIKTAR"), 4.0);
        QCOMPARE(basket.number(0, "BIRIMFIYAT"), 80.0);
        QCOMPARE(basket.text(0, "INDIRIMYAZI"), QStringLiteral("5"));
        QCOMPARE(stored(setBy).toInt(), rep_.Sirano());
        // 4 × 80.00 × 0.95 = 304.00 net at 10 % VAT: the line's and the order's VAT are 30.40.
        QCOMPARE(basket.number(0, "NETTUTAR"), 304.0);
        QCOMPARE(basket.number(0, "VERGITUTARI"), 30.4);

        QVERIFY(s_->proxy->SiparisKaydet(ProxyConnection::copy(customer_), 1, 2, 1, "",
                                         customer_.Sirano(), 1));
        const Rows orders(s_->proxy->OncekiSiparisler(1));
        int newest = 0, row = -1;
        for (int i = 0; i < orders.count(); ++i)
            if (orders.integer(i, "IDNO") > newest)
                newest = orders.integer(row = i, "IDNO");
        QCOMPARE(orders.number(row, "VERGI"), 30.4);
        QCOMPARE(orders.number(row, "NETTUTAR"), 304.0);
        QCOMPARE(
            stored(
                QStringLiteral("SELECT price_set_by FROM order_lines WHERE idno = %1").arg(newest))
                .toInt(),
            rep_.Sirano());
    }

    void badInputIsRefusedAndChangesNothing_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("errorClass");
        QTest::newRow("quantity 0") << 0 << "EInvalidArgument";
        QTest::newRow("negative quantity") << 1 << "EInvalidArgument";
        QTest::newRow("barcode too long") << 2 << "EInvalidArgument";
        QTest::newRow("another account's number") << 3 << "EAccessDenied";
        QTest::newRow("line of another account") << 4 << "EAccessDenied";
        QTest::newRow("another user's record") << 5 << "EAccessDenied";
        QTest::newRow("order of another account") << 6 << "EAccessDenied";
        QTest::newRow("selection mark 2") << 7 << "EInvalidArgument";
        QTest::newRow("order note too long") << 8 << "EInvalidArgument";
        QTest::newRow("unknown stock") << 9 << "ENotFound";
        QTest::newRow("staff list for a customer") << 10 << "EAccessDenied";
    }

    void badInputIsRefusedAndChangesNothing() {
        QFETCH(int, kind);
        QFETCH(QString, errorClass);
        s_->as(rep_);  // the representative reads both accounts before and after
        const Rows before1(s_->proxy->SepetVer2(1)), before2(s_->proxy->SepetVer2(2));
        const int orders1 = Rows(s_->proxy->OncekiSiparisler(1)).count();
        const Rows items(
            s_->proxy->StokAraGetirVarlenta("FILTRE", ProxyConnection::copy(customer_)));
        const int stokno = items.integer(0, "STOK_STOKNO");
        auto add = [&](const TSonucBilgisi& who, int carino, int item, const QString& code,
                       double qty) {
            s_->proxy->SepetEkle2(ProxyConnection::copy(who), carino, item, code, "X", qty, 20, 10,
                                  0, who.Sirano(), 0, 0, 0, 0);
        };
        int otherLine = 0;
        if (before2.count() > 0)
            otherLine = before2.integer(0, "SIRANO");
        s_->as(rep_);
        const Rows otherOrders(s_->proxy->OncekiSiparisler(2));
        s_->as(customer_);
        const QString got = errorClassOf([&] {
            switch (kind) {
                case 0:
                    add(customer_, 1, stokno, "A", 0);
                    break;
                case 1:
                    add(customer_, 1, stokno, "A", -2);
                    break;
                case 2:
                    add(customer_, 1, stokno, QString(51, u'A'), 1);
                    break;
                case 3:
                    add(customer_, 2, stokno, "A", 1);
                    break;
                case 4:
                    QVERIFY(otherLine > 0);
                    s_->proxy->SepetGuncelle2(ProxyConnection::copy(customer_), 1, 0, "A", "X", 9,
                                              20, 10, 0, customer_.Sirano(), otherLine, 0, 0, 0);
                    break;
                case 5: {
                    // The customer's session with the dealer's record.
                    auto* forged = new TSonucBilgisi;
                    forged->Kopyala(bayi_);
                    s_->proxy->SepetEkle2(forged, 2, stokno, "A", "X", 1, 20, 10, 0, bayi_.Sirano(),
                                          0, 0, 0, 0);
                    break;
                }
                case 6:
                    s_->proxy->SiparisAyrintisi2(1, otherOrders.integer(0, "IDNO"));
                    break;
                case 7:
                    s_->proxy->SepetSecimGuncelle(before1.integer(0, "SIRANO"), 2);
                    break;
                case 8:
                    s_->proxy->SiparisKaydet(ProxyConnection::copy(customer_), 1, 2, 1,
                                             QString(1001, u'x'), customer_.Sirano(), 1);
                    break;
                case 9:
                    add(customer_, 1, 99999999, "A", 1);
                    break;
                case 10:
                    s_->proxy->CariAra(ProxyConnection::copy(customer_), "");
                    break;
            }
        });
        QCOMPARE(got, errorClass);
        // Nothing changed.
        s_->as(rep_);
        const Rows after1(s_->proxy->SepetVer2(1)), after2(s_->proxy->SepetVer2(2));
        QCOMPARE(after1.count(), before1.count());
        QCOMPARE(after2.count(), before2.count());
        for (int i = 0; i < after1.count(); ++i) {
            QCOMPARE(after1.number(i, "MIKTAR"), before1.number(i, "MIKTAR"));
            QCOMPARE(after1.integer(i, "SEC"), before1.integer(i, "SEC"));
        }
        for (int i = 0; i < after2.count(); ++i)
            QCOMPARE(after2.number(i, "MIKTAR"), before2.number(i, "MIKTAR"));
        QCOMPARE(Rows(s_->proxy->OncekiSiparisler(1)).count(), orders1);
    }

    void statementAndDocuments() {
        const Rows statement(s_->proxy->CariEkstreVer(1));
        QVERIFY(statement.count() > 5);
        double last = 0;
        int invoice = -1, cardCollection = 0;
        for (int i = 0; i < statement.count(); ++i) {
            QVERIFY(statement.number(i, "TARIH") >= last);  // in date order: the running balance
            last = statement.number(i, "TARIH");
            const QString kind = statement.text(i, "TURADI");
            if (invoice < 0 && kind == u"Satış Faturası")
                invoice = i;
            if (!cardCollection && kind == u"Tahsilat" &&
                s_->proxy->SanalposSiranoVer(statement.integer(i, "IDNO")) > 0)
                cardCollection = statement.integer(i, "IDNO");
        }
        QVERIFY(invoice >= 0);
        const int idno = statement.integer(invoice, "IDNO");
        const Rows lines(s_->proxy->FaturaGetir(1, idno));
        QVERIFY(lines.count() > 0);
        const Rows totals(s_->proxy->FaturaAltGetir(idno));
        QCOMPARE(totals.count(), 1);
        QCOMPARE(cents(totals.number(0, "KDVDAHIL")), cents(statement.number(invoice, "BORC")));
        QCOMPARE(cents(totals.number(0, "TOPLAM")) - cents(totals.number(0, "TOPLAMINDIRIM")),
                 cents(totals.number(0, "MATRAH")));
        QCOMPARE(lines.text(0, "EVRAKNO"), statement.text(invoice, "EVRAK"));

        QVERIFY(cardCollection > 0);
        QVERIFY(Rows(s_->proxy->Tahsilat(cardCollection)).count() > 0);
        const int payment = s_->proxy->SanalposSiranoVer(cardCollection);
        qint64 size = 0;
        const QByteArray pdf = ProxyConnection::readAll(s_->proxy->SAnalPosPdfVer(payment, size));
        QVERIFY(pdf.startsWith("%PDF"));
        QCOMPARE(qint64(pdf.size()), size);
        QVERIFY(!s_->proxy->CariDurumVer(1).isEmpty());
    }

    void representativeListsAndReports() {
        const Rows all(s_->proxy->CariAra(ProxyConnection::copy(rep_), ""));
        QVERIFY(all.count() >= 12);
        const Rows byName(s_->proxy->CariAra(ProxyConnection::copy(rep_), "yilmaz oto"));
        QVERIFY(byName.count() >= 1);
        for (int i = 0; i < byName.count(); ++i)
            QVERIFY(byName.text(i, "CARIADI").startsWith(QStringLiteral("Yılmaz Oto")));
        const Rows byCode(s_->proxy->CariAra(ProxyConnection::copy(rep_), "120 01 0001"));
        QCOMPARE(byCode.count(), 1);
        QCOMPARE(byCode.integer(0, "CARINO"), 1);
        std::unique_ptr<TTusSonuclari> counters(new TTusSonuclari);
        counters->Kopyala(*s_->proxy->TusSonuclariVer(ProxyConnection::copy(rep_)));
        QVERIFY(counters->Alindi() > 0 && counters->SevkEdildi() > 0);
        const Rows received(s_->proxy->CariSepetVer(ProxyConnection::copy(rep_), 2));
        QVERIFY(received.count() > 0);
        for (int i = 0; i < received.count(); ++i)
            QVERIFY(received.integer(i, "ALINDI") > 0);
        QVERIFY(s_->proxy->SepetSayisi(ProxyConnection::copy(rep_)) > 0);

        const double today = wire::dateToOleDate(QDate::currentDate());
        for (const auto& [report, account] : {std::pair{6, 1}, std::pair{6, 0}, std::pair{7, 1}}) {
            qint64 size = 0;
            const QByteArray pdf = ProxyConnection::readAll(s_->proxy->RaporGetir(
                report, report, rep_.Sirano(), account, ".", today - 365, today, size));
            QVERIFY(pdf.startsWith("%PDF"));
            QCOMPARE(qint64(pdf.size()), size);
        }
        const Rows ordersReport(
            s_->proxy->RaporAlinanSiparisler(ProxyConnection::copy(manager_), today - 365, today));
        QVERIFY(ordersReport.count() > 0);
        QCOMPARE(ordersReport.table.column(0).name, QStringLiteral("SATICIADI"));
        QCOMPARE(ordersReport.table.column(0).size, 50);
        const Rows stockReport(s_->proxy->RaporEnCokSatilanStoklar(ProxyConnection::copy(manager_),
                                                                   today - 365, today));
        QVERIFY(stockReport.count() > 0);
        QVERIFY(stockReport.number(0, "MIKTAR") >=
                stockReport.number(stockReport.count() - 1, "MIKTAR"));
    }

    void reportsRefuseDatesThatNameNoDay_data() {
        QTest::addColumn<double>("date");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("not a number") << std::nan("") << false;
        QTest::newRow("infinite") << HUGE_VAL << false;
        QTest::newRow("minus infinite") << -HUGE_VAL << false;
        QTest::newRow("far future") << 1e300 << false;
        QTest::newRow("before year 1") << -700000.0 << false;
        // The period ends before the following day, which must still have a four-digit year.
        QTest::newRow("9999-12-31") << wire::dateToOleDate(QDate(9999, 12, 31)) << false;
        QTest::newRow("9999-12-30") << wire::dateToOleDate(QDate(9999, 12, 30)) << true;
        QTest::newRow("0001-01-01") << wire::dateToOleDate(QDate(1, 1, 1)) << true;
    }

    void reportsRefuseDatesThatNameNoDay() {
        // Such a date was read as an empty text, before every stored date: as the first day of a
        // period it selected everything, as the last nothing, and the PDF named no day.
        QFETCH(double, date);
        QFETCH(bool, accepted);
        const double today = wire::dateToOleDate(QDate::currentDate());
        const QString expected = accepted ? QString() : QStringLiteral("EInvalidArgument");
        for (const bool first : {true, false}) {
            const double from = first ? date : today - 365, to = first ? today : date;
            s_->as(manager_);
            QCOMPARE(errorClassOf([&] {
                         Rows(s_->proxy->RaporAlinanSiparisler(ProxyConnection::copy(manager_),
                                                               from, to));
                     }),
                     expected);
            QCOMPARE(errorClassOf([&] {
                         Rows(s_->proxy->RaporEnCokSatilanStoklar(ProxyConnection::copy(manager_),
                                                                  from, to));
                     }),
                     expected);
            for (const int report : {6, 7}) {
                qint64 size = 0;
                QCOMPARE(errorClassOf([&] {
                             ProxyConnection::readAll(s_->proxy->RaporGetir(
                                 report, report, manager_.Sirano(), 1, ".", from, to, size));
                         }),
                         expected);
            }
        }
    }

    void accountListsFollowChangesMadeOutside() {
        // The dealer's own systems write straight into the database: an account renamed, a debit
        // on its statement, a basket line and an order added; then all of it taken back. Every
        // list asked for afterwards shows each state.
        const int carino = 7;
        const QString code = QStringLiteral("120.01.0007");
        auto rowOf = [&](const QString& text) {
            const Rows rows(s_->proxy->CariAra(ProxyConnection::copy(rep_), text));
            for (int i = 0; i < rows.count(); ++i)
                if (rows.integer(i, "CARINO") == carino) {
                    QVariantList cells;
                    for (int col = 0; col < rows.table.columnCount(); ++col)
                        cells << rows.table.valueAt(i, col);
                    return cells;
                }
            return QVariantList();
        };
        auto listed = [&](int n) {
            const Rows rows(s_->proxy->CariSepetVer(ProxyConnection::copy(rep_), n));
            for (int i = 0; i < rows.count(); ++i)
                if (rows.integer(i, "CARINO") == carino)
                    return true;
            return false;
        };
        const Rows columns(s_->proxy->CariAra(ProxyConnection::copy(rep_), code));
        auto cell = [&](const QVariantList& row, const char* name) {
            return row.value(columns.table.columnIndex(QString::fromLatin1(name)));
        };
        const QVariantList before = rowOf(code);
        QVERIFY(!before.isEmpty());
        QVERIFY(rowOf(QStringLiteral("zeytinli oto")).isEmpty());
        const bool basketBefore = listed(1), approvedBefore = listed(3);

        QSqlDatabase db = fixture_->openDatabase("accounts outside");
        auto exec = [&](const QString& sql) {
            QSqlQuery q(db);
            QVERIFY2(q.exec(sql), qPrintable(sql + u' ' + q.lastError().text()));
        };
        QVariantList saved;
        {
            QSqlQuery q(db);
            QVERIFY(
                q.exec(QStringLiteral("SELECT cariadi, search_text FROM accounts WHERE carino = %1")
                           .arg(carino)));
            QVERIFY(q.next());
            saved = {q.value(0), q.value(1), carino};
        }
        exec(QStringLiteral("UPDATE accounts SET cariadi = 'Zeytinli Oto Elektrik', "
                            "search_text = search_text || 'ZEYTINLIOTOELEKTRIK|' WHERE carino = %1")
                 .arg(carino));
        exec(QStringLiteral("INSERT INTO movements (carino, tarih, turadi, evrakno, borc, "
                            "belge_turu) VALUES (%1, '2001-02-03T04:05:06', 'Fatura', 'DIS-1', "
                            "10000, 1)")
                 .arg(carino));
        exec(QStringLiteral(
                 "INSERT INTO basket (carino, stokno, miktar, birimfiyat, kdv, tutar, "
                 "indirim_tutar, net_birim, net_tutar, vergi_tutar, verenid, tarih) SELECT %1, "
                 "MAX(stokno), 1, 100, 20, 100, 0, 100, 100, 20, 1, '2001-02-03T04:05:06' FROM "
                 "stock WHERE stokno NOT IN (SELECT stokno FROM basket WHERE carino = %1)")
                 .arg(carino));
        exec(QStringLiteral("INSERT INTO orders (carino, tarih, verenid, teslim_id, kargo_tur, "
                            "kargo_firma, durum) VALUES (%1, '2001-02-03T04:05:06', 1, 1, 1, 1, 2)")
                 .arg(carino));

        const QVariantList changed = rowOf(QStringLiteral("zeytinli oto"));
        QCOMPARE(cell(changed, "CARIADI").toString(), QStringLiteral("Zeytinli Oto Elektrik"));
        QCOMPARE(cents(cell(changed, "TLBAKIYE").toDouble()),
                 cents(cell(before, "TLBAKIYE").toDouble()) + 10000);
        QCOMPARE(cell(changed, "SEPET").toInt(), cell(before, "SEPET").toInt() + 1);
        QCOMPARE(cell(changed, "ONAYLANDI").toInt(), cell(before, "ONAYLANDI").toInt() + 1);
        QVERIFY(listed(1) && listed(3));

        exec(QStringLiteral("DELETE FROM orders WHERE carino = %1 AND tarih = "
                            "'2001-02-03T04:05:06'")
                 .arg(carino));
        exec(QStringLiteral("DELETE FROM basket WHERE carino = %1 AND tarih = "
                            "'2001-02-03T04:05:06'")
                 .arg(carino));
        exec(QStringLiteral("DELETE FROM movements WHERE evrakno = 'DIS-1'"));
        {
            QSqlQuery restore(db);
            restore.prepare(QStringLiteral(
                "UPDATE accounts SET cariadi = ?, search_text = ? WHERE carino = ?"));
            for (const QVariant& value : saved)
                restore.addBindValue(value);
            QVERIFY(restore.exec());
        }
        db.close();
        QCOMPARE(rowOf(code), before);
        QVERIFY(rowOf(QStringLiteral("zeytinli oto")).isEmpty());
        QCOMPARE(listed(1), basketBefore);
        QCOMPARE(listed(3), approvedBefore);
    }

    void promotionsAndPictures() {
        QVERIFY(!s_->proxy->KayanYaziGetir().trimmed().isEmpty());
        qint64 size = 0;
        QByteArray bytes = ProxyConnection::readAll(s_->proxy->BannerResimVer(size));
        QVERIFY(bytes.startsWith("GIF89a"));
        QCOMPARE(qint64(bytes.size()), size);
        QVERIFY(ProxyConnection::readAll(s_->proxy->BannerResimVer2(size)).startsWith("GIF89a"));
        QVERIFY(ProxyConnection::readAll(s_->proxy->BannerResimVer3(size)).startsWith("BM"));
        QCOMPARE(s_->proxy->AcilisReklamAdet(), 3);
        TAcilisEkran* ad = s_->proxy->AcilisREklamVer(0);
        QVERIFY(ad->Resim().startsWith("FFD8"));  // a JPEG as hexadecimal text
        QVERIFY(!ad->Baslik().isEmpty());
        QCOMPARE(s_->proxy->AcilisEkranlarVer2()->Ekranlar().size(), size_t(5));
        RowReader* badges = s_->proxy->BalonGetir(ProxyConnection::copy(customer_));
        QVERIFY(badges->next());
        QCOMPARE(badges->columnCount(), 5);
        QCOMPARE(badges->integer(0), basketCount(1));

        const Rows items(s_->proxy->StokAraGetirVarlenta("DISK", ProxyConnection::copy(customer_)));
        int withPicture = -1;
        for (int i = 0; i < items.count() && withPicture < 0; ++i)
            if (items.integer(i, "RESIM") == 1)
                withPicture = items.integer(i, "STOK_STOKNO");
        QVERIFY(withPicture > 0);
        bytes = ProxyConnection::readAll(s_->proxy->ResimVer5(withPicture, size));
        QVERIFY(bytes.startsWith("\xFF\xD8"));
        QCOMPARE(qint64(bytes.size()), size);
    }

    void mailGoesToTheOutboxWithoutPasswords() {
        // Without --smtp the mails wait in the outbox; no password is kept with them.
        TMobilCariBilgisi* info = s_->proxy->MobilCariBilgisiGetir(0, "DEMO-3");
        QCOMPARE(info->CARINO(), 1);
        QVERIFY(!info->CARIADI().isEmpty());
        const QString subject =
            QStringLiteral("Deneme %1").arg(QDateTime::currentMSecsSinceEpoch());
        QVERIFY(s_->proxy->MailGonserCariNormal("DEMO-3", subject, info->CARIADI(), info->ADRES1(),
                                                "", "", "", "", "", "", "", "",
                                                info->KULLANICIADI(), "GIRIS-PAROLASI", "", "",
                                                "\"ilk satır\",ikinci") > 0);
        QVERIFY(s_->proxy->MailGonserCari("DEMO-3", "Şifre Değiştirme İsteği", "Firma", "Adres", "",
                                          "İlçe", "Şehir", "0232", "", "", "", "Yetkili", "MUSTERI",
                                          "ISTENEN-PAROLA", "a@b", "") > 0);
        const QString outbox = fixture_->admin({"outbox"});
        QVERIFY2(outbox.contains(subject), qPrintable(outbox));
        QVERIFY(outbox.contains(QStringLiteral("Şifre Değiştirme İsteği")));
        QVERIFY(outbox.contains(QStringLiteral("  waiting\n")));
        QVERIFY(!outbox.contains(QStringLiteral("PAROLA")));
        QVERIFY(stored("SELECT COUNT(*) FROM outbox WHERE alanlar LIKE '%PAROLA%'").toInt() == 0);
        const QString requests = fixture_->admin({"password-requests"});
        QVERIFY2(requests.contains(QStringLiteral("\tDEMO-3\tMUSTERI\tMUSTERI\t")),
                 qPrintable(requests));
        QVERIFY(!requests.contains(QStringLiteral("PAROLA")));
        const QString number = requests.section(u'\n', 1, 1).section(u'\t', 0, 0);
        int code = -1;
        fixture_->admin({"password-reject", number}, &code);
        QCOMPARE(code, 0);
        QVERIFY(!fixture_->admin({"password-requests"}).contains(QStringLiteral("DEMO-3")));
        QCOMPARE(stored("SELECT COUNT(*) FROM password_requests WHERE sifre <> ''").toInt(), 0);
    }

    void adminBindsComputers() {
        int code = -1;
        fixture_->admin({"user-add", "YENIKULLANICI", "PAROLA", "3", "--account", "2"}, &code);
        QCOMPARE(code, 0);
        fixture_->admin({"bind", "PC-TEST-1", "YENIKULLANICI"}, &code);
        QCOMPARE(code, 0);
        TSonucBilgisi r = s_->login("PC-TEST-1");
        QVERIFY(r.Varmi());
        QCOMPARE(r.ADI(), QStringLiteral("YENIKULLANICI"));
        QCOMPARE(r.CARINO(), 2);
        // The password the dealer set is stored as a hash of the interactive cost and logs in.
        QVERIFY(r.SIFRE().startsWith(QStringLiteral("$argon2id$v=19$m=65536,")));
        QCOMPARE(s_->proxy->OturumAc("YENIKULLANICI", "PAROLA").size(), 64);
        fixture_->admin({"user-set", "YENIKULLANICI", "--active", "0"}, &code);
        QCOMPARE(s_->login("PC-TEST-1").AKTIF(), 0);
        fixture_->admin({"unbind", "PC-TEST-1"}, &code);
        QCOMPARE(code, 0);
        QVERIFY(!s_->login("PC-TEST-1").Varmi());
        fixture_->admin({"user-add", "X", "Y", "9"}, &code);
        QVERIFY(code != 0);
    }

    void adminRefusesValuesThatWouldLockOut() {
        // Each of these was taken: "--active 5" locked MUSTERI out as if 0 had been typed, an
        // empty identifier or password and a 300-letter name made logins nobody can use, and a
        // negative limit listed nothing without a word.
        const QString longName(300, u'N');
        const QList<QStringList> refused = {
            {"user-set", "MUSTERI", "--active", "5"},
            {"user-set", "MUSTERI", "--active", "yes"},
            {"user-set", "MUSTERI", "--password", ""},
            {"user-set", "MUSTERI", "--password", "YENI", "--role", "7"},
            {"user-add", "", "PAROLA", "3", "--account", "2"},
            {"user-add", "  ", "PAROLA", "3", "--account", "2"},
            {"user-add", longName, "PAROLA", "3", "--account", "2"},
            {"user-add", "YENI\nSATIR", "PAROLA", "3", "--account", "2"},
            {"user-add", "BOSPAROLA", "", "3", "--account", "2"},
            {"bind", "", "MUSTERI"},
            {"bind", "PC 1", "MUSTERI"},
            {"bind", QString(65, u'P'), "MUSTERI"},
            {"outbox", "--limit", "-5"},
            {"outbox", "--limit", "0"},
        };
        const QString usersBefore = fixture_->admin({"users"});
        const QString computersBefore = fixture_->admin({"computers"});
        for (const QStringList& args : refused) {
            int code = -1;
            fixture_->admin(args, &code);
            QVERIFY2(code != 0, qPrintable(args.join(u' ')));
        }
        QCOMPARE(fixture_->admin({"users"}), usersBefore);
        QCOMPARE(fixture_->admin({"computers"}), computersBefore);
        QCOMPARE(s_->proxy->OturumAc("MUSTERI", "MUSTERI3").size(), 64);
    }

    void adminSetsRequiredVersion() {
        auto shown = [&] { return fixture_->admin({"version"}).section(u'\n', 0, 0); };
        int code = -1;
        QCOMPARE(shown(), QStringLiteral("4"));
        fixture_->admin({"version", "5"}, &code);
        QCOMPARE(code, 0);
        QCOMPARE(s_->login("DEMO-3").Version(), 5);
        QCOMPARE(shown(), QStringLiteral("5"));
        for (const char* refused : {"0", "5a", "-1"}) {
            fixture_->admin({"version", refused}, &code);
            QVERIFY2(code != 0, refused);
        }
        QCOMPARE(s_->login("UNKNOWN-PC").Version(), 5);
        fixture_->admin({"version", "4"}, &code);
        QCOMPARE(s_->login("DEMO-3").Version(), 4);
    }

    /// The demo is an explicit command for an empty database; the required version set before it
    /// stays.
    void adminFillsDemoIntoEmptyDatabase() {
        QTemporaryDir dir;
        const QString url = u"sqlite:"_qs + dir.filePath(QStringLiteral("bos.sqlite"));
        auto admin = [&](const QStringList& arguments, int* code) {
            QProcess p;
            p.start(QStringLiteral(VARLENTA_SERVER_BIN),
                    QStringList{QStringLiteral("admin"), QStringLiteral("--database"), url} +
                        arguments);
            p.waitForFinished(120000);
            *code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
            return QString::fromUtf8(p.readAllStandardOutput());
        };
        int code = -1;
        QCOMPARE(admin({"users"}, &code).count(u'\n'), 1);  // the heading only
        admin({"version", "7"}, &code);
        QCOMPARE(code, 0);
        admin({"demo", "--items", "30"}, &code);
        QCOMPARE(code, 0);
        QVERIFY(admin({"users"}, &code).contains(QStringLiteral("MUSTERI")));
        QCOMPARE(admin({"version"}, &code).trimmed(), QStringLiteral("7"));
        admin({"demo", "--items", "30"}, &code);
        QVERIFY(code != 0);  // never over existing data
    }
};

QTEST_GUILESS_MAIN(TstServerFlows)
#include "tst_server_flows.moc"
