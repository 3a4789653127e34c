// The settings file byte for byte: what a new file holds, a file read and written back
// unchanged, and the files that cannot be used (cut, of another version) set aside
// before anything is written in their place.
#include "MailbookSettings.h"
#include "MailbookStrings.h"

#include <platform/messages.h>
#include <platform/paths.h>
#include <testenv.h>

#include <addintest.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace { namespace PX_UNIT_ID {

using mailbook::Brand;
using mailbook::COutlookData;

std::string bytes(std::initializer_list<unsigned> values) {
    std::string s;
    for (unsigned v : values) s += static_cast<char>(v);
    return s;
}

// A new file: version 1, every number 0, both times 1900-01-01 00:00.
const std::string kDefaultFile = bytes({
    0x01, 0x00,                                      // version 1
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // the two kept flags
    0x00, 0x00, 0x00, 0x00,                          // include company
    0x00, 0x00, 0x00, 0x00,                          // include e-mail
    0x00, 0x00, 0x00, 0x00,                          // include job title
    0x00, 0x00, 0x00, 0x00,                          // include address
    0x00, 0x00, 0x00, 0x00,                          // contacts: status valid
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40,  //   2.0 = 1900-01-01
    0x00, 0x00, 0x00, 0x00,                          // occasions: status valid
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40,  //   2.0
    0x00, 0x00, 0x00, 0x00,                          // the closing int32 0
});

// A used file: flags 7 and -1, company, job title and address chosen, e-mail not;
// contacts last imported 2006-07-05 12:00 (38903.5), occasions never (a null time).
const std::string kUsedFile = bytes({
    0x01, 0x00,                                      // version 1
    0x07, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,  // flags 7 and -1
    0x01, 0x00, 0x00, 0x00,                          // include company
    0x00, 0x00, 0x00, 0x00,                          // include e-mail
    0x01, 0x00, 0x00, 0x00,                          // include job title
    0x01, 0x00, 0x00, 0x00,                          // include address
    0x00, 0x00, 0x00, 0x00,                          // contacts: status valid
    0x00, 0x00, 0x00, 0x00, 0xF0, 0xFE, 0xE2, 0x40,  //   38903.5
    0x02, 0x00, 0x00, 0x00,                          // occasions: status null
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  //   0.0
    0x00, 0x00, 0x00, 0x00,                          // the closing int32 0
});

class Settings : public mailrules::test::AddInsFolderTest {
protected:
    COutlookData settings(int instance = 0, int offset = 0) {
        COutlookData s(Brand::make("", offset), instance);
        s.SetDataPath(folder.substr(0, folder.size() - 1));
        return s;
    }
    std::string read(const std::string& name) { return px::paths::readFile(folder + name).value_or("<none>"); }
    void write(const std::string& name, const std::string& b) { dir().write("AddIns/" + name, b); }
};

TEST_F(Settings, AMissingFileIsMadeWithTheDefaults) {
    px::ScriptedMessages messages;
    COutlookData s = settings();
    EXPECT_EQ(s.Load(), 0);
    EXPECT_EQ(read("Mailbook.bin"), kDefaultFile);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Settings, AUsedFileIsReadAndWrittenBackUnchanged) {
    write("Mailbook.bin", kUsedFile);
    px::ScriptedMessages messages;
    COutlookData s = settings();
    ASSERT_EQ(s.Load(), 1);
    EXPECT_EQ(s.m_nFlag1, 7);
    EXPECT_EQ(s.m_nFlag2, -1);
    EXPECT_EQ(s.m_nIncludeCompany, 1);
    EXPECT_EQ(s.m_nIncludeEmail, 0);
    EXPECT_EQ(s.m_nIncludeJobTitle, 1);
    EXPECT_EQ(s.m_nIncludeAddress, 1);
    EXPECT_EQ(s.m_dtContactsLastImport, (px::OleDateTime{38903.5, px::DateStatus::Valid}));
    EXPECT_EQ(s.m_dtOccasionsLastImport, (px::OleDateTime{0.0, px::DateStatus::Null}));
    std::filesystem::remove(folder + "Mailbook.bin");
    ASSERT_EQ(s.Save(), 1);
    EXPECT_EQ(read("Mailbook.bin"), kUsedFile);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Settings, EveryInstanceHasItsOwnFile) {
    write("Mailbook.bin", kUsedFile);
    COutlookData s = settings(1);
    EXPECT_EQ(s.FileName(), "Mailbook1.bin");
    EXPECT_EQ(s.Load(), 0);
    EXPECT_EQ(read("Mailbook1.bin"), kDefaultFile);
    EXPECT_EQ(read("Mailbook.bin"), kUsedFile);
    EXPECT_EQ(settings(12).FileName(), "Mailbook12.bin");
}

