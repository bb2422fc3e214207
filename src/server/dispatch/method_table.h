#pragma once

#include <QHash>
#include <QString>

#include "server/dispatch/call_context.h"

namespace server {

/// Who may call a method that carries a login record, beyond holding a valid one.
enum class Access {
    AnyUser,
    /// Representatives (roles 1 and 2). The dispatcher checks the caller of a method that carries
    /// a login record; a method without one checks the user number it carries itself.
    StaffOnly,
};

struct MethodEntry {
    Handler handler = nullptr;
    Access access = Access::AnyUser;
};

/// The one table of the methods this server offers: name (without "TServerMethods1.") →
/// handler. Parameters, result kinds and the flags (carries a login record, writes) come from the
/// shared method catalogue; the dispatcher checks the caller and opens the write transaction.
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
