#pragma once

#include <QString>
#include <QStringView>

namespace basket {

/// A part code as the stock search compares codes: blanks, tabs, dashes, dots, slashes, '|' and
/// '_' dropped, the Turkish letters folded to plain capitals (ğ→G, ü→U, ş→S, ö→O, ç→C, ı/i/İ→I),
/// everything else upper-cased. "ab-12.3 4" and "AB1234" are the same code.
///
/// The server folds its search texts by the same rule; the two must stay identical, or a pasted
/// code that the search finds would fail the exact comparison here.
QString normalisePartCode(QStringView code);

}  // namespace basket
