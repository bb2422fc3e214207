#include "server/process_memory.h"

#include <QFile>

namespace server {

ProcessMemory ProcessMemory::current() {
    ProcessMemory m;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return m;
    const auto kb = [](const QByteArray& line) {
        return line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLongLong();
    };
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("RssAnon:"))
            m.ownKb = kb(line);
        else if (line.startsWith("RssFile:"))
            m.fileKb = kb(line);
        else if (line.startsWith("RssShmem:"))
            m.sharedKb = kb(line);
    }
    return m;
}

}  // namespace server
