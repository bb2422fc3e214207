/*
 * Checks the method catalogue that the proxy and the wire code look up: a list of 102 specs giving
 * each method's name, its parameters with kinds and out flags, its result kind and record type,
 * its login position and its flags. The first test walks the whole list for its shape: the order,
 * the split between methods the client calls and the rest, unique names, and record types present
 * exactly for Record kinds. The data-driven tests then check chosen entries field by field, one
 * parameter list in wire order and the login flags. The last test checks that findMethod matches
 * only exact names.
 */
#include <QSet>
#include <QTest>

#include "wire/methods/method_catalogue.h"

using wire::Kind;

class MethodCatalogueTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void holdsBothTablesInDeclarationOrder() {
        // A reference into the one static list, so the addresses of its entries can be compared
        // with what findMethod returns.
        const QList<wire::MethodSpec>& all = wire::methodCatalogue();
        QCOMPARE(all.size(), 102);
        QCOMPARE(all.first().name, QStringLiteral("SepetVer2"));
        QCOMPARE(all.last().name, QStringLiteral("OturumAc"));
        // The client's own methods come first, then the further ones.
        int called = 0;
        // Measures the leading run of client methods: the loop stops at the first entry the client
        // does not call.
        while (called < all.size() && all[called].calledByClient)
            ++called;
        QCOMPARE(called, 49);
        QCOMPARE(all[called - 1].name, QStringLiteral("CariVadeGunGecmismiBul"));
        QCOMPARE(all[called].name, QStringLiteral("DSServerModuleCreate"));
        // No client method appears after that run, so the two tables do not interleave.
        for (int i = called; i < all.size(); ++i)
            QVERIFY(!all[i].calledByClient);

