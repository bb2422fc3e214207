/*
 * Supplies the raw material for demo data: a small seeded random generator and fixed lists of
 * Turkish part names, part groups, brands, vehicle models, person names, firm words, trades and
 * places. DemoRandom produces a 64-bit stream that depends only on its own state. Its between and
 * unit helpers turn that stream into inclusive integer ranges and fractions in [0, 1). Every list
 * is a function-local static const, built once on the first call and returned by const reference,
 * so a returned reference stays valid for the rest of the program. Nothing here touches the
 * database; the lists are plain data read through their accessors.
 */
#include "server/demo/demo_words.h"

namespace server::demo {

// Follows the well-known SplitMix64 scheme: add a fixed increment to the state, then scramble a
// copy with two xor-shift-and-multiply rounds and a final xor-shift. The output depends only on
// state_, so two generators started from the same state yield the same sequence. This is what lets
// the same options reproduce the same data.
quint64 DemoRandom::next() {
    // The state is advanced first and the advanced value is what gets mixed. Unsigned 64-bit
    // addition wraps modulo 2^64, so the state never overflows in an undefined way and simply
    // cycles.
    quint64 z = (state_ += 0x9e3779b97f4a7c15ULL);
    // Each round folds high bits into low bits with the shift-xor, then spreads them back upward
    // with the multiply. Together the rounds make consecutive states, which differ only by the
    // increment, produce unrelated-looking outputs.
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    // The last xor-shift mixes the top bits into the bottom. This matters because between reduces
    // the value modulo a small span, and that reduction keeps only the low bits.
    return z ^ (z >> 31);
}

// Returns an integer in the inclusive range [low, high]. The caller must pass low <= high.
int DemoRandom::between(int low, int high) {
    // The span is high - low + 1, so the remainder runs from 0 to span - 1 and the sum lands on
    // every value from low to high. Worked example: between(3, 5) has span 3, next() % 3 is 0, 1
    // or 2, and the result is 3, 4 or 5. between(7, 7) has span 1 and always returns 7.
    return low + int(next() % quint64(high - low + 1));
}

// Returns a fraction in [0, 1) built from the top 53 bits of one next() call. It can return 0 but
// never reaches 1.
double DemoRandom::unit() {
    // Shifting right by 11 leaves a 53-bit integer, which matches the precision of a double, so
    // both the numerator and 2^53 convert to double exactly. The largest numerator is 2^53 - 1,
    // giving (2^53 - 1) / 2^53, which is just below 1.
    return double(next() >> 11) / double(1ULL << 53);
}

// Each entry holds a part name, a group name and two whole numbers. In every row the first number
// is smaller than the second, so the pair can be used as a low and high argument to between
// without breaking its low <= high rule.
const QList<PartKind>& partKinds() {
    // Rows are not sorted by group. For example, "FREN SİSTEMİ" appears in the first run and again
    // on the last row, and "MOTOR" appears in two separate runs. Code that needs all parts of one
    // group must filter by the group string rather than take a contiguous slice.
    static const QList<PartKind> kinds = {
        {"FREN BALATASI", "FREN SİSTEMİ", 350, 2400},
        {"FREN DİSKİ", "FREN SİSTEMİ", 600, 3800},
        {"FREN KALİPERİ", "FREN SİSTEMİ", 1200, 6500},
        {"FREN HORTUMU", "FREN SİSTEMİ", 90, 450},
        {"ABS SENSÖRÜ", "FREN SİSTEMİ", 300, 1900},
        {"YAĞ FİLTRESİ", "FİLTRE", 60, 420},
        {"HAVA FİLTRESİ", "FİLTRE", 90, 650},
        {"POLEN FİLTRESİ", "FİLTRE", 80, 520},
        {"YAKIT FİLTRESİ", "FİLTRE", 110, 900},
        {"DEBRİYAJ SETİ", "ŞANZIMAN", 2500, 14000},
        {"DEBRİYAJ RULMANI", "ŞANZIMAN", 400, 2200},
        {"VİTES HALATI", "ŞANZIMAN", 450, 2600},
        {"AKS KÖRÜĞÜ", "ŞANZIMAN", 120, 700},
        {"AKS MİLİ", "ŞANZIMAN", 1800, 9000},
        {"AMORTİSÖR", "SÜSPANSİYON", 900, 5200},
        {"AMORTİSÖR TAKOZU", "SÜSPANSİYON", 150, 900},
        {"ROTİL", "SÜSPANSİYON", 180, 950},
        {"ROT BAŞI", "SÜSPANSİYON", 160, 880},
        {"SALINCAK", "SÜSPANSİYON", 650, 3900},
        {"Z ROT", "SÜSPANSİYON", 140, 760},
        {"HELEZON YAY", "SÜSPANSİYON", 500, 2700},
        {"TEKER RULMANI", "SÜSPANSİYON", 350, 2100},
        {"TRİGER SETİ", "MOTOR", 1500, 9500},
        {"TRİGER KAYIŞI", "MOTOR", 300, 1600},
        {"V KAYIŞI", "MOTOR", 120, 700},
        {"GERGİ RULMANI", "MOTOR", 280, 1500},
        {"DEVİRDAİM POMPASI", "SOĞUTMA", 700, 4200},
        {"RADYATÖR", "SOĞUTMA", 1500, 8500},
        {"TERMOSTAT", "SOĞUTMA", 180, 1100},
        {"FAN MOTORU", "SOĞUTMA", 900, 5500},
        {"HARARET MÜŞÜRÜ", "SOĞUTMA", 90, 480},
        {"RADYATÖR HORTUMU", "SOĞUTMA", 120, 800},
        {"SİLİNDİR KAPAK CONTASI", "MOTOR", 400, 2800},
        {"KARTER CONTASI", "MOTOR", 120, 650},
        {"KRANK KEÇESİ", "MOTOR", 90, 520},
        {"SEKMAN TAKIMI", "MOTOR", 900, 5200},
        {"PİSTON", "MOTOR", 1100, 6200},
        {"MOTOR TAKOZU", "MOTOR", 350, 2400},
        {"YAĞ POMPASI", "MOTOR", 900, 5800},
        {"ENJEKTÖR", "YAKIT SİSTEMİ", 1800, 12000},
        {"YAKIT POMPASI", "YAKIT SİSTEMİ", 1200, 7800},
        {"GAZ KELEBEĞİ", "YAKIT SİSTEMİ", 1500, 8800},
        {"TURBO", "YAKIT SİSTEMİ", 9000, 42000},
        {"İNTERCOOLER HORTUMU", "YAKIT SİSTEMİ", 350, 2200},
        {"BUJİ", "ELEKTRİK", 70, 420},
        {"ATEŞLEME BOBİNİ", "ELEKTRİK", 450, 2600},
        {"MARŞ MOTORU", "ELEKTRİK", 2200, 11000},
        {"ŞARJ DİNAMOSU", "ELEKTRİK", 2800, 14000},
        {"OKSİJEN SENSÖRÜ", "ELEKTRİK", 900, 4800},
        {"KRANK SENSÖRÜ", "ELEKTRİK", 350, 1900},
        {"CAM KRİKOSU", "ELEKTRİK", 500, 2900},
        {"FAR AMPULÜ H7", "AYDINLATMA", 40, 260},
        {"SİS FARI", "AYDINLATMA", 350, 2200},
        {"STOP LAMBASI", "AYDINLATMA", 450, 3200},
        {"ÖN FAR", "AYDINLATMA", 1800, 12500},
        {"SİLECEK SÜPÜRGESİ", "KAPORTA", 90, 520},
        {"DİKİZ AYNASI CAMI", "KAPORTA", 120, 750},
        {"KAPI KOLU", "KAPORTA", 140, 900},
        {"ÖN TAMPON", "KAPORTA", 1500, 8200},
        {"ÇAMURLUK", "KAPORTA", 1100, 6400},
        {"PANJUR", "KAPORTA", 500, 3200},
        {"EGZOZ SUSTURUCU", "EGZOZ", 700, 4200},
        {"KATALİTİK KONVERTÖR", "EGZOZ", 3500, 19000},
        {"KLİMA KOMPRESÖRÜ", "KLİMA", 5500, 26000},
        {"KLİMA KURUTUCUSU", "KLİMA", 300, 1600},
        {"DİREKSİYON KUTUSU", "DİREKSİYON", 4500, 24000},
        {"HİDROLİK DİREKSİYON POMPASI", "DİREKSİYON", 2500, 13000},
        {"EL FRENİ TELİ", "FREN SİSTEMİ", 180, 950},
    };
    // A static local is initialised exactly once, even if several threads make the first call at
    // the same time (C++11 rule). Later calls return the same object without rebuilding it.
    return kinds;
}

// Side or position qualifiers, with the empty string listed twice. A uniform pick by index
// therefore lands on an empty entry 2 times in 15, and on each other qualifier 1 time in 15.
const QStringList& partSides() {
    // Inserting, removing or reordering entries changes which qualifier a given index selects. As
    // a result, the same random state no longer reproduces the same part descriptions.
    static const QStringList sides = {"",       "",         "ÖN",       "ARKA",  "ÖN SAĞ",
                                      "ÖN SOL", "ARKA SAĞ", "ARKA SOL", "TAKIM", "KOMPLE",
                                      "ÜST",    "ALT",      "SAĞ",      "SOL",   "4'LÜ SET"};
    return sides;
}

// Brand words, each appearing once, so a uniform index pick treats every brand equally.
const QStringList& partBrands() {
    static const QStringList brands = {
        "VARTEK",   "EGEMAX",    "TORKSAN",        "BOSFORPART", "KAPADOKYA OTO",
        "MERİDYEN", "DELTAPART", "YILDIZ MEKANİK", "KUZEYFREN",  "ANATOLİA PARTS",
        "KARDELEN", "TUNA OTO",  "GÜNEYDOĞU",      "MAVİTEK",    "ATLAS MOTOR"};
    return brands;
}

// Vehicle model strings with no duplicates. The order matters only in that an index drawn from
// DemoRandom maps to a fixed entry.
const QStringList& vehicleModels() {
    static const QStringList models = {
        "FIAT DOBLO 1.3 MJT",    "FIAT EGEA 1.4",      "RENAULT CLIO IV 1.5 DCI",
        "RENAULT MEGANE III",    "DACIA DUSTER 1.5",   "FORD FOCUS III 1.6",
        "FORD TRANSIT CUSTOM",   "FORD FIESTA 1.4",    "VW PASSAT B7 1.6 TDI",
        "VW GOLF VII 1.4 TSI",   "VW CADDY 2.0 TDI",   "TOYOTA COROLLA E150",
        "TOYOTA HILUX 2.5",      "HYUNDAI ACCENT ERA", "HYUNDAI I20",
        "OPEL ASTRA J 1.6",      "OPEL CORSA D",       "PEUGEOT 301 1.6 HDI",
        "PEUGEOT PARTNER",       "CITROEN BERLINGO",   "HONDA CIVIC FD6",
        "MERCEDES SPRINTER 313", "BMW 3 E90 320D",     "SKODA OCTAVIA 1.6",
        "KIA RIO 1.4",           "NISSAN QASHQAI 1.5", "FIAT LINEA 1.3"};
    return models;
}

// A short first-name list. It overlaps givenNames but is not a subset of it ("Selin" is only
// here), so the two lists are not interchangeable.
const QStringList& firstNames() {
    static const QStringList names = {"Ahmet", "Mehmet", "Ayşe",   "Fatma",   "Mustafa", "Zeynep",
                                      "Emre",  "Elif",   "Hasan",  "Hüseyin", "Murat",   "Selin",
                                      "Burak", "Derya",  "Serkan", "Gülşen",  "Kemal",   "Özlem"};
    return names;
}

// A short surname list, separate from the longer familyNames list further down. Changing one list
// does not affect the other.
const QStringList& surnames() {
    static const QStringList names = {"Yılmaz", "Kaya",   "Demir", "Çelik",   "Şahin", "Aydın",
                                      "Öztürk", "Arslan", "Doğan", "Koç",     "Kurt",  "Özdemir",
                                      "Aslan",  "Çetin",  "Kılıç", "Erdoğan", "Güneş", "Bulut"};
    return names;
}

// Business-type endings that already carry their legal form inside the string. Combining them with
// legalForms would repeat that part.
const QStringList& firmSuffixes() {
    static const QStringList suffixes = {"Oto Yedek Parça Ltd. Şti.",
                                         "Otomotiv San. ve Tic. A.Ş.",
                                         "Oto Servis",
                                         "Oto Elektrik",
                                         "Motor Yenileme Ltd. Şti.",
                                         "Oto Tamir Garajı",
                                         "Otomotiv Ltd. Şti.",
                                         "Yedek Parça Ticaret"};
    return suffixes;
}

// Single words for firm names. "Kardeşler" is among them, so a word taken from here is not always
// a personal or place-like name.
const QStringList& firmWords() {
    static const QStringList words = {
        "Anadolu", "Ege",   "Marmara", "Akdeniz", "Yıldız",    "Kartal", "Doruk", "Umut",
        "Bereket", "Güven", "Özgür",   "Mavi",    "Altın",     "Tekin",  "Ekol",  "Birlik",
        "Başak",   "Yiğit", "Akın",    "Ufuk",    "Ekin",      "Deniz",  "Pınar", "Işık",
        "Tunç",    "Polat", "Karaca",  "Sönmez",  "Uysal",     "Erdem",  "Ersoy", "Akay",
        "Duman",   "Çınar", "Coşkun",  "Tuna",    "Kardeşler", "Gür",    "Sezer", "Mert",
        "Yücel",   "Oğuz",  "Toros",   "Bozkurt", "Efe",       "Seçkin", "Nehir", "Zirve"};
    return words;
}

// City, district and a third string per row. All 14 rows also appear, unchanged, in regionPlaces,
// so this list is a subset of the larger one.
const QList<Place>& places() {
    static const QList<Place> list = {
        {"İZMİR", "Bornova", "0232"},     {"İZMİR", "Karşıyaka", "0232"},
        {"İZMİR", "Buca", "0232"},        {"İZMİR", "Torbalı", "0232"},
        {"ANTALYA", "Muratpaşa", "0242"}, {"ANTALYA", "Kepez", "0242"},
        {"ANTALYA", "Manavgat", "0242"},  {"MANİSA", "Yunusemre", "0236"},
        {"AYDIN", "Efeler", "0256"},      {"MUĞLA", "Menteşe", "0252"},
        {"DENİZLİ", "Pamukkale", "0258"}, {"ISPARTA", "Merkez", "0246"},
        {"BURDUR", "Merkez", "0248"},     {"UŞAK", "Merkez", "0276"}};
    return list;
}

// These eight streets are, in the same order, the first eight entries of addressStreets. An index
// below 8 therefore yields the same street from either list.
const QStringList& streets() {
    static const QStringList list = {
        "Sanayi Sitesi 1203/4 Sok.", "Atatürk Cad.", "Cumhuriyet Bulvarı", "Küçük Sanayi 14. Blok",
        "Oto Sanayi Sitesi 3. Cad.", "Gazi Bulvarı", "İnönü Cad.",         "Ankara Asfaltı"};
    return list;
}

// A long family-name list, far larger than surnames. Drawing from it makes repeated full names
// between generated people less frequent.
const QStringList& familyNames() {
    static const QStringList names = {
        "Yılmaz",    "Kaya",      "Demir",    "Çelik",     "Şahin",    "Yıldız",  "Yıldırım",
        "Öztürk",    "Aydın",     "Özdemir",  "Arslan",    "Doğan",    "Kılıç",   "Aslan",
        "Çetin",     "Kara",      "Koç",      "Kurt",      "Özkan",    "Şimşek",  "Polat",
        "Özer",      "Korkmaz",   "Çakır",    "Erdoğan",   "Yavuz",    "Can",     "Acar",
        "Şen",       "Aktaş",     "Güler",    "Yalçın",    "Güneş",    "Bozkurt", "Bulut",
        "Keskin",    "Ünal",      "Turan",    "Gül",       "Özgür",    "İnce",    "Aksoy",
        "Tekin",     "Avcı",      "Taş",      "Kaplan",    "Ateş",     "Uçar",    "Başaran",
        "Ekinci",    "Kocabaş",   "Karaca",   "Tuncer",    "Sarı",     "Demirci", "Altun",
        "Kaçar",     "Uysal",     "Duman",    "Çiftçi",    "Tunç",     "Erdem",   "Aksu",
        "Gündüz",    "Oral",      "Bayram",   "Sezer",     "Yücel",    "Işık",    "Toprak",
        "Karakaya",  "Akın",      "Sönmez",   "Eren",      "Metin",    "Akgül",   "Ayhan",
        "Erol",      "Coşkun",    "Önal",     "Çınar",     "Uzun",     "Karataş", "Akbulut",
        "Akyüz",     "Kalkan",    "Gök",      "Ergün",     "Karakuş",  "Bilgin",  "Akbaş",
        "Kılınç",    "Temel",     "Dinç",     "Kuru",      "Durmaz",   "Soylu",   "Oruç",
        "Yüksel",    "Özcan",     "Aydemir",  "Karagöz",   "Kahraman", "Çoban",   "Elmas",
        "Baysal",    "Yaman",     "Tosun",    "Özbek",     "Gökçe",    "Sağlam",  "Çalışkan",
        "Aktürk",    "Ural",      "Kayaalp",  "Karabulut", "Topal",    "Akdağ",   "Ertürk",
        "Seven",     "Yener",     "Eker",     "Demirel",   "Saygılı",  "Cengiz",  "Hacıoğlu",
        "Karaoğlu",  "Osmanoğlu", "Kayhan",   "Yazıcı",    "Bağcı",    "Dursun",  "Sevim",
        "Albayrak",  "Kocaman",   "Güven",    "Savaş",     "Orhan",    "Kartal",  "Yurt",
        "Tatlı",     "Arıkan",    "Tezcan",   "Alkan",     "Ilgaz",    "Bektaş",  "Mutlu",
        "Akçay",     "Gürbüz",    "Ceylan",   "Tuna",      "Sarıkaya", "Köse",    "Altıntaş",
        "Büyükkaya", "Dalkılıç",  "Eryılmaz", "Gençer",    "Halıcı",   "Karadağ", "Kızılkaya",
        "Menteşe",   "Nalbant",   "Okumuş",   "Pehlivan",  "Sarıoğlu", "Tahtacı", "Uslu",
        "Vural",     "Zengin",    "Zorlu",    "Bıçakçı",   "Demiröz",  "Ekmekçi", "Fidan",
        "Gedik",     "Haliloğlu", "İpek",     "Kandemir",  "Laçin",    "Mercan",  "Nergiz"};
    return names;
}

// Given names for generated people. Each name appears once, so a uniform index pick weights them
// equally.
const QStringList& givenNames() {
    static const QStringList names = {
        "Ahmet",  "Mehmet", "Mustafa", "Ali",    "Hasan",   "Hüseyin", "İbrahim",  "İsmail",
        "Osman",  "Yusuf",  "Murat",   "Ömer",   "Ramazan", "Halil",   "Süleyman", "Abdullah",
        "Mahmut", "Recep",  "Salih",   "Fatih",  "Kadir",   "Emre",    "Hakan",    "Adem",
        "Kemal",  "Yaşar",  "Bekir",   "Musa",   "Metin",   "Serkan",  "Orhan",    "Burak",
        "Uğur",   "Sinan",  "Erkan",   "Volkan", "Cengiz",  "Tuncay",  "Levent",   "Gökhan",
        "Ercan",  "Tolga",  "Onur",    "Barış",  "Koray",   "Cem",     "Erdal",    "Nuri",
        "Rıza",   "Şükrü",  "Ayşe",    "Fatma",  "Emine",   "Hatice",  "Zeynep",   "Elif",
        "Meryem", "Şerife", "Zehra",   "Sultan", "Hülya",   "Derya",   "Esra",     "Gülşen",
        "Özlem",  "Sevgi",  "Songül",  "Nurcan", "Aylin",   "Gamze"};
    return names;
}

// Trade descriptions for business names. Unlike firmSuffixes, they carry no legal form, so code
// can pair them with an entry from legalForms.
const QStringList& trades() {
    static const QStringList list = {"Oto Yedek Parça",
                                     "Oto Elektrik",
                                     "Oto Servis",
                                     "Otomotiv",
                                     "Motor Yenileme",
                                     "Oto Kaporta Boya",
                                     "Rot Balans",
                                     "Lastik",
                                     "Akü",
                                     "Egzoz",
                                     "Radyatör",
                                     "Şanzıman",
                                     "Fren Balata",
                                     "Oto Cam",
                                     "Oto Döşeme",
                                     "Turbo",
                                     "Enjektör",
                                     "Dizel Pompa",
                                     "Hidrolik",
                                     "Kamyon Yedek Parça",
                                     "Traktör Yedek Parça",
                                     "Oto Klima",
                                     "Oto Aksesuar",
                                     "Yağ Değişim",
                                     "Ekspertiz",
                                     "Amortisör",
                                     "Debriyaj",
                                     "Oto Tamir",
                                     "Oto Yıkama",
                                     "Far Stop",
                                     "Conta",
                                     "Torna",
                                     "Oto Kilit",
                                     "Marş Dinamo",
                                     "Jant",
                                     "Minibüs Yedek Parça",
                                     "Ticari Araç Parçaları",
                                     "Motosiklet",
                                     "Makine",
                                     "Rulman",
                                     "Filtre",
                                     "Madeni Yağ",
                                     "Oto Boya",
                                     "Hasar Onarım",
                                     "Oto Kiralama",
                                     "Taşıt Muayene",
                                     "Karoser",
                                     "Kriko"};
    return list;
}

// Legal-form endings with deliberate repeats. "Ltd. Şti." appears twice and the empty string three
// times, so a uniform pick over the 11 entries gives an empty form 3 times in 11 and "Ltd. Şti." 2
// times in 11.
const QStringList& legalForms() {
    // The empty entries let some firm names end without any legal form. Removing them, or any
    // duplicate, shifts those proportions and changes which form a given index picks.
    static const QStringList list = {"Ltd. Şti.",
                                     "Ltd. Şti.",
                                     "San. ve Tic. Ltd. Şti.",
                                     "Tic. Ltd. Şti.",
                                     "A.Ş.",
                                     "San. ve Tic. A.Ş.",
                                     "Koll. Şti.",
                                     "",
                                     "",
                                     "",
                                     "Tic."};
    return list;
}

// A wider nearby region than places. Within this list, each city always carries the same third
// string, for example every İZMİR row has "0232".
const QList<Place>& regionPlaces() {
    static const QList<Place> list = {{"İZMİR", "Bornova", "0232"},
                                      {"İZMİR", "Karşıyaka", "0232"},
                                      {"İZMİR", "Buca", "0232"},
                                      {"İZMİR", "Torbalı", "0232"},
                                      {"İZMİR", "Bayraklı", "0232"},
                                      {"İZMİR", "Çiğli", "0232"},
                                      {"İZMİR", "Konak", "0232"},
                                      {"İZMİR", "Karabağlar", "0232"},
                                      {"İZMİR", "Gaziemir", "0232"},
                                      {"İZMİR", "Menemen", "0232"},
                                      {"İZMİR", "Kemalpaşa", "0232"},
                                      {"İZMİR", "Ödemiş", "0232"},
                                      {"İZMİR", "Tire", "0232"},
                                      {"İZMİR", "Bergama", "0232"},
                                      {"İZMİR", "Aliağa", "0232"},
                                      {"İZMİR", "Menderes", "0232"},
                                      {"İZMİR", "Urla", "0232"},
                                      {"İZMİR", "Çeşme", "0232"},
                                      {"İZMİR", "Seferihisar", "0232"},
                                      {"İZMİR", "Dikili", "0232"},
                                      {"İZMİR", "Bayındır", "0232"},
                                      {"MANİSA", "Yunusemre", "0236"},
                                      {"MANİSA", "Şehzadeler", "0236"},
                                      {"MANİSA", "Akhisar", "0236"},
                                      {"MANİSA", "Turgutlu", "0236"},
                                      {"MANİSA", "Salihli", "0236"},
                                      {"MANİSA", "Soma", "0236"},
                                      {"MANİSA", "Alaşehir", "0236"},
                                      {"MANİSA", "Kula", "0236"},
                                      {"AYDIN", "Efeler", "0256"},
                                      {"AYDIN", "Nazilli", "0256"},
                                      {"AYDIN", "Söke", "0256"},
                                      {"AYDIN", "Kuşadası", "0256"},
                                      {"AYDIN", "Didim", "0256"},
                                      {"AYDIN", "Çine", "0256"},
                                      {"DENİZLİ", "Pamukkale", "0258"},
                                      {"DENİZLİ", "Merkezefendi", "0258"},
                                      {"DENİZLİ", "Çivril", "0258"},
                                      {"DENİZLİ", "Acıpayam", "0258"},
                                      {"DENİZLİ", "Tavas", "0258"},
                                      {"MUĞLA", "Menteşe", "0252"},
                                      {"MUĞLA", "Bodrum", "0252"},
                                      {"MUĞLA", "Fethiye", "0252"},
                                      {"MUĞLA", "Milas", "0252"},
                                      {"MUĞLA", "Marmaris", "0252"},
                                      {"MUĞLA", "Ortaca", "0252"},
                                      {"MUĞLA", "Yatağan", "0252"},
                                      {"ANTALYA", "Muratpaşa", "0242"},
                                      {"ANTALYA", "Kepez", "0242"},
                                      {"ANTALYA", "Konyaaltı", "0242"},
                                      {"ANTALYA", "Manavgat", "0242"},
                                      {"ANTALYA", "Alanya", "0242"},
                                      {"ANTALYA", "Serik", "0242"},
                                      {"ANTALYA", "Kumluca", "0242"},
                                      {"ANTALYA", "Döşemealtı", "0242"},
                                      {"UŞAK", "Merkez", "0276"},
                                      {"UŞAK", "Banaz", "0276"},
                                      {"ISPARTA", "Merkez", "0246"},
                                      {"ISPARTA", "Eğirdir", "0246"},
                                      {"ISPARTA", "Yalvaç", "0246"},
                                      {"BURDUR", "Merkez", "0248"},
                                      {"BURDUR", "Bucak", "0248"},
                                      {"AFYONKARAHİSAR", "Merkez", "0272"},
                                      {"AFYONKARAHİSAR", "Sandıklı", "0272"},
                                      {"AFYONKARAHİSAR", "Dinar", "0272"},
                                      {"BALIKESİR", "Karesi", "0266"},
                                      {"BALIKESİR", "Altıeylül", "0266"},
                                      {"BALIKESİR", "Edremit", "0266"},
                                      {"BALIKESİR", "Bandırma", "0266"},
                                      {"BALIKESİR", "Ayvalık", "0266"}};
    return list;
}

// Distant cities, kept in a list apart from the regional ones. Here the third string is not one
// per city: İSTANBUL rows carry both "0216" and "0212". Code must therefore take it from the
// chosen row, not look it up by city.
const QList<Place>& farPlaces() {
    static const QList<Place> list = {
        {"İSTANBUL", "Ümraniye", "0216"},    {"İSTANBUL", "Bağcılar", "0212"},
        {"İSTANBUL", "Esenyurt", "0212"},    {"İSTANBUL", "Kartal", "0216"},
        {"İSTANBUL", "İkitelli", "0212"},    {"ANKARA", "Yenimahalle", "0312"},
        {"ANKARA", "Etimesgut", "0312"},     {"ANKARA", "Sincan", "0312"},
        {"BURSA", "Osmangazi", "0224"},      {"BURSA", "Nilüfer", "0224"},
        {"BURSA", "İnegöl", "0224"},         {"KONYA", "Selçuklu", "0332"},
        {"KONYA", "Karatay", "0332"},        {"ADANA", "Seyhan", "0322"},
        {"ADANA", "Çukurova", "0322"},       {"MERSİN", "Toroslar", "0324"},
        {"KAYSERİ", "Kocasinan", "0352"},    {"ESKİŞEHİR", "Odunpazarı", "0222"},
        {"GAZİANTEP", "Şehitkamil", "0342"}, {"KOCAELİ", "İzmit", "0262"},
        {"SAKARYA", "Adapazarı", "0264"},    {"SAMSUN", "İlkadım", "0362"},
        {"TRABZON", "Ortahisar", "0462"},    {"ERZURUM", "Yakutiye", "0442"},
        {"DİYARBAKIR", "Bağlar", "0412"},    {"MALATYA", "Battalgazi", "0422"},
        {"HATAY", "Antakya", "0326"},        {"KÜTAHYA", "Merkez", "0274"},
        {"ÇANAKKALE", "Merkez", "0286"},     {"TEKİRDAĞ", "Çorlu", "0282"},
        {"SİVAS", "Merkez", "0346"},         {"KAHRAMANMARAŞ", "Onikişubat", "0344"},
        {"ŞANLIURFA", "Haliliye", "0414"},   {"VAN", "İpekyolu", "0432"},
        {"ELAZIĞ", "Merkez", "0424"},        {"ZONGULDAK", "Ereğli", "0372"},
        {"ORDU", "Altınordu", "0452"},       {"EDİRNE", "Merkez", "0284"}};
    return list;
}

// A longer street list whose first eight entries repeat streets in the same order. The remaining
// entries add variety for generated addresses.
const QStringList& addressStreets() {
    static const QStringList list = {"Sanayi Sitesi 1203/4 Sok.",
                                     "Atatürk Cad.",
                                     "Cumhuriyet Bulvarı",
                                     "Küçük Sanayi 14. Blok",
                                     "Oto Sanayi Sitesi 3. Cad.",
                                     "Gazi Bulvarı",
                                     "İnönü Cad.",
                                     "Ankara Asfaltı",
                                     "İzmir Cad.",
                                     "Fevzi Çakmak Cad.",
                                     "Mustafa Kemal Bulvarı",
                                     "Organize Sanayi 2. Cad.",
                                     "Yeni Sanayi Sitesi 7. Sok.",
                                     "Menderes Cad.",
                                     "Adnan Menderes Bulvarı",
                                     "Sakarya Cad.",
                                     "Şehitler Cad.",
                                     "Kazım Karabekir Cad.",
                                     "Oto Galericiler Sitesi",
                                     "Eski Sanayi 5. Sok.",
                                     "Hal Yolu Cad.",
                                     "Çevre Yolu Cad.",
                                     "Stadyum Cad.",
                                     "İstasyon Cad."};
    return list;
}

// Neighbourhood names, used independently of the city and district lists. Nothing ties a quarter
// to a particular place row, so any quarter can be paired with any city.
const QStringList& quarters() {
    static const QStringList list = {
        "Kazımdirik", "Yeşilyurt", "Çınarlı",      "Kemalpaşa",   "Altındağ",    "Güzelyalı",
        "Cumhuriyet", "Atatürk",   "Fatih",        "Yenimahalle", "Hürriyet",    "İstiklal",
        "Sanayi",     "Gazi",      "Zafer",        "Barbaros",    "Mimar Sinan", "Yıldırım Beyazıt",
        "Esentepe",   "Kültür",    "Bahçelievler", "Çamlık",      "Sakarya",     "Mevlana"};
    return list;
}

}  // namespace server::demo
