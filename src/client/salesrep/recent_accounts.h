#pragma once

#include <QList>
#include <QString>

namespace salesrep {

/// An account a representative chose.
struct RecentAccount {
    int carino = 0;
    QString carikod;
    QString cariadi;
    bool operator==(const RecentAccount&) const = default;
};

/// The last five accounts a user chose, newest first, kept in the settings file ("ayar.ini") in
/// the section "soncariler <user name>".
class RecentAccounts {
public:
    static constexpr int kKept = 5;

    explicit RecentAccounts(const QString& userName);

    QList<RecentAccount> list() const;
    /// Puts `account` first; an earlier entry of the same account goes, the sixth drops out.
    void remember(const RecentAccount& account);

private:
    QString section_;
};

}  // namespace salesrep
