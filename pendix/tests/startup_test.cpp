// Start-up of the main window in a temporary program folder: the list from Default.ini,
// the window's parts, languages, brands, the data folder and Outlook detection.
#include "fixture.h"

#include "pendix/strings.h"

#include <Lingua.h>

#include <platform/codec.h>
#include <platform/ini.h>
#include <platform/language.h>
#include <platform/paths.h>
#include <platform/registry.h>

#include <uikit/resources.h>

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenuBar>

#include <filesystem>

#include <sys/stat.h>

using namespace pendixtest;

namespace { namespace PX_UNIT_ID {

std::string qs(const QString& s) { return px::cp1252::fromQString(s); }

std::vector<std::string> headerTexts(CMainDlg& dlg) {
    std::vector<std::string> out;
    for (int c = 0; c < 3; ++c) out.push_back(qs(dlg.ModeList().headerItem()->text(c)));
    return out;
}

// Every file named Main.bin under folder.
std::vector<std::string> mainBinsUnder(const std::string& folder) {
    std::vector<std::string> found;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->path().filename() == "Main.bin") found.push_back(it->path().string());
    return found;
}

}}  // namespace

TEST_F(PendixTest, StartsWithTheDefaultListOfDefaultIni) {
    // Type, In Watch; 99 is no mode type and is skipped.
    WriteDefaultIni("Olvari", {"6 1", "9 1", "99 1", "10 0", "11 0"});
    auto dlg = Start();

    const std::vector<ModeRow> expected = {
        {0, 0, 1, 1, "Time Of Day"}, {6, 0, 1, 1, "Alarms"},  {9, 0, 1, 1, "Contacts"},
        {10, 0, 0, 1, "Notes"},      {11, 0, 0, 1, "Options"},
    };
    EXPECT_EQ(ListedModes(*dlg), expected);
    EXPECT_EQ(StoredModes(), expected);

    EXPECT_EQ(PX_UNIT_ID::headerTexts(*dlg), (std::vector<std::string>{"In\nWatch", "Mode", "Send\nData"}));
    EXPECT_EQ(dlg->ModeList().ColumnWidth(0), 55);
    EXPECT_EQ(dlg->ModeList().ColumnWidth(1), 161);
    EXPECT_EQ(dlg->ModeList().ColumnWidth(2), 58);
    // Count texts: -1 for Time of Day and Options, 0 for a mode out of the watch; the
    // Send Data column shows them only for the organiser modes.
    EXPECT_EQ(dlg->ModeList().GetMode(0)->m_strCount, "-1");
    EXPECT_EQ(dlg->ModeList().GetMode(3)->m_strCount, "0");
    EXPECT_EQ(PX_UNIT_ID::qs(dlg->ModeList().topLevelItem(3)->text(2)), "0");
    EXPECT_EQ(PX_UNIT_ID::qs(dlg->ModeList().topLevelItem(4)->text(2)), "");

    // The fixed geometry.
    EXPECT_EQ(dlg->ModeList().geometry(), QRect(10, 63, 300, 337));
    EXPECT_EQ(dlg->MemoryMeter().geometry(), QRect(329, 381, 120, 19));
    EXPECT_EQ(dlg->MemoryLabel().geometry(), QRect(320, 364, 150, 20));
    EXPECT_EQ(dlg->Button(CMainDlg::IDC_MOVE_UP).pos(), QPoint(314, 62));
    EXPECT_EQ(dlg->Button(CMainDlg::IDC_REFRESH).pos(), QPoint(314, 226));
    EXPECT_EQ(dlg->Button(CMainDlg::IDC_SEND).pos(), QPoint(514, 370));
    EXPECT_EQ(dlg->size(), QSize(634, 418));

    EXPECT_EQ(PX_UNIT_ID::qs(dlg->windowTitle()), CLingua().GetResString(10001, 0));
    EXPECT_EQ(PX_UNIT_ID::qs(dlg->Button(CMainDlg::IDC_SEND).text()), "SEND");
    EXPECT_EQ(PX_UNIT_ID::qs(dlg->MemoryLabel().text()), "Memory Usage");
    EXPECT_EQ(PX_UNIT_ID::qs(dlg->MenuItem(CMainDlg::ID_FILE_REFRESH)->text()), "Refresh Imported Data\t F5");
    EXPECT_EQ(dlg->ModeList().GetFocusedSelectedRow(), 0);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(messages->shown().empty());
    // Move Up and Move Down are closed for row 0.
    EXPECT_FALSE(dlg->Button(CMainDlg::IDC_MOVE_UP).isEnabled());
    EXPECT_FALSE(dlg->Button(CMainDlg::IDC_MOVE_DOWN).isEnabled());
}

