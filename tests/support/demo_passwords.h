#pragma once

#include <QRegularExpression>
#include <QString>

#include "wire/channel.h"
#include "wire/methods/method_call.h"

namespace testsupport {

/// The password the demo data gives a user: the named demo users have their own, the numbered
/// representatives and account users "SIFRE" + their number.
inline QString demoPassword(const QString& userName) {
    static const QHash<QString, QString> named = {{"TEMSILCI", "TEMSILCI1"}, {"MUDUR", "MUDUR2"},
                                                  {"MUSTERI", "MUSTERI3"},   {"BAYI", "BAYI4"},
                                                  {"PASIF", "PASIF"},        {"DEMO", "DEMO"}};
    if (named.contains(userName))
        return named.value(userName);
    static const QRegularExpression numbered(QStringLiteral("^(?:CARI|TEMSILCI)(\\d+)$"));
    const QRegularExpressionMatch m = numbered.match(userName);
    return m.hasMatch() ? QStringLiteral("SIFRE") + m.captured(1) : QString();
}

/// Opens a session for the demo user on `channel` (OturumAc with the demo password) and returns
/// its token; the channel's requests carry it from then on. Throws wire::Error when refused.
inline QByteArray openDemoSession(wire::Channel& channel, const QString& userName) {
    const wire::MethodAnswer answer =
        wire::callMethod(channel, *wire::findMethod(u"OturumAc"),
                         {wire::Value::text(userName), wire::Value::text(demoPassword(userName))});
    const QByteArray token = QByteArray::fromHex(answer.result.toText().toLatin1());
    channel.setSessionToken(token);
    return token;
}

}  // namespace testsupport
