#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "wire/frame.h"
#include "wire/value.h"

namespace server {

class DbConnection;
struct Caller;
struct ServerSettings;

/// What a handler gets for one call: the database connection of its thread, the server's
/// settings, the in-parameters (already checked against the method's kinds and count) and the
/// caller: the session's user, already checked (access_guard.h); none only for an open method
/// called without a session. For a method that writes, the call's write transaction is open.
class CallContext {
public:
    CallContext(DbConnection& db, const ServerSettings& settings, const QList<wire::Value>& args,
                const Caller* caller)
        : db(db), settings(settings), args_(args), caller_(caller) {}

    DbConnection& db;
    const ServerSettings& settings;

    QString text(int i) const { return args_.at(i).toText(); }
    qint32 integer(int i) const { return args_.at(i).toInteger(); }
    double real(int i) const { return args_.at(i).toReal(); }
    /// The day of a date parameter. A date that names no day the database can store and search
    /// up to (not a number, infinite, before 0001-01-01 or after 9999-12-30) is refused with
    /// EInvalidArgument rather than read as an empty text that every stored date follows.
    QDate day(int i) const;
    /// The checked caller; not for an open method (it may have none).
    const Caller& caller() const;

private:
    const QList<wire::Value>& args_;
    const Caller* caller_;
};

using Handler = wire::Response (*)(CallContext& call);

/// Answers with one value.
wire::Response answer(wire::Value value);
/// Answers a byte stream with its announced size in front (the out parameter comes first).
wire::Response streamAnswer(const QByteArray& bytes);
inline wire::Response noAnswer() {
    return wire::Response{};
}

}  // namespace server
