#include "folders.h"

#include <QDir>
#include <QStandardPaths>

// Both folders come from QStandardPaths and are created with mkpath on every call. The mkpath
// result is ignored, so the path is returned even if creation failed.
QString AyarKlasoru() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           QLatin1String("/varlent");
    QDir().mkpath(folder);
    return folder;
}

QString BelgelerKlasoru() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(folder);
    return folder;
}
