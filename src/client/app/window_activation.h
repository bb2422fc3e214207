#pragma once

class QApplication;
class QWidget;

namespace app {

/// Every window the program shows asks for the keyboard, and a window that closes hands it back to
/// the window it was opened from. On an X11 display without a window manager (a kiosk session, a
/// virtual display driven by desktop automation) nobody else does: the keys follow the mouse
/// pointer and no window counts as active, so the windows' shortcuts (Ctrl+Tab, Ctrl+Shift+V) stay
/// dead. The same goes for a window that Qt gives a new native window while it is shown. With a
/// window manager the requests only repeat what it does anyway. X11 only.
void installWindowActivation(QApplication& application);

/// Asks for `window` maximised. Without a window manager nobody carries that out and the window
/// would open at its own size, so it is first given the screen's work area: it fills the screen
/// either way. A window manager restores the window to that size, with the title bar and the
/// bottom edge beyond the screen; a window restored so is given a smaller size with its frame in
/// view.
void setMaximised(QWidget& window);

}  // namespace app
