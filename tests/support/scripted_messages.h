#pragma once

#include "client/ui/mesaj_goster.h"

#include <QList>
#include <QQueue>

namespace ui {

/// Test helper: while alive, every MesajGoster is recorded instead of shown and answered from a
/// queue of scripted answers; with the queue empty, the message is answered with its focused
/// button, as pressing Enter would.
class ScriptedMessages {
public:
    ScriptedMessages() {
        previous_ = setMessageResponder([this](const ShownMessage& message) {
            shown_ << message;
            return answers_.isEmpty() ? buttonResult(message.focused) : answers_.dequeue();
        });
    }
    ~ScriptedMessages() { setMessageResponder(std::move(previous_)); }
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    /// Queues the answer to the next message not yet answered.
    void answer(ModalResult result) { answers_.enqueue(result); }

    const QList<ShownMessage>& shown() const { return shown_; }
    const ShownMessage& last() const { return shown_.last(); }
    int count() const { return int(shown_.size()); }
    void clear() { shown_.clear(); }

private:
    MessageResponder previous_;
    QList<ShownMessage> shown_;
    QQueue<ModalResult> answers_;
};

}  // namespace ui
