#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "wire/client_table.h"

namespace app {

/// What a load's worker hands back: the finished table, or nothing when the server could not be
/// reached. An error raised by the remote call itself escapes the worker instead.
using LoadResult = std::optional<wire::ClientTable>;

/// The contract every background load of a tab (or of the stock search) follows:
///
/// 1. on the main thread: show the wait animation, disable the input, detach the grid view from its
///    table and put it into update mode;
/// 2. the worker makes its own connection clone, calls one remote method and returns the finished
///    table as a value; it never touches anything the main thread reads;
/// 3. the completion, on the main thread: moves the table into the page's table while the view is
///    still detached, attaches the view again, ends the update, enables the input, hides the
///    animation, lets the caller finish (the count in the tab caption, the focus), and shows the
///    connection-error message when the worker could not reach the server.
///
/// A load started while the previous one still runs is ignored, so two loads never fill one table
/// at the same time. An exception escaping the worker is shown after the window has been restored.
///
/// Disabling the input takes the keyboard focus from it, and Qt leaves the window without any focus
/// when the input held it; the input takes it back when it is enabled again, unless something else
/// has it by then.
class TabLoad {
public:
    struct Controls {
        QWidget* waitAnimation = nullptr;    ///< shown while loading (may be null)
        QWidget* input = nullptr;            ///< the grid, or the edit that started the search
        std::function<void()> detach;        ///< detach the view from its table, begin update mode
        std::function<void()> attach;        ///< attach the view again, end update mode
        wire::ClientTable* table = nullptr;  ///< receives a successful load's table
    };
    /// Runs on the worker thread.
    using Worker = std::function<LoadResult()>;
    /// Runs on the main thread after the window is restored and before any error message; `hata`
    /// says the server could not be reached.
    using Finish = std::function<void(bool hata)>;

    explicit TabLoad(Controls controls) : controls_(std::move(controls)) {}

    bool running() const { return running_; }

    /// Starts a load; returns false (and does nothing) while the previous load still runs.
    /// `context` is the object that owns this TabLoad; a completion due after it was destroyed is
    /// dropped.
    bool start(QObject* context, Worker worker, Finish finish = {});

private:
    void begin();
    void restore(LoadResult* result);

    Controls controls_;
    bool running_ = false;
    QPointer<QWidget> refocus_;  ///< the input's child that had the focus when the load began
};

}  // namespace app
