// Pictures from the server: hexadecimal picture text and the bytes of banners and posters. The
// first byte chooses the path (0: hexadecimal text, then whatever picture it holds; 1: any picture
// format; 2: JPEG; 3: an animated GIF played to its end). Nothing may crash, hang or leak; decoded
// hex text must write back to the same digits.
#include <QGuiApplication>
#include <QImageReader>
#include <QMovie>
#include <cstdlib>

#include "client/promo/hex_coz.h"
#include "client/promo/picture.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    // Keep a hostile picture from asking for more memory than the fuzzer allows.
    QImageReader::setAllocationLimit(64);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    switch (data[0] % 4) {
        case 0: {
            const QString text = QString::fromLatin1(bytes);
            const std::optional<QByteArray> decoded = promo::HexCoz(text);
            if (!decoded)
                return 0;
            if (decoded->size() != (text.size() + 1) / 2)
                std::abort();
            if (text.size() % 2 == 0 && QString::fromLatin1(decoded->toHex()) != text.toLower())
                std::abort();
            promo::decodePicture(*decoded);
            break;
        }
        case 1:
            promo::decodePicture(bytes);
            break;
        case 2:
            promo::decodePicture(bytes, "JPEG");
            break;
        case 3:
            if (QMovie* movie = promo::openGif(bytes, nullptr)) {
                for (int frame = 0; frame < 64 && movie->jumpToNextFrame(); ++frame) {
                }
                delete movie;
            }
            break;
    }
    return 0;
}
