// The Pendix program. It reads no command line.
#include "pendix/PendixApp.h"
#include "pendix/parts.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pendix"));
#ifdef PENDIX_WITH_TRANSFER
    pendix::installSendRoad();
#endif
#ifdef PENDIX_WITH_DIALOGS
    pendix::installDialogs();
#endif
#ifdef PENDIX_WITH_DEVICE
    pendix::installDevice();
#endif
    CPendixApp app;
    app.InitInstance();
    return 0;
}
