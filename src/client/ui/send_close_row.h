#pragma once

class QPushButton;
class QWidget;

namespace ui {

/// The button row under a form that is sent: "Gönder" on the left, "Kapat" on the right, neither
/// taking Enter by itself (the form's own fields decide what Enter does).
struct SendCloseRow {
    QWidget* panel = nullptr;
    QPushButton* send = nullptr;   ///< "Gönder", object name Button2
    QPushButton* close = nullptr;  ///< "Kapat", object name Button1
};

SendCloseRow sendCloseRow(QWidget* parent, int buttonWidth);

}  // namespace ui
