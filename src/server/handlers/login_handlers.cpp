/*
 * Open-access handlers serve the calls made before a session exists. Two of them look up a
 * workstation by computer id and fill a wire record from one joined query of user, account and
 * representative. When the id is unknown, only the preset fields are filled. The mobile variant
 * also adds the account's debit, credit and balance. Login checks the password hash, then the
 * active flag, and only then opens a session.
 */
#include <QSqlQuery>

#include "server/dispatch/errors.h"
#include "server/dispatch/method_table.h"
#include "server/dispatch/sessions.h"
#include "server/handlers/shared_queries.h"
#include "server/storage/db_connection.h"
#include "server/storage/row_cursor.h"
#include "wire/password_hash.h"
#include "wire/records/mobil_cari_bilgisi.h"
#include "wire/records/sonuc_bilgisi.h"

namespace server {
namespace {

/// The program version the server expects; a client of another version is sent to the update.
int expectedVersion(DbConnection& db) {
    // A missing "version" setting falls back to "4". A non-numeric value makes toInt return 0.
    return setting(db, QStringLiteral("version"), "4").toInt();
}

wire::Response buyukGetir(CallContext& call) {
    const QString id = call.text(0);
    TSonucBilgisi r;
    r.SetBILGISAYARID(id);
    r.SetVersion(expectedVersion(call.db));
    // The representative comes from the account's saticino, or from the user's own when the user
    // has no account.
    QSqlQuery& q = call.db.run(
        QStringLiteral(
            "SELECT u.sirano, u.adi, u.sifre, u.musteritipi, u.aktif, u.email, "
            "COALESCE(a.carino, 0), COALESCE(a.carikod, ''), COALESCE(a.cariadi, ''), "
            "COALESCE(r.saticino, 0), COALESCE(r.adi, ''), COALESCE(r.telefon, ''), "
            "COALESCE(r.email, '') FROM workstations w JOIN users u ON u.sirano = w.sirano "
            "LEFT JOIN accounts a ON a.carino = u.carino "
            "LEFT JOIN representatives r ON r.saticino = COALESCE(a.saticino, u.saticino) "
            "WHERE w.bilgisayarid = ?"),
        {id});
    // With no workstation row, only the computer id and the version are set on the record.
    if (q.next()) {
        r.SetVarmi(true);
        r.SetSirano(q.value(0).toInt());
        r.SetADI(q.value(1).toString());
        r.SetSIFRE(q.value(2).toString());
        r.SetMusteriTipi(q.value(3).toInt());
        r.SetAKTIF(q.value(4).toInt());
        r.SetKullanicimail(q.value(5).toString());
        r.SetCARINO(q.value(6).toInt());
        r.Setcarikod(q.value(7).toString());
        r.SetCariAdi(q.value(8).toString());
        r.SetSaticiNo(q.value(9).toInt());
        r.SetSaticiAdi(q.value(10).toString());
        r.SetSaticiTelefon(q.value(11).toString());
        r.SetSaticiMail(q.value(12).toString());
    }
    // The query is finished before the record is serialised and answered.
    q.finish();
    return answer(wire::Value::record(wire::recordToJson(r)));
}

wire::Response mobilCariBilgisiGetir(CallContext& call) {
    // The computer id is parameter 1; parameter 0 is not read here.
    const QString id = call.text(1);
    TMobilCariBilgisi r;
    r.SetBILGISAYARID(id);
    QSqlQuery& q = call.db.run(
        QStringLiteral(
            "SELECT u.adi, u.email, COALESCE(a.carino, 0), COALESCE(a.carikod, ''), "
            "COALESCE(a.cariadi, ''), COALESCE(a.il, ''), COALESCE(a.ilce, ''), "
            "COALESCE(a.fax1, ''), COALESCE(a.fax2, ''), COALESCE(a.email, ''), "
            "COALESCE(a.vergidairesi, ''), COALESCE(a.vergino, ''), COALESCE(a.yetkili, ''), "
            "COALESCE(a.anagrup, ''), COALESCE(a.altgrup, ''), COALESCE(a.tel1, ''), "
            "COALESCE(a.tel2, ''), COALESCE(a.gsm, ''), COALESCE(a.adres1, ''), "
            "COALESCE(a.adres2, ''), COALESCE(a.ulke, ''), COALESCE(a.ozelkod, ''), "
            "COALESCE(r.adi, ''), COALESCE(r.email, ''), COALESCE(r.telefon, '') "
            "FROM workstations w JOIN users u ON u.sirano = w.sirano "
            "LEFT JOIN accounts a ON a.carino = u.carino "
            "LEFT JOIN representatives r ON r.saticino = COALESCE(a.saticino, u.saticino) "
            "WHERE w.bilgisayarid = ?"),
        {id});
    if (q.next()) {
        // t reads result column i as text.
        auto t = [&](int i) { return q.value(i).toString(); };
        r.SetKULLANICIADI(t(0));
        // The password never leaves the server; the stored hash is no business of this record.
        r.SetMAIL(t(1));
        r.SetCARINO(q.value(2).toInt());
        r.SetCARIKOD(t(3));
        r.SetCARIADI(t(4));
        r.SetSEHIR(t(5));
        r.SetILCE(t(6));
        r.SetFAX1(t(7));
        r.SetFAX2(t(8));
        r.SetEMAIL(t(9));
        r.SetVERGIDAIRESI(t(10));
        r.SetVERGINO(t(11));
        r.SetYETKILI(t(12));
        r.SetAnaGrup(t(13));
        r.SetAltGrup(t(14));
        r.SetTEL1(t(15));
        r.SetTEL2(t(16));
        r.SetGSM(t(17));
        r.SetADRES1(t(18));
        r.SetADRES2(t(19));
        r.SetULKE(t(20));
        r.SetOzelKod(t(21));
        r.SetSATICIADI(t(22));
        r.SetSATICIMAIL(t(23));
        r.SetSATICITELEFON(t(24));
        // q is finished before accountTotals runs its own query on call.db.
        q.finish();
        // A carino of 0, which COALESCE gives when the user has no account, leaves the three
        // totals unset.
        if (r.CARINO() > 0) {
            const AccountTotals totals = accountTotals(call.db, r.CARINO());
            r.SetTLBORC(toLira(totals.borc));
            r.SetTLALACAK(toLira(totals.alacak));
            r.SetTLBAKIYE(toLira(totals.bakiye()));
        }
    }
    return answer(wire::Value::record(wire::recordToJson(r)));
}

wire::Response oturumAc(CallContext& call) {
    const QString name = call.text(0);
    checkLength(name, 100, "Kullanıcı adı");
    RowCursor& user = call.db.select(
        QStringLiteral("SELECT sirano, sifre, aktif FROM users WHERE adi = ?"), {name});
    // An unknown name still reaches verifyPassword with an empty hash, so it fails with the same
    // message as a wrong password.
    const bool found = user.next();
    const int sirano = found ? int(user.integer(0)) : 0;
    const QString hash = found ? QString::fromUtf8(user.utf8(1)) : QString();
    // Only an aktif value of exactly 1 counts as active.
    const bool active = found && user.integer(2) == 1;
    user.finish();
    // The password is checked before the active flag, so an inactive user who gives a wrong
    // password sees the password message.
    if (!wire::verifyPassword(call.text(1), hash))
        throwDenied(QStringLiteral("Kullanıcı adı veya şifre hatalı."));
    if (!active)
        throwDenied(QStringLiteral("Kullanıcı aktif değil."));
    // The session token from openSession is sent as hex text.
    return answer(wire::Value::text(QString::fromLatin1(openSession(call.db, sirano).toHex())));
}

}  // namespace

// All three are Access::Open because they are called before any session exists.
void registerLoginHandlers(MethodTable& table) {
    table.add("BuyukGetir", buyukGetir, Access::Open);
    table.add("MobilCariBilgisiGetir", mobilCariBilgisiGetir, Access::Open);
    table.add("OturumAc", oturumAc, Access::Open);
}

}  // namespace server
