/*
 * Gathers browser facts for the workstation: it encodes addresses as URLs, finds a Chrome or
 * Chromium executable under the system root, and holds the embedded engine's major version. That
 * version is process-wide state: setBrowserVersion stores it and IeSurumu reads it atomically, so
 * any thread may read it.
 */
#include "browser.h"

#include <QFileInfo>
#include <QUrl>
#include <atomic>

#include "system_root.h"

namespace {

// Zero until setBrowserVersion runs. Atomic so that a reader on another thread never sees a
// half-written value.
std::atomic<int> embeddedEngineMajorVersion{0};

// The places where the Chrome and Chromium packages of the usual distributions put their program.
const char* const kChromePaths[] = {
    "usr/bin/google-chrome-stable", "usr/bin/google-chrome",
    "opt/google/chrome/chrome",     "usr/bin/chromium",
    "usr/bin/chromium-browser",     "snap/bin/chromium",
};

}  // namespace

QString UrlKodla(const QString& address) {
    const QUrl url(address, QUrl::TolerantMode);
    if (url.isValid()) {
        return QString::fromLatin1(url.toEncoded());
    }
    // QUrl could not parse the address even in tolerant mode, so the whole text is
    // percent-encoded. The reserved delimiters and '%' are kept as they stand, so the address
    // structure and any existing escapes survive.
    return QString::fromLatin1(QUrl::toPercentEncoding(address, ":/?#[]@!$&'()*+,;=%"));
}

QString ChromeYolu() {
    // The first listed path that is a regular file wins, so the list order decides between Chrome
    // and Chromium.
    for (const char* path : kChromePaths) {
        const QString fullPath = systemPath(QString::fromLatin1(path));
        if (QFileInfo(fullPath).isFile()) {
            return fullPath;
        }
    }
    return {};
}

int IeSurumu() {
    return embeddedEngineMajorVersion.load();
}

void setBrowserVersion(int majorVersion) {
    embeddedEngineMajorVersion.store(majorVersion);
}
