#pragma once

#include <QHash>
#include <QObject>
#include <functional>

#include "wire/records/siparis_dip_ayrinti.h"

class ServerConnection;

namespace orders {

/// Fetches order footers (`SiparisAytintisiDip`) in the background for a window whose focused line
/// changes often, and keeps every answer for the window's life. One fetch runs at a time, on its
/// own clone of the connection; when it ends, the footer of the order focused by then is shown, or
/// fetched next. The main thread never waits for the server.
class FooterLoader : public QObject {
    Q_OBJECT
public:
    /// `focusedOrder` tells which order (IDNO) is focused now, 0 for none; `show` writes a footer
    /// into the window; `failed` reports a fetch that failed (once per window).
    FooterLoader(const ServerConnection& connection, std::function<int()> focusedOrder,
                 std::function<void(const TSiparisDipAyrinti&)> show,
                 std::function<void(std::exception_ptr)> failed, QObject* parent);

    /// The focused line changed to order `idno`: shows its footer at once when it is known, and
    /// otherwise an empty footer until the answer arrives.
    void request(int idno);

    bool isKnown(int idno) const { return known_.contains(idno); }
    bool busy() const { return inFlight_ != 0; }

private:
    void fetch(int idno);
    void arrived(int idno, const TSiparisDipAyrinti* footer, std::exception_ptr error);

    const ServerConnection& connection_;
    std::function<int()> focusedOrder_;
    std::function<void(const TSiparisDipAyrinti&)> show_;
    std::function<void(std::exception_ptr)> failed_;
    QHash<int, TSiparisDipAyrinti> known_;
    int inFlight_ = 0;
    bool reported_ = false;
};

}  // namespace orders
