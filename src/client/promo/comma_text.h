#pragma once

#include <QString>
#include <QStringList>

namespace promo {

/// Lines joined by ",": a line holding a blank or another control character, a comma or a double
/// quote is written in double quotes with its double quotes doubled; any other line, an empty one
/// too, as it is. A single empty line gives "\"\"", no lines give an empty text.
QString commaText(const QStringList& lines);

}  // namespace promo
