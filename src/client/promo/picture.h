#pragma once

#include <QByteArray>
#include <QImage>

class QMovie;

namespace promo {

/// The picture held in `bytes`, its format recognised by content (or read as `format` when
/// given); a null image when the bytes do not decode. Never throws.
QImage decodePicture(const QByteArray& bytes, const char* format = nullptr);

/// An animation that plays `bytes` as a GIF, or nullptr when they are not a GIF that decodes.
/// The movie keeps its own copy of the bytes.
QMovie* openGif(const QByteArray& bytes, QObject* parent);

}  // namespace promo
