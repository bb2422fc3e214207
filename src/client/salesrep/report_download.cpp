#include "client/salesrep/report_download.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <exception>

#include "client/account/receipt_download.h"
#include "client/server/server_connection.h"
#include "client/server/server_methods_client.h"
#include "client/server/table_results.h"
#include "wire/error.h"
#include "wire/ole_date.h"
#include "workstation/folders.h"

namespace salesrep {

QString reportPath(int raporno, int carino) {
    return BelgelerKlasoru() + u"/rapor"_qs + QString::number(raporno + carino) + u".pdf"_qs;
}

bool RaporKaydet(ServerConnection& bag, int idno, const ReportRequest& request) {
    const QString path = reportPath(request.raporno, request.carino);
    if (QFileInfo::exists(path)) {
        QFile::remove(path);
    }
    bag.open();
    const auto closing = qScopeGuard([&bag] { bag.close(); });
    try {
        TServerMethods1Client proxy(bag);
        qint64 size = 0;
        QIODevice* stream = proxy.RaporGetir(request.raporno, request.raporno, idno, request.carino,
                                             request.saticiadi, wire::dateToOleDate(request.tarih1),
                                             wire::dateToOleDate(request.tarih2), size);
        if (size != 0) {
            const QByteArray report = receiveStream(stream, size);
            if (!report.isEmpty()) {
                return account::writeWholeFile(path, report);
            }
        }
    } catch (const wire::Error& e) {
        // A report that did not arrive whole is not saved; nothing is opened or reported. A
        // refusal of the server (an account it does not know, an ended session) is its message:
        // without it the user waited for a report that never came.
        if (!wire::isTransportError(e)) {
            throw;
        }
    } catch (const std::exception&) {
        // Nor is a report that could not be read.
    }
    return false;
}

}  // namespace salesrep
