#pragma once

#include <QString>

namespace catalogue {

/// The plain Latin letter a Turkish letter typed into the search box stands for (ş → s, Ş → S,
/// ı → I, İ → I ...); every other character is returned unchanged. Only typed characters are
/// folded; pasted text keeps its letters.
QChar foldTypedLetter(QChar typed);

/// The search needs a text of at least this many characters, blanks around it not counted.
inline constexpr int kMinSearchLength = 3;

/// The longest search text the server takes, blanks included.
inline constexpr int kMaxSearchLength = 100;

}  // namespace catalogue
