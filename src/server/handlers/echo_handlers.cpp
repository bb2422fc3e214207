/*
 * Two open-access methods answer their first text parameter either unchanged or reversed.
 */
#include <algorithm>

#include "server/dispatch/method_table.h"

namespace server {
namespace {

wire::Response echoString(CallContext& call) {
    return answer(wire::Value::text(call.text(0)));
}

wire::Response reverseString(CallContext& call) {
    QString text = call.text(0);
    // std::reverse swaps UTF-16 code units in place, so "abc" becomes "cba".
    std::reverse(text.begin(), text.end());
    return answer(wire::Value::text(text));
}

}  // namespace

void registerEchoHandlers(MethodTable& table) {
    table.add("EchoString", echoString, Access::Open);
    table.add("ReverseString", reverseString, Access::Open);
}

}  // namespace server
