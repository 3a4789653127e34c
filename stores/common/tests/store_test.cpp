// The store template: file names, load/save/kill, the unreadable-file path and
// atomic saves, on a small store of test records.
#include "testrecords.h"

#include <platform/paths.h>
#include <storetesting.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace { namespace PX_UNIT_ID {

using px::test::bytes;

class StoreTest : public px::test::StoreFolderTest {
protected:
    StoreTest() : StoreFolderTest("Data") {}
};

// A good test.bin: version 3, header 7, no groups, one record, no add-in, trailer 0.
const std::string kGoodFile = bytes({0x03, 0x00}) +              // version 3
                              bytes({0x07, 0x00, 0x00, 0x00}) +  // header 7
                              bytes({0x00, 0x00}) +              // no groups
                              bytes({0x01, 0x00}) +              // one record
                              bytes({0xFF, 0xFF, 0x02, 0x00, 0x08, 0x00}) + "CTestRec" +
                              bytes({0x2A, 0x00, 0x00, 0x00, 0x02}) + "hi" +  // 42, "hi"
                              bytes({0x00, 0x00}) +                          // no add-in
                              bytes({0x00, 0x00, 0x00, 0x00});               // trailer 0

// A damaged file of a known version: version 3, then the header cut short.
const std::string kBroken = bytes({0x03, 0x00, 0x07});

TEST_F(StoreTest, FileNamesPerInstance) {
    CTestStore store;
    store.SetDataPath(data);
    EXPECT_EQ(store.FileName(0), "test.bin");
    EXPECT_EQ(store.FileName(3), "test3.bin");
    EXPECT_EQ(store.m_strDataPath, data + "/");

    dir().write("Data/test.bin", "a");
    dir().write("Data/test3.bin", "abc");
    EXPECT_EQ(store.GetDBSize(3), 3u);
    EXPECT_EQ(store.GetDBSize(4), CStoreBase::kInvalidSize);
    store.KillData(data, 3);
    EXPECT_FALSE(px::paths::exists(file("test3.bin")));
    EXPECT_TRUE(px::paths::exists(file("test.bin")));
    store.KillData(data, 9);  // missing: nothing happens
}

TEST_F(StoreTest, FileSpelledOtherwiseIsFound) {
    dir().write("Data/TEST.BIN", kGoodFile);
    CTestStore store;
    store.SetDataPath(data);
    EXPECT_EQ(store.LoadData(0, 0, 0, 0), 1);
    ASSERT_EQ(store.m_records.size(), 1u);
    EXPECT_EQ(store.SaveData(), 1);
    EXPECT_FALSE(px::paths::exists(file("test.bin")));  // saved under the existing name
    EXPECT_EQ(dir().read("Data/TEST.BIN"), kGoodFile);
}

TEST_F(StoreTest, MissingFileCreatesNewAndSaves) {
    CTestStore store;
    store.SetDataPath(data);
    EXPECT_EQ(store.LoadData(2, 0, 1, 0), 0);
    EXPECT_EQ(store.createNewCalls, 1);
    EXPECT_EQ(store.autoImportCalls, 1);  // a missing file still runs the import
    EXPECT_EQ(store.loadedCalls, 1);
    EXPECT_EQ(store.m_nInstance, 2);
    EXPECT_TRUE(px::paths::exists(file("test2.bin")));
    EXPECT_TRUE(messages.shown().empty());

    CTestStore again;
    again.SetDataPath(data);
    EXPECT_EQ(again.LoadData(2, 0, 0, 0), 1);
    ASSERT_EQ(again.m_records.size(), 1u);
    EXPECT_EQ(again.m_records[0]->m_nValue, 100);
    EXPECT_EQ(again.m_records[0]->m_strText, "sample");
}

TEST_F(StoreTest, GoodFileReadsAndWritesByteForByte) {
    dir().write("Data/test.bin", kGoodFile);
    CTestStore store;
    store.SetDataPath(data);
    EXPECT_EQ(store.LoadData(0, 0, 0, 0), 1);
    EXPECT_EQ(store.createNewCalls, 0);
    EXPECT_EQ(store.loadedCalls, 1);
    ASSERT_EQ(store.m_records.size(), 1u);
    EXPECT_EQ(store.m_records[0]->m_nValue, 42);
    EXPECT_EQ(store.m_records[0]->m_strText, "hi");
    std::filesystem::remove(file("test.bin"));
    EXPECT_EQ(store.SaveData(), 1);
    EXPECT_EQ(dir().read("Data/test.bin"), kGoodFile);
}

