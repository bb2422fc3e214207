#pragma once

#include <QLabel>

namespace ui {

/// A one-line label that, when its text does not fit, shows the text cut with "…" and offers the
/// whole text as its tooltip. text() always returns the whole text. Its minimum width is a few
/// letters, so a layout may give it less room than the text needs.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    /// True when the label is too narrow for its text (as of its current width).
    bool isElided() const;
    /// What the label shows at its current width.
    QString shownText() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateToolTip();
};

}  // namespace ui
