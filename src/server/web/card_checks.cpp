#include "server/web/card_checks.h"

#include <QRegularExpression>

namespace web {

QString cardDigits(const QString& typed) {
    QString digits;
    for (const QChar c : typed) {
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
        else if (c != u' ' && c != u'-')
            return {};
    }
    return digits.size() >= 12 && digits.size() <= 19 ? digits : QString();
}

bool luhnValid(const QString& digits) {
    if (digits.isEmpty())
        return false;
    int sum = 0;
    bool twice = false;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        int d = digits.at(i).digitValue();
        if (d < 0)
            return false;
        if (twice) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        sum += d;
        twice = !twice;
    }
    return sum % 10 == 0;
}

QString maskCard(const QString& digits) {
    if (digits.size() < 10)
        return QString(digits.size(), u'*');
    QString masked = digits.left(6) + QString(digits.size() - 10, u'*') + digits.right(4);
    for (qsizetype at = 4; at < masked.size(); at += 5)
        masked.insert(at, u' ');
    return masked;
}

std::optional<CardExpiry> parseExpiry(const QString& typed) {
    static const QRegularExpression shape(QStringLiteral("^(\\d{2})\\s*/?\\s*(\\d{2}|\\d{4})$"));
    const QRegularExpressionMatch m = shape.match(typed.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    CardExpiry e{m.captured(1).toInt(), m.captured(2).toInt()};
    if (e.month < 1 || e.month > 12)
        return std::nullopt;
    if (e.year < 100)
        e.year += 2000;
    return e;
}

bool expiredOn(const CardExpiry& expiry, const QDate& day) {
    return day.year() * 12 + day.month() > expiry.year * 12 + expiry.month;
}

std::optional<server::Kurus> parseAmount(const QString& typed) {
    // Turkish with thousands dots and a decimal comma, or plain digits with either separator.
    static const QRegularExpression turkish(
        QStringLiteral("^(\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,(\\d{1,2}))?$"));
    static const QRegularExpression dotted(QStringLiteral("^(\\d+)\\.(\\d{1,2})$"));
    QString text = typed.trimmed();
    if (text.endsWith(QStringLiteral("TL"), Qt::CaseInsensitive))
        text = text.chopped(2).trimmed();
    QRegularExpressionMatch m = dotted.match(text);
    if (!m.hasMatch())
        m = turkish.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString whole = m.captured(1).remove(u'.');
    if (whole.size() > 12)
        return std::nullopt;
    const QString cents = (m.captured(2) + QStringLiteral("00")).left(2);
    return whole.toLongLong() * 100 + cents.toInt();
}

}  // namespace web
