#pragma once

#include <QElapsedTimer>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace promo {

/// A strip that scrolls one item from right to left, again and again: a text rendered as simple
/// HTML (the news line) or a picture (the lower banner). Each frame moves the strip's pixels
/// already on screen and paints only the column that comes in, at the display's rate; the timer
/// runs only while the strip is started, visible and has an item.
class Marquee : public QWidget {
    Q_OBJECT
public:
    explicit Marquee(QWidget* parent = nullptr);

    /// The item as HTML text, drawn in the strip's font and text colour.
    void setHtml(const QString& html);
    /// The item as a picture, drawn as it is.
    void setPicture(const QPixmap& picture);
    /// Removes the item.
    void clearItem();
    /// The strip's background and the text's colour (the window's theme does not reach them).
    void setColours(const QColor& background, const QColor& text);
    bool hasItem() const { return !item_.isNull(); }
    /// The HTML of the item; empty for a picture or none.
    const QString& html() const { return html_; }
    const QPixmap& item() const { return item_; }

    void start();
    void stop();
    bool isStarted() const { return started_; }
    /// Whether frames are being produced right now.
    bool isScrolling() const { return timer_.isActive(); }
    /// Where the item's left edge is, in pixels from the strip's left edge.
    int itemPosition() const { return position_; }

    /// Pixels per second.
    static constexpr int kSpeed = 60;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void renderHtml();
    void runWhenSeen();
    void advance();
    int cycleLength() const;

    QString html_;
    QPixmap item_;
    QColor background_ = Qt::black;
    QColor text_ = Qt::white;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 travelled_ = 0;  ///< whole pixels moved since the item entered
    int position_ = 0;
    bool started_ = false;
};

}  // namespace promo
