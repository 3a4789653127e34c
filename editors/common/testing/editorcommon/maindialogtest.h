// Test support for an editor module's main dialog: a temporary program and data folder,
// fixed dialog units, recorded messages, a host for mode instance 0 and the dialog
// (Dlg(dataFolder, instance)) opened over them. A module's fixture adds its store file.
#pragma once

#include <corestore/Corestore.h>
#include <platform/messages.h>
#include <testenv.h>
#include <uikit/dialogunits.h>

#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace editorcommon::test {

template <typename Dlg>
class MainDialogTest : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        uikit::DialogUnits::setFixedBase(6, 13);
        QDir().mkpath(QString::fromStdString(programDir()));
        data = dir().path() + "data";
        QDir().mkpath(QString::fromStdString(data));
        messages = std::make_unique<px::ScriptedMessages>();
        host.m_nCurrentInstance = 0;
        host.m_nLanguageOffset = 0;
    }
    void TearDown() override {
        dlg.reset();
        messages.reset();
        uikit::DialogUnits::clearFixedBase();
        TempFolderTest::TearDown();
    }
    Dlg& open() {
        dlg = std::make_unique<Dlg>(data, 0);
        dlg->m_pHost = &host;
        dlg->show();
        return *dlg;
    }
    std::vector<std::string> texts() const { return messages->texts(); }

    // The widget's picture; with a folder (none: nullptr), saved there as name.png too.
    static QImage shotInto(const char* folder, QWidget* w, const char* name) {
        QImage img = w->grab().toImage();
        if (folder) {
            QDir().mkpath(QString::fromUtf8(folder));
            img.save(QString::fromUtf8(folder) + QStringLiteral("/") + QLatin1String(name) + QStringLiteral(".png"));
        }
        return img;
    }

    std::string data;
    CCorestore host;
    std::unique_ptr<px::ScriptedMessages> messages;
    std::unique_ptr<Dlg> dlg;
};

}  // namespace editorcommon::test
