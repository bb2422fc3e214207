/*
 * Turns text of hexadecimal digits into bytes, two characters per byte.
 */
#include "client/promo/hex_coz.h"

namespace promo {
namespace {

int digitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'a' && u <= u'f') {
        return u - u'a' + 10;
    }
    if (u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    return -1;
}

}  // namespace

std::optional<QByteArray> HexCoz(QStringView text) {
    QByteArray bytes;
    // Reserves half the length rounded up, one byte per pair plus one for a final single digit.
    bytes.reserve((text.size() + 1) / 2);
    // Example: "4A7" gives 0x4A then 0x07. "4G" gives nothing, and so does a lone non-digit at the
    // end.
    for (qsizetype i = 0; i < text.size(); i += 2) {
        int value = digitValue(text[i]);
        if (i + 1 < text.size()) {
            const int low = digitValue(text[i + 1]);
            if (value < 0 || low < 0) {
                return std::nullopt;
            }
            value = value * 16 + low;
        } else if (value < 0) {
            return std::nullopt;
        }
        bytes.append(char(value));
    }
    return bytes;
}

}  // namespace promo
