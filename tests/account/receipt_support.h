#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QObject>
#include <QUrl>

namespace accounttest {

/// Stands in for the desktop's program for a file (QDesktopServices' handler of "file").
class FileOpener : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl& url) { opened << url; }
};

/// Puts a receipt downloaded earlier at `path`; false when it cannot be written.
inline bool writeStaleReceipt(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile stale(path);
    return stale.open(QIODevice::WriteOnly) && stale.write("eski makbuz") > 0;
}

}  // namespace accounttest
