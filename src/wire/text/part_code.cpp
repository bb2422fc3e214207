/*
 * Normalises a part code: it drops separators and whitespace, maps ğ, ü, ş, ö, ç and every i form
 * to plain capitals, and upper-cases everything else, so "ab-12 ç" becomes "AB12C".
 */
#include "wire/text/part_code.h"

namespace wire {

QString normalisePartCode(QStringView code) {
    QString out;
    out.reserve(code.size());
    for (QChar c : code) {
        switch (c.unicode()) {
            case u' ':
            case u'-':
            case u'.':
            case u'/':
            case u'\t':
            case u'|':
            case u'_':
                continue;
            case u'ğ':
            case u'Ğ':
                out += u'G';
                continue;
            case u'ü':
            case u'Ü':
                out += u'U';
                continue;
            case u'ş':
            case u'Ş':
                out += u'S';
                continue;
            case u'ö':
            case u'Ö':
                out += u'O';
                continue;
            case u'ç':
            case u'Ç':
                out += u'C';
                continue;
            case u'ı':
            case u'İ':
            // ı, İ and i all become a plain I.
            case u'i':
                out += u'I';
                continue;
            default:
                // Catches whitespace the cases above miss, such as a newline or a no-break space.
                if (c.isSpace())
                    continue;
                out += c.toUpper();
        }
    }
    return out;
}

}  // namespace wire
