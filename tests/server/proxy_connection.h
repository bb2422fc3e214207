#pragma once

#include <QIODevice>
#include <QString>
#include <memory>

#include "client/server/row_reader.h"
#include "client/server/server_methods_client.h"
#include "demo_passwords.h"
#include "server_fixture.h"
#include "wire/channel.h"
#include "wire/error.h"
#include "wire/records/sonuc_bilgisi.h"

/// The class of the error a call raised, empty when it succeeded.
template <class F>
QString errorClassOf(F&& call) {
    try {
        call();
    } catch (const wire::Error& e) {
        return e.className();
    }
    return {};
}

/// One open connection to a fixture's server with the client's proxy on it, and the login
/// records and sessions of the demo users. Several users take turns on the one connection: a
/// call goes out with the session of the user whose record it carries (copy()), or of the user
/// chosen with as().
struct ProxyConnection {
    explicit ProxyConnection(const ServerFixture& fixture, const wire::Channel::Tls& tls = {}) {
        channel.open(fixture.host(), fixture.port(), wire::Channel::Timeouts{}, tls);
        proxy = std::make_unique<TServerMethods1Client>(&channel);
        current() = this;
    }
    ~ProxyConnection() {
        if (current() == this)
            current() = nullptr;
    }

    /// The login record of a demo computer, as the client holds it after the login, with a
    /// session opened for its user (as the login dialog opens one) when it is a demo user.
    TSonucBilgisi login(const QString& computerId) {
        TSonucBilgisi record;
        record.Kopyala(*proxy->BuyukGetir(computerId));
        if (record.Varmi() && record.AKTIF() == 1 &&
            !testsupport::demoPassword(record.ADI()).isEmpty())
            tokens.insert(record.Sirano(), testsupport::openDemoSession(channel, record.ADI()));
        return record;
    }

    /// The following calls go out with the session of the record's user (none for an unknown one).
    void as(const TSonucBilgisi& record) { channel.setSessionToken(tokens.value(record.Sirano())); }

    /// A fresh copy for one call (the call consumes it); the call goes out with the session of the
    /// record's user.
    static TSonucBilgisi* copy(const TSonucBilgisi& record) {
        if (current())
            current()->as(record);
        auto* c = new TSonucBilgisi;
        c->Kopyala(record);
        return c;
    }

    static ProxyConnection*& current() {
        static ProxyConnection* connection = nullptr;
        return connection;
    }

    QHash<int, QByteArray> tokens;

    static QByteArray readAll(QIODevice* stream) {
        return stream ? stream->readAll() : QByteArray();
    }

    wire::Channel channel;
    std::unique_ptr<TServerMethods1Client> proxy;
};

/// The rows of a reader as a client table, with column lookup by name.
struct Rows {
    explicit Rows(RowReader* reader) : table(reader->rows()) {}
    explicit Rows(const std::shared_ptr<const wire::ClientTable>& packet) : table(*packet) {}
    int count() const { return table.rowCount(); }
    QVariant at(int row, const char* column) const {
        const int col = table.columnIndex(QString::fromLatin1(column));
        Q_ASSERT_X(col >= 0, "Rows::at", column);
        return table.valueAt(row, col);
    }
    double number(int row, const char* column) const { return at(row, column).toDouble(); }
    int integer(int row, const char* column) const { return at(row, column).toInt(); }
    QString text(int row, const char* column) const { return at(row, column).toString(); }
    wire::ClientTable table;
};
