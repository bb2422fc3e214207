#include "server/dispatch/dispatcher.h"

#include <exception>
#include <optional>

#include "server/dispatch/access_guard.h"
#include "server/dispatch/call_context.h"
#include "server/dispatch/caller.h"
#include "server/dispatch/errors.h"
#include "server/dispatch/method_table.h"
#include "server/storage/connection_pool.h"
#include "server/storage/db_connection.h"
#include "wire/methods/method_call.h"
#include "wire/methods/method_catalogue.h"

namespace server {

namespace {

/// Refuses a text parameter holding U+0000: PostgreSQL cannot store it (the query failed with
/// EDatabaseError there, while SQLite kept it), and no text of ours means one, so it is refused
/// on every backend alike before it reaches a query.
void refuseNulInTexts(const wire::MethodSpec& method, const QList<wire::Value>& params) {
    qsizetype next = 0;
    for (const wire::ParamSpec& param : method.params) {
        if (param.out)
            continue;
        const wire::Value& value = params.at(next++);
        if (value.kind() == wire::Kind::Text && value.toText().contains(QChar(0)))
            throwInvalid(QStringLiteral("%1: %2 metni NUL karakteri (U+0000) içeremez.")
                             .arg(method.name, param.name));
    }
}

}  // namespace

Dispatcher::Dispatcher(ConnectionPool& pool, ServerSettings settings)
    : pool_(pool), settings_(settings) {}

QByteArray Dispatcher::handle(const wire::FrameHeader& header, QByteArrayView requestPayload) {
    DbConnection* db = nullptr;
    try {
        const wire::Request request = wire::decodeRequestPayload(requestPayload, header.tokenSize);
        const QLatin1StringView prefix(wire::kServerClassPrefix);
        const QStringView full(request.method);
        const QStringView name = full.startsWith(prefix) ? full.mid(prefix.size()) : QStringView();
        const wire::MethodSpec* spec = name.isEmpty() ? nullptr : wire::findMethod(name);
        const MethodEntry* entry = spec ? MethodTable::instance().find(name) : nullptr;
        if (!entry)
            throw wire::Error(kMethodNotFoundClass,
                              QStringLiteral("the method \"%1\" is not offered by this server")
                                  .arg(request.method));
        wire::checkArguments(*spec, request.params);
        refuseNulInTexts(*spec, request.params);
        db = &pool_.connectionForThisThread();
        const std::optional<Caller> caller = admitCall(*db, *spec, *entry, request);
        CallContext call(*db, settings_, request.params, caller ? &*caller : nullptr);
        wire::Response response;
        if (spec->writes) {
            // Every change of one call happens in one transaction, or not at all.
            WriteTransaction tx(*db);
            response = entry->handler(call);
            tx.commit();
        } else {
            response = entry->handler(call);
        }
        db->finishQueries();
        return wire::encodeResponseFrame(response);
    } catch (const wire::Error& e) {
        if (db)
            db->finishQueries();
        // A connection that failed (a database restart, a dropped link) is not trusted again:
        // the thread's next call opens a new one.
        if (db && e.className() == QLatin1StringView(wire::kDatabaseErrorClass))
            pool_.releaseThisThread();
        return wire::encodeErrorFrame(wire::Failure{e.className(), e.message()});
    } catch (const std::exception& e) {
        if (db)
            db->finishQueries();
        return wire::encodeErrorFrame(
            wire::Failure{QString::fromLatin1(kServerErrorClass), QString::fromUtf8(e.what())});
    }
}

void Dispatcher::threadFinished() {
    pool_.releaseThisThread();
}

}  // namespace server
