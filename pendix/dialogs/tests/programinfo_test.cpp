// The Program Information dialog lists the program, then the libraries, of the program
// folder that carry a version stamp; files without one are left out.
#include "fixtures.h"

#include <dialogs/ProgramInfoDlg.h>

#include <QHeaderView>
#include <QTreeWidget>

#include <filesystem>

using dlgtest::DialogTest;

namespace { namespace PX_UNIT_ID {

// Fills the program folder with one file for each outcome: stamped programs and libraries that
// must be listed, and files that must be left out because they have no stamp or are not binaries
// at all.
class ProgramInfoTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        const std::string v1 = dlgtest::versionStamp("1.2.0.7");
        const std::string v2 = dlgtest::versionStamp("2.0.0.1");
        executable("Pendix", dlgtest::elfFile(&v1));
        executable("helper", dlgtest::elfFile(nullptr));  // a program without a version
        executable("run.sh", "#!/bin/sh\n");
        // Zonedial.so is written before Corestore.so but expected after it, so the order of
        // creation cannot pass for the right order.
        dir().write("prog/Zonedial.so", dlgtest::elfFile(&v2));
        dir().write("prog/Corestore.so", dlgtest::elfFile(&v1));
        dir().write("prog/Plain.so", dlgtest::elfFile(nullptr));  // no version stamp
        dir().write("prog/Broken.so", "not a library");
        dir().write("prog/ORBISK.INI", "[Main]\r\n");
    }
    void executable(const std::string& name, const std::string& bytes) {
        const std::string path = dir().write("prog/" + name, bytes);
        // Adds the owner's execute bit and keeps the other permissions. The libraries are written
        // without this step.
        std::filesystem::permissions(path, std::filesystem::perms::owner_exec,
                                     std::filesystem::perm_options::add);
    }
};


TEST_F(ProgramInfoTest, ListsVersionedProgramsThenLibraries) {
    using Rows = std::vector<std::pair<std::string, std::string>>;
    const Rows expected = {{"Pendix", "1.2.0.7"}, {"Corestore.so", "1.2.0.7"}, {"Zonedial.so", "2.0.0.1"}};
    // The file search is checked by itself first, so a failure here can be told from one in
    // filling the list below.
    EXPECT_EQ(CProgramInfoDlg::VersionedFiles(programDir()), expected);

    CProgramInfoDlg dlg;
    dlg.show();
    dlgtest::settle();
    QTreeWidget* list = dlg.List();
    // Stops the test on a wrong count, because the loop uses each item without checking it for
    // null.
    ASSERT_EQ(list->topLevelItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list->topLevelItem(i)->text(0).toStdString(), expected[i].first);
        EXPECT_EQ(list->topLevelItem(i)->text(1).toStdString(), expected[i].second);
    }
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("File"));
    EXPECT_EQ(list->header()->sectionSize(0), 300);
    EXPECT_EQ(list->header()->sectionSize(1), 125);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Program Information"));
    dlgtest::shot(&dlg, "program-info");
    dlg.accept();
    EXPECT_EQ(dlg.result(), dialogs::IDOK);
}

TEST_F(ProgramInfoTest, FrenchTitles) {
    CProgramInfoDlg dlg;
    // Set before show, so the dialog comes up with its French texts. The second column's title is
    // the same word in both languages.
    dlg.m_nLanguageOffset = 1000;
    dlg.show();
    dlgtest::settle();
    EXPECT_EQ(dlg.List()->headerItem()->text(0), QStringLiteral("Fichier"));
    EXPECT_EQ(dlg.List()->headerItem()->text(1), QStringLiteral("Version"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Informations sur le programme"));
    dlg.reject();
}

}}  // namespace
