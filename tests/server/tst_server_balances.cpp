// The server's checks on balance changes: who may change which line, and which quantities a
// new balance may have. Every refusal leaves the line as it was. SQLite, or PostgreSQL with
// VARLENTA_TEST_BACKEND=postgresql.
#include <QtTest>
#include <cmath>

#include "proxy_connection.h"
#include "wire/error.h"

namespace {

/// An open balance line made for one test.
struct Line {
    int carino = 0;
    int stokno = 0;
    int sirano = 0;
    int stokhar = 0;
};

enum class Method { Duzenle, Degistir, FiyatDegistir };

}  // namespace

Q_DECLARE_METATYPE(Method)

class TstServerBalances : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ServerFixture> fixture_;
    std::unique_ptr<ProxyConnection> s_;
    TSonucBilgisi customer_, bayi_, rep_, manager_;

    /// `who` acting for account `carino` (staff choose it; customers have their own).
    static TSonucBilgisi actingFor(TSonucBilgisi who, int carino) {
        who.SetCARINO(carino);
        return who;
    }

    /// Orders `miktar` of an item for `who`'s account and returns the order line's balance.
    Line orderLine(const TSonucBilgisi& who, double miktar) {
        const Rows items(s_->proxy->StokAraGetirVarlenta("FILTRE", ProxyConnection::copy(who)));
        Line line;
        line.carino = who.CARINO();
        line.stokno = items.integer(0, "STOK_STOKNO");
        s_->proxy->SepetEkle2(ProxyConnection::copy(who), line.carino, line.stokno,
                              items.text(0, "BARKOD"), "X", miktar, 20, 10, 0, who.Sirano(), 0, 0,
                              0, 0);
        if (!s_->proxy->SiparisKaydet(ProxyConnection::copy(who), line.carino, 2, 1, "",
                                      who.Sirano(), 1))
            return {};
        int newest = 0;
        s_->as(rep_);  // the representative reads every account's orders
        const Rows orders(s_->proxy->OncekiSiparisler(line.carino));
        for (int i = 0; i < orders.count(); ++i)
            newest = std::max(newest, orders.integer(i, "IDNO"));
        const Rows balances(s_->proxy->BakiyelerVer2(line.carino));
        for (int i = 0; i < balances.count(); ++i) {
            if (balances.integer(i, "IDNO") == newest &&
                balances.integer(i, "STOK_STOKNO") == line.stokno) {
                line.sirano = balances.integer(i, "SIRANO");
                line.stokhar = balances.integer(i, "STOKHAR_NO");
            }
        }
        return line;
    }

    /// KALAN, BIRIMFIYAT and INDIRIMORANI1 of the line as the balances list shows it; empty
    /// when it is no longer listed.
    QList<double> state(const Line& line) {
        s_->as(rep_);
        const Rows balances(s_->proxy->BakiyelerVer2(line.carino));
        for (int i = 0; i < balances.count(); ++i)
            if (balances.integer(i, "STOKHAR_NO") == line.stokhar)
                return {balances.number(i, "KALAN"), balances.number(i, "BIRIMFIYAT"),
                        balances.number(i, "INDIRIMORANI1")};
        return {};
    }

    /// KALAN, BIRIMFIYAT and INDIRIMORANI1 of the line among all the account's order lines,
    /// open or not.
    QList<double> stored(const Line& line) {
        s_->as(rep_);
        const Rows lines(s_->proxy->TumSiparislerVer(line.carino, line.stokno));
        for (int i = 0; i < lines.count(); ++i)
            if (lines.integer(i, "STOKHAR_NO") == line.stokhar)
                return {lines.number(i, "KALAN"), lines.number(i, "BIRIMFIYAT"),
                        lines.number(i, "INDIRIMORANI1")};
        return {};
    }

    void call(Method method, const TSonucBilgisi& who, const Line& line, double bakiye) {
        switch (method) {
            case Method::Duzenle:
                s_->proxy->BakiyeDuzenle(ProxyConnection::copy(who), line.stokno, line.sirano,
                                         line.stokhar, bakiye, bakiye, "");
                break;
            case Method::Degistir:
                s_->proxy->BakiyeDegistir(ProxyConnection::copy(who), line.stokno, line.sirano,
                                          line.stokhar, bakiye, bakiye, "");
                break;
            case Method::FiyatDegistir:
                s_->proxy->BakiyeFiyatDegistir(ProxyConnection::copy(who), 0, line.sirano,
                                               line.stokhar, bakiye, bakiye, "", 12.5, 10);
                break;
        }
    }

