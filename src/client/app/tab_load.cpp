#include "client/app/tab_load.h"

#include <memory>

#include "client/app/async.h"
#include "client/ui/mesaj_goster.h"

namespace app {

bool TabLoad::start(QObject* context, Worker worker, Finish finish) {
    if (running_) {
        return false;
    }
    begin();

    // The worker's result: written by the worker only, read by the completion only after the
    // worker has finished.
    struct CallState {
        LoadResult result;
        bool finished = false;
    };
    auto state = std::make_shared<CallState>();

    // The completion restores the window even when the worker threw; the error is shown after it.
    Async([state, worker = std::move(worker)] {
        state->result = worker();
        state->finished = true;
    })
        ->Await(
            [this, state, finish = std::move(finish)] {
                LoadResult* result = state->finished ? &state->result : nullptr;
                const bool hata = state->finished && !state->result.has_value();
                restore(result);
                if (finish) {
                    finish(hata);
                }
                if (hata) {
                    ui::showConnectionError();
                }
            },
            context);
    return true;
}

void TabLoad::begin() {
    running_ = true;
    if (controls_.waitAnimation) {
        controls_.waitAnimation->show();
    }
    if (QWidget* input = controls_.input) {
        QWidget* focus = input->window()->focusWidget();
        refocus_ = focus && (focus == input || input->isAncestorOf(focus)) ? focus : nullptr;
        input->setEnabled(false);
    }
    if (controls_.detach) {
        controls_.detach();
    }
}

void TabLoad::restore(LoadResult* result) {
    // The view is still detached: nothing paints the table while it is replaced.
    if (result && result->has_value() && controls_.table) {
        *controls_.table = std::move(**result);
    }
    if (controls_.attach) {
        controls_.attach();
    }
    if (QWidget* input = controls_.input) {
        input->setEnabled(true);
        if (refocus_ && refocus_->isVisible() && !input->window()->focusWidget()) {
            refocus_->setFocus(Qt::OtherFocusReason);
        }
        refocus_ = nullptr;
    }
    if (controls_.waitAnimation) {
        controls_.waitAnimation->hide();
    }
    running_ = false;
}

}  // namespace app
