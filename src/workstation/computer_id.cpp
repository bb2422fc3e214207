/*
 * Builds the workstation identifier from the disk serial, or else the adapter address. Any
 * exception from either reader turns into empty text.
 */
#include "identity.h"

namespace {

template <typename Read>
QString trimmedOrEmpty(Read read) {
    try {
        return read().trimmed();
    } catch (...) {
        return {};
    }
}

}  // namespace

QString BilgisayarIdAl() {
    QString id = trimmedOrEmpty(DiskSeriNoAl);
    if (id.isEmpty()) {
        id = trimmedOrEmpty(MacAdresiAl);
    }
    return id.remove(QLatin1Char(' '));
}
