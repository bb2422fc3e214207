#pragma once

#include <functional>

class QString;
class ServerConnection;

/// Closes `connection` and opens it again with up to 11 attempts, pausing 500 ms after each failed
/// one. Only wire::Error counts as a failed attempt; anything else propagates. After the last
/// failure the connection-error reporter is called once when `showMessage` is set. Returns whether
/// the connection is open.
bool BaglantiKur(ServerConnection& connection, bool showMessage);

inline constexpr int kConnectionAttempts = 11;
inline constexpr int kConnectionRetryPauseMs = 500;

/// Why the last attempt of the last BaglantiKur that gave up (on any thread) could not set up the
/// encrypted connection, e.g. an untrusted server certificate; empty when that failure had
/// another cause, or when a later BaglantiKur connected.
QString connectionTlsProblem();

/// Shows the user that the server cannot be reached; the program installs one that shows
/// "Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!". Until then a final failure is not shown.
/// Install before any worker runs. Returns the previous reporter.
std::function<void()> setConnectionErrorReporter(std::function<void()> reporter);

/// Called with true when BaglantiKur starts and with false when it returns (on every path), on the
/// calling thread; the program shows a busy cursor meanwhile when that thread is the main one.
/// Returns the previous indicator.
std::function<void(bool busy)> setConnectionWaitIndicator(std::function<void(bool busy)> indicator);

/// The pause between attempts (sleeps the calling thread by default); tests install one that
/// counts instead of waiting. Returns the previous pause.
std::function<void(int ms)> setConnectionRetryPause(std::function<void(int ms)> pause);
