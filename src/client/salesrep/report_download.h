#pragma once

#include <QDate>
#include <QString>

class ServerConnection;

namespace salesrep {

/// What RaporGetir is asked for: report number, account, representative name and dates.
struct ReportRequest {
    int raporno = 0;
    int carino = 0;
    QString saticiadi;
    QDate tarih1;
    QDate tarih2;
};

/// Where a report is kept: "rapor" + (report number + account number) + ".pdf" in the user's
/// documents folder (report 6 of account 1234 is rapor1240.pdf).
QString reportPath(int raporno, int carino);

/// Fetches `request` for the user `idno` on `bag` into reportPath(): a file already there is
/// removed first; the report is saved only when its whole announced length arrived. Opening
/// `bag` is tried once and its error escapes, as does a refusal of the server; a call that fails
/// on the way is ignored. Returns whether a file was saved.
bool RaporKaydet(ServerConnection& bag, int idno, const ReportRequest& request);

}  // namespace salesrep
