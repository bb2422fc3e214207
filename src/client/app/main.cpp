// varlenta-b2b: the dealer's ordering client.
#include "client/app/application.h"
#include "client/app/main_window.h"
#include "client/app/window_activation.h"
#include "wire/large_buffer.h"

#include <unistd.h>

int main(int argc, char** argv) {
    wire::keepFreedBuffersForReuse();
    // The embedded browser's engine will not start its sandbox for root and ends the whole program
    // when the card payment tab opens; run by root (a kiosk, a test machine) it does without.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    // On Linux the browser engine shows the page's contents to screen readers and automation
    // tools (AT-SPI) only when this is set; without it the card payment page is one empty document
    // to them. The engine builds that tree only once Qt's accessibility is active.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY")) {
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);  // the embedded browser needs it
    app::VarlentaApplication application(argc, argv);
    app::prepareProgram(application, application.arguments().mid(1));

    app::TForm1 form;
    if (!form.FormCreate()) {
        return 0;
    }
    app::setMaximised(form);
    form.show();
    return application.exec();
}
