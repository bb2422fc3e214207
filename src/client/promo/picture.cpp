/*
 * Turns bytes held in memory into a still image or a GIF animation, reading both through a
 * QBuffer.
 */
#include "client/promo/picture.h"

#include <QBuffer>
#include <QImageReader>
#include <QMovie>

namespace promo {

QImage decodePicture(const QByteArray& bytes, const char* format) {
    if (bytes.isEmpty()) {
        return {};
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format ? QByteArray(format) : QByteArray());
    // With a format given, only that format is tried; without one, the content decides.
    reader.setDecideFormatFromContent(format == nullptr);
    return reader.read();
}

QMovie* openGif(const QByteArray& bytes, QObject* parent) {
    auto* buffer = new QBuffer;
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    auto* movie = new QMovie(buffer, "gif", parent);
    // The buffer belongs to the movie and goes with it.
    buffer->setParent(movie);
    // The first frame must decode: a movie that cannot show anything is no banner.
    if (!movie->isValid() || !movie->jumpToFrame(0) || movie->currentImage().isNull()) {
        delete movie;
        return nullptr;
    }
    // Decoded frames are kept, so later loops decode nothing again.
    movie->setCacheMode(QMovie::CacheAll);
    return movie;
}

}  // namespace promo
