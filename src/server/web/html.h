#pragma once

#include <QString>
#include <QStringList>

namespace web {

/// Text made safe for an element's content or a double-quoted attribute.
QString esc(const QString& text);

/// A whole Turkish page with the shared look; `body` is HTML already escaped.
QString htmlPage(const QString& title, const QString& body);

/// The refusals of a form as a list the screen reader announces; empty for none.
QString errorList(const QStringList& messages);

struct InputField {
    QString name;
    QString label;
    QString value;
    QString extra;  ///< further attributes, e.g. autocomplete="cc-number" (not escaped)
};
/// A labelled text input whose id is its name.
QString inputField(const InputField& field);

/// A note shown on every page of a provider that takes no money.
QString testModeNotice();

}  // namespace web
