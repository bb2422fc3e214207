/*
 * Serves the client's promotional content: the scrolling text from settings, three banner images,
 * the badge counters and the opening screens. Each handler is registered by method name in
 * registerPromoHandlers. Banners and posters are rendered by the media functions inside a lambda
 * passed to cachedMedia together with a key. The advertisement and announcement screens share one
 * SELECT and one row-to-record conversion, screen().
 */
#include <QSqlQuery>

#include "server/dispatch/caller.h"
#include "server/dispatch/errors.h"
#include "server/dispatch/method_table.h"
#include "server/handlers/media_cache.h"
#include "server/handlers/result_table.h"
#include "server/handlers/shared_queries.h"
#include "server/media/banner.h"
#include "server/media/hex_text.h"
#include "server/media/poster.h"
#include "server/storage/db_connection.h"
#include "wire/records/acilis_ekran.h"

namespace server {
namespace {

const QString kDealer = QStringLiteral("VARLENTA OTOMOTİV");

wire::Response kayanYaziGetir(CallContext& call) {
    return answer(wire::Value::text(setting(call.db, QStringLiteral("kayan_yazi"))));
}

// The banner spec is constant, so the fixed key always stands for the same image. The seed differs
// per banner so that the three do not render alike.
wire::Response bannerResimVer(CallContext&) {
    return streamAnswer(cachedMedia(QStringLiteral("banner/header"), [] {
        media::BannerSpec spec;
        spec.headline = kDealer;
        spec.tagline = QStringLiteral("Orijinal ve muadil yedek parçada güvenilir çözüm ortağınız");
        spec.seed = 1;
        spec.size = QSize(409, 100);
        return media::renderAnimatedBannerGif(spec);
    }));
}

wire::Response bannerResimVer2(CallContext& call) {
    // A missing banner_ust setting counts as "1", so the banner is shown by default. Any other
    // value answers with an empty stream instead of an error.
    if (setting(call.db, QStringLiteral("banner_ust"), "1") != u"1")
        return streamAnswer({});
    return streamAnswer(cachedMedia(QStringLiteral("banner/upper"), [] {
        media::BannerSpec spec;
        spec.headline = QStringLiteral("Kış Kampanyası");
        spec.tagline = QStringLiteral("Fren ve filtre ürünlerinde %20'ye varan indirim");
        spec.seed = 2;
        spec.size = QSize(1200, 60);
        return media::renderAnimatedBannerGif(spec);
    }));
}

wire::Response bannerResimVer3(CallContext& call) {
    if (setting(call.db, QStringLiteral("banner_alt"), "1") != u"1")
        return streamAnswer({});
    return streamAnswer(cachedMedia(QStringLiteral("banner/lower"), [] {
        media::BannerSpec spec;
        spec.headline = kDealer;
        spec.tagline = QStringLiteral("Siparişleriniz hafta içi 16:00'ya kadar aynı gün kargoda");
        spec.seed = 3;
        spec.size = QSize(900, 40);
        // Unlike the other two banners, the lower one is a still bitmap rather than an animated
        // GIF.
        return media::renderBannerBitmap(spec);
    }));
}

// With an empty rest the query is a bare SELECT of scalar subqueries, which yields exactly one
// row. BAKIYE is the caller's debits minus credits in kuruş, 0 when there are no movements, and it
// is sent in lira.
wire::Response balonGetir(CallContext& call) {
    // One row of counters for the badges; the account's are bound to the caller's account.
    static const ResultTable badges({
        intColumn("SEPET", "(SELECT COUNT(*) FROM basket WHERE carino = ?)"),
        intColumn("YENI", "(SELECT COUNT(*) FROM stock WHERE yeni = 1)"),
        intColumn("KAMPANYALI", "(SELECT COUNT(*) FROM stock WHERE kamp_fiyat > 0)"),
        intColumn("DUYURU", "(SELECT COUNT(*) FROM screens WHERE tur = 'duyuru')"),
        moneyColumn("BAKIYE",
                    "(SELECT COALESCE(SUM(borc), 0) - COALESCE(SUM(alacak), 0) "
                    "FROM movements WHERE carino = ?)"),
    });
    const int carino = call.caller().carino;
    // Values bind to the "?" marks in SELECT-list order: SEPET comes first and BAKIYE second, so
    // the account number is passed twice. Adding a column with its own "?" would shift these
    // bindings.
    return answer(badges.reader(call.db, QString(), {carino, carino}));
}

wire::Response acilisReklamAdet(CallContext& call) {
    return answer(wire::Value::integer(
        call.db.scalar(QStringLiteral("SELECT COUNT(*) FROM screens WHERE tur = 'reklam'"))
            .toInt()));
}

/// One screen with its poster as hexadecimal JPEG text.
std::unique_ptr<TAcilisEkran> screen(const QSqlQuery& q) {
    auto s = std::make_unique<TAcilisEkran>();
    s->SetSiraNo(q.value(0).toInt());
    s->SetBaslik(q.value(1).toString());
    s->SetArama(q.value(2).toString());
    // Only rows whose resim column is 1 get a poster; for other rows Resim is left unset.
    if (q.value(3).toInt() == 1) {
        media::PosterSpec spec;
        spec.title = s->Baslik();
        // A search text starting with '#' gets a generic line. An empty one gets no text, and any
        // other text is quoted in an invitation to see its products.
        spec.text = s->Arama().startsWith(u'#') ? QStringLiteral("Ayrıntılar için tıklayın.")
                    : s->Arama().isEmpty()
                        ? QString()
                        : QStringLiteral("\"%1\" ürünlerini görmek için tıklayın.").arg(s->Arama());
        spec.footer = kDealer;
        // For example, sira 3 and sirano 12 give 3 × 7919 + 12 = 23769. The arithmetic is
        // unsigned, so large values wrap instead of overflowing.
        spec.seed = quint32(s->SiraNo()) * 7919u + quint32(q.value(4).toInt());
        // The key holds the seed, title and text, so editing a screen's title or search text
        // produces a new poster rather than reusing the old one. The hex text is pure ASCII, so
        // the Latin-1 round trip keeps it intact.
        s->SetResim(QString::fromLatin1(cachedMedia(
            QStringLiteral("poster/%1/%2/%3").arg(spec.seed).arg(spec.title, spec.text),
            [&] { return media::pictureHexText(media::renderPosterJpeg(spec)).toLatin1(); })));
    }
    return s;
}

const QString kScreenSelect = QStringLiteral(
    "SELECT sira, baslik, arama, resim, sirano FROM screens WHERE tur = ? ORDER BY sira, sirano");

wire::Response acilisREklamVer(CallContext& call) {
    // The index is zero-based over the rows in sira, sirano order. A negative index or one past
    // the last row reaches throwNotFound.
    const int index = call.integer(0);
    QSqlQuery& q = call.db.run(kScreenSelect, {QStringLiteral("reklam")});
    for (int i = 0; q.next(); ++i)
        if (i == index) {
            const auto s = screen(q);
            // The loop stops mid-result, so the query is finished before the answer is built.
            q.finish();
            return answer(wire::Value::record(wire::recordToJson(*s)));
        }
    throwNotFound(QStringLiteral("Açılış reklamı yok: %1").arg(index));
}

// Every announcement screen is sent in one record, each with its poster if it has one.
wire::Response acilisEkranlarVer2(CallContext& call) {
    QSqlQuery& q = call.db.run(kScreenSelect, {QStringLiteral("duyuru")});
    TAcilisEkranlariki list;
    TAcilisEkranlariki::Ekranlar_t screens;
    while (q.next())
        screens.push_back(screen(q));
    list.SetEkranlar(std::move(screens));
    return answer(wire::Value::record(wire::recordToJson(list)));
}

}  // namespace

// These strings are the method names clients call and must match exactly. No access level is
// passed here, unlike the staff handlers.
void registerPromoHandlers(MethodTable& table) {
    table.add("KayanYaziGetir", kayanYaziGetir);
    table.add("BannerResimVer", bannerResimVer);
    table.add("BannerResimVer2", bannerResimVer2);
    table.add("BannerResimVer3", bannerResimVer3);
    table.add("BalonGetir", balonGetir);
    table.add("AcilisReklamAdet", acilisReklamAdet);
    table.add("AcilisREklamVer", acilisREklamVer);
    table.add("AcilisEkranlarVer2", acilisEkranlarVer2);
}

}  // namespace server
