#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace testsupport {

/// The controls of `window` a keyboard user can reach (shown, taking Tab focus) that a screen
/// reader would announce without a name: no accessible name, no text of their own, no buddy label.
inline QStringList unnamedControls(QWidget* window) {
    QStringList unnamed;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(window) || w->focusProxy())
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
    }
    return unnamed;
}

/// The shown labels of `window` whose text a screen reader never reads: a label offers no text of
/// its own over the accessibility bus, only its name, so a label named by what it is ("Toplam",
/// "Vade uyarısı") instead of by what it shows hides the amount or the message it shows.
inline QStringList unreadLabels(QWidget* window) {
    QStringList unread;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        const QString shown = label->text().trimmed();
        if (shown.isEmpty() || !label->isVisibleTo(window))
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(label);
        const QString read = face ? face->text(QAccessible::Name) : QString();
        if (!read.contains(shown))
            unread << label->objectName() + u'=' + shown + QStringLiteral(" (okunan: ") + read +
                          u')';
    }
    return unread;
}

}  // namespace testsupport