TEST_F(StoreTest, UnreadableFilesAreKeptAndNamed) {
    struct Case {
        const char* what;
        std::string content;
    };
    const Case cases[] = {
        {"truncated", kGoodFile.substr(0, kGoodFile.size() - 6)},
        {"corrupt class name", [] {
             std::string s = kGoodFile;
             s[s.find("CTestRec")] = 'X';
             return s;
         }()},
        {"unknown record schema", [] {
             std::string s = kGoodFile;
             s[s.find("CTestRec") - 4] = 0x07;
             return s;
         }()},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        dir().write("Data/test.bin", c.content);

        CTestStore store;
        store.SetDataPath(data);
        EXPECT_EQ(store.LoadData(0, 0, 1, 0), 0);
        // The bytes are kept beside, under a name that says so.
        EXPECT_EQ(dir().read("Data/test.bin.unreadable"), c.content);
        // Fresh contents from CreateNew, starting from an empty list, saved in place.
        EXPECT_EQ(store.createNewCalls, 1);
        ASSERT_EQ(store.m_records.size(), 1u);
        EXPECT_EQ(store.m_records[0]->m_nValue, 100);
        EXPECT_EQ(store.m_nHeader, 7);
        EXPECT_EQ(store.autoImportCalls, 0);  // an unreadable file skips the import
        EXPECT_EQ(store.loadedCalls, 0);      // and the end of the load
        EXPECT_TRUE(px::paths::exists(file("test.bin")));
        ASSERT_EQ(messages.shown().size(), 1u);
        const px::Message& m = messages.shown()[0];
        EXPECT_EQ(m.caption, "Test");
        EXPECT_EQ(m.icon, px::MsgIcon::Warning);
        EXPECT_NE(m.text.find("Unknown version or corrupt data file."), std::string::npos);
        EXPECT_NE(m.text.find(file("test.bin.unreadable")), std::string::npos) << m.text;
    }
}

TEST_F(StoreTest, FileOfAnUnknownVersionIsKeptAndTheStoreStaysEmpty) {
    // A newer program's file: nothing of it is read, no samples join, and the load
    // goes on as after a good read.
    const std::string newer = bytes({0x04, 0x00}) + kGoodFile.substr(2);
    dir().write("Data/test.bin", newer);
    CTestStore store;
    store.SetDataPath(data);
    store.m_nHeader = 55;  // what an earlier load left goes back to the constructor's
    EXPECT_EQ(store.LoadData(0, 0, 1, 0), 1);
    EXPECT_TRUE(store.m_records.empty());
    EXPECT_EQ(store.m_nHeader, 7);
    EXPECT_EQ(store.createNewCalls, 0);
    EXPECT_EQ(store.autoImportCalls, 1);
    EXPECT_EQ(store.loadedCalls, 1);
    EXPECT_EQ(dir().read("Data/test.bin.unreadable"), newer);
    EXPECT_FALSE(px::paths::exists(file("test.bin")));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_NE(messages.shown()[0].text.find(file("test.bin.unreadable")), std::string::npos);
}

TEST_F(StoreTest, WarningsSpeakTheStoresLanguage) {
    dir().write("Data/test.bin", kBroken);
    CTestStore store;
    store.SetDataPath(data);
    EXPECT_EQ(store.LoadData(0, 0, 0, 1000), 0);
    store.Warn(4);
    store.m_nLanguageOffset = 0;
    store.Warn(4);
    store.m_nLanguageOffset = 2000;  // no Spanish texts: the English ones
    store.Warn(4);
    ASSERT_EQ(messages.shown().size(), 4u);
    EXPECT_EQ(messages.shown()[0].caption, "Essai");
    EXPECT_EQ(messages.shown()[0].text.rfind("Fichier endommag\xE9.\n\n", 0), 0u) << messages.shown()[0].text;
    const std::pair<const char*, const char*> warnings[] = {
        {"Essai", "Dates remplac\xE9" "es."}, {"Test", "Some dates were replaced."}, {"Test", "Some dates were replaced."}};
    for (int i = 0; i < 3; ++i) {
        const px::Message& m = messages.shown()[i + 1];
        EXPECT_EQ(m.caption, warnings[i].first) << i;
        EXPECT_EQ(m.text, warnings[i].second) << i;
        EXPECT_EQ(m.icon, px::MsgIcon::Warning);
    }
}

