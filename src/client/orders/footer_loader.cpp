#include "client/orders/footer_loader.h"

#include <memory>
#include <optional>

#include "client/app/async.h"
#include "client/server/server_connection.h"
#include "client/server/server_methods_client.h"

namespace orders {

FooterLoader::FooterLoader(const ServerConnection& connection, std::function<int()> focusedOrder,
                           std::function<void(const TSiparisDipAyrinti&)> show,
                           std::function<void(std::exception_ptr)> failed, QObject* parent)
    : QObject(parent),
      connection_(connection),
      focusedOrder_(std::move(focusedOrder)),
      show_(std::move(show)),
      failed_(std::move(failed)) {}

void FooterLoader::request(int idno) {
    if (idno == 0) {
        show_(TSiparisDipAyrinti());
        return;
    }
    const auto found = known_.constFind(idno);
    if (found != known_.constEnd()) {
        show_(*found);
        return;
    }
    show_(TSiparisDipAyrinti());
    if (inFlight_ == 0) {
        fetch(idno);
    }
}

void FooterLoader::fetch(int idno) {
    inFlight_ = idno;
    struct CallState {
        std::unique_ptr<ServerConnection> connection;
        std::optional<TSiparisDipAyrinti> footer;
        std::exception_ptr error;
    };
    auto state = std::make_shared<CallState>();
    state->connection = connection_.clone();
    app::Async([state, idno] {
        try {
            state->connection->open();
            TServerMethods1Client proxy(*state->connection);
            TSiparisDipAyrinti footer;
            if (const TSiparisDipAyrinti* answer = proxy.SiparisAytintisiDip(0, idno)) {
                footer.Kopyala(*answer);
            }
            state->footer = footer;
        } catch (...) {
            state->error = std::current_exception();
        }
        state->connection->close();
    })
        ->Await([this, state,
                 idno] { arrived(idno, state->footer ? &*state->footer : nullptr, state->error); },
                this);
}

void FooterLoader::arrived(int idno, const TSiparisDipAyrinti* footer, std::exception_ptr error) {
    inFlight_ = 0;
    if (footer) {
        known_.insert(idno, *footer);
    } else if (!reported_ && failed_) {
        // A window whose server went away would otherwise report once per focused line.
        reported_ = true;
        failed_(error);
    }
    const int focused = focusedOrder_();
    if (focused == 0) {
        return;
    }
    const auto found = known_.constFind(focused);
    if (found != known_.constEnd()) {
        show_(*found);
    } else if (focused != idno) {
        fetch(focused);
    }
}

}  // namespace orders
