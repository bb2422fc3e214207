#include "server/dispatch/call_context.h"

#include <stdexcept>

#include "server/dispatch/caller.h"
#include "server/dispatch/errors.h"

namespace server {

const Caller& CallContext::caller() const {
    if (!caller_)
        throw std::logic_error("CallContext::caller: the call has no caller");
    return *caller_;
}

wire::Response answer(wire::Value value) {
    wire::Response response;
    response.values.append(std::move(value));
    return response;
}

wire::Response streamAnswer(const QByteArray& bytes) {
    wire::Response response;
    response.values.append(wire::Value::longInteger(bytes.size()));
    response.values.append(wire::Value::stream(bytes));
    return response;
}

void checkLength(const QString& value, int maxChars, const char* what) {
    if (value.size() > maxChars)
        throwInvalid(QStringLiteral("%1 en fazla %2 karakter olabilir (gönderilen: %3).")
                         .arg(QString::fromUtf8(what))
                         .arg(maxChars)
                         .arg(value.size()));
}

}  // namespace server
