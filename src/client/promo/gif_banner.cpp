/*
 * A QLabel that owns at most one QMovie: load replaces it and clearBanner deletes it. The show,
 * hide and resize handlers each call runWhenSeen, so the movie runs only while the label is
 * visible with a non-zero size and pauses otherwise.
 */
#include "client/promo/gif_banner.h"

#include <QMovie>

#include "client/promo/picture.h"

namespace promo {

GifBanner::GifBanner(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
}

bool GifBanner::load(const QByteArray& gif) {
    // openGif runs before the old animation is cleared, so bytes that fail to open leave the
    // current banner playing.
    QMovie* movie = openGif(gif, this);
    if (!movie) {
        return false;
    }
    clearBanner();
    movie_ = movie;
    setMovie(movie_);
    runWhenSeen();
    return true;
}

void GifBanner::clearBanner() {
    if (movie_) {
        movie_->stop();
        setMovie(nullptr);
        delete movie_;
        movie_ = nullptr;
    }
    clear();
}

void GifBanner::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    runWhenSeen();
}

void GifBanner::hideEvent(QHideEvent* event) {
    QLabel::hideEvent(event);
    runWhenSeen();
}

void GifBanner::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    runWhenSeen();
}

void GifBanner::runWhenSeen() {
    if (!movie_) {
        return;
    }
    const bool seen = isVisible() && width() > 0 && height() > 0;
    if (seen && movie_->state() != QMovie::Running) {
        movie_->start();
    } else if (!seen && movie_->state() == QMovie::Running) {
        movie_->setPaused(true);
    }
}

}  // namespace promo