        QSet<QString> names;
        for (const wire::MethodSpec& spec : all) {
            QVERIFY2(!names.contains(spec.name), qPrintable(spec.name));
            names.insert(spec.name);
            // findMethod returns the entry itself, not a copy, and with unique names each lookup
            // has a single answer.
            QCOMPARE(wire::findMethod(spec.name), &spec);
            // A result or a parameter names a record type exactly when its kind is Record.
            QCOMPARE(spec.result == Kind::Record, !spec.resultRecordType.isEmpty());
            for (const wire::ParamSpec& param : spec.params)
                QCOMPARE(param.kind == Kind::Record, !param.recordType.isEmpty());
        }
    }

    void methods_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("params");
        QTest::addColumn<QStringList>("outs");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("recordType");
        QTest::addColumn<bool>("calledByClient");

        // Unless given, a row has no record type and a method the client calls.
        auto row = [](const char* name, int params, QStringList outs, Kind result,
                      const char* recordType = "", bool called = true) {
            QTest::newRow(name) << QString::fromLatin1(name) << params << outs << int(result)
                                << QString::fromLatin1(recordType) << called;
        };
        row("SepetEkle2", 14, {}, Kind::Integer);
        row("SAnalPosPdfVer", 2, {"boy"}, Kind::Stream);
        row("AcilisREklamVer", 1, {}, Kind::Record, "mobilstokunit.TAcilisEkran");
        row("SiparisAytintisiDip", 2, {}, Kind::Record, "baglantiu.TSiparisDipAyrinti");
        row("MailGonserCari", 16, {}, Kind::Integer);
        row("MailGonserCariNormal", 17, {}, Kind::Integer);
        row("BuyukGetir", 1, {}, Kind::Record, "baglantiu.TSonucBilgisi");
        row("RaporGetir", 8, {"size"}, Kind::Stream);
        row("SepetSecimGuncelle", 2, {}, Kind::None);
        row("KampanyaliVermMobil", 2, {}, Kind::RowReader, "", false);
        row("BelgeIndir2", 4, {"size", "adi"}, Kind::Stream, "", false);
        row("MobilStokaraAdimli", 8, {"kalan", "toplam"}, Kind::Record,
            "mobilstokunit.TMobilStoklar", false);
        // Out parameters are listed by name, in declaration order.
        row("BalonGetir2", 7, {"sepet", "yenistok", "kampnayali", "duyuru", "Bakiye", "dosya"},
            Kind::Integer, "", false);
        row("CarileriVer", 0, {}, Kind::JsonArray, "", false);
    }

    void methods() {
        QFETCH(QString, name);
        const wire::MethodSpec* spec = wire::findMethod(name);
        QVERIFY(spec);
        // QTEST compares the value with the named column of the current row.
        QTEST(int(spec->params.size()), "params");
        QStringList outs;
        for (const wire::ParamSpec& param : spec->params) {
            if (param.out)
                outs << param.name;
        }
        QTEST(outs, "outs");
        QTEST(int(spec->result), "result");
        QTEST(spec->resultRecordType, "recordType");
        QTEST(spec->calledByClient, "calledByClient");
    }

    void sepetEkle2ParametersInWireOrder() {
        QStringList names;
        QList<Kind> kinds;
        for (const wire::ParamSpec& param : wire::findMethod(u"SepetEkle2")->params) {
            names << param.name;
            kinds << param.kind;
        }
        QCOMPARE(names,
                 (QStringList{"bilgim", "carino", "stokno", "barkod", "stokadi", "miktar", "kdv",
                              "fiyat", "ind1", "verenid", "k", "ind2", "ind3", "ind4"}));
        QCOMPARE(kinds,
                 (QList<Kind>{Kind::Record, Kind::Integer, Kind::Integer, Kind::Text, Kind::Text,
                              Kind::Real, Kind::Real, Kind::Real, Kind::Real, Kind::Integer,
                              Kind::Integer, Kind::Real, Kind::Real, Kind::Real}));
        QCOMPARE(wire::findMethod(u"SepetEkle2")->params[0].recordType,
                 QStringLiteral("baglantiu.TSonucBilgisi"));
        // BelgeIndir2 keeps its login record after the out parameters.
        const wire::ParamSpec& last = wire::findMethod(u"BelgeIndir2")->params.last();
        // BelgeIndir2 takes its login record last, after the size and name out parameters.
        QCOMPARE(last.name, QStringLiteral("bilgi"));
        QVERIFY(!last.out);
    }

    void flags_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("loginParam");
        QTest::addColumn<bool>("writes");
        // loginParam is the login record's index among the parameters that are sent.
        // StokAraGetirVarlenta sends a text and then the record, so its index is 1. BelgeIndir2
        // sends 1 and then its record, with size and adi left out, so its index is also 1.
        auto row = [](const char* name, int loginParam, bool writes) {
            QTest::newRow(name) << QString::fromLatin1(name) << loginParam << writes;
        };
        // -1 means the method has no login parameter.
        row("SepetVer2", -1, false);
        row("StokAraGetirVarlenta", 1, false);
        row("SepetEkle2", 0, true);
        row("SepetSecimGuncelle", -1, true);
        row("SiparisKaydet", 0, true);
        row("BakiyeFiyatDegistir", 0, true);
        row("CariAra", 0, false);
        row("MailGonserCariNormal", -1, true);
        row("BelgeIndir2", 1, false);  // after two out parameters, which are not sent
    }

    void flags() {
        QFETCH(QString, name);
        const wire::MethodSpec* spec = wire::findMethod(name);
        QVERIFY(spec);
        QTEST(spec->loginParam, "loginParam");
        QTEST(spec->writes, "writes");
    }

    // Counts the parameters whose record type is the login record. Each method may have at most
    // one, and carriesLogin must agree with the count.
    void everyLoginRecordIsFlagged() {
        for (const wire::MethodSpec& spec : wire::methodCatalogue()) {
            int logins = 0;
            for (const wire::ParamSpec& param : spec.params)
                logins += param.recordType == u"baglantiu.TSonucBilgisi" ? 1 : 0;
            QVERIFY2(logins <= 1, qPrintable(spec.name));
            QCOMPARE(spec.carriesLogin(), logins == 1);
        }
    }

    // Lookup is by the exact name. A name that differs by one letter or by case is not found, the
    // class prefix is not stripped, and an empty name finds nothing.
    void namesAreExact() {
        QVERIFY(!wire::findMethod(u"SanalPosPdfVer"));
        QVERIFY(!wire::findMethod(u"AcilisReklamVer"));
        QVERIFY(!wire::findMethod(u"SiparisAyrintisiDip"));
        QVERIFY(!wire::findMethod(u"MailGonderCari"));
        QVERIFY(!wire::findMethod(u"TServerMethods1.SepetEkle2"));
        QVERIFY(!wire::findMethod(u""));
    }
};

QTEST_APPLESS_MAIN(MethodCatalogueTest)
#include "tst_method_catalogue.moc"
