#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include "server/dispatch/method_table.h"
#include "wire/methods/method_catalogue.h"

// Every method the client can call reaches a handler of the server. (That every handler answers a
// catalogued method is checked when the table is built.)
class MethodCoverageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyClientMethodHasAHandler() {
        const server::MethodTable& table = server::MethodTable::instance();
        QStringList missing;
        for (const wire::MethodSpec& spec : wire::methodCatalogue()) {
            if (spec.calledByClient && !table.find(spec.name))
                missing << spec.name;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", ")));
    }

    // The proxy offers every catalogued method, the desktop program's own and the further ones;
    // the server answers the program's own. A call of a proxy method anywhere in the program
    // (outside the proxy itself) must therefore reach a handler, or it fails only when a user
    // gets there.
    void everyMethodTheProgramCallsHasAHandler() {
        const server::MethodTable& table = server::MethodTable::instance();
        QString program;
        QDirIterator it(QStringLiteral(VARLENTA_SOURCE_DIR "/src/client"),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.contains(u"/src/client/server/"))
                continue;
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            program += QString::fromUtf8(file.readAll());
        }
        QVERIFY(!program.isEmpty());
        QStringList missing;
        for (const wire::MethodSpec& spec : wire::methodCatalogue()) {
            const QRegularExpression call(QStringLiteral(R"re((->|\.)%1\s*\()re").arg(spec.name));
            if (program.contains(call) && !table.find(spec.name))
                missing << spec.name;
        }
        QVERIFY2(missing.isEmpty(),
                 qPrintable(u"called without a handler: "_qs + missing.join(u", ")));
    }
};

QTEST_APPLESS_MAIN(MethodCoverageTest)
#include "tst_method_coverage.moc"
