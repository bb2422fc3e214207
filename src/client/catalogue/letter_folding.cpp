/*
 * Maps each of twelve Turkish letters to the plain Latin letter of the same case, except dotless
 * ı, which becomes capital I; every other character comes back unchanged.
 */
#include "client/catalogue/letter_folding.h"

namespace catalogue {

QChar foldTypedLetter(QChar typed) {
    switch (typed.unicode()) {
        case u'ğ':
            return u'g';
        case u'ü':
            return u'u';
        case u'ş':
            return u's';
        case u'ö':
            return u'o';
        case u'ç':
            return u'c';
        case u'Ğ':
            return u'G';
        case u'Ü':
            return u'U';
        case u'Ş':
            return u'S';
        case u'İ':
            return u'I';
        case u'Ö':
            return u'O';
        case u'Ç':
            return u'C';
        case u'ı':
            return u'I';
        default:
            return typed;
    }
}

}  // namespace catalogue
