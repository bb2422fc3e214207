/*
 * Joins lines into one comma-separated text, quoting only the lines that need it.
 */
#include "client/promo/comma_text.h"

namespace promo {
namespace {

bool needsQuotes(const QString& line) {
    for (const QChar c : line) {
        // Any code unit at or below the space (blank, tab, CR, LF) forces quotes, as do comma and
        // double quote. Example: a"b becomes "a""b".
        if (c.unicode() <= u' ' || c == u',' || c == u'"') {
            return true;
        }
    }
    return false;
}

}  // namespace

QString commaText(const QStringList& lines) {
    if (lines.size() == 1 && lines.first().isEmpty()) {
        return QStringLiteral("\"\"");
    }
    QStringList parts;
    parts.reserve(lines.size());
    for (const QString& line : lines) {
        if (needsQuotes(line)) {
            QString quoted = line;
            quoted.replace(u'"', QStringLiteral("\"\""));
            parts.append(u'"' + quoted + u'"');
        } else {
            parts.append(line);
        }
    }
    return parts.join(u',');
}

}  // namespace promo
