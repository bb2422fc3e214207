#pragma once

#include <QHash>
#include <QString>

#include "server/dispatch/call_context.h"

namespace server {

/// Who may call a method (access_guard.h applies it).
enum class Access {
    AnyUser,    ///< every user with a valid session token
    StaffOnly,  ///< representatives (roles 1 and 2) with a valid session token
    Open,       ///< anyone, also before logging in
};

struct MethodEntry {
    Handler handler = nullptr;
    Access access = Access::AnyUser;
};

/// The one table of the methods this server offers: name (without "TServerMethods1.") →
/// handler and who may call it. Parameters, result kinds and the flags (carries a login record,
/// writes) come from the shared method catalogue; the dispatcher checks the caller and opens the
/// write transaction.
class MethodTable {
public:
    /// Every handler of every subject.
    static const MethodTable& instance();

    void add(const char* name, Handler handler, Access access = Access::AnyUser);
    /// nullptr when the method is not offered.
    const MethodEntry* find(QStringView name) const;
    QStringList names() const;

private:
    QHash<QString, MethodEntry> entries_;
};

// Each subject registers its handlers (handlers/*.cpp).
void registerLoginHandlers(MethodTable& table);
void registerCatalogueHandlers(MethodTable& table);
void registerBasketHandlers(MethodTable& table);
void registerOrderHandlers(MethodTable& table);
void registerBalanceHandlers(MethodTable& table);
void registerAccountHandlers(MethodTable& table);
void registerSalesRepHandlers(MethodTable& table);
void registerPromoHandlers(MethodTable& table);
void registerMailHandlers(MethodTable& table);
void registerEchoHandlers(MethodTable& table);

}  // namespace server
