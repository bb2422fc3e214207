#pragma once

#include <optional>

#include "server/dispatch/caller.h"
#include "server/dispatch/method_table.h"
#include "wire/frame.h"
#include "wire/methods/method_catalogue.h"

namespace server {

class DbConnection;

/// Decides, before a handler runs, who calls and whether they may make this call:
/// - every method but the open ones needs a valid session token, and is made by the token's user
///   (an unknown, expired or revoked token is refused); staff methods need a staff token. An open
///   method runs with or without a token;
/// - a login record must belong to the token's user and names the account staff act for;
/// - a customer's call acts only for the own account: every account parameter must be it, and a
///   basket line, order or document named by number must belong to it. Staff act for any
///   account.
/// Refusals throw EAccessDenied before anything changes. Returns the caller, none for an open
/// method called without a token.
std::optional<Caller> admitCall(DbConnection& db, const wire::MethodSpec& spec,
                                const MethodEntry& entry, const wire::Request& request);

}  // namespace server
