#include "client/app/window_activation.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QScreen>
#include <QWidget>

namespace app {

namespace {

bool isActivatable(const QWidget* widget) {
    if (!widget || !widget->isWindow()) {
        return false;
    }
    // Menus, drop-down lists and tooltips take the keyboard their own way or not at all.
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

class WindowActivation : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show && event->type() != QEvent::Hide &&
            event->type() != QEvent::PlatformSurface) {
            return false;
        }
        auto* window = qobject_cast<QWidget*>(watched);
        if (!isActivatable(window)) {
            return false;
        }
        if (event->type() == QEvent::PlatformSurface) {
            // Qt gives a shown window a new native window when its first child that draws through
            // OpenGL arrives (the embedded browser); the old one took the keyboard with it.
            if (static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                    QPlatformSurfaceEvent::SurfaceCreated &&
                window->isVisible() && !QApplication::activeWindow()) {
                window->activateWindow();
            }
        } else if (event->type() == QEvent::Show) {
            window->activateWindow();
        } else if (QWidget* opener =
                       window->parentWidget() ? window->parentWidget()->window() : nullptr;
                   opener && opener->isVisible() && QApplication::activeWindow() != opener) {
            opener->activateWindow();
        }
        return false;
    }
};

}  // namespace

void installWindowActivation(QApplication& application) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    application.installEventFilter(new WindowActivation(&application));
}

void setMaximised(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    window.setGeometry(screen->availableGeometry());
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

}  // namespace app
