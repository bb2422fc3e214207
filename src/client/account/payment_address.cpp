#include "client/account/payment_address.h"

#include <QUrl>

namespace account {
namespace {

QString queryValue(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

}  // namespace

QString paymentAddress(const QString& webBase, int carino, const QString& cariAdi,
                       const QString& bakiye) {
    return webBase + u"tebrakart.html?carino="_qs + QString::number(carino) +
           u"&sube=MERKEZ&firmasi="_qs + queryValue(cariAdi) + u"&bakiye="_qs + queryValue(bakiye);
}

}  // namespace account