TEST_F(PendixTest, WithoutModesInDefaultIniTheBuiltInListIsUsed) {
    auto dlg = Start();
    const std::vector<ModeRow> rows = ListedModes(*dlg);
    ASSERT_EQ(rows.size(), 12u);
    for (int type = 0; type < 12; ++type) EXPECT_EQ(rows[type].type, type);
    // The mode images: 13 built-in pictures, the first 32 x 32.
    ASSERT_EQ(dlg->ModeImages().size(), 13u);
    EXPECT_EQ(dlg->ModeImages()[0].size(), QSize(32, 32));
}

TEST_F(PendixTest, LanguageOffsetChoosesTheTexts) {
    struct Case {
        int language;
        const char* timeOfDay;
        const char* modeColumn;
        const char* memoryLabel;
        const char* fileMenu;
    };
    const Case cases[] = {
        {1, "Heure", "Mode", "M\xE9moire utilis\xE9" "e", "&Fichier"},
        {3, "Uhrzeit", "Modus", "Speicherbelegung", "&Datei"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        SetLanguage(c.language);
        std::filesystem::remove_all(DataDir());
        auto dlg = Start();
        EXPECT_EQ(CMainDlg::GetLanguageOffset(), c.language * 1000);
        EXPECT_EQ(dlg->LanguageOffset(), c.language * 1000);
        EXPECT_EQ(dlg->ModeList().GetMode(0)->m_strName, c.timeOfDay);
        EXPECT_EQ(PX_UNIT_ID::headerTexts(*dlg)[1], c.modeColumn);
        EXPECT_EQ(PX_UNIT_ID::qs(dlg->MemoryLabel().text()), c.memoryLabel);
        EXPECT_EQ(PX_UNIT_ID::qs(dlg->MenuBar().actions().at(0)->text()), c.fileMenu);
        EXPECT_EQ(PX_UNIT_ID::qs(dlg->windowTitle()), CLingua().GetResString(10001, c.language * 1000));
        dlg.reset();
    }
}

// A data folder made in English (by whoever started the program first) shows the
// user's language at the user's first start: the list's built-in names are the user's,
// a name the user gave stays.
TEST_F(PendixTest, DefaultDataMadeInAnotherLanguageShowsTheUsersNames) {
    SetLanguage(0);
    {
        auto english = Start();
        english->ModeList().GetMode(5)->m_strName = "Gym plan";
        english->SaveModeOrder();
    }
    struct Case {
        int language;
        const char* timeOfDay;
        const char* countdown;  // type 2, the third row
    };
    const Case cases[] = {
        {1, "Heure", "Compte \xE0 rebours"},
        {2, "Hora del d\xED" "a", "Cuenta atr\xE1s"},
        {3, "Uhrzeit", "Countdown-Timer"},
        {4, "Ora del giorno", "Conto alla rovescia"},
        {0, "Time Of Day", "Countdown Timer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        SetLanguage(c.language);
        auto dlg = Start();
        const std::vector<ModeRow> rows = ListedModes(*dlg);
        ASSERT_GE(rows.size(), 6u);
        EXPECT_EQ(rows[0].name, c.timeOfDay);
        EXPECT_EQ(rows[2].name, c.countdown);
        EXPECT_EQ(rows[5].name, "Gym plan");
        dlg.reset();
    }
}

TEST_F(PendixTest, LanguageValuesOutsideTheRangeGiveEnglish) {
    for (const char* value : {"7", "-1", "abc"}) {
        SCOPED_TRACE(value);
        for (const char* skin : {"Olvari", "Pacefield"})
            px::registry::setString(px::registry::keyPath(px::registry::kMachine, px::brandSubKey(skin)),
                                    "Language", value);
        EXPECT_EQ(CMainDlg::GetLanguageOffset(), 0);
    }
}

TEST_F(PendixTest, EachBrandChoosesItsPicturesAndMessage) {
    struct Case {
        const char* skin;
        unsigned background;
        unsigned sendNormal;
        const char* message;
        const char* brandKey;
    };
    const Case cases[] = {
        {"Olvari", 401, 419, "connected", "Software\\Olvari\\Norvane USB"},
        {"Pacefield", 501, 519, "pacefieldconnected", "Software\\Pacefield\\Stride_Log_Suite"},
        // The brand name is compared exactly.
        {"pacefield", 401, 419, "connected", "Software\\Olvari\\Norvane USB"},
    };
    uikit::ResourceFolder pictures(":/pendix");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        WriteDefaultIni(c.skin);
        std::filesystem::remove_all(DataDir());
        auto dlg = Start();
        EXPECT_EQ(dlg->Background().ToImage().convertToFormat(QImage::Format_RGB32),
                  uikit::loadResourceImage(c.background).convertToFormat(QImage::Format_RGB32));
        // The Send button shows its normal picture at its left edge, where no text lies.
        const QImage face = dlg->Button(CMainDlg::IDC_SEND).grab().toImage();
        const QImage normal = uikit::loadResourceImage(c.sendNormal);
        ASSERT_EQ(face.size(), normal.size());
        EXPECT_EQ(face.pixel(6, 18), normal.convertToFormat(face.format()).pixel(6, 18));
        EXPECT_EQ(dlg->RegisteredMessage(), c.message);
        EXPECT_EQ(dlg->BrandKey(), c.brandKey);

        std::filesystem::create_directories(PENDIX_TEST_SCREENS);
        dlg->grab().save(QString::fromStdString(std::string(PENDIX_TEST_SCREENS) + "/mainwindow-" + c.skin + ".png"));
        dlg.reset();
    }
}

TEST_F(PendixTest, DataFolderThatCannotBeMadeEndsTheProgramWithoutWritingMainBin) {
    // A file stands where a parent folder would have to be made, and the current folder
    // is one where a stray Main.bin would show.
    dir().write("prog/blocker", "not a folder");
    px::ini::writeString(programDir() + "ORBISK.INI", "Main", "DataPath", programDir() + "blocker/Data");
    std::filesystem::create_directories(dir().path() + "cwd");
    const QString oldCurrent = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(dir().path() + "cwd"));

    auto dlg = Start();
    dlg.reset();
    QDir::setCurrent(oldCurrent);

    EXPECT_EQ(messages->texts(),
              std::vector<std::string>{"Error creating or accessing data path.  Please reinstall software."});
    EXPECT_EQ(messages->shown().at(0).caption, CLingua().GetResString(10001, 0));
    EXPECT_TRUE(PX_UNIT_ID::mainBinsUnder(dir().path()).empty());
    // The path is written back as it was computed, relative to the program folder.
    EXPECT_EQ(px::ini::getString(programDir() + "ORBISK.INI", "Main", "DataPath", ""), "blocker/Data");
}

