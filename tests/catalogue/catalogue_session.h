#pragma once

// What the catalogue's GUI tests share: the demo server, a main window logged in as a demo user,
// direct proxy calls for setting up and checking the server's state, and synthetic list rows.
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "../app/support/account_choice.h"
#include "../app/support/demo_server.h"
#include "../app/support/modal.h"
#include "client/app/configuration.h"
#include "client/app/main_window.h"
#include "client/login/giris_form.h"
#include "client/server/server_connection.h"
#include "client/server/server_methods_client.h"
#include "demo_passwords.h"
#include "wire/client_table.h"

namespace catalogue_test {

struct DemoLogin {
    const char* name;
    const char* password;
};

/// The demo's users by workstation: roles 1 to 4.
inline DemoLogin demoLogin(const QString& computer) {
    static const QHash<QString, DemoLogin> logins = {{"DEMO-1", {"TEMSILCI", "TEMSILCI1"}},
                                                     {"DEMO-2", {"MUDUR", "MUDUR2"}},
                                                     {"DEMO-3", {"MUSTERI", "MUSTERI3"}},
                                                     {"DEMO-4", {"BAYI", "BAYI4"}}};
    return logins.value(computer);
}

/// Points the program at `server` for the workstation `computer`.
inline void useServer(const DemoServer& server, const QString& computer) {
    auto config =
        app::Configuration::fromOverrides({QStringLiteral("--server"), server.address()}, {});
    config.computerId = computer;
    app::setConfiguration(config);
}

/// A main window after a real login of the demo user of `computer`, start-up load done, shown
/// at `size`.
inline std::unique_ptr<app::TForm1> loggedIn(const DemoServer& server, const QString& computer,
                                             QSize size = QSize(1366, 768)) {
    useServer(server, computer);
    auto form = std::make_unique<app::TForm1>();
    const DemoLogin login = demoLogin(computer);
    testsupport::whenModalOpens<login::Tgirisform>([login](login::Tgirisform* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("adi"))->setText(QLatin1String(login.name));
        dialog->findChild<QLineEdit*>(QStringLiteral("sifre"))
            ->setText(QLatin1String(login.password));
        dialog->Button1Click();
    });
    if (testsupport::isStaffComputer(computer)) {
        testsupport::chooseAccountWhenAsked();
    }
    if (!form->FormCreate()) {
        return nullptr;
    }
    const QString name = QLatin1String(login.name);
    if (!QTest::qWaitFor([&] { return form->kullanicilbl->text() == name; }, 10000)) {
        return nullptr;
    }
    form->resize(size);
    form->show();
    if (!QTest::qWaitForWindowActive(form.get())) {
        return nullptr;
    }
    return form;
}

/// A proxy call outside the program, on a connection of its own.
template <class Call>
auto direct(const DemoServer& server, Call call) {
    ServerConnection connection;
    connection.HostName = server.host();
    connection.Port = QString::number(server.port());
    connection.open();
    TServerMethods1Client proxy(connection);
    return call(proxy);
}

/// The login record of a demo workstation, as the server gives it, with a session opened for its
/// user: the program's calls go out as that user from now on (as after the login dialog).
inline TSonucBilgisi loginRecord(const DemoServer& server, const QString& computer) {
    return direct(server, [&](TServerMethods1Client& proxy) {
        TSonucBilgisi record;
        record.Kopyala(*proxy.BuyukGetir(computer));
        if (record.Varmi() && record.AKTIF() == 1)
            ServerConnection::setSessionToken(QByteArray::fromHex(
                proxy.OturumAc(record.ADI(), testsupport::demoPassword(record.ADI())).toLatin1()));
        return record;
    });
}

inline TSonucBilgisi* copyOf(const TSonucBilgisi& record) {
    auto* copy = new TSonucBilgisi;
    copy->Kopyala(record);
    return copy;
}

/// The account's basket as the server holds it.
inline wire::ClientTable basketOf(const DemoServer& server, const TSonucBilgisi& login) {
    return direct(server, [&](TServerMethods1Client& proxy) {
        return wire::ClientTable(*proxy.SepetVer2(login.CARINO()));
    });
}

/// The value of `field` in the basket line of `stokno`; invalid when the item is not in it.
inline QVariant basketValue(const wire::ClientTable& basket, int stokno, QStringView field) {
    const int stock = basket.columnIndex(u"STOKNO");
    for (int row = 0; row < basket.rowCount(); ++row) {
        if (basket.integerAt(row, stock) == stokno) {
            return basket.valueAt(row, basket.columnIndex(field));
        }
    }
    return {};
}

/// One row of a list with the given fields (names and values in order; numbers are reals
/// unless given as int, text otherwise).
inline wire::ClientTable oneRow(const QList<std::pair<QString, QVariant>>& cells) {
    QList<wire::ColumnDef> columns;
    QVariantList values;
    for (const auto& [name, value] : cells) {
        const wire::FieldType type = value.typeId() == QMetaType::Int ? wire::FieldType::Integer
                                     : value.typeId() == QMetaType::Double ? wire::FieldType::Real
                                                                           : wire::FieldType::Text;
        columns.append({name, type, type == wire::FieldType::Text ? 50 : 0});
        values.append(value);
    }
    wire::ClientTable table;
    table.defineColumns(columns);
    table.appendRow(values);
    return table;
}

}  // namespace catalogue_test