private Q_SLOTS:
    void initTestCase() {
        ServerFixture::Options o;
        o.backend = ServerFixture::backendFromEnvironment();
        if (o.backend == ServerFixture::Backend::Postgres && !ServerFixture::postgresAvailable())
            QSKIP("VARLENTA_TEST_PG_URL is not set");
        fixture_ = std::make_unique<ServerFixture>(o);
        QVERIFY2(fixture_->start(), qPrintable(fixture_->error()));
        s_ = std::make_unique<ProxyConnection>(*fixture_);
        customer_ = s_->login("DEMO-3");
        bayi_ = s_->login("DEMO-4");
        rep_ = s_->login("DEMO-1");
        manager_ = s_->login("DEMO-2");
        QVERIFY(customer_.CARINO() != bayi_.CARINO());
    }

    void cleanupTestCase() {
        s_.reset();
        if (fixture_)
            QCOMPARE(fixture_->stop(), 0);
    }

    // A new balance is a quantity from 1 to 1000 and at most what was ordered and not yet
    // delivered; anything else is refused and changes nothing.
    void newBalanceQuantity_data() {
        QTest::addColumn<double>("ordered");
        QTest::addColumn<double>("wanted");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("0") << 5.0 << 0.0 << false;
        QTest::newRow("below 1") << 5.0 << 0.5 << false;
        QTest::newRow("negative") << 5.0 << -3.0 << false;
        QTest::newRow("tiny") << 5.0 << 1e-300 << false;
        QTest::newRow("not a number") << 5.0 << std::nan("") << false;
        QTest::newRow("above ordered") << 5.0 << 6.0 << false;
        QTest::newRow("all that was ordered") << 5.0 << 5.0 << true;
        QTest::newRow("1") << 5.0 << 1.0 << true;
        QTest::newRow("1001 of 1500") << 1500.0 << 1001.0 << false;
        QTest::newRow("1500 of 1500") << 1500.0 << 1500.0 << false;
        QTest::newRow("1000 of 1500") << 1500.0 << 1000.0 << true;
    }

    void newBalanceQuantity() {
        QFETCH(double, ordered);
        QFETCH(double, wanted);
        QFETCH(bool, accepted);
        const Line line = orderLine(customer_, ordered);
        QVERIFY(line.stokhar > 0);
        const QList<double> before = state(line);
        QCOMPARE(before.value(0), ordered);
        const QString error =
            errorClassOf([&] { call(Method::Degistir, customer_, line, wanted); });
        if (accepted) {
            QCOMPARE(error, QString());
            QCOMPARE(state(line).value(0), wanted);
        } else {
            QCOMPARE(error, QStringLiteral("EInvalidArgument"));
            QCOMPARE(state(line), before);
        }
    }

    // A refusal names the value as it was sent, not rounded to six digits (100000.5 showed as
    // "100001", a price just over the limit as the limit itself, "1e+09").
    void refusalsNameTheValueSent_data() {
        QTest::addColumn<Method>("method");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("balance with a fraction")
            << Method::Degistir << 1000.125 << "gönderilen: 1000.125).";
        QTest::newRow("balance far over")
            << Method::Degistir << 100000.5 << "gönderilen: 100000.5).";
        QTest::newRow("price a kuruş over")
            << Method::FiyatDegistir << 1000000000.01 << "gönderilen: 1000000000.01).";
    }

    void refusalsNameTheValueSent() {
        QFETCH(Method, method);
        QFETCH(double, value);
        QFETCH(QString, shown);
        const Line line = orderLine(customer_, 5);
        QVERIFY(line.stokhar > 0);
        const QList<double> before = state(line);
        QString message;
        try {
            if (method == Method::Degistir)
                call(method, customer_, line, value);
            else
                s_->proxy->BakiyeFiyatDegistir(ProxyConnection::copy(manager_), 0, line.sirano,
                                               line.stokhar, 1, 1, "", value, 10);
        } catch (const wire::Error& e) {
            QCOMPARE(e.className(), QStringLiteral("EInvalidArgument"));
            message = e.message();
        }
        QVERIFY2(message.endsWith(shown), qPrintable(message));
        QCOMPARE(state(line), before);
    }

    // A closed balance stays closed and its price stays as ordered: the changes take only the
    // lines the balances list shows.
    void closedLinesStayAsTheyAre_data() {
        QTest::addColumn<Method>("method");
        QTest::newRow("cancel again") << Method::Duzenle;
        QTest::newRow("open again") << Method::Degistir;
        QTest::newRow("new price") << Method::FiyatDegistir;
    }

    void closedLinesStayAsTheyAre() {
        QFETCH(Method, method);
        const Line line = orderLine(customer_, 5);
        QVERIFY(line.stokhar > 0);
        call(Method::Duzenle, customer_, line, 5);
        QVERIFY(state(line).isEmpty());
        const QList<double> before = stored(line);
        QCOMPARE(before.value(0), 0.0);
        const TSonucBilgisi& who = method == Method::FiyatDegistir ? manager_ : customer_;
        QCOMPARE(errorClassOf([&] { call(method, actingFor(who, line.carino), line, 3); }),
                 QStringLiteral("EInvalidArgument"));
        QCOMPARE(stored(line), before);
        QVERIFY(state(line).isEmpty());
    }

    // Customers change only lines of their own account; only role 2 changes prices. Staff act for
    // the account their login record names.
    void whoMayChange_data() {
        QTest::addColumn<Method>("method");
        QTest::addColumn<QString>("who");
        QTest::addColumn<bool>("ownLine");  // the line belongs to the account `who` acts for
        QTest::addColumn<QString>("errorClass");
        for (auto [method, name] : {std::pair{Method::Duzenle, "BakiyeDuzenle"},
                                    std::pair{Method::Degistir, "BakiyeDegistir"}}) {
            QTest::addRow("%s: customer, another account's line", name)
                << method << "customer" << false << "EAccessDenied";
            QTest::addRow("%s: customer naming another account", name)
                << method << "forged" << true << "EAccessDenied";
            QTest::addRow("%s: representative for the line's account", name)
                << method << "rep" << true << "";
            QTest::addRow("%s: representative for another account", name)
                << method << "rep" << false << "EAccessDenied";
        }
        QTest::newRow("price: customer, own line")
            << Method::FiyatDegistir << "customer" << true << "EAccessDenied";
        QTest::newRow("price: dealer, own line")
            << Method::FiyatDegistir << "bayi" << true << "EAccessDenied";
        QTest::newRow("price: representative (role 1)")
            << Method::FiyatDegistir << "rep" << true << "EAccessDenied";
        QTest::newRow("price: manager (role 2)")
            << Method::FiyatDegistir << "manager" << true << "";
        QTest::newRow("price: manager for another account")
            << Method::FiyatDegistir << "manager" << false << "EAccessDenied";
    }

    void whoMayChange() {
        QFETCH(Method, method);
        QFETCH(QString, who);
        QFETCH(bool, ownLine);
        QFETCH(QString, errorClass);
        const int own = who == u"bayi" ? bayi_.CARINO() : customer_.CARINO();
        const int other = who == u"bayi" ? customer_.CARINO() : bayi_.CARINO();
        const Line line = orderLine(actingFor(manager_, ownLine ? own : other), 5);
        QVERIFY(line.stokhar > 0);
        TSonucBilgisi caller;
        if (who == u"customer")
            caller = customer_;
        else if (who == u"bayi")
            caller = bayi_;
        else if (who == u"forged")
            caller = actingFor(customer_, other);
        else if (who == u"rep")
            caller = actingFor(rep_, own);
        else
            caller = actingFor(manager_, own);
        const QList<double> before = state(line);
        QCOMPARE(errorClassOf([&] { call(method, caller, line, 2); }), errorClass);
        if (!errorClass.isEmpty()) {
            QCOMPARE(state(line), before);
        } else if (method == Method::FiyatDegistir) {
            QCOMPARE(state(line).value(1), 12.5);
            QCOMPARE(state(line).value(2), 10.0);
        } else if (method == Method::Degistir) {
            QCOMPARE(state(line).value(0), 2.0);
        } else {
            QVERIFY(state(line).isEmpty());  // the balance was cancelled
        }
    }
};

QTEST_GUILESS_MAIN(TstServerBalances)
#include "tst_server_balances.moc"
