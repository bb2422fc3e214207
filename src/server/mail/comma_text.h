#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace server {

/// The lines of a comma text as the mail window writes a memo: the lines joined by ",", a line
/// holding a blank, a control character, a comma or a double quote enclosed in double quotes
/// with its double quotes doubled. Nothing for a text that is not of that form.
std::optional<QStringList> readCommaText(const QString& text);

}  // namespace server
