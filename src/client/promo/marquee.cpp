/*
 * Scrolls one item, an HTML text rendered once into a pixmap or a picture, from the strip's right
 * edge to its left and round again. item_ is what paintEvent draws at position_, and renderHtml
 * rebuilds it from html_ whenever the font, the colours or the height change. runWhenSeen is
 * called after every change of state to start or stop the frame timer. advance then moves
 * position_ by the pixels due since the clock started, so the speed follows elapsed time rather
 * than the number of frames.
 */
#include "client/promo/marquee.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTextDocument>
#include <cmath>

namespace promo {

Marquee::Marquee(QWidget* parent) : QWidget(parent) {
    // Every pixel is painted by paintEvent, so the strip can be scrolled in place.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Marquee::advance);
}

void Marquee::setHtml(const QString& html) {
    html_ = html;
    renderHtml();
    travelled_ = 0;
    // The item enters from just past the right edge.
    position_ = width();
    update();
    runWhenSeen();
}

void Marquee::setPicture(const QPixmap& picture) {
    html_.clear();
    item_ = picture;
    travelled_ = 0;
    position_ = width();
    update();
    runWhenSeen();
}

void Marquee::clearItem() {
    html_.clear();
    item_ = QPixmap();
    update();
    runWhenSeen();
}

void Marquee::setColours(const QColor& background, const QColor& text) {
    background_ = background;
    text_ = text;
    renderHtml();
    update();
}

void Marquee::start() {
    started_ = true;
    runWhenSeen();
}

void Marquee::stop() {
    started_ = false;
    runWhenSeen();
}

void Marquee::renderHtml() {
    if (html_.isEmpty()) {
        item_ = QPixmap();
        return;
    }
    QTextDocument document;
    document.setDefaultFont(font());
    document.setDocumentMargin(0);
    document.setHtml(html_);
    const QSizeF size = document.size();
    const qreal ratio = devicePixelRatioF();
    // The pixmap is as wide as the laid-out text and as tall as the strip, in device pixels: a
    // text 200.3 wide at ratio 1.5 gives 301.
    QPixmap picture(QSize(int(std::ceil(size.width() * ratio)), int(std::ceil(height() * ratio))));
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.translate(0, (height() - size.height()) / 2);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, text_);
    document.documentLayout()->draw(&painter, context);
    item_ = picture;
}

int Marquee::cycleLength() const {
    // One full pass: a 400-pixel strip and a 300-pixel item take 700 pixels from entry to
    // re-entry.
    return width() + int(std::lround(item_.width() / item_.devicePixelRatio()));
}

void Marquee::runWhenSeen() {
    const bool run = started_ && isVisible() && hasItem() && width() > 0 && height() > 0;
    if (run && !timer_.isActive()) {
        const QScreen* display = screen();
        const qreal rate = display ? display->refreshRate() : 60.0;
        // One frame per display refresh, 16 ms at 60 Hz; without a screen or a usable rate, 60 Hz
        // is assumed.
        timer_.start(int(1000.0 / (rate > 1.0 ? rate : 60.0)));
        clock_.start();
        travelled_ = 0;
    } else if (!run && timer_.isActive()) {
        timer_.stop();
    }
}

void Marquee::advance() {
    // Pixels due are counted from the clock's start, so fractions are not lost: at 60 pixels per
    // second, frames at 16 ms and 33 ms give 0 and 1.
    const qint64 due = clock_.elapsed() * kSpeed / 1000;
    const int step = int(due - travelled_);
    if (step <= 0) {
        return;
    }
    travelled_ = due;
    const int cycle = cycleLength();
    const int before = position_;
    position_ -= step;
    const int itemWidth = cycle - width();
    // Once the item's right edge has left on the left, it jumps forward by a whole cycle: at -300,
    // with a 300-pixel item in a 400-pixel strip, it lands at 400, the right edge.
    if (position_ + itemWidth <= 0) {
        position_ += cycle;
    }
    if (position_ == before - step) {
        // Move what is on screen and paint only the column that comes in.
        scroll(-step, 0);
    } else {
        update();
    }
}

void Marquee::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    painter.fillRect(area, background_);
    if (!item_.isNull()) {
        const int itemHeight = int(std::lround(item_.height() / item_.devicePixelRatio()));
        painter.setClipRect(area);
        painter.drawPixmap(QPoint(position_, (height() - itemHeight) / 2), item_);
    }
}

void Marquee::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    runWhenSeen();
}

void Marquee::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    runWhenSeen();
}

void Marquee::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The rendered text is as tall as the strip, so only a new height needs a new pixmap.
    if (!html_.isEmpty() && event->size().height() != event->oldSize().height()) {
        renderHtml();
    }
    runWhenSeen();
}

void Marquee::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (!html_.isEmpty() && event->type() == QEvent::FontChange) {
        renderHtml();
        update();
    }
}

}  // namespace promo
