#include "server/dispatch/access_guard.h"

#include "server/dispatch/errors.h"
#include "server/dispatch/sessions.h"
#include "server/storage/db_connection.h"

namespace server {

namespace {

/// A parameter that names a record of some account, and how to find that account.
struct OwnedParam {
    const char* method;
    int param;
    const char* ownerSql;
};

constexpr char kBasketLineOwner[] = "SELECT carino FROM basket WHERE sirano = ?";
constexpr char kOrderOwner[] = "SELECT carino FROM orders WHERE idno = ?";
constexpr char kDocumentOwner[] = "SELECT carino FROM movements WHERE idno = ?";
constexpr char kCardPaymentOwner[] =
    "SELECT m.carino FROM card_payments p JOIN movements m ON m.idno = p.idno WHERE p.sirano = ?";

constexpr OwnedParam kOwnedParams[] = {
    {"SepetSecimGuncelle", 0, kBasketLineOwner}, {"SiparisAyrintisi2", 1, kOrderOwner},
    {"SiparisAytintisiDip", 1, kOrderOwner},     {"FaturaGetir", 1, kDocumentOwner},
    {"FaturaAltGetir", 0, kDocumentOwner},       {"Tahsilat", 0, kDocumentOwner},
    {"SanalposSiranoVer", 0, kDocumentOwner},    {"SAnalPosPdfVer", 0, kCardPaymentOwner},
};

bool isAccountParam(const wire::ParamSpec& param) {
    return param.kind == wire::Kind::Integer &&
           (param.name == u"carino" || param.name == u"cario" || param.name == u"_carino");
}

[[noreturn]] void refuseOtherAccount() {
    throwDenied(QStringLiteral(
        "Bu kullanıcı yalnız kendi cari hesabı için işlem yapabilir; başka bir cari hesabın "
        "kayıtlarına erişim reddedildi."));
}

/// A customer's parameters may name only the own account and its records.
void requireOwnAccount(DbConnection& db, const wire::MethodSpec& spec, const Caller& caller,
                       const QList<wire::Value>& args) {
    int in = 0;
    for (const wire::ParamSpec& param : spec.params) {
        if (param.out)
            continue;
        // 0 names no account (the client sends it where the record named by number says whose).
        const qint32 carino = isAccountParam(param) ? args.at(in).toInteger() : 0;
        if (carino != 0 && carino != caller.carino)
            refuseOtherAccount();
        ++in;
    }
    for (const OwnedParam& owned : kOwnedParams) {
        if (spec.name != QLatin1StringView(owned.method))
            continue;
        const QVariant owner =
            db.scalar(QString::fromLatin1(owned.ownerSql), {args.at(owned.param).toInteger()});
        // A record that does not exist is the handler's to report.
        if (owner.isValid() && owner.toInt() != caller.carino)
            refuseOtherAccount();
    }
}

}  // namespace

std::optional<Caller> admitCall(DbConnection& db, const wire::MethodSpec& spec,
                                const MethodEntry& entry, const wire::Request& request) {
    std::optional<Caller> caller;
    if (entry.access == Access::Open) {
        // An open method needs no caller: a token that is no longer valid does not stop it.
        if (!request.token.isEmpty()) {
            try {
                caller = sessionCaller(db, request.token);
            } catch (const wire::Error&) {
            }
        }
        return caller;
    }
    if (!request.token.isEmpty())
        caller = sessionCaller(db, request.token);
    if (!caller)
        throwDenied(
            QStringLiteral("Bu işlem için oturum açılmalıdır: istek oturum anahtarı taşımıyor."));
    if (entry.access == Access::StaffOnly && !caller->isStaff())
        throwDenied(QStringLiteral("Bu işlem yalnız satış temsilcilerine açıktır."));
    if (spec.carriesLogin())
        applyLoginRecord(db, *caller, request.params.at(spec.loginParam));
    if (!caller->isStaff())
        requireOwnAccount(db, spec, *caller, request.params);
    return caller;
}

}  // namespace server
