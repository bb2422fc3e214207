#include "client/account/receipt_download.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <QUrl>
#include <exception>

#include "client/server/server_connection.h"
#include "client/server/server_methods_client.h"
#include "client/server/table_results.h"
#include "workstation/folders.h"

namespace account {
bool writeWholeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QString receiptPath(int sirano) {
    return BelgelerKlasoru() + u"/sanalposodeme"_qs + QString::number(sirano) + u".pdf"_qs;
}

bool SanalPosMakbuzuKaydet(ServerConnection& con, int sirano, const QString& path) {
    if (QFileInfo::exists(path)) {
        QFile::remove(path);
    }
    con.open();
    const auto closing = qScopeGuard([&con] { con.close(); });
    try {
        TServerMethods1Client proxy(con);
        qint64 boy = 0;
        QIODevice* stream = proxy.SAnalPosPdfVer(sirano, boy);
        if (boy != 0) {
            const QByteArray receipt = receiveStream(stream, boy);
            if (!receipt.isEmpty()) {
                return writeWholeFile(path, receipt);
            }
        }
    } catch (const std::exception&) {
        // A receipt that did not arrive whole is simply not saved; the caller opens nothing.
    }
    return false;
}

bool openWithDesktop(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace account
