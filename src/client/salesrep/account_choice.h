#pragma once

class QWidget;
class ServerConnection;
class TSonucBilgisi;

namespace salesrep {

struct RecentAccount;

/// Opens "Cari Seçimi" over `bag` for the login record `bilgim`: the counters first (their
/// errors escape and no window opens), then the window modally. Returns whether an account was
/// chosen; a chosen account goes to the front of the user's recent accounts.
bool CariSecimiAc(QWidget* owner, ServerConnection& bag, TSonucBilgisi& bilgim);

/// Chooses `account` from the recent list exactly as the window would, and moves it to the
/// front of the list once the event loop runs again (after the caller refreshed the window).
void chooseRecentAccount(TSonucBilgisi& bilgim, const RecentAccount& account);

}  // namespace salesrep
