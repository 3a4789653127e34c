// libFuzzer target: any bytes as a contact file through the contacts dialog, offscreen.
#include "contactpath.h"

#include <dialbook/Dialbook.h>

#include <QDir>

#include <cstdlib>
#include <memory>

// The dialog is built on the first input and kept for all later ones. That works because
// RunContactPath deletes every contact it added, so the next input again starts from an empty
// list.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CPhoneDlg* dlg = [] {
        // A platform already set in the environment is kept, as the last argument is 0. This must
        // run before QApplication is made, which reads it.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        const QString folder = QDir::temp().filePath(QStringLiteral("pendix-phone-fuzz"));
        QDir().mkpath(folder + QStringLiteral("/data"));
        setenv("PENDIX_PROGRAM_DIR", (folder + QStringLiteral("/")).toLocal8Bit().constData(), 1);
        setenv("PENDIX_CONFIG_DIR", (folder + QStringLiteral("/")).toLocal8Bit().constData(), 1);
        // Static because QApplication keeps using argc and argv after this lambda returns.
        static int argc = 1;
        static char name[] = "phonedlg_fuzz";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        DialbookInitDLL();
        {
            CPhoneData empty;  // an empty phone book, so no samples are made
            empty.SetDataPath((folder + QStringLiteral("/data")).toStdString());
            empty.SaveData();
        }
        auto* d = new CPhoneDlg(0);
        d->m_strDataFolder = (folder + QStringLiteral("/data")).toStdString();
        d->show();
        return d;
    }();
    phone::fuzz::RunContactPath(*dlg, data, size);
    return 0;
}
