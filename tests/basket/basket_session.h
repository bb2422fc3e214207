#pragma once

// A logged-in main window against the demo server for the basket's GUI tests, and direct calls
// that put the server's basket into a known state.
#include <QHash>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "client/app/configuration.h"
#include "client/app/main_window.h"
#include "client/app/theme.h"
#include "client/basket/basket_page.h"
#include "client/login/giris_form.h"
#include "client/server/baglanti_kur.h"
#include "client/server/server_connection.h"
#include "client/server/server_methods_client.h"
#include "client/ui/mesaj_goster.h"
#include "support/demo_server.h"
#include "support/modal.h"

namespace basketsupport {

struct DemoLogin {
    const char* name;
    const char* password;
};

inline DemoLogin demoLogin(const QString& computer) {
    static const QHash<QString, DemoLogin> logins = {{"DEMO-3", {"MUSTERI", "MUSTERI3"}},
                                                     {"DEMO-4", {"BAYI", "BAYI4"}}};
    return logins.value(computer);
}

/// The demo server and a login helper, shared by one test executable.
class Session {
public:
    bool start() {
        app::initResources();
        app::applyTheme(*qApp);
        setConnectionRetryPause([](int) {});
        setConnectionErrorReporter([] { ui::showConnectionError(); });
        qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toUtf8());
        server_ = std::make_unique<DemoServer>();
        return server_->started();
    }
    DemoServer& server() { return *server_; }

    /// A shown main window after a real login of the demo user of `computer`.
    std::unique_ptr<app::TForm1> login(const QString& computer = QStringLiteral("DEMO-3")) {
        auto config =
            app::Configuration::fromOverrides({QStringLiteral("--server"), server_->address()}, {});
        config.computerId = computer;
        app::setConfiguration(config);
        auto form = std::make_unique<app::TForm1>();
        const DemoLogin user = demoLogin(computer);
        testsupport::whenModalOpens<login::Tgirisform>([user](login::Tgirisform* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("adi"))->setText(QLatin1String(user.name));
            dialog->findChild<QLineEdit*>(QStringLiteral("sifre"))
                ->setText(QLatin1String(user.password));
            dialog->Button1Click();
        });
        if (!form->FormCreate()) {
            return nullptr;
        }
        if (!QTest::qWaitFor([&] { return form->kullanicilbl->text() == QLatin1String(user.name); },
                             10000)) {
            return nullptr;
        }
        form->resize(1280, 900);
        form->show();
        return form;
    }

    /// Runs `call` with a proxy on a connection of its own.
    template <class F>
    auto call(F&& use) {
        ServerConnection connection;
        connection.HostName = server_->host();
        connection.Port = QString::number(server_->port());
        connection.open();
        TServerMethods1Client proxy(connection);
        return use(proxy);
    }

    /// Empties the account's basket on the server.
    void clearBasket(const TSonucBilgisi& sbilgi) {
        call([&](TServerMethods1Client& p) { return p.SepetHepsiniSil(copy(sbilgi)); });
    }
    /// Puts `quantity` of stock item `stokno` into the account's basket (marked, as every new
    /// line).
    void addLine(const TSonucBilgisi& sbilgi, int stokno, double quantity) {
        const QString barkod =
            server_
                ->queryValue(
                    QStringLiteral("SELECT barkod FROM stock WHERE stokno = %1").arg(stokno))
                .toString();
        call([&](TServerMethods1Client& p) {
            return p.SepetEkle2(copy(sbilgi), sbilgi.CARINO(), stokno, barkod, QString(), quantity,
                                20, 0, 0, sbilgi.Sirano(), 0, 0, 0, 0);
        });
    }
    /// The n-th stock item (by number) that is no campaign item.
    int stockItem(int n) {
        return server_
            ->queryValue(QStringLiteral("SELECT stokno FROM stock WHERE kamp_fiyat = 0 ORDER BY "
                                        "stokno LIMIT 1 OFFSET %1")
                             .arg(n))
            .toInt();
    }
    /// The selection marks of the account's basket lines on the server, in line order.
    QList<int> serverMarks(int carino) {
        QList<int> marks;
        const auto table = call([&](TServerMethods1Client& p) { return p.SepetVer2(carino); });
        for (int row = 0; row < table->rowCount(); ++row) {
            marks << table->integerAt(row, table->columnIndex(u"SEC"));
        }
        return marks;
    }

    static TSonucBilgisi* copy(const TSonucBilgisi& sbilgi) {
        auto* c = new TSonucBilgisi;
        c->Kopyala(sbilgi);
        return c;
    }

private:
    std::unique_ptr<DemoServer> server_;
    QTemporaryDir home_;
};

/// Shows the basket tab of `form` (which loads it) and returns its page.
inline basket::BasketPage* showBasket(app::TForm1& form) {
    if (form.sPageControl1->currentWidget() == form.ssepet) {
        form.sPageControl1->setCurrentWidget(form.sstoklistesi);
    }
    form.sPageControl1->setCurrentWidget(form.ssepet);
    return form.page<basket::BasketPage>();
}

}  // namespace basketsupport
