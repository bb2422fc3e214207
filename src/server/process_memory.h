#pragma once

#include <QString>
#include <QtGlobal>

namespace server {

/// The resident memory of this process as the kernel counts it, in kB (/proc/self/status).
struct ProcessMemory {
    qint64 ownKb = 0;     ///< anonymous pages: heap, stacks, caches; what the server itself holds
    qint64 fileKb = 0;    ///< pages of mapped files: the program, its libraries, the database file
    qint64 sharedKb = 0;  ///< shared memory, e.g. SQLite's WAL index (…sqlite-shm)

    static ProcessMemory current();
};

}  // namespace server
