#include "client/app/application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QProcessEnvironment>
#include <QThread>
#include <QTranslator>
#include <cstdio>

#include "client/app/configuration.h"
#include "client/app/error_display.h"
#include "client/app/theme.h"
#include "client/app/window_activation.h"
#include "client/server/baglanti_kur.h"
#include "client/ui/mesaj_goster.h"

namespace app {

VarlentaApplication::VarlentaApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool VarlentaApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showError(std::current_exception());
        return false;
    }
}

void prepareProgram(QApplication& application, const QStringList& arguments) {
    QStringList problems;
    setConfiguration(Configuration::fromOverrides(
        arguments, QProcessEnvironment::systemEnvironment(), &problems));
    for (const QString& problem : problems) {
        std::fprintf(stderr, "varlenta-b2b: %s\n", qPrintable(problem));
    }
    initResources();
    applyTheme(application);
    installQtTranslations(application);
    installConnectionFeedback();
    installWindowActivation(application);
}

void installQtTranslations(QCoreApplication& application) {
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qt"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;  // without the translations Qt's own texts stay English
    }
}

void installConnectionFeedback() {
    setConnectionErrorReporter([] { ui::showConnectionError(); });
    setConnectionWaitIndicator([](bool busy) {
        // Only the main thread's waits block the user; a worker's wait shows its own animation.
        // A worker still waiting while the program ends finds no application any more.
        const QCoreApplication* application = QCoreApplication::instance();
        if (!application || QThread::currentThread() != application->thread()) {
            return;
        }
        if (busy) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            QGuiApplication::restoreOverrideCursor();
        }
    });
}

}  // namespace app
