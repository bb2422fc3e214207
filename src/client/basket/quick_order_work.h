#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <vector>

#include "client/basket/quick_order_match.h"

class ServerConnection;
class TSonucBilgisi;

namespace basket {

// The quick order's server work, run on worker threads. Each worker has a connection of its own
// and writes only its own slots of a job and the job's counters; the dialog reads the slots after
// every worker has finished and the counters while they run.

/// Looking up pasted codes with the stock search.
struct ResolveJob {
    /// Normalised, each once. Const: the workers read it side by side, and a non-const read of a
    /// shared list would detach it from several threads at once.
    const QStringList codes;
    std::vector<QList<StockCandidate>> found;  ///< per code: the items it names exactly
    std::atomic<int> done{0};                  ///< codes looked up so far
    std::atomic<bool> connectionLost{false};
    std::atomic<bool> stopped{false};  ///< the user stopped it: no further code is looked up

    explicit ResolveJob(QStringList normalisedCodes)
        : codes(std::move(normalisedCodes)), found(size_t(codes.size())) {}
};

/// Looks up codes [from, to) of the job on `connection` (opened here, closed at the end).
void resolveCodes(ServerConnection& connection, const TSonucBilgisi& login, ResolveJob& job,
                  int from, int to);

/// Putting resolved items into the basket.
struct AddJob {
    const QList<QuickOrderItem> items;
    std::vector<char> added;      ///< per item: the server took it
    std::vector<QString> errors;  ///< per item: the server's refusal, if it gave one
    std::atomic<int> done{0};
    std::atomic<bool> connectionLost{false};
    std::atomic<bool> stopped{false};  ///< the user stopped it: no further item is sent

    explicit AddJob(QList<QuickOrderItem> toAdd)
        : items(std::move(toAdd)), added(size_t(items.size())), errors(size_t(items.size())) {}
};

/// Adds the job's items to the basket of the login's account: an item that already has a basket
/// line gets that line's quantity raised (SepetGuncelle2), any other a new line (SepetEkle2).
void addItems(ServerConnection& connection, const TSonucBilgisi& login, AddJob& job);

}  // namespace basket
