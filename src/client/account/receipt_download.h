#pragma once

#include <QByteArray>
#include <QString>

class ServerConnection;

namespace account {

/// Where the receipt of card payment `sirano` is kept: "sanalposodeme<sirano>.pdf" in the user's
/// documents folder.
QString receiptPath(int sirano);

/// Fetches the receipt of card payment `sirano` (`SAnalPosPdfVer`) on `con` and saves it to `path`
/// only when its whole announced length arrived; a file already at `path` is removed first, so a
/// stale receipt is never left in its place. Opening `con` is tried once and its error escapes;
/// an error of the call or of writing leaves no file. Returns whether the file was saved.
bool SanalPosMakbuzuKaydet(ServerConnection& con, int sirano, const QString& path);

/// Writes `bytes` to `path` as a whole or not at all (the folder is made when missing).
bool writeWholeFile(const QString& path, const QByteArray& bytes);

/// Opens a file with the desktop's program for its type (the user's PDF viewer for a receipt).
bool openWithDesktop(const QString& path);

}  // namespace account
