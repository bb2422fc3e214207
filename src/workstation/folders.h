#pragma once

#include <QString>

/// The program's settings folder: "varlent" under the user's configuration folder
/// ($XDG_CONFIG_HOME, else ~/.config). Created when missing.
QString AyarKlasoru();
/// The user's documents folder, where receipts, reports and Excel workbooks go. Created when
/// missing: a new account may have none, and the save dialog then offered a file named "Documents"
/// in the home folder.
QString BelgelerKlasoru();
