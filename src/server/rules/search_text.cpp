#include "server/rules/search_text.h"

#include "wire/text/part_code.h"

namespace server {

QString normaliseSearchText(const QString& text) {
    return wire::normalisePartCode(text);
}

QByteArray normaliseSearchText(QByteArrayView utf8) {
    QByteArray out;
    out.reserve(utf8.size());
    for (const char byte : utf8) {
        const auto c = uchar(byte);
        if (c >= 0x80)
            return normaliseSearchText(QString::fromUtf8(utf8)).toUtf8();
        switch (c) {
            case ' ':
            case '-':
            case '.':
            case '/':
            case '|':
            case '_':
            case '\t':
            case '\n':
            case '\v':
            case '\f':
            case '\r':
                continue;
            default:
                out += char(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        }
    }
    return out;
}

QString stockSearchText(const QStringList& fields) {
    QStringList parts;
    parts.reserve(fields.size());
    for (const QString& f : fields) {
        const QString n = normaliseSearchText(f);
        if (!n.isEmpty())
            parts << n;
    }
    return u'|' + parts.join(u'|') + u'|';
}

QString accountSearchColumns() {
    return QStringLiteral("carikod, cariadi, vergino, tel1, tel2, gsm, il, ilce");
}

QString accountSearchText(const QStringList& fields) {
    return stockSearchText(fields);
}

}  // namespace server

namespace server {

QString escapeLike(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'!')
            escaped += u'!';
        escaped += c;
    }
    return escaped;
}

}  // namespace server
