#include "client/app/window_activation.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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

constexpr Qt::WindowStates kNotNormal =
    Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;

/// Gives a window in its normal state three quarters of the screen's work area, or its minimum if
/// that is more, centred, with its title bar and edges in view.
void placeNormal(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    const QSize edges = frame.size() - inside.size();
    const QSize room = area.size() - edges;
    const QSize size = (room * 3 / 4).expandedTo(window.minimumSizeHint()).boundedTo(room);
    QRect placed(QPoint(), size + edges);
    placed.moveCenter(area.center());
    window.setGeometry(QRect(placed.topLeft() + (inside.topLeft() - frame.topLeft()), size));
}

/// A window restored from maximised whose frame is not whole on the screen (it came back to the
/// work area setMaximised gave it as its own size) is placed as placeNormal does.
void fitRestored(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen->availableGeometry().contains(window.frameGeometry())) {
        placeNormal(window);
    }
}

/// Watches a window given to setMaximised for its restoring: the window manager first reports the
/// new state and then moves the window to where it restores to, which is checked then.
class RestoreWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWidget*>(watched);
        switch (event->type()) {
            case QEvent::WindowStateChange:
                restoring_ = (static_cast<QWindowStateChangeEvent*>(event)->oldState() &
                              Qt::WindowMaximized) &&
                             !(window->windowState() & kNotNormal);
                break;
            case QEvent::Move:
            case QEvent::Resize:
                if (restoring_ && !(window->windowState() & kNotNormal)) {
                    restoring_ = false;
                    fitRestored(*window);
                }
                break;
            default:
                break;
        }
        return false;
    }

private:
    bool restoring_ = false;
};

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
            // OpenGL arrives (the embedded browser); the old one took the keyboard with it, and
            // the window manager, which never saw the new one maximised, kept it at the size of
            // the work area below its title bar, the bottom edge off the screen.
            if (static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() !=
                    QPlatformSurfaceEvent::SurfaceCreated ||
                !window->isVisible()) {
                return false;
            }
            if (!QApplication::activeWindow()) {
                window->activateWindow();
            }
            if (window->windowState() & Qt::WindowMaximized) {
                // Asked again once the new window is mapped; by then the window manager may have
                // reported it as not maximised.
                QTimer::singleShot(0, window, [window] {
                    // Mapped at the maximised size without being maximised, which would be the
                    // size it restores to. Only a window manager frames it; without one the
                    // window keeps filling the screen.
                    if (!(window->windowState() & Qt::WindowMaximized) &&
                        window->frameGeometry() != window->geometry()) {
                        placeNormal(*window);
                    }
                    window->setWindowState(window->windowState() | Qt::WindowMaximized);
                });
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
    // A window manager restores the window to that size, the frame then beyond the screen.
    window.installEventFilter(new RestoreWatch(&window));
}

}  // namespace app