TEST_F(StoreTest, SharedWarningsSpeakEveryLanguage) {
    // Kept once for every store: each in all five languages, under the store's caption.
    for (int id : {px::store::kWriteErrorText, px::store::kReplacedDatesText, px::store::kOpenErrorText,
                   px::store::kDamagedFileText}) {
        const std::string english = px::store::sharedText(id, 0);
        EXPECT_FALSE(english.empty()) << id;
        for (int offset = 1000; offset <= 4000; offset += 1000)
            EXPECT_NE(px::store::sharedText(id, offset), english) << id << " " << offset;
    }
    EXPECT_EQ(px::store::sharedText(px::store::kWriteErrorText, 0), "Error writing to the data file.");
    CTestStore store;
    store.m_nLanguageOffset = 3000;
    store.Warn(px::store::kReplacedDatesText);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].caption, "Test");  // no German caption: the English one
    EXPECT_EQ(messages.shown()[0].text,
              px::store::sharedText(px::store::kReplacedDatesText, 3000));
}

TEST_F(StoreTest, SecondUnreadableFileGetsANumber) {
    dir().write("Data/test.bin.unreadable", "first");
    dir().write("Data/test.bin", "second");
    CTestStore store;
    store.SetDataPath(data);
    store.LoadData(0, 0, 0, 0);
    EXPECT_EQ(dir().read("Data/test.bin.unreadable"), "first");
    EXPECT_EQ(dir().read("Data/test.bin.unreadable-2"), "second");
}

TEST_F(StoreTest, FailedReadDropsWhatItHadRead) {
    // Two records read, then a broken third: none of them stays, the defaults do not
    // join them.
    std::string content = bytes({0x03, 0x00, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00}) +
                          bytes({0xFF, 0xFF, 0x02, 0x00, 0x08, 0x00}) + "CTestRec" +
                          bytes({1, 0, 0, 0, 0}) + bytes({0x01, 0x80, 2, 0, 0, 0, 0}) +
                          bytes({0x01, 0x80, 3, 0});
    dir().write("Data/test.bin", content);
    CTestStore store;
    store.SetDataPath(data);
    EXPECT_EQ(store.LoadData(0, 0, 0, 0), 0);
    ASSERT_EQ(store.m_records.size(), 1u);
    EXPECT_EQ(store.m_records[0]->m_nValue, 100);
}

TEST_F(StoreTest, OlderVersionReads) {
    // Version 2 has no trailer.
    std::string v2 = bytes({0x02, 0x00}) + kGoodFile.substr(2, kGoodFile.size() - 6);
    dir().write("Data/test.bin", v2);
    CTestStore store;
    store.SetDataPath(data);
    EXPECT_EQ(store.LoadData(0, 0, 0, 0), 1);
    EXPECT_EQ(store.m_wVersion, 2);
    EXPECT_EQ(store.m_records.size(), 1u);
}

TEST_F(StoreTest, FailedSaveKeepsTheOldFileAndSaysSo) {
    dir().write("Data/test.bin", kGoodFile);
    CTestStore store;
    store.SetDataPath(data);
    ASSERT_EQ(store.LoadData(0, 0, 0, 0), 1);
    store.m_records[0]->m_strText = std::string(5000, 'x');

    // A full disk: the temporary file cannot grow past a few bytes.
    int result = -1;
    px::test::withFileSizeLimit(64, [&] { result = store.SaveData(); });

    EXPECT_EQ(result, 0);
    EXPECT_EQ(dir().read("Data/test.bin"), kGoodFile);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Error opening data file.");
    // No temporary file is left behind.
    EXPECT_EQ(px::paths::list(data, "*").size(), 1u);
    // In memory the edit is still there.
    EXPECT_EQ(store.m_records[0]->m_strText.size(), 5000u);
}

