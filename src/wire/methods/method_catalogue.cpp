/*
 * Builds, once, the table describing every remote method: its name, its parameters in wire order,
 * its result kind and its flags, made by small helpers that return ParamSpec and MethodSpec
 * values. clientMethods and furtherMethods list the entries. buildCatalogue joins them, marks the
 * first list as called by the client and works out each method's login-record position.
 * methodCatalogue keeps the result in a function-local static, and findMethod indexes that same
 * static by name, so its pointers point into the one catalogue for the life of the program.
 */
#include "wire/methods/method_catalogue.h"

#include <QHash>

namespace wire {

namespace {

using enum Kind;

// buildCatalogue recognises a login parameter only by this exact string in recordType, so a Record
// parameter of any other type never sets loginParam.
const QString kLoginRecord = QStringLiteral("baglantiu.TSonucBilgisi");

// An in-parameter: out stays false and recordType stays empty.
ParamSpec in(const char* name, Kind kind) {
    return {QString::fromLatin1(name), kind};
}
// checkArguments skips an out-parameter, and splitAnswer expects its value in the answer, ahead of
// the result.
ParamSpec out(const char* name, Kind kind) {
    return {QString::fromLatin1(name), kind, true};
}
// An in-parameter of kind Record whose recordType is kLoginRecord, the pair buildCatalogue looks
// for.
ParamSpec login(const char* name) {
    return {QString::fromLatin1(name), Record, false, kLoginRecord};
}

/// The parameters shared by SepetEkle2/SepetGuncelle2 and by SepetEkle/SepetGuncelle up to
/// "verenid".
QList<ParamSpec> basketLine(const char* discount) {
    // Ten parameters with the login record first, so every method built on this list gets
    // loginParam 0. Only the name of the ninth, the Real given as `discount`, differs between
    // callers: "ind1" for the newer pair and "indirim" for the older one.
    return {login("bilgim"),     in("carino", Integer), in("stokno", Integer), in("barkod", Text),
            in("stokadi", Text), in("miktar", Real),    in("kdv", Real),       in("fiyat", Real),
            in(discount, Real),  in("verenid", Integer)};
}

// The ten shared parameters plus four more: the Integer named by `lineNumber` and three Reals,
// fourteen in all. SepetEkle2 passes "k" and SepetGuncelle2 passes "_sepetsirano".
QList<ParamSpec> basketLine2(const char* lineNumber) {
    return basketLine("ind1") + QList<ParamSpec>{in(lineNumber, Integer), in("ind2", Real),
                                                 in("ind3", Real), in("ind4", Real)};
}

// Seven parameters with the login record first. BakiyeDuzenle and BakiyeDegistir take them as they
// are, and BakiyeFiyatDegistir appends two Reals for nine.
QList<ParamSpec> balanceChange() {
    return {login("k"),
            in("stokno", Integer),
            in("sepetsirano", Integer),
            in("siparissirano", Integer),
            in("Adet", Real),
            in("Bakiye", Real),
            in("barkod", Text)};
}

// Sixteen Text in-parameters in this fixed order, with no login record; MailGonserCariNormal
// appends a seventeenth.
QList<ParamSpec> mailRequest() {
    QList<ParamSpec> params;
    for (const char* name :
         {"idsi", "baslik", "firmaadi", "adres1", "adres2", "ilce", "sehir", "telefon", "fax", "vd",
          "vn", "yetkili", "kullaniciadi", "sifre", "mail", "kargoambar"}) {
        params.append(in(name, Text));
    }
    return params;
}

// A method whose result is not a record: resultRecordType stays empty and writes stays false
// unless writing() sets it.
MethodSpec method(const char* name, QList<ParamSpec> params, Kind result) {
    return {QString::fromLatin1(name), std::move(params), result};
}

/// A method that changes the server's data.
MethodSpec writing(MethodSpec spec) {
    // Works on a copy and returns it, so it can wrap any method(...) or recordMethod(...)
    // expression in place.
    spec.writes = true;
    return spec;
}

// Sets result kind Record with the given type in resultRecordType. It gives the parameters no
// record type, so a login record among them still needs login().
MethodSpec recordMethod(const char* name, QList<ParamSpec> params, const char* recordType) {
    return {QString::fromLatin1(name), std::move(params), Record, QString::fromLatin1(recordType)};
}

/// The methods the desktop client calls, in declaration order.
QList<MethodSpec> clientMethods() {
    // buildCatalogue flags every entry returned here as calledByClient. The answer carries the out
    // values before the result, so the answers of BannerResimVer and its two variants each hold a
    // LongInteger followed by a Stream.
    return {
        method("SepetVer2", {in("carino", Integer)}, TablePacket),
        method("OncekiSiparisler", {in("carino", Integer)}, RowReader),
        method("CariEkstreVer", {in("carino", Integer)}, RowReader),
        method("KampanyaliVer2", {in("cario", Integer), in("satici", Integer)}, TablePacket),
        method("BakiyelerVer2", {in("carino", Integer)}, RowReader),
        recordMethod("BuyukGetir", {in("idsi", Text)}, "baglantiu.TSonucBilgisi"),
        method("ResimVer5", {in("stokno", Integer), out("boy", LongInteger)}, Stream),
        method("SAnalPosPdfVer", {in("sirano", Integer), out("boy", LongInteger)}, Stream),
        method("StokAraGetirVarlenta", {in("kod", Text), login("bilgi")}, TablePacket),
        method("YenilerVer2", {in("carino", Integer)}, TablePacket),
        method("TeslimVer", {}, RowReader),
        method("KargoVer", {}, RowReader),
        method("KargolarVer", {in("gn", Integer)}, RowReader),
        writing(method("SepetEkle2", basketLine2("k"), Integer)),
        writing(method("SepetGuncelle2", basketLine2("_sepetsirano"), Integer)),
        writing(method("SepetHepsiniSil", {login("bilgi")}, Integer)),
        writing(method("SepetSatirSil",
                       {login("bilgi"), in("satirno", Integer), in("aciklamam", Text)}, Integer)),
        writing(method(
            "SiparisKaydet",
            {login("BB"), in("_carino", Integer), in("_teslim", Integer), in("_kargo", Integer),
             in("_aciklama", Text), in("_verenid", Integer), in("_kargoyeni", Integer)},
            Boolean)),
        method("SiparisAyrintisi2", {in("carino", Integer), in("idnosu", Integer)}, RowReader),
        method("FaturaGetir", {in("carino", Integer), in("idnosu", Integer)}, RowReader),
        method("FaturaAltGetir", {in("idnosu", Integer)}, RowReader),
        method("Tahsilat", {in("idnosu", Integer)}, RowReader),
        method("SanalposSiranoVer", {in("idnosu", Integer)}, Integer),
        writing(method("BakiyeDuzenle", balanceChange(), Integer)),
        writing(method("BakiyeDegistir", balanceChange(), Integer)),
        writing(method("BakiyeFiyatDegistir",
                       balanceChange() + QList<ParamSpec>{in("fiyat", Real), in("ind", Real)},
                       Integer)),
        recordMethod("SiparisAytintisiDip", {in("carino", Integer), in("siranosu", Integer)},
                     "baglantiu.TSiparisDipAyrinti"),
        method("CariAra", {login("bil"), in("aranan", Text)}, RowReader),
        method("SepetSayisi", {login("bil")}, Integer),
        recordMethod("TusSonuclariVer", {login("bil")}, "baglantiu.TTusSonuclari"),
        method("CariSepetVer", {login("bil"), in("n", Integer)}, RowReader),
        method("KayanYaziGetir", {}, Text),
        method("BannerResimVer", {out("size", LongInteger)}, Stream),
        method("BannerResimVer2", {out("size", LongInteger)}, Stream),
        method("BannerResimVer3", {out("size", LongInteger)}, Stream),
        method("RaporGetir",
               {in("raporno", Integer), in("bolum", Integer), in("idno", Integer),
                in("carino", Integer), in("saticiadi", Text), in("tarih1", Date),
                in("tarih2", Date), out("size", LongInteger)},
               Stream),
        method("BalonGetir", {login("bil")}, RowReader),
        method("TumSiparislerVer", {in("carino", Integer), in("stokno", Integer)}, RowReader),
        writing(method("SepetSecimGuncelle", {in("sirano", Integer), in("secim", Integer)}, None)),
        writing(method("MailGonserCari", mailRequest(), Integer)),
        writing(method("MailGonserCariNormal", mailRequest() + QList<ParamSpec>{in("konu", Text)},
                       Integer)),
        recordMethod("MobilCariBilgisiGetir", {in("sirano", Integer), in("_idsi", Text)},
                     "mobilstokunit.TMobilCariBilgisi"),
        method("AcilisReklamAdet", {}, Integer),
        recordMethod("AcilisREklamVer", {in("sira", Integer)}, "mobilstokunit.TAcilisEkran"),
        recordMethod("AcilisEkranlarVer2", {}, "mobilstokunit.TAcilisEkranlariki"),
        method("RaporAlinanSiparisler", {login("bilgi"), in("tarih1", Date), in("tarih2", Date)},
               RowReader),
        method("RaporEnCokSatilanStoklar", {login("bilgi"), in("tarih1", Date), in("tarih2", Date)},
               RowReader),
        method("CariDurumVer", {in("carino", Integer)}, Text),
        method("CariVadeGunGecmismiBul", {in("carino", Integer)}, Text),
    };
}

/// The further methods of the server interface, which the desktop client does not call.
QList<MethodSpec> furtherMethods() {
    // The shared four-parameter prefix of the three MobilStokara methods. The login record sits
    // second, so each of them gets loginParam 1; MobilStokaraAdimli does too, because its added
    // in-parameters come after the login record and its out-parameters are not counted.
    const QList<ParamSpec> stockSearchPage = {in("kod", Text), login("bilgi"),
                                              in("neresi", Integer), in("nekadar", Integer)};
    // These entries are appended after the flagging, so they keep calledByClient false.
    // BelgeIndir2 shows why loginParam counts only in-parameters: sirano is in-parameter 0, size
    // and adi are out and not sent, and bilgi becomes in-parameter 1. OturumAc has no login
    // record, so its loginParam stays -1.
    return {
        method("DSServerModuleCreate", {in("Sender", Any)}, None),
        method("EchoString", {in("Value", Text)}, Text),
        method("ReverseString", {in("Value", Text)}, Text),
        method("StokAra", {in("kod", Text), in("carino", Text), in("satici", Integer)}, RowReader),
        method("SepetVer", {in("carino", Integer)}, RowReader),
        method("OncekiSiparisler2", {in("carino", Integer)}, RowReader),
        method("CariEkstreVer2", {in("carino", Integer), in("TARIH1", Date), in("TARIH2", Date)},
               RowReader),
        method("CariEkstreVer2Baslik", {in("carino", Integer), in("tarih1", Date)}, RowReader),
        method("YenilerVer", {in("carino", Integer)}, RowReader),
        method("YenilerVerMobile", {in("carino", Integer)}, RowReader),
        method("KampanyaliVer", {in("cario", Integer), in("satici", Integer)}, RowReader),
        method("KampanyaliVermMobil", {in("cario", Integer), in("satici", Integer)}, RowReader),
        method("DuyuruVer", {}, RowReader),
        method("DuyuruVer2", {}, RowReader),
        method("BakiyelerVer", {in("carino", Integer)}, RowReader),
        method("ResimVer6", {in("stokno", Integer), out("boy", LongInteger)}, JsonArray),
        method("StokAraGetir", {in("kod", Text), login("bilgi")}, TablePacket),
        writing(method("SepetEkle", basketLine("indirim") + QList<ParamSpec>{in("k", Integer)},
                       Integer)),
        writing(method("SepetGuncelle",
                       basketLine("indirim") + QList<ParamSpec>{in("_sepetsirano", Integer)},
                       Integer)),
        method("CikisGonder", {login("bilgi")}, None),
        method("Oncekiler", {in("carino", Integer)}, RowReader),
        method("SiparisAyrintisi", {in("carino", Integer), in("idnosu", Integer)}, RowReader),
        method("DosyaIndir", {out("size", LongInteger)}, Stream),
        method("BelgeIndir", {in("sirano", Integer), out("size", LongInteger), out("adi", Text)},
               Stream),
        method("BelgeIndir2",
               {in("sirano", Integer), out("size", LongInteger), out("adi", Text), login("bilgi")},
               Stream),
        method("KurlariAl", {out("usd", Real), out("eur", Real)}, Integer),
        recordMethod("MobilStokara", stockSearchPage, "mobilstokunit.TMobilStoklar"),
        recordMethod("MobilStokNoAra", {in("stokno", Integer), login("bilgi")},
                     "mobilstokunit.TMobilStok"),
        recordMethod("SepetMobilVer", {in("carino", Integer)}, "mobilstokunit.TMobilSepetler"),
        recordMethod("AcilisEkranlarVer", {}, "mobilstokunit.TAcilisEkranlar"),
        method("MobilStokaraGeri", stockSearchPage + QList<ParamSpec>{in("geri", Callback)},
               Integer),
        recordMethod(
            "MobilStokaraAdimli",
            stockSearchPage + QList<ParamSpec>{in("ilk", Integer), in("Adet", Integer),
                                               out("kalan", Boolean), out("toplam", Integer)},
            "mobilstokunit.TMobilStoklar"),
        method("DepartmanlariGetir", {}, RowReader),
        method("DosyaListesi", {}, RowReader),
        method("DosyaListesi2", {}, RowReader),
        method("AcilisEkranlariVerData", {}, RowReader),
        method("BuyukResimVer", {in("stokno", Integer), out("boy", Integer)}, Text),
        method("HttpResimVer", {in("stokno", Integer)}, None),
        method("HttpResimVer2", {in("stokno", Integer)}, None),
        method("HttpResimVer3", {in("stokno", Integer)}, None),
        method("KucukResimVer", {in("stokno", Integer)}, Text),
        method("SifremiUnuttum", {in("idsi", Text), out("mailvarmi", Integer)}, Boolean),
        method("BalonGetir2",
               {in("carino", Integer), out("sepet", Integer), out("yenistok", Integer),
                out("kampnayali", Integer), out("duyuru", Integer), out("Bakiye", Integer),
                out("dosya", Integer)},
               Integer),
        writing(method("MobilSiparisKaydet", {in("idnosu", Integer)}, Integer)),
        method("AramaGonderAl", {login("b"), in("kod", Text), in("Adet", Integer)}, None),
        method("CarileriVer", {}, JsonArray),
        method("SiparisAlinirmi", {in("carino", Integer)}, Text),
        method("DepartmanlariVer", {}, Text),
        method("AnaGrupVer", {}, Text),
        method("AltGrupVer", {in("anagrup", Text)}, Text),
        method("EkfiyatIndirimVer", {}, Text),
        method("StokHareketVer", {in("carino", Integer), in("stokno", Integer)}, TablePacket),
        // Our extension: a session token (64 hexadecimal digits) for the user whose typed
        // password matches; every later request carries it in its frame header.
        writing(method("OturumAc", {in("kullanici", Text), in("sifre", Text)}, Text)),
    };
}

QList<MethodSpec> buildCatalogue() {
    // The client entries are flagged before the further methods are appended, so they are the only
    // ones that end with calledByClient true.
    QList<MethodSpec> all = clientMethods();
    for (MethodSpec& spec : all)
        spec.calledByClient = true;
    all += furtherMethods();
    for (MethodSpec& spec : all) {
        // Counts in-parameters only, because loginParam is a position among the values actually
        // sent. For StokAraGetirVarlenta, where "kod" comes before the login record, it becomes 1.
        int in = 0;
        for (const ParamSpec& param : spec.params) {
            if (param.out)
                continue;
            // The assignment overwrites, so if a method carried two login records, the later one's
            // position would remain.
            if (param.recordType == kLoginRecord)
                spec.loginParam = in;
            ++in;
        }
    }
    return all;
}

}  // namespace

const QList<MethodSpec>& methodCatalogue() {
    // Built on first use. C++ initialises a function-local static only once, even with concurrent
    // callers. The list is not changed afterwards, which keeps findMethod's pointers valid.
    static const QList<MethodSpec> catalogue = buildCatalogue();
    return catalogue;
}

const MethodSpec* findMethod(QStringView name) {
    // The index holds pointers to the catalogue's elements, not copies. It calls methodCatalogue
    // itself, so the catalogue exists before the index does.
    static const QHash<QString, const MethodSpec*> byName = [] {
        QHash<QString, const MethodSpec*> index;
        // QHash::insert replaces an existing key, so if two entries shared a name, the later one
        // would be found.
        for (const MethodSpec& spec : methodCatalogue())
            index.insert(spec.name, &spec);
        return index;
    }();
    // Exact, case-sensitive match on the bare name: "TServerMethods1.EchoString" and "echostring"
    // both return nullptr. The view is copied into a QString on every lookup.
    return byName.value(name.toString(), nullptr);
}

}  // namespace wire
