#pragma once

#include "server/web/page_request.h"

namespace server {
class DbConnection;
}

namespace web {

/// "formmailgonder.aspx?carino=0&kullanici= &id=<computer>": the form an unknown computer fills
/// in to ask the dealer for access (GET), and its submission (POST), kept as a waiting request
/// that "varlenta-server admin approve" turns into a login.
PageReply accessRequestPage(server::DbConnection& db, const PageRequest& request);

}  // namespace web