// Runs fn in a child process without write permission on folder: as an ordinary
// user through the folder's mode, as root by dropping to the user "nobody" (the
// permissions do not bind root). Returns fn's result, or -1 when it could not run.
int withUnwritableFolder(const std::string& top, const std::string& folder,
                         const std::function<int()>& fn) {
    namespace fs = std::filesystem;
    const bool root = geteuid() == 0;
    if (root) fs::permissions(top, fs::perms::owner_all | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec |
                                fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    pid_t pid = fork();
    if (pid == 0) {
        if (root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        _exit(fn());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    fs::permissions(folder, fs::perms::owner_all);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(StoreTest, UnwritableFolderMakesSaveFail) {
    dir().write("Data/test.bin", kGoodFile);
    int result = withUnwritableFolder(dir().path(), data, [&] {
        CTestStore store;
        store.SetDataPath(data);
        if (store.LoadData(0, 0, 0, 0) != 1) return 10;
        store.m_nHeader = 99;
        if (store.SaveData() != 0) return 11;
        if (messages.shown().size() != 1 || messages.shown()[0].text != "Error opening data file.")
            return 12;
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dir().read("Data/test.bin"), kGoodFile);
}

TEST_F(StoreTest, UnreadableFileThatCannotBeSetAsideIsNeverOverwritten) {
    dir().write("Data/test.bin", kBroken);
    int result = withUnwritableFolder(dir().path(), data, [&] {
        CTestStore store;
        store.SetDataPath(data);
        if (store.LoadData(0, 0, 0, 0) != 0) return 10;
        if (messages.shown().empty() ||
            messages.shown()[0].text.find("could not be set aside") == std::string::npos)
            return 11;
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dir().read("Data/test.bin"), kBroken);

}

TEST_F(StoreTest, ADamagedFileIsNamedInOneWarningPerRun) {
    // The measuring pass loads the stores at every meter update: ten loads of one
    // damaged file give one warning, whether the file could be set aside or not.
    dir().write("Data/test.bin", kBroken);
    int result = withUnwritableFolder(dir().path(), data, [&] {
        for (int update = 0; update < 10; ++update) {
            CTestStore store;
            store.SetDataPath(data);
            if (store.LoadData(0, 0, 0, 0) != 0) return 10;
        }
        if (messages.shown().size() != 1) return 20 + static_cast<int>(messages.shown().size());
        // A save the user asks for later is refused with its own warning.
        CTestStore store;
        store.SetDataPath(data);
        store.LoadData(0, 0, 0, 0);
        if (store.SaveData() != 0) return 11;
        return messages.shown().size() == 2 ? 0 : 40 + static_cast<int>(messages.shown().size());
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(dir().read("Data/test.bin"), kBroken);

    // Set aside each time: the same bytes put back are still the same file; other
    // damaged bytes are a new one and warned about again.
    const std::string damaged = kBroken, damagedAgain = kBroken + "\x01";
    const std::string contents[] = {damaged, damaged, damaged, damagedAgain};
    std::size_t expected[] = {1, 1, 1, 2};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        dir().write("Data/test.bin", contents[i]);
        CTestStore store;
        store.SetDataPath(data);
        EXPECT_EQ(store.LoadData(0, 0, 0, 0), 0);
        EXPECT_EQ(messages.shown().size(), expected[i]);
    }
    EXPECT_EQ(dir().read("Data/test.bin.unreadable-3"), damaged);
    EXPECT_EQ(dir().read("Data/test.bin.unreadable-4"), damagedAgain);
}

// A store file of megabytes gives back the bytes it has read through while its records
// are made: the records come whole, and when the file turns out damaged at its end, the
// bytes that tell it from another damaged file are still those of the file (two files
// that differ only near their start are two warnings).
TEST_F(StoreTest, AFileOfMegabytesReadsWholeWhileItsBytesAreGivenBack) {
    constexpr int kRecords = 60000;
    const auto text = [](int i) { return "record " + std::to_string(i) + std::string(80 + i % 17, 'a' + i % 26); };
    {
        CTestStore store;
        store.SetDataPath(data);
        for (int i = 0; i < kRecords; ++i) store.m_records.push_back(new CTestRec(i, text(i)));
        ASSERT_EQ(store.SaveData(), 1);
    }
    const std::string good = dir().read("Data/test.bin");
    ASSERT_GT(good.size(), std::size_t{5} << 20);
    {
        CTestStore store;
        store.SetDataPath(data);
        ASSERT_EQ(store.LoadData(0, 0, 0, 0), 1);
        ASSERT_EQ(store.m_records.size(), static_cast<std::size_t>(kRecords));
        for (int i = 0; i < kRecords; ++i) {
            ASSERT_EQ(store.m_records[i]->m_nValue, i);
            ASSERT_TRUE(store.m_records[i]->m_strText == text(i)) << i;
        }
    }
    EXPECT_TRUE(messages.shown().empty());
    std::string damaged = good.substr(0, good.size() - 3);
    std::string other = damaged;
    other[100] = other[100] == 'b' ? 'c' : 'b';
    for (const std::string& bytes : {damaged, other}) {
        dir().write("Data/test.bin", bytes);
        CTestStore store;
        store.SetDataPath(data);
        EXPECT_EQ(store.LoadData(0, 0, 0, 0), 0);
    }
    EXPECT_EQ(messages.shown().size(), 2u);
    EXPECT_TRUE(dir().read("Data/test.bin.unreadable") == damaged);
    EXPECT_TRUE(dir().read("Data/test.bin.unreadable-2") == other);
}

TEST_F(StoreTest, AutomaticImportListHoldsOneAddIn) {
    CTestStore store;
    auto* a = new CAddInData;
    a->m_strName = "A";
    auto* a2 = new CAddInData;
    a2->m_strName = "A";
    auto* b = new CAddInData;
    b->m_strName = "B";
    EXPECT_EQ(store.AddAutoImportAddIn(a), 1);
    EXPECT_EQ(store.AddAutoImportAddIn(a2), 0);  // same name: nothing changes
    delete a2;
    EXPECT_EQ(store.AddAutoImportAddIn(b), 1);
    ASSERT_EQ(store.m_autoImportList.size(), 1u);
    EXPECT_EQ(store.m_autoImportList[0], b);
    EXPECT_EQ(a->m_strName, "A");  // taken out, still alive for whoever points at it
    CAddInData probe;
    probe.m_strName = "B";
    EXPECT_EQ(store.RemoveAutoImportAddIn(&probe), 1);
    EXPECT_TRUE(store.m_autoImportList.empty());
    EXPECT_EQ(store.RemoveAutoImportAddIn(&probe), 0);
}

TEST_F(StoreTest, AddInListSurvivesRoundTripAndOnlyFirstIsKept) {
    CTestStore store;
    store.SetDataPath(data);
    for (const char* name : {"One", "Two"}) {
        auto* d = new CAddInData;
        d->m_strName = name;
        d->m_strLibrary = std::string("/x/") + name + ".so";
        d->m_nIndex = 3;
        d->m_nFlag = 1;
        store.m_autoImportList.push_back(d);
    }
    ASSERT_EQ(store.SaveData(), 1);
    CTestStore again;
    again.SetDataPath(data);
    ASSERT_EQ(again.LoadData(0, 0, 0, 0), 1);
    ASSERT_EQ(again.m_autoImportList.size(), 2u);
    EXPECT_EQ(again.m_autoImportList[1]->m_strLibrary, "/x/Two.so");
    EXPECT_EQ(again.m_autoImportList[1]->m_nIndex, 3);
    EXPECT_EQ(again.m_autoImportList[1]->m_nFlag, 1);
    // The automatic import runs only the first (its library is missing: no result).
    again.ImportRecords();
    ASSERT_EQ(again.m_autoImportList.size(), 1u);
    EXPECT_EQ(again.m_autoImportList[0]->m_strName, "One");
}

}}  // namespace
using PX_UNIT_ID::StoreTest;
