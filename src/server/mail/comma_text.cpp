/*
 * Splits a comma text into its lines one field at a time. A field opening with a double quote runs
 * to the next lone quote, with each doubled quote kept as one. Any other field runs to the next
 * comma and may hold no blank, control character or quote. After each field the text must end or
 * go on with a comma; anything else yields nullopt.
 */
#include "server/mail/comma_text.h"

namespace server {

std::optional<QStringList> readCommaText(const QString& text) {
    QStringList lines;
    qsizetype at = 0;
    while (true) {
        QString line;
        if (at < text.size() && text[at] == u'"') {
            ++at;
            while (true) {
                if (at >= text.size())
                    return std::nullopt;  // no closing quote
                if (text[at] == u'"') {
                    // A doubled quote stands for one quote: "a""b" becomes a"b.
                    if (at + 1 < text.size() && text[at + 1] == u'"') {
                        line += u'"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                line += text[at++];
            }
        } else {
            while (at < text.size() && text[at] != u',') {
                // The writer quotes such a line, so the text is something else.
                if (text[at] <= u' ' || text[at] == u'"')
                    return std::nullopt;
                line += text[at++];
            }
        }
        lines.append(line);
        // An empty text yields one empty line; "a," yields "a" and then an empty line, because the
        // loop runs once more after the last comma.
        if (at == text.size())
            return lines;
        // Text after a closing quote, as in "a"b, is not of the form.
        if (text[at] != u',')
            return std::nullopt;
        ++at;
    }
}

}  // namespace server
