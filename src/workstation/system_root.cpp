/*
 * Keeps the one root folder that every system read goes through. An explicit root set under a
 * mutex wins, else the VARLENTA_SYSTEM_ROOT variable, else "/". systemPath joins relative paths
 * under it and readSystemFile reads through it, so changing the root redirects every lookup.
 */
#include "system_root.h"

#include <QDir>
#include <QFile>
#include <mutex>

namespace {

std::mutex rootMutex;
QString explicitRoot;

// Empty text means "/". cleanPath drops a trailing slash, so "/tmp/fix/" and "/tmp/fix" are the
// same root, and only a real "/" counts as live.
QString cleanRoot(const QString& root) {
    if (root.isEmpty()) {
        return QStringLiteral("/");
    }
    return QDir::cleanPath(root);
}

}  // namespace

void setSystemRoot(const QString& root) {
    std::lock_guard lock(rootMutex);
    explicitRoot = root;
}

QString systemRoot() {
    {
        std::lock_guard lock(rootMutex);
        if (!explicitRoot.isEmpty()) {
            return cleanRoot(explicitRoot);
        }
    }
    // The variable is read again on every call, outside the lock, so a change to it takes effect
    // at once.
    return cleanRoot(qEnvironmentVariable("VARLENTA_SYSTEM_ROOT"));
}

bool isLiveSystemRoot() {
    return systemRoot() == QLatin1String("/");
}

QString systemPath(QStringView relativePath) {
    QString root = systemRoot();
    if (!root.endsWith(QLatin1Char('/'))) {
        root += QLatin1Char('/');
    }
    // Leading slashes are stripped, so "/etc/passwd" still lands under the root instead of
    // escaping it.
    while (relativePath.startsWith(QLatin1Char('/'))) {
        relativePath = relativePath.mid(1);
    }
    return root + relativePath.toString();
}

std::optional<QByteArray> readSystemFile(QStringView relativePath) {
    QFile file(systemPath(relativePath));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QByteArray contents = file.readAll();
    // Every trailing '\n' and '\r' is chopped, so "eth0\r\n" becomes "eth0".
    while (contents.endsWith('\n') || contents.endsWith('\r')) {
        contents.chop(1);
    }
    return contents;
}
