#include "server/accounts/account_memory.h"

#include <mutex>

#include "server/accounts/account_columns.h"
#include "server/storage/db_connection.h"

namespace server {

namespace {

// Less than any account takes (about 700 bytes with the demo data's cards): accounts are refused
// before they are read only when they are certainly over the bound; otherwise their real size
// decides.
constexpr qsizetype kBytesPerAccountGuess = 300;

constexpr qsizetype kDefaultMaxBytes = qsizetype(512) << 20;

std::shared_ptr<const AccountCards> readCards(DbConnection& db, qsizetype maxBytes) {
    const qsizetype accounts =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM accounts")).toLongLong();
    if (accounts * kBytesPerAccountGuess > maxBytes)
        return nullptr;
    auto cards = AccountCards::fromTable(*accountCardTable().read(
        db, QStringLiteral("FROM accounts a LEFT JOIN representatives r ON r.saticino = a.saticino "
                           "ORDER BY a.cariadi, a.carino")));
    return cards && cards->memoryBytes() <= maxBytes ? cards : nullptr;
}

std::shared_ptr<const QHash<qint32, Kurus>> readBalances(DbConnection& db) {
    auto balances = std::make_shared<QHash<qint32, Kurus>>();
    RowCursor& rows = db.select(
        QStringLiteral("SELECT carino, SUM(borc - alacak) FROM movements GROUP BY carino"));
    while (rows.next())
        balances->insert(qint32(rows.integer(0)), rows.integer(1));
    return balances;
}

std::shared_ptr<const QHash<qint32, qint32>> readBasketLines(DbConnection& db) {
    auto lines = std::make_shared<QHash<qint32, qint32>>();
    RowCursor& rows =
        db.select(QStringLiteral("SELECT carino, COUNT(*) FROM basket GROUP BY carino"));
    while (rows.next())
        lines->insert(qint32(rows.integer(0)), qint32(rows.integer(1)));
    return lines;
}

std::shared_ptr<const QHash<qint32, OrderCounts>> readOrders(DbConnection& db) {
    auto orders = std::make_shared<QHash<qint32, OrderCounts>>();
    RowCursor& rows = db.select(
        QStringLiteral("SELECT carino, durum, COUNT(*) FROM orders GROUP BY carino, durum"));
    while (rows.next()) {
        const qint64 state = rows.integer(1);
        if (state < 1 || state > kOrderStateCount)
            continue;  // no list column counts it
        auto it = orders->find(qint32(rows.integer(0)));
        if (it == orders->end())
            it = orders->insert(qint32(rows.integer(0)), OrderCounts{});
        (*it)[size_t(state - 1)] = qint32(rows.integer(2));
    }
    return orders;
}

/// One part of the snapshot: the newest read so far and the version it was read at.
template <class T>
struct Part {
    std::shared_ptr<const T> current;
    qint64 version = -1;
    bool reading = false;
    qint64 refusedVersion = -1;  ///< a version whose read gave nothing (over the bound)
};

}  // namespace

AccountListVersions accountListVersions(DbConnection& db) {
    RowCursor& row = db.select(
        QStringLiteral("SELECT cards, basket, orders, movements FROM account_list_version"));
    AccountListVersions v;
    if (row.next()) {
        v.cards = row.integer(0);
        v.basket = row.integer(1);
        v.orders = row.integer(2);
        v.movements = row.integer(3);
    }
    row.finish();
    return v;
}

struct AccountMemory::Impl {
    qsizetype maxBytes;
    std::mutex mutex;
    Part<AccountCards> cards;
    Part<QHash<qint32, Kurus>> balances;
    Part<QHash<qint32, qint32>> basketLines;
    Part<QHash<qint32, OrderCounts>> orders;

    /// The part at `version` or newer; read with `read` by the first call that needs it, nullptr
    /// while another call reads it or when the read gave nothing.
    template <class T, class Read>
    std::shared_ptr<const T> part(Part<T>& p, qint64 version, Read read) {
        {
            std::lock_guard lock(mutex);
            if (p.current && p.version >= version)
                return p.current;
            if (p.reading || version == p.refusedVersion)
                return nullptr;
            p.reading = true;
            p.current.reset();  // out of date: its memory goes as soon as no list holds it
        }
        std::shared_ptr<const T> fresh;
        try {
            fresh = read();
        } catch (...) {
            std::lock_guard lock(mutex);
            p.reading = false;
            throw;
        }
        std::lock_guard lock(mutex);
        p.reading = false;
        if (!fresh) {
            p.refusedVersion = version;
            return nullptr;
        }
        if (!p.current || p.version < version) {
            p.current = fresh;
            p.version = version;
        }
        return fresh;
    }
};

AccountMemory::AccountMemory(qsizetype maxBytes) : d_(std::make_unique<Impl>()) {
    d_->maxBytes = maxBytes;
}

AccountMemory::~AccountMemory() = default;

std::optional<AccountSnapshot> AccountMemory::at(DbConnection& db,
                                                 const AccountListVersions& versions) {
    AccountSnapshot s;
    s.cards = d_->part(d_->cards, versions.cards, [&] { return readCards(db, d_->maxBytes); });
    if (!s.cards)
        return std::nullopt;
    s.counters.balances =
        d_->part(d_->balances, versions.movements, [&] { return readBalances(db); });
    s.counters.basketLines =
        d_->part(d_->basketLines, versions.basket, [&] { return readBasketLines(db); });
    s.counters.orders = d_->part(d_->orders, versions.orders, [&] { return readOrders(db); });
    if (!s.counters.balances || !s.counters.basketLines || !s.counters.orders)
        return std::nullopt;
    return s;
}

AccountMemory& AccountMemory::instance() {
    static AccountMemory memory(kDefaultMaxBytes);
    return memory;
}

}  // namespace server
