// The Pendix program. It reads no command line.
#include "pendix/PendixApp.h"
#include "pendix/parts.h"

#include <platform/language.h>
#include <platform/paths.h>
#include <platform/qttranslation.h>

#include <QApplication>

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pendix"));
    // Qt's own buttons (Yes, No, Cancel) speak the program's language; English when
    // the translation is not installed.
    px::loadQtTranslation(px::languageNumber(px::skinOf(px::paths::programFolder())));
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
