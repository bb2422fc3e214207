#pragma once

#include <QTemporaryDir>

/// A home folder of the run's own for programs that drive the client outside CTest (the
/// benchmarks): what the client saves (the remembered login, the recent accounts, documents) goes
/// there instead of into the settings of whoever runs them. Made before the first setting is read;
/// removed with the object.
class OwnHome {
public:
    OwnHome() {
        qputenv("HOME", home_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral(".config")).toUtf8());
        qputenv("XDG_DATA_HOME", home_.filePath(QStringLiteral(".local/share")).toUtf8());
        qputenv("XDG_CACHE_HOME", home_.filePath(QStringLiteral(".cache")).toUtf8());
    }

private:
    QTemporaryDir home_;
};
