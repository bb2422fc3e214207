#pragma once

#include <QHash>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "account_choice.h"
#include "client/app/configuration.h"
#include "client/app/main_window.h"
#include "client/login/giris_form.h"
#include "client/server/row_reader.h"
#include "client/server/server_connection.h"
#include "client/server/server_methods_client.h"
#include "demo_passwords.h"
#include "modal.h"

namespace testsupport {

struct DemoUser {
    const char* name;
    const char* password;
};

/// The demo's users by workstation: DEMO-1 representative (role 1), DEMO-2 manager (2), DEMO-3
/// customer (3), DEMO-4 customer without campaigns (4).
inline DemoUser demoUser(const QString& computer) {
    static const QHash<QString, DemoUser> users = {{"DEMO-1", {"TEMSILCI", "TEMSILCI1"}},
                                                   {"DEMO-2", {"MUDUR", "MUDUR2"}},
                                                   {"DEMO-3", {"MUSTERI", "MUSTERI3"}},
                                                   {"DEMO-4", {"BAYI", "BAYI4"}}};
    return users.value(computer);
}

/// A main window after a real login of the demo user of `computer` against `serverAddress`
/// ("host:port"), its header written; nullptr when the login did not complete.
inline std::unique_ptr<app::TForm1> loggedInWindow(const QString& serverAddress,
                                                   const QString& computer) {
    auto config =
        app::Configuration::fromOverrides({QStringLiteral("--server"), serverAddress}, {});
    config.computerId = computer;
    app::setConfiguration(config);
    auto form = std::make_unique<app::TForm1>();
    const DemoUser user = demoUser(computer);
    whenModalOpens<login::Tgirisform>([user](login::Tgirisform* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("adi"))->setText(QLatin1String(user.name));
        dialog->findChild<QLineEdit*>(QStringLiteral("sifre"))
            ->setText(QLatin1String(user.password));
        dialog->Button1Click();
    });
    if (isStaffComputer(computer)) {
        chooseAccountWhenAsked();
    }
    if (!form->FormCreate()) {
        return nullptr;
    }
    const QString name = QLatin1String(user.name);
    if (!QTest::qWaitFor([&] { return form->kullanicilbl->text() == name; }, 10000)) {
        return nullptr;
    }
    return form;
}

/// A connection to the server at `host`:`port` with the client's settings, closed.
inline std::unique_ptr<ServerConnection> connectionTo(const QString& host, quint16 port) {
    auto connection = std::make_unique<ServerConnection>();
    connection->HostName = host;
    connection->Port = QString::number(port);
    return connection;
}

/// The login record of a demo workstation, as the client holds it after the login.
/// The sessions loginRecord() opened, by user number.
inline QHash<int, QByteArray>& demoSessions() {
    static QHash<int, QByteArray> sessions;
    return sessions;
}

/// The program's calls go out as the record's user from now on (a user loginRecord() logged in).
inline void actAs(const TSonucBilgisi& record) {
    ServerConnection::setSessionToken(demoSessions().value(record.Sirano()));
}

/// The login record of a demo computer, with a session opened for its user; the program's calls
/// go out as that user from now on (as after the login dialog).
inline TSonucBilgisi loginRecord(ServerConnection& connection, const QString& computer) {
    connection.open();
    TSonucBilgisi record;
    {
        TServerMethods1Client proxy(connection);
        record.Kopyala(*proxy.BuyukGetir(computer));
        if (record.Varmi() && record.AKTIF() == 1) {
            demoSessions().insert(
                record.Sirano(),
                QByteArray::fromHex(
                    proxy.OturumAc(record.ADI(), demoPassword(record.ADI())).toLatin1()));
            actAs(record);
        }
    }
    connection.close();
    return record;
}

}  // namespace testsupport
