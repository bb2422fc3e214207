#pragma once

#include <QString>
#include <QStringView>

namespace wire {

/// A search text or part code as the stock search compares them: blanks, tabs, dashes, dots,
/// slashes, '|' and '_' dropped, the Turkish letters folded to plain capitals (ğ→G, ü→U, ş→S, ö→O,
/// ç→C, ı/i/İ→I), everything else upper-cased. "ab-12.3 4" and "AB1234" are the same code. The
/// server indexes and searches by it and the client matches pasted codes by it, so both use this
/// one function.
QString normalisePartCode(QStringView code);

}  // namespace wire