TEST_F(Settings, AFileSpelledInAnotherCaseIsTheSameFile) {
    write("MAILBOOK.BIN", kUsedFile);
    COutlookData s = settings();
    EXPECT_EQ(s.Load(), 1);
    EXPECT_EQ(s.m_nIncludeCompany, 1);
}

// Files that cannot be used: each is moved aside whole, the warning says where, and what
// the run goes on with is the defaults.
struct UnusableCase {
    const char* name;
    std::string file;
    int loadResult;       // 0: made anew at once; 1: the defaults serve this run
    bool newFileAtOnce;   // a new file is written by the load itself
};

class UnusableFile : public Settings, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableFile, IsKeptAsideBeforeAnythingIsWrittenInItsPlace) {
    const UnusableCase& c = GetParam();
    write("Mailbook.bin", c.file);
    px::ScriptedMessages messages;
    COutlookData s = settings(0, 3000);
    EXPECT_EQ(s.Load(), c.loadResult);
    EXPECT_EQ(read("Mailbook.bin.unreadable"), c.file);
    EXPECT_EQ(read("Mailbook.bin"), c.newFileAtOnce ? kDefaultFile : "<none>");
    EXPECT_EQ(s.m_nIncludeCompany, 0);
    EXPECT_EQ(s.m_dtContactsLastImport, COutlookData::neverImported());
    ASSERT_EQ(messages.shown().size(), 1u);
    const px::Message& m = messages.shown()[0];
    EXPECT_EQ(m.icon, px::MsgIcon::Warning);
    EXPECT_EQ(m.caption, "Olvari Norvane USB");
    EXPECT_EQ(m.text.rfind(mailbook::text(mailbook::IDS_UNKNOWN_VERSION, 3000), 0), 0u) << m.text;
    EXPECT_NE(m.text.find("Mailbook.bin.unreadable"), std::string::npos) << m.text;

