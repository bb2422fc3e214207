#pragma once

#include <QByteArray>
#include <QStringView>
#include <optional>

namespace promo {

/// Decodes a picture sent as text of hexadecimal digit pairs (upper or lower case, no separators,
/// no prefix), read in steps of two characters from the start; a final single digit is one byte
/// of its own. A pair that is not hexadecimal gives nothing.
std::optional<QByteArray> HexCoz(QStringView text);

}  // namespace promo
