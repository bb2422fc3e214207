#pragma once

#include <QString>

class QHttpServerResponse;

namespace web {

/// The answer to "/exe/NAME": the file NAME of the dealer's download folder (the client's setup,
/// "VarlentaSetup.exe"), or 404 when the folder is not set, the name is not a plain file name or
/// no such file is there. Nothing outside the folder is ever served.
QHttpServerResponse setupDownload(const QString& folder, const QString& name);

}  // namespace web
