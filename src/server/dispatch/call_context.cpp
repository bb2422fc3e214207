#include "server/dispatch/call_context.h"

#include <stdexcept>

#include "server/dispatch/caller.h"
#include "server/dispatch/errors.h"
#include "wire/ole_date.h"

namespace server {

const Caller& CallContext::caller() const {
    if (!caller_)
        throw std::logic_error("CallContext::caller: the call has no caller");
    return *caller_;
}

QDate CallContext::day(int i) const {
    const double ole = real(i);
    const QDate day = wire::oleDateToDateTime(ole).date();
    // The day after must still have a four-digit year: periods end before the following day.
    if (!day.isValid() || day.year() < 1 || day.addDays(1).year() > 9999)
        throwInvalid(
            QStringLiteral("Tarih geçersiz (gönderilen: %1).").arg(QString::number(ole, 'g', 15)));
    return day;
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
