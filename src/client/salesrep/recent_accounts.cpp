#include "client/salesrep/recent_accounts.h"

#include "client/login/giris_form.h"
#include "client/login/ini_file.h"

namespace salesrep {
namespace {

QString key(int i) {
    return u"cari"_qs + QString::number(i + 1);
}

}  // namespace

RecentAccounts::RecentAccounts(const QString& userName) : section_(u"soncariler "_qs + userName) {}

QList<RecentAccount> RecentAccounts::list() const {
    const login::IniFile ini(login::Tgirisform::settingsFile());
    QList<RecentAccount> accounts;
    for (int i = 0; i < kKept; ++i) {
        const QStringList parts = ini.readString(section_, key(i)).split(u'\t');
        bool ok = false;
        const int carino = parts.value(0).toInt(&ok);
        if (ok && carino > 0 && parts.size() == 3) {
            accounts.append({carino, parts[1], parts[2]});
        }
    }
    return accounts;
}

void RecentAccounts::remember(const RecentAccount& account) {
    QList<RecentAccount> accounts = list();
    accounts.removeIf([&](const RecentAccount& a) { return a.carino == account.carino; });
    accounts.prepend(account);
    login::IniFile ini(login::Tgirisform::settingsFile());
    for (int i = 0; i < kKept; ++i) {
        const RecentAccount a = accounts.value(i);
        ini.writeString(section_, key(i),
                        i < accounts.size()
                            ? QString::number(a.carino) + u'\t' + a.carikod + u'\t' + a.cariadi
                            : QString());
    }
    ini.save();
}

}  // namespace salesrep
