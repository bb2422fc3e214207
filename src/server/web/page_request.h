#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrlQuery>

namespace web {

/// What a page sees of an HTTP request: the HTTP module stays in the server class.
struct PageRequest {
    bool post = false;
    QUrlQuery query;
    QHash<QString, QString> form;  ///< the fields of a posted form, decoded
    QString remoteAddress;

    /// A value of the address, percent-decoded ("+" stays a plus, as in any address).
    QString queryValue(const QString& name) const;
    /// A posted field; empty when absent.
    QString field(const QString& name) const { return form.value(name); }
};

/// The fields of an application/x-www-form-urlencoded body ("+" is a blank there); the first of
/// repeated names wins.
QHash<QString, QString> parseFormBody(const QByteArray& body);

/// True when the text holds a control character (U+0000–U+001F, U+007F–U+009F). A one-line
/// field of a form never does; U+0000 cannot be stored in PostgreSQL, and the others would reach
/// the dealer's terminal through the admin listings.
bool hasControlCharacter(const QString& text);

/// What a page answers: an HTML document and its status.
struct PageReply {
    int status = 200;
    QString html;
};

}  // namespace web
