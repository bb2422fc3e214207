#include "server/dispatch/method_table.h"

#include "wire/methods/method_catalogue.h"

namespace server {

const MethodTable& MethodTable::instance() {
    static const MethodTable table = [] {
        MethodTable t;
        registerLoginHandlers(t);
        registerCatalogueHandlers(t);
        registerBasketHandlers(t);
        registerOrderHandlers(t);
        registerBalanceHandlers(t);
        registerAccountHandlers(t);
        registerSalesRepHandlers(t);
        registerPromoHandlers(t);
        registerMailHandlers(t);
        registerEchoHandlers(t);
        return t;
    }();
    return table;
}

void MethodTable::add(const char* name, Handler handler, Access access) {
    const QString key = QString::fromLatin1(name);
    const wire::MethodSpec* spec = wire::findMethod(key);
    Q_ASSERT_X(spec, "MethodTable::add", name);
    // A login record names an account; an open method cannot tell whose it is.
    Q_ASSERT_X(access != Access::Open || !spec->carriesLogin(), "MethodTable::add", name);
    Q_ASSERT(!entries_.contains(key));
    entries_.insert(key, {handler, access});
}

const MethodEntry* MethodTable::find(QStringView name) const {
    const auto it = entries_.constFind(name.toString());
    return it == entries_.constEnd() ? nullptr : &*it;
}

QStringList MethodTable::names() const {
    return entries_.keys();
}

}  // namespace server
