#pragma once

#include <QLabel>

class QMovie;

namespace promo {

/// A banner that plays an animated GIF. The animation runs only while the banner is visible and
/// has room, so a hidden or collapsed banner costs nothing; until a GIF is loaded it shows the
/// picture it was given.
class GifBanner : public QLabel {
    Q_OBJECT
public:
    explicit GifBanner(QWidget* parent = nullptr);

    /// Plays `gif`; false (and nothing changes) when the bytes are not a GIF that decodes.
    bool load(const QByteArray& gif);
    /// Stops and removes the animation and the picture.
    void clearBanner();
    /// The animation shown, or nullptr.
    QMovie* animation() const { return movie_; }

    /// A banner takes the room its place gives it: its picture never widens the window.
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void runWhenSeen();

    QMovie* movie_ = nullptr;
};

}  // namespace promo
