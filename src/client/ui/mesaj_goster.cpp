/*
 * Shows modal messages with Turkish titles and button captions. MesajGoster builds a QMessageBox
 * and records in a ShownMessage what it would show. If a responder is installed, that responder
 * answers and the box never runs. Otherwise the box runs and the clicked button is mapped back to
 * a ModalResult. setMessageResponder swaps the one process-wide responder and returns the previous
 * one. showConnectionError builds the connection error text on top of MesajGoster.
 */
#include "client/ui/mesaj_goster.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "client/server/baglanti_kur.h"

namespace ui {

namespace {

// Point size applied to the whole box before its lines are measured.
constexpr int kMessageFontSize = 15;

// A function-local static, created on first use and empty until set; an empty responder converts
// to false, so real boxes are shown.
MessageResponder& installedResponder() {
    static MessageResponder installed;
    return installed;
}

// Supplies the standard role for each button; values outside the enum get NoButton.
QMessageBox::StandardButton standardButton(MessageButton button) {
    switch (button) {
        case MessageButton::Yes:
            return QMessageBox::Yes;
        case MessageButton::No:
            return QMessageBox::No;
        case MessageButton::Ok:
            return QMessageBox::Ok;
        case MessageButton::Cancel:
            return QMessageBox::Cancel;
        case MessageButton::Abort:
            return QMessageBox::Abort;
        case MessageButton::Retry:
            return QMessageBox::Retry;
        case MessageButton::Ignore:
            return QMessageBox::Ignore;
        case MessageButton::NoToAll:
            return QMessageBox::NoToAll;
        case MessageButton::YesToAll:
            return QMessageBox::YesToAll;
        case MessageButton::Help:
            return QMessageBox::Help;
    }
    return QMessageBox::NoButton;
}

// Confirmation uses the question icon and Error the critical icon.
QMessageBox::Icon icon(MessageKind kind) {
    switch (kind) {
        case MessageKind::Warning:
            return QMessageBox::Warning;
        case MessageKind::Error:
            return QMessageBox::Critical;
        case MessageKind::Information:
            return QMessageBox::Information;
        case MessageKind::Confirmation:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

/// Qt's message box wraps any text wider than 500 pixels, which left the "?" of "… İstiyor
/// musunuz ?" alone on a second line. A text whose lines fit in two thirds of the screen keeps
/// each of its lines whole; longer texts wrap as before.
void keepLinesWhole(QMessageBox& box, const QString& text) {
    // Finds Qt's label through its internal object name. If the label or the screen is missing,
    // the box keeps its default wrapping.
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QScreen* screen = box.screen();
    if (!label || !screen)
        return;
    const QFontMetrics metrics(box.font());
    int widest = 0;
    for (QStringView line : QStringView(text).split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line.toString()));
    // Example: with 1920 pixels of screen the limit is 1280. A widest line of 900 sets the label's
    // minimum width to 900 plus two average character widths.
    if (widest <= screen->availableGeometry().width() * 2 / 3)
        label->setMinimumWidth(widest + 2 * metrics.averageCharWidth());
}

}  // namespace

const char* const kConnectionErrorText = "Bağlantı Kurulamıyor Lütfen Tekrar Deneyin ...!";

QString messageTitle(MessageKind kind) {
    switch (kind) {
        case MessageKind::Warning:
            return QStringLiteral("Uyarı");
        case MessageKind::Error:
            return QStringLiteral("Hata");
        case MessageKind::Information:
            return QStringLiteral("Bilgi");
        case MessageKind::Confirmation:
            return QStringLiteral("Soru");
    }
    return {};
}

// The number is only recorded in ShownMessage for the responder; this file plays no sound with it.
int messageSound(MessageKind kind) {
    switch (kind) {
        case MessageKind::Warning:
            return 48;
        case MessageKind::Error:
            return 16;
        case MessageKind::Information:
            return 64;
        case MessageKind::Confirmation:
            return 32;
    }
    return 0;
}

QString buttonCaption(MessageButton button) {
    switch (button) {
        case MessageButton::Yes:
            return QStringLiteral("Evet");
        case MessageButton::No:
            return QStringLiteral("Hayır");
        case MessageButton::Ok:
            return QStringLiteral("Tamam");
        case MessageButton::Cancel:
            return QStringLiteral("Vazgeç");
        case MessageButton::Abort:
            return QStringLiteral("İptal");
        case MessageButton::Retry:
            return QStringLiteral("Tekrar");
        case MessageButton::Ignore:
            return QStringLiteral("Atla");
        case MessageButton::NoToAll:
            return QStringLiteral("Tümüne Hayır");
        case MessageButton::YesToAll:
            return QStringLiteral("Tümüne Evet");
        case MessageButton::Help:
            return QStringLiteral("Yardım");
    }
    return {};
}

// Values outside the enum map to ModalResult::NoButton.
ModalResult buttonResult(MessageButton button) {
    switch (button) {
        case MessageButton::Yes:
            return ModalResult::Yes;
        case MessageButton::No:
            return ModalResult::No;
        case MessageButton::Ok:
            return ModalResult::Ok;
        case MessageButton::Cancel:
            return ModalResult::Cancel;
        case MessageButton::Abort:
            return ModalResult::Abort;
        case MessageButton::Retry:
            return ModalResult::Retry;
        case MessageButton::Ignore:
            return ModalResult::Ignore;
        case MessageButton::NoToAll:
            return ModalResult::NoToAll;
        case MessageButton::YesToAll:
            return ModalResult::YesToAll;
        case MessageButton::Help:
            return ModalResult::Help;
    }
    return ModalResult::NoButton;
}

// The focused button must be one of the buttons, checked only by Q_ASSERT. Without an owner, the
// active window is used, which may itself be null.
ModalResult MesajGoster(const QString& text, MessageKind kind, const QList<MessageButton>& buttons,
                        MessageButton focused, QWidget* owner) {
    Q_ASSERT(buttons.contains(focused));
    if (!owner)
        owner = QApplication::activeWindow();

    QMessageBox box(owner);
    QFont font = box.font();
    font.setPointSize(kMessageFontSize);
    box.setFont(font);
    box.setIcon(icon(kind));
    box.setWindowTitle(messageTitle(kind));
    box.setText(text);
    // Runs after the font and text are set, since the line widths depend on both.
    keepLinesWhole(box, text);

    // Maps each added push button back to the MessageButton it stands for, to decode the click.
    QHash<QAbstractButton*, MessageButton> buttonOf;
    ShownMessage shown{text,    kind, box.windowTitle(), messageSound(kind),
                       buttons, {},   focused,           box.font().pointSize()};
    for (MessageButton button : buttons) {
        QPushButton* b = box.addButton(standardButton(button));
        b->setText(buttonCaption(button));
        buttonOf.insert(b, button);
        shown.buttonCaptions << b->text();
        if (button == focused) {
            box.setDefaultButton(b);
            b->setFocus();
        }
    }
    // Records the button the box really made default, falling back to focused.
    if (auto* defaultButton = box.defaultButton())
        shown.focused = buttonOf.value(defaultButton, focused);

    // Beeps even when a responder answers instead of the box.
    QApplication::beep();
    // The responder's result is returned directly; the box is destroyed without ever being shown.
    if (const MessageResponder& respond = installedResponder())
        return respond(shown);

    box.exec();
    const auto pressed = buttonOf.constFind(box.clickedButton());
    // A close that leaves no mapped button clicked gives NoButton.
    return pressed == buttonOf.cend() ? ModalResult::NoButton : buttonResult(*pressed);
}

void showConnectionError(QWidget* owner) {
    // A refused certificate is no passing fault: the user learns why, to tell the dealer.
    const QString tlsProblem = connectionTlsProblem();
    // The text is decoded from the UTF-8 constant; a TLS problem, when reported, follows after a
    // blank line.
    QString text = QString::fromUtf8(kConnectionErrorText);
    if (!tlsProblem.isEmpty())
        text += u"\n\n"_qs + tlsProblem;
    MesajGoster(text, MessageKind::Error, {MessageButton::Ok}, MessageButton::Ok, owner);
}

MessageResponder setMessageResponder(MessageResponder responder) {
    // Returns the previous responder so that callers can put it back; installing an empty one
    // brings back real boxes.
    return std::exchange(installedResponder(), std::move(responder));
}

}  // namespace ui
