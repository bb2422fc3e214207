/*
 * Serves one file, found by name in a configured folder, as a download. It answers 404 with a
 * short text when the folder is empty, when the name fails the plain-name check, or when no
 * readable regular file of that name is there.
 */
#include "server/web/setup_download.h"

#include <QDir>
#include <QFileInfo>
#include <QHttpServerResponse>
#include <QRegularExpression>

namespace web {

namespace {

bool isPlainFileName(const QString& name) {
    // The name must be 1 to 128 letters, digits, dots, underscores or hyphens and must not start
    // with a dot: "VarlentaSetup.exe" passes, while ".env", "a/b" and "a..b" (the last caught by
    // the ".." check) are refused.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]{0,127}$"));
    return plain.match(name).hasMatch() && !name.contains(QLatin1String(".."));
}

}  // namespace

QHttpServerResponse setupDownload(const QString& folder, const QString& name) {
    if (!folder.isEmpty() && isPlainFileName(name)) {
        const QFileInfo file(QDir(folder).filePath(name));
        if (file.isFile() && file.isReadable()) {
            QHttpServerResponse response = QHttpServerResponse::fromFile(file.absoluteFilePath());
            response.setHeader("Content-Type", "application/octet-stream");
            response.setHeader("Cache-Control", "no-store");
            return response;
        }
    }
    return QHttpServerResponse(QByteArrayLiteral("text/plain; charset=utf-8"),
                               QStringLiteral("Dosya bulunamadı.").toUtf8(),
                               QHttpServerResponse::StatusCode::NotFound);
}

}  // namespace web
