#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "server/dispatch/server_settings.h"
#include "server/mail/mail_options.h"
#include "server/net/listener.h"
#include "server/storage/database_url.h"
#include "server/web/web_server.h"

namespace server {

struct ServerOptions {
    ListenerOptions listener;
    DatabaseUrl database;
    int demoItems = 50000;
    int demoAccounts = 0;  ///< 0: as many as the items call for
    QDate demoDate = QDate::currentDate();
    ServerSettings settings;
    /// The dealer's web pages; served only when --web-listen is given.
    std::optional<web::WebOptions> web;
    /// The relay the outbox is delivered through; without --smtp the outbox only fills.
    std::optional<MailOptions> mail;
};

/// Reads the command line of the serving program; prints help or an error and exits on bad
/// input, as command-line programs do.
ServerOptions parseServerOptions(const QStringList& arguments);

}  // namespace server
