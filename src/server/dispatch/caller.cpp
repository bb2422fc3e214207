#include "server/dispatch/caller.h"

#include "server/dispatch/errors.h"
#include "server/storage/db_connection.h"
#include "wire/records/sonuc_bilgisi.h"

#include <memory>

namespace server {

void applyLoginRecord(DbConnection& db, Caller& caller, const wire::Value& loginRecord) {
    // A record sent as the JSON text null is no record either, like the null flag.
    const std::unique_ptr<TSonucBilgisi> record =
        loginRecord.isNull() ? nullptr : wire::recordFromJsonAs<TSonucBilgisi>(loginRecord.bytes());
    if (!record)
        throwInvalid(QStringLiteral("Oturum bilgisi (TSonucBilgisi) gönderilmedi."));
    applyLoginRecord(db, caller, *record);
}

void applyLoginRecord(DbConnection& db, Caller& caller, const TSonucBilgisi& record) {
    if (record.Sirano() != caller.sirano)
        throwDenied(QStringLiteral("Oturum bilgisi, oturumu açan kullanıcıya ait değil."));
    if (caller.isStaff()) {
        caller.carino = record.CARINO();
        if (caller.carino > 0)
            requireAccount(db, caller.carino);
    } else if (record.CARINO() != caller.carino) {
        throwDenied(QStringLiteral("Bu kullanıcı yalnız kendi cari hesabı için işlem yapabilir."));
    }
}

void requireSameAccount(const Caller& caller, int carino) {
    if (carino != caller.carino)
        throwDenied(QStringLiteral("Cari numarası (%1) oturumun cari hesabı (%2) ile aynı değil.")
                        .arg(carino)
                        .arg(caller.carino));
}

void requireAccount(DbConnection& db, int carino) {
    if (!db.scalar(QStringLiteral("SELECT carino FROM accounts WHERE carino = ?"), {carino})
             .isValid())
        throwNotFound(QStringLiteral("Cari hesap bulunamadı: %1").arg(carino));
}

}  // namespace server
