#include "server/mail/mime_message.h"

#include <QRegularExpression>

namespace server {
namespace {

constexpr qsizetype kLineLimit = 76;

/// RFC 2047 "B" words of at most 75 characters each, cut between characters, never inside one.
QByteArray encodedWords(const QString& text) {
    // "=?UTF-8?B?" and "?=" take 12 of the 75; 60 characters of base64 carry 45 bytes.
    constexpr qsizetype kBytesPerWord = 45;
    QList<QByteArray> words;
    QByteArray chunk;
    for (const char32_t c : text.toUcs4()) {
        const QByteArray bytes = QString::fromUcs4(&c, 1).toUtf8();
        if (chunk.size() + bytes.size() > kBytesPerWord) {
            words.append(chunk);
            chunk.clear();
        }
        chunk += bytes;
    }
    words.append(chunk);
    QByteArray out;
    for (const QByteArray& w : words) {
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + w.toBase64() + "?=";
    }
    return out;
}

/// One line of text in quoted-printable, broken with soft line breaks to at most 76 characters.
QByteArray quotedPrintableLine(const QByteArray& line) {
    QByteArray out;
    qsizetype column = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        const bool last = i + 1 == line.size();
        // Blanks at the end of a line would be lost on the way; a dot opening a line is
        // encoded too, so no relay mistakes it for the end of the message.
        const bool plain = (c >= 33 && c <= 126 && c != '=' && !(c == '.' && column == 0)) ||
                           ((c == ' ' || c == '\t') && !last);
        const QByteArray piece =
            plain ? QByteArray(1, char(c))
                  : "=" + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
        if (column + piece.size() > kLineLimit - 1) {
            out += "=\r\n";
            column = 0;
        }
        out += piece;
        column += piece.size();
    }
    return out;
}

QByteArray address(const QString& a) {
    return "<" + a.toLatin1() + ">";
}

}  // namespace

bool isMailAddress(const QString& a) {
    static const QRegularExpression shape(
        QStringLiteral("^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)*$"));
    return a.size() <= 254 && shape.match(a).hasMatch();
}

QByteArray toMime(const MailMessage& m) {
    QByteArray out;
    auto header = [&](const char* name, const QByteArray& value) {
        out += name;
        out += ": ";
        out += value;
        out += "\r\n";
    };
    header("Date", m.date.toString(Qt::RFC2822Date).toLatin1());
    header("From", encodedWords(m.fromName) + " " + address(m.from));
    QByteArrayList to;
    for (const QString& a : m.to)
        to.append(address(a));
    header("To", to.join(", "));
    if (!m.replyTo.isEmpty())
        header("Reply-To", address(m.replyTo));
    header("Subject", encodedWords(m.subject));
    header("Message-ID", address(m.messageId));
    header("MIME-Version", "1.0");
    header("Content-Type", "text/plain; charset=UTF-8");
    header("Content-Transfer-Encoding", "quoted-printable");
    out += "\r\n";
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    for (const QString& line : m.body.split(lineEnd))
        out += quotedPrintableLine(line.toUtf8()) + "\r\n";
    return out;
}

}  // namespace server