TEST_F(PendixTest, DataFolderThatIsAFileIsRefused) {
    dir().write("prog/Data", "a file, not a folder");
    auto dlg = Start();
    EXPECT_TRUE(dlg->EndedAtStart());
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->texts()[0], pendix::LoadString(pendix::IDS_DATAPATH_ERROR, 0));
    EXPECT_EQ(dir().read("prog/Data"), "a file, not a folder");
}

TEST_F(PendixTest, DataPathIsUsedWithoutItsTrailingSeparatorAndMadeWithItsParents) {
    // A folder outside the program folder may be the user's own choice: kept whole, and
    // made where its parent is there, whether or not the program folder has a Data
    // folder of its own; so is one of another name, made with its parents.
    const std::string outside = dir().path() + "elsewhere/Data";
    std::filesystem::create_directories(dir().path() + "elsewhere");
    const std::string otherName = dir().path() + "new/er/Store";
    struct Case {
        std::string stored;
        std::string used;
        std::string kept;  // in ORBISK.INI afterwards
    };
    const Case cases[] = {
        {"", programDir() + "Data", "Data"},
        {programDir() + "deep/er/Data\\", programDir() + "deep/er/Data", "deep/er/Data"},
        {programDir() + "slash/", programDir() + "slash", "slash"},
        {"rel\\Data", programDir() + "rel/Data", "rel/Data"},
        {outside, outside, outside},
        {otherName, otherName, otherName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        px::ini::writeString(programDir() + "ORBISK.INI", "Main", "DataPath", c.stored);
        auto dlg = Start();
        EXPECT_EQ(dlg->DataFolder(), c.used);
        EXPECT_TRUE(px::paths::isDirectory(c.used));
        EXPECT_TRUE(px::paths::exists(c.used + "/Main.bin"));
        dlg->done(1);
        EXPECT_EQ(px::ini::getString(programDir() + "ORBISK.INI", "Main", "DataPath", "x"), c.kept);
    }
}

TEST_F(PendixTest, ACopiedOrMovedProgramFolderUsesTheDataItCarries) {
    namespace fs = std::filesystem;
    const std::string ini = "ORBISK.INI";
    // A first start writes the data folder relative to the program folder.
    auto first = Start();
    first->done(1);
    first.reset();
    ASSERT_EQ(px::ini::getString(programDir() + ini, "Main", "DataPath", ""), "Data");
    const std::string copy = dir().path() + "copy/";
    fs::copy(programDir(), copy, fs::copy_options::recursive);

    // The original runs while its copy starts: each has its own data folder.
    auto original = Start();
    setenv("PENDIX_PROGRAM_DIR", copy.c_str(), 1);
    const std::string run2 = dir().path() + "run2";
    ::mkdir(run2.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", run2.c_str(), 1);
    auto copied = Start();
    EXPECT_FALSE(copied->EndedAtStart());
    EXPECT_EQ(copied->DataFolder(), copy + "Data");
    EXPECT_TRUE(messages->shown().empty());
    copied->done(1);
    copied.reset();
    EXPECT_EQ(px::ini::getString(copy + ini, "Main", "DataPath", ""), "Data");
    original->done(1);
    original.reset();

    // An older settings file with the whole path of the original: inside the program
    // folder it is read as it was and kept relative from then on; moved away, the
    // folder it names is gone and the data the program folder carries is used, not an
    // empty folder made where the original was.
    const std::string moved = dir().path() + "moved/";
    struct Case {
        std::string program;
        std::string stored;
        std::string used;
        std::string kept;
    };
    const Case cases[] = {
        {copy, copy + "Data", copy + "Data", "Data"},
        {moved, copy + "Data", moved + "Data", copy + "Data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program + " " + c.stored);
        if (c.program == moved) fs::rename(copy, moved);
        setenv("PENDIX_PROGRAM_DIR", c.program.c_str(), 1);
        px::ini::writeString(c.program + ini, "Main", "DataPath", c.stored);
        auto dlg = Start();
        EXPECT_FALSE(dlg->EndedAtStart());
        EXPECT_EQ(dlg->DataFolder(), c.used);
        dlg->done(1);
        dlg.reset();
        EXPECT_EQ(px::ini::getString(c.program + ini, "Main", "DataPath", ""), c.kept);
    }
    EXPECT_FALSE(px::paths::exists(copy)) << "the moved folder's old place is not made again";
    EXPECT_TRUE(messages->shown().empty());
    setenv("PENDIX_PROGRAM_DIR", programDir().c_str(), 1);
}

TEST_F(PendixTest, OutlookIsAnnouncedOnce) {
    const std::string key =
        px::registry::keyPath(px::registry::kMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\OUTLOOK.EXE");
    // A registered path without the program file: nothing.
    px::registry::setString(key, "Path", dir().path() + "office/");
    Start().reset();
    EXPECT_TRUE(messages->shown().empty());

    dir().write("office/Outlook.exe", "");
    Start().reset();
    ASSERT_EQ(messages->texts(), std::vector<std::string>{CLingua().GetResString(10004, 0)});
    EXPECT_EQ(px::ini::getInt(programDir() + "ORBISK.INI", "MainDlg", "OutlookFound", 0), 1);

    messages->clear();
    Start().reset();
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(PendixTest, ShutDownSavesTheListInRowOrder) {
    WriteDefaultIni("Olvari", {"6 1", "9 1", "10 1"});
    auto dlg = Start();
    dlg->ModeList().SelectRow(3);
    dlg->MoveModeUp();
    // A move is saved at once (a program killed later keeps it); the shut-down saves
    // the rows again, in their order, whatever changed them since.
    EXPECT_EQ(StoredModes()[2].type, 10);
    std::filesystem::remove(DataDir() + "/Main.bin");
    dlg->done(1);
    const std::vector<ModeRow> stored = StoredModes();
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored[2].type, 10);
    EXPECT_EQ(stored[3].type, 9);
    EXPECT_EQ(dlg->ModeList().GetItemCount(), 0);
}

TEST_F(PendixTest, StartUpAsksTheDeviceAndRefreshesQuietly) {
    auto* device = new FakeDevice;
    pendix::setDevice(std::unique_ptr<pendix::Device>(device));
    InstallModule("TestBackread");
    std::filesystem::rename(programDir() + "TestBackread.so", programDir() + "Backread.so");

    device->watchThere = false;
    Start().reset();
    EXPECT_EQ(device->checks, 1);
    EXPECT_EQ(device->refreshes, std::vector<int>{1});
    EXPECT_TRUE(Calls().empty());

    // A watch read back opens Backread from the watch, quietly.
    device->watchThere = true;
    Start().reset();
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].substr(0, Calls()[0].find('|')), "BackreadShow");
    EXPECT_EQ(Calls()[0].substr(Calls()[0].size() - 4), "|1|1");
}

TEST_F(PendixTest, BandletIconsAppendToTheModeImagesAndABrokenOneShowsTheGenericPicture) {
    // A 1 x 1 icon of 32 bits, one red opaque pixel.
    const std::string ico = std::string(
        // ICONDIR: reserved, type 1 (icon), one image
        "\x00\x00" "\x01\x00" "\x01\x00"
        // ICONDIRENTRY: 1 x 1, no palette, reserved, 1 plane, 32 bits, 48 bytes at offset 22
        "\x01\x01\x00\x00" "\x01\x00" "\x20\x00" "\x30\x00\x00\x00" "\x16\x00\x00\x00"
        // BITMAPINFOHEADER: 40 bytes, width 1, height 2 (image and mask), 1 plane, 32 bits,
        // no compression, the remaining fields 0
        "\x28\x00\x00\x00" "\x01\x00\x00\x00" "\x02\x00\x00\x00" "\x01\x00" "\x20\x00"
        "\x00\x00\x00\x00" "\x00\x00\x00\x00" "\x00\x00\x00\x00" "\x00\x00\x00\x00"
        "\x00\x00\x00\x00" "\x00\x00\x00\x00"
        // the pixel, blue green red alpha
        "\x00\x00\xFF\xFF"
        // the mask row, padded to 4 bytes: the pixel is shown
        "\x00\x00\x00\x00",
        6 + 16 + 48);
    dir().write("prog/App/Good.app", "[Bandlet]\r\nName=Good\r\n");
    dir().write("prog/App/Good.ico", ico);
    dir().write("prog/App/Bad.app", "[Bandlet]\r\nName=Bad\r\n");
    dir().write("prog/App/Bad.ico", ico.substr(0, 30));
    WriteDefaultIni("Olvari", {"12 1 Good.app", "12 1 Bad.app"});
    auto dlg = Start();
    ASSERT_EQ(dlg->ModeImages().size(), 14u);
    const CMain* good = dlg->ModeList().GetMode(1);
    EXPECT_EQ(good->m_nIconIndex, 13);
    EXPECT_EQ(dlg->ModeImages()[13].pixel(0, 0), qRgba(255, 0, 0, 255));
    const CMain* bad = dlg->ModeList().GetMode(2);
    EXPECT_EQ(bad->m_nIconIndex, CMain::kMissingIconIndex);
    EXPECT_TRUE(bad->m_hIcon.isNull());
    // The generic picture is what the Mode cell shows at its left.
    uikit::ResourceFolder pictures(":/pendix");
    const QImage generic = uikit::loadResourceImage(303u).convertToFormat(QImage::Format_ARGB32);
    const QImage shown = dlg->ModeList().RenderCell(2, 1).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(shown.pixel(16, 16), generic.pixel(16, 16));
}

TEST_F(PendixTest, DamagedMainBinIsKeptAsideAndTheListStartsAfresh) {
    dir().write("prog/Data/Main.bin", std::string("\x0A\x00garbage", 9));
    auto dlg = Start();
    // The store's own warning, once; the list is the default one.
    EXPECT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(dlg->ModeList().GetItemCount(), 12);
    EXPECT_TRUE(px::paths::exists(programDir() + "Data/Main.bin.unreadable"));
    EXPECT_EQ(StoredModes(), ListedModes(*dlg));
}
