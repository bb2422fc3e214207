#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace ui {

/// Kind of a message; chooses the title, the icon and the sound.
enum class MessageKind { Warning, Error, Information, Confirmation };

/// Buttons a message can show. The numbers are the ones callers use to choose the focused button.
enum class MessageButton : int {
    Yes = 0,
    No = 1,
    Ok = 2,
    Cancel = 3,
    Abort = 4,
    Retry = 5,
    Ignore = 6,
    NoToAll = 8,
    YesToAll = 9,
    Help = 10,
};

/// What the user answered (the modal result). Closing the box without a button gives NoButton.
enum class ModalResult : int {
    NoButton = 0,
    Ok = 1,
    Cancel = 2,
    Abort = 3,
    Retry = 4,
    Ignore = 5,
    Yes = 6,
    No = 7,
    NoToAll = 8,
    YesToAll = 9,
    Help = 10,
};

QString messageTitle(MessageKind kind);  ///< "Uyarı", "Hata", "Bilgi", "Soru"
int messageSound(MessageKind kind);      ///< the system sound number of the kind (48, 16, 64, 32)
QString buttonCaption(MessageButton button);  ///< "Evet", "Hayır", "Tamam", ...
ModalResult buttonResult(MessageButton button);

/// Everything a message shows, as read back from the built dialog.
struct ShownMessage {
    QString text;
    MessageKind kind = MessageKind::Information;
    QString title;
    int sound = 0;
    QList<MessageButton> buttons;  ///< in the order given by the caller
    QStringList buttonCaptions;    ///< captions of those buttons as the dialog holds them
    MessageButton focused = MessageButton::Ok;  ///< the button that has the focus when it opens
    int fontSize = 0;                           ///< point size of the dialog's font
};

/// Shows a modal message box over `owner` (or the active window) and returns the button pressed.
/// `focused` must be one of `buttons`. Main thread only.
ModalResult MesajGoster(const QString& text, MessageKind kind, const QList<MessageButton>& buttons,
                        MessageButton focused, QWidget* owner = nullptr);

/// The text of the message shown when the server cannot be reached.
extern const char* const kConnectionErrorText;

/// "Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!" as an error with an OK button; when the last
/// connection attempt could not set up TLS (connectionTlsProblem), its reason follows the text.
void showConnectionError(QWidget* owner = nullptr);

/// When set, MesajGoster builds the dialog, hands its description to the responder and returns the
/// responder's answer instead of showing the box. Tests install one (see ScriptedMessages) so no
/// test can wait on a modal box. Returns the previous responder.
using MessageResponder = std::function<ModalResult(const ShownMessage&)>;
MessageResponder setMessageResponder(MessageResponder responder);

}  // namespace ui