    // The next save writes a new file; the one kept aside stays as it was.
    s.m_nIncludeEmail = 1;
    EXPECT_EQ(s.Save(), 1);
    EXPECT_EQ(read("Mailbook.bin.unreadable"), c.file);
    EXPECT_EQ(read("Mailbook.bin")[14], 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableFile,
    ::testing::Values(
        UnusableCase{"Empty", "", 0, true},
        UnusableCase{"OneByte", bytes({0x01}), 0, true},
        UnusableCase{"CutInTheTimes", kUsedFile.substr(0, 40), 0, true},
        UnusableCase{"WithoutTheClosingZero", kUsedFile.substr(0, kUsedFile.size() - 1), 0, true},
        UnusableCase{"VersionTwo", bytes({0x02, 0x00}) + kUsedFile.substr(2), 1, false},
        UnusableCase{"VersionZero", bytes({0x00, 0x00}) + kUsedFile.substr(2), 1, false},
        UnusableCase{"CutVersionTwo", bytes({0x02, 0x00, 0x07}), 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Settings, ASecondUnusableFileIsKeptBesideTheFirst) {
    write("Mailbook.bin.unreadable", "first");
    write("Mailbook.bin", "2");  // one byte: not even a version
    px::ScriptedMessages messages;
    COutlookData s = settings();
    EXPECT_EQ(s.Load(), 0);
    EXPECT_EQ(read("Mailbook.bin.unreadable"), "first");
    EXPECT_EQ(read("Mailbook.bin.unreadable-2"), "2");
    EXPECT_EQ(read("Mailbook.bin"), kDefaultFile);
}

TEST_F(Settings, AFailedSaveWarnsAndLeavesTheOldFile) {
    write("Mailbook.bin", kUsedFile);
    COutlookData s = settings(0, 1000);
    ASSERT_EQ(s.Load(), 1);
    s.m_nIncludeEmail = 1;
    px::ScriptedMessages messages;
    px::test::withFileSizeLimit(10, [&] { EXPECT_EQ(s.Save(), 0); });
    EXPECT_EQ(read("Mailbook.bin"), kUsedFile);
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0], mailbook::text(mailbook::IDS_WRITE_ERROR, 1000));
    EXPECT_EQ(messages.shown()[0].icon, px::MsgIcon::Warning);
}

TEST_F(Settings, AGoneFolderFailsTheSave) {
    COutlookData s = settings();
    std::filesystem::remove_all(folder);
    px::ScriptedMessages messages;
    EXPECT_EQ(s.Load(), 0);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{mailbook::text(mailbook::IDS_WRITE_ERROR, 0)});
}

TEST(Brand, TheSkinChoosesTheCaptionAndTheCheckBoxText) {
    const Brand olvari = Brand::make("", 0);
    EXPECT_EQ(olvari.caption, "Olvari Norvane USB");
    EXPECT_EQ(olvari.autoImportText, "&Import items automatically when starting Olvari Norvane USB.");
    const Brand pacefield = Brand::make("Pacefield", 2000);
    EXPECT_EQ(pacefield.caption, "Pacefield Stride_Log_Suite");
    EXPECT_EQ(pacefield.autoImportText,
              mailbook::text(mailbook::IDS_AUTO_IMPORT_PACEFIELD, 2000));
    EXPECT_NE(pacefield.autoImportText, mailbook::text(mailbook::IDS_AUTO_IMPORT_PACEFIELD, 0));
}

TEST(Strings, EveryTextIsThereInEveryLanguage) {
    const int ids[] = {mailbook::IDS_NAME, mailbook::IDS_IMPORT_CONTACTS, mailbook::IDS_EXPORT_CONTACTS,
                       mailbook::IDS_IMPORT_OCCASIONS, mailbook::IDS_EXPORT_OCCASIONS, mailbook::IDS_UNKNOWN_VERSION,
                       mailbook::IDS_WRITE_ERROR, mailbook::IDS_AUTO_IMPORT, mailbook::IDS_SOLE_SOURCE, mailbook::IDS_OK,
                       mailbook::IDS_CANCEL, mailbook::IDS_CONTACT_CAPTION, mailbook::IDS_EMAIL, mailbook::IDS_JOB_TITLE,
                       mailbook::IDS_COMPANY, mailbook::IDS_ADDRESS, mailbook::IDS_OCCASION_TEXT,
                       mailbook::IDS_OCCASION_CAPTION, mailbook::IDS_CAPTION_OLVARI, mailbook::IDS_CAPTION_PACEFIELD,
                       mailbook::IDS_AUTO_IMPORT_PACEFIELD, mailbook::IDS_FIELDS, mailbook::IDS_NO_ADDRESS_BOOK,
                       mailbook::IDS_READ_FAILED};
    for (int language = 0; language < 5; ++language)
        for (int id : ids) EXPECT_FALSE(mailbook::text(id + language * 1000, 0).empty()) << id << " " << language;
    EXPECT_EQ(mailbook::fill("[%1] in %2, %3", {"a%2", "b"}), "[a%2] in b, ");
}

}}  // namespace
using PX_UNIT_ID::UnusableFile;
using PX_UNIT_ID::Settings;
