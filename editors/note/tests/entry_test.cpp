// Note.so as the program binds it: NoteShow with a host and a data folder.
#include "notetest.h"

#include <pendix/modules.h>
#include <platform/module.h>

#include <QAction>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace { namespace PX_UNIT_ID {

using notetest::NoteTest;

TEST_F(NoteTest, NoteShowEditsTheHostsInstanceAndReportsTheSave) {
    host.m_nCurrentInstance = 2;
    host.m_strCurrentModeName = "Shopping";
    px::Module module;
    ASSERT_TRUE(module.load(px::test::binDir(), "Note.dll")) << module.error() << " in " << px::test::binDir();
    auto show = module.entry<PendixEditorEntry>("NoteShow");
    ASSERT_TRUE(show);
    // The module has its own copy of the dialog's class: it is driven by its commands.
    std::string title;
    std::function<void(int)> drive = [&](int tries) {
        QWidget* d = QApplication::activeModalWidget();
        if (!d) {
            if (tries < 500) QTimer::singleShot(10, [&drive, tries] { drive(tries + 1); });
            return;
        }
        title = d->windowTitle().toStdString();
        auto command = [d](int id) {
            for (QAction* a : d->actions())
                if (a->data().toInt() == id) a->trigger();
        };
        command(CNoteDlg::ID_SEND_NONE);
        command(CNoteDlg::ID_SAVE);
        command(CNoteDlg::ID_CLOSE);
        if (d->isVisible()) d->close();
    };
    QTimer::singleShot(0, [&drive] { drive(0); });
    EXPECT_EQ(show(dataDir().c_str(), &host), 1);
    EXPECT_EQ(title, "Shopping");
    EXPECT_EQ(host.m_nSaved, 1);
    // A new store of instance 2, saved with no note to send.
    CNotestore s;
    s.SetDataPath(dataDir());
    EXPECT_TRUE(px::paths::exists(s.FilePathIn(dataDir() + "/", 2)));
}

}}  // namespace
