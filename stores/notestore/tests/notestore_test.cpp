// The note store: Note.bin byte for byte, older and hostile files, legacy notes,
// the import merge and the automatic import.
#include <notestore/Notestore.h>
#include <platform/paths.h>
#include <storetesting.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <list>

namespace { namespace PX_UNIT_ID {

using px::test::hex;

// A version 3 note store: one note, every header field distinct, one add-in
// descriptor. Classes and objects share one index counter from 1: CNote is class 1
// (its object 2), CAddInData class 3 (object 4).
const std::string kGoldenV3 =
    hex("03 00")                                 // store version 3
    + hex("01 00 00 00")                         // settings word A = 1
    + hex("01 00")                               // note list: count 1
    + hex("ff ff 02 00 05 00") + "CNote"         // new class, schema 2, name of 5
    + hex("02 00")                               //   the note's own version word 2
    + hex("01 00 00 00")                         //   send 1
    + hex("07 00 00 00")                         //   ordinal 7
    + hex("05") + "Hello"                        //   text
    + hex("09 00 00 00")                         //   reserved value 9
    + hex("02") + "N1"                           //   import key
    + hex("02 00 00 00 03 00 00 00")             // settings words B = 2, C = 3
    + hex("05 00 00 00")                         // unused entries 5
    + hex("01") + "D"                            // settings text D
    + hex("04 00 00 00")                         // settings word E = 4
    + hex("01") + "F" + hex("01") + "G"          // settings texts F, G
    + hex("06 00 00 00")                         // settings word H = 6
    + hex("08 00 00 00")                         // settings word I = 8
    + hex("01 00")                               // automatic-import list: count 1
    + hex("ff ff 01 00 0a 00") + "CAddInData"    // new class, schema 1, name of 10
    + hex("ff ff ff ff")                         //   index -1
    + hex("07") + "/a/N.so"                      //   library file
    + hex("01") + "N" + hex("00")                //   name, description
    + hex("00 00 00 00");                        //   flag

// A version 1 store with a version 1 note (no import key) and no add-in list.
const std::string kVersion1 =
    hex("01 00")                                 // store version 1
    + hex("01 00 00 00")                         // settings word A
    + hex("01 00")                               // note list: count 1
    + hex("ff ff 01 00 05 00") + "CNote"         // new class, schema 1
    + hex("01 00")                               //   version word 1
    + hex("00 00 00 00 03 00 00 00")             //   send 0, ordinal 3
    + hex("03") + "Old"                          //   text
    + hex("00 00 00 00")                         //   reserved value
    + hex("02 00 00 00")                         // settings word B = 2 (no C)
    + hex("0c 00 00 00")                         // unused entries 12
    + hex("00 00 00 00 00 00 00 00 00 00 00");   // D (empty), E, F, G (empty), H

class NoteStore : public px::test::StoreFixture<CNotestore> {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        NotestoreInitDLL();
    }
    bool exists(const std::string& name) const { return px::paths::exists(data + "/" + name); }
    int load(unsigned long minimum = 10, int instance = 0, int addIns = 0, int autoImport = 0) {
        store.FreeMemory();
        return store.LoadData(minimum, instance, addIns, autoImport, 0);
    }
    CNote* add(int ordinal, const std::string& text, const std::string& key = "") {
        auto* n = new CNote;
        n->m_nOrdinal = ordinal;
        n->m_strText = text;
        n->m_strImportKey = key;
        store.m_noteList.push_back(n);
        return n;
    }
    std::string texts() const {
        std::string s;
        for (const CNote* n : store.m_noteList) s += std::to_string(n->m_nOrdinal) + ":" + n->m_strText + "|";
        return s;
    }
};

TEST_F(NoteStore, WritesAndReadsTheGoldenFile) {
    CNote* n = add(7, "Hello", "N1");
    n->m_nReserved = 9;
    store.m_nSettingB = 2;
    store.m_nSettingC = 3;
    store.m_nUnusedEntries = 5;
    store.m_strSettingD = "D";
    store.m_nSettingE = 4;
    store.m_strSettingF = "F";
    store.m_strSettingG = "G";
    store.m_nSettingH = 6;
    store.m_nSettingI = 8;
    auto* addIn = new CAddInData;
    addIn->m_strLibrary = "/a/N.so";
    addIn->m_strName = "N";
    store.m_autoImportList.push_back(addIn);
    ASSERT_EQ(store.SaveData(), 1);
    EXPECT_EQ(read("Note.bin"), kGoldenV3);

    ASSERT_EQ(load(), 1);
    EXPECT_TRUE(messages.shown().empty());
    ASSERT_EQ(store.m_noteList.size(), 1u);
    EXPECT_EQ(store.m_noteList[0]->m_strImportKey, "N1");
    EXPECT_EQ(store.m_noteList[0]->m_nReserved, 9);
    EXPECT_EQ(store.m_nUnusedEntries, 5);
    EXPECT_EQ(store.m_nSettingI, 8);
    ASSERT_EQ(store.m_autoImportList.size(), 1u);
    ASSERT_EQ(store.SaveData(), 1);
    EXPECT_EQ(read("Note.bin"), kGoldenV3);
}

// A load whose notes go to a taker as they are read: each note handed over whole, the
// header after the list read all the same, and the store, which then holds none of
// the file's notes, never writes over it, not even when a save is asked for.
TEST_F(NoteStore, NotesHandedOverAsReadLeaveTheFileAsItIs) {
    write("Note.bin", kGoldenV3);
    struct Taker final : px::store::RecordTaker<CNote> {
        std::vector<std::string> got;
        void Take(const CNote& note) override {
            got.push_back(std::to_string(note.m_nOrdinal) + ":" + note.m_strText + ":" + note.m_strImportKey);
        }
    } taker;
    std::size_t repeats = 9;
    EXPECT_EQ(store.LoadTaking(taker, &repeats, [&] { return store.LoadData(10, 0, 0, 0, 0); }), 1);
    EXPECT_EQ(taker.got, std::vector<std::string>{"7:Hello:N1"});
    EXPECT_EQ(repeats, 0u);
    EXPECT_TRUE(store.m_noteList.empty());
    EXPECT_EQ(store.m_nUnusedEntries, 5);
    EXPECT_EQ(store.m_autoImportList.size(), 1u);
    EXPECT_EQ(store.SaveData(), 0);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(read("Note.bin"), kGoldenV3);

    // A whole load holds them again, and saves as ever.
    ASSERT_EQ(load(), 1);
    ASSERT_EQ(store.m_noteList.size(), 1u);
    store.m_noteList[0]->m_strText = "Changed";
    EXPECT_EQ(store.SaveData(), 1);
    EXPECT_NE(read("Note.bin"), kGoldenV3);
}

TEST_F(NoteStore, OlderVersionsFillTheDefaults) {
    write("Note.bin", kVersion1);
    ASSERT_EQ(load(), 1);
    ASSERT_EQ(store.m_noteList.size(), 1u);
    EXPECT_EQ(store.m_noteList[0]->m_strText, "Old");
    EXPECT_EQ(store.m_noteList[0]->m_nOrdinal, 3);
    EXPECT_EQ(store.m_noteList[0]->m_nSend, 0);
    EXPECT_EQ(store.m_noteList[0]->m_strImportKey, "");
    EXPECT_EQ(store.m_nSettingB, 2);
    EXPECT_EQ(store.m_nSettingC, 0);
    EXPECT_EQ(store.m_nUnusedEntries, 12);
    EXPECT_TRUE(store.m_autoImportList.empty());

    // Version 2: no settings word C, but word I and the add-in list.
    std::string v2 = kGoldenV3;
    v2[0] = 2;
    const auto c = v2.find(hex("02 00 00 00 03 00 00 00 05 00 00 00")) + 4;
    v2.erase(c, 4);
    write("Note.bin", v2);
    ASSERT_EQ(load(), 1);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(store.m_nSettingC, 0);
    EXPECT_EQ(store.m_nUnusedEntries, 5);
    EXPECT_EQ(store.m_nSettingI, 8);
    EXPECT_EQ(store.m_autoImportList.size(), 1u);
}

TEST_F(NoteStore, UnreadableFilesAreKeptAside) {
    std::vector<std::pair<std::string, std::string>> cases = {
        {"note version 3", [] {
             std::string s = kGoldenV3;
             s[s.find("CNote") + 5] = 3;
             return s;
         }()},
        {"huge note count", hex("03 00 01 00 00 00 ff ff ff ff ff 00")},
    };
    for (std::size_t cut = 0; cut < kGoldenV3.size(); cut += 5)
        cases.emplace_back("cut at " + std::to_string(cut), kGoldenV3.substr(0, cut));
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(data);
        px::paths::makeDirs(data);
        write("Note.bin", bytes);
        messages.clear();
        EXPECT_EQ(load(10, 0, 0, 1), 0);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text.rfind("Unknown version of note data files.", 0), 0u);
        EXPECT_EQ(messages.shown()[0].caption, "Note");
        EXPECT_EQ(read("Note.bin.unreadable"), bytes);
        EXPECT_EQ(store.m_noteList.size(), 2u);  // the samples
    }
}

// A store file larger than the window its read goes through (a few hundred kilobytes):
// notes whose texts lie across the window's bounds, and one longer than the window,
// come back as they were saved; the same file cut inside the long text, or inside the
// list after it, is kept aside whole.
TEST_F(NoteStore, AFileLargerThanTheReadsWindowReadsWhole) {
    std::vector<std::string> texts;
    for (int i = 0; i < 4000; ++i) texts.push_back(std::string(static_cast<std::size_t>(i * 7919 % 300), static_cast<char>('a' + i % 26)));
    texts[1500] = std::string(700 * 1024, 'L');
    for (std::size_t i = 0; i < texts.size(); ++i) add(static_cast<int>(i + 1), texts[i]);
    ASSERT_EQ(store.SaveData(), 1);
    const std::string golden = read("Note.bin");
    ASSERT_GT(golden.size(), 1200u * 1024);

    ASSERT_EQ(load(), 1);
    EXPECT_TRUE(messages.shown().empty());
    ASSERT_EQ(store.m_noteList.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(store.m_noteList[i]->m_strText, texts[i]) << i;
        EXPECT_EQ(store.m_noteList[i]->m_nOrdinal, static_cast<int>(i + 1)) << i;
    }
    EXPECT_EQ(store.KnownAutoImportAddIn(0), std::optional<bool>(false));

    const std::size_t longText = golden.find(std::string(1000, 'L'));
    for (const std::size_t cut : {longText + 300 * 1024, golden.size() - 40}) {
        SCOPED_TRACE(cut);
        std::filesystem::remove_all(data);
        px::paths::makeDirs(data);
        write("Note.bin", golden.substr(0, cut));
        messages.clear();
        EXPECT_EQ(load(), 0);
        EXPECT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(read("Note.bin.unreadable"), golden.substr(0, cut));
    }
}

TEST_F(NoteStore, WarningsComeInTheLanguageOfTheOffset) {
    write("Note.bin", "x");
    EXPECT_EQ(store.LoadData(1, 0, 0, 0, 4000), 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text.rfind("Versione sconosciuta dei file delle note.", 0), 0u);
    EXPECT_EQ(messages.shown()[0].caption, "Nota");
}

TEST_F(NoteStore, NewStoresAsATableOfCases) {
    const std::string longText(300, 'x');
    struct Case {
        const char* what;
        std::string dat;          // "" for no legacy file
        unsigned long minimum;
        std::string notes;        // ordinal:text|...
        int unused;
        bool datKept;
    };
    const std::vector<Case> cases = {
        {"no legacy file: two samples", "", 10,
         "1:CREDIT CARD: 9876-9876-9876-9876 EXP 10/30/2005|2:UAPQFY HQKJUILWWBC: 25 Y, 83 F, 8 Q|", 5, false},
        {"three legacy notes and minimum 10: samples after them",
         "[Notes]\r\nNote000=one\r\nNote001=two\r\nNote002=three\r\n", 10,
         "1:one|2:two|3:three|4:CREDIT CARD: 9876-9876-9876-9876 EXP 10/30/2005|"
         "5:UAPQFY HQKJUILWWBC: 25 Y, 83 F, 8 Q|", 5, false},
        {"three legacy notes and minimum 1: no samples",
         "[Notes]\r\nNote000=one\r\nNote001=two\r\nNote002=three\r\n", 1, "1:one|2:two|3:three|", 10, false},
        {"reading stops at the first missing key",
         "[notes]\r\nnote000=a\r\nNote001=b\r\nNote003=d\r\n", 1, "1:a|2:b|", 10, false},
        {"reading stops at the first empty value",
         "[Notes]\r\nNote000=a\r\nNote001=\r\nNote002=c\r\n", 1, "1:a|", 10, false},
        {"a value longer than 255 characters is read whole",
         "[Notes]\r\nNote000=" + longText + "\r\n", 1, "1:" + longText + "|", 10, false},
        {"a file without notes stays", "[Other]\r\nNote000=a\r\n", 1,
         "1:CREDIT CARD: 9876-9876-9876-9876 EXP 10/30/2005|2:UAPQFY HQKJUILWWBC: 25 Y, 83 F, 8 Q|", 5, true},
        {"a file with phone lines too stays for the phone book",
         "P001=x\xA9Z\xA9" "1\xA9H\xA9\r\n[Notes]\r\nNote000=a\r\n", 1, "1:a|", 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(data);
        px::paths::makeDirs(data);
        if (!c.dat.empty()) write("legacy.dat", c.dat);
        EXPECT_EQ(load(c.minimum), 0);
        EXPECT_EQ(texts(), c.notes);
        EXPECT_EQ(store.m_nUnusedEntries, c.unused);
        if (!c.dat.empty()) {
            EXPECT_EQ(exists("legacy.dat"), c.datKept);
        }
        EXPECT_TRUE(exists("Note.bin"));
        for (const CNote* n : store.m_noteList) EXPECT_EQ(n->m_nSend, 1);
    }
}

TEST_F(NoteStore, DownloadCountAndNextOrdinal) {
    EXPECT_EQ(load(), 0);
    EXPECT_EQ(store.GetDownloadCount(), 7);  // two samples, five unused entries
    store.m_noteList[0]->m_nSend = 0;
    EXPECT_EQ(store.GetDownloadCount(), 6);
    add(41, "x");
    EXPECT_EQ(store.GetNextOrdinal(), 42u);
    store.FreeMemory();
    EXPECT_EQ(store.GetNextOrdinal(), 1u);
    add(0, "zero");
    EXPECT_EQ(store.GetNextOrdinal(), 1u);
}

TEST_F(NoteStore, ImportDatFileOfAMissingFile) {
    EXPECT_EQ(store.ImportDatFile(""), -1);
    EXPECT_EQ(store.ImportDatFile(data + "/none.dat"), -1);
    write("empty.dat", "");
    EXPECT_EQ(store.ImportDatFile(data + "/empty.dat"), 0);
}

// Import items whose texts live here (the store copies them).
class Items {
public:
    _NOTE_IMPORT_ITEM& add(int ordinal, const char* text, const char* key) {
        items_.push_back(_NOTE_IMPORT_ITEM{});
        auto& it = items_.back();
        it.ordinal = static_cast<std::uint16_t>(ordinal);
        if (text) {
            texts_.emplace_back(text);
            it.text = texts_.back().data();
            it.textLength = static_cast<int>(texts_.back().size());
        }
        if (key) {
            texts_.emplace_back(key);
            it.key = texts_.back().data();
            it.keyLength = static_cast<int>(texts_.back().size());
        }
        return it;
    }
    _NOTE_IMPORT_ITEM* data() { return items_.data(); }
    int count() const { return static_cast<int>(items_.size()); }

private:
    std::vector<_NOTE_IMPORT_ITEM> items_;
    std::list<std::string> texts_;
};

TEST_F(NoteStore, ImportMergeAsATableOfCases) {
    const std::string overLimit = std::string(99, 'a') + "  tail";
    struct Case {
        const char* what;
        int ordinal;
        const char* text;
        const char* key;
        std::string notes;  // ordinal:text|... after the merge
        std::string keys;   // the import keys in order
    };
    const std::vector<Case> cases = {
        {"watch item updates only its ordinal and keeps the key", 7, "edited on watch  ", nullptr,
         "3:three|7:edited on watch|", "K3,K7,"},
        {"watch item of an unknown ordinal is appended", 9, "new", nullptr,
         "3:three|7:seven|8:new|", "K3,K7,,"},
        {"key match updates text and key stays", 0, "by key", "K3", "3:by key|7:seven|", "K3,K7,"},
        {"ordinal wins over the key", 3, "by ordinal", "K7", "3:by ordinal|7:seven|", "K7,K7,"},
        {"unknown key appends a note with that key", 0, "keyed", "K9", "3:three|7:seven|8:keyed|",
         "K3,K7,K9,"},
        {"found without text empties the text", 7, nullptr, nullptr, "3:three|7:|", "K3,K7,"},
        {"unmatched without text is skipped", 0, nullptr, "K9", "3:three|7:seven|", "K3,K7,"},
        {"texts are cut to the watch length, then trimmed",
         0, overLimit.c_str(), nullptr,
         "3:three|7:seven|8:" + std::string(99, 'a') + "|", "K3,K7,,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.FreeMemory();
        add(3, "three", "K3");
        add(7, "seven", "K7");
        Items items;
        items.add(c.ordinal, c.text, c.key);
        store.AddImportData(items.data(), items.count(), 0);
        EXPECT_EQ(texts(), c.notes);
        std::string keys;
        for (const CNote* n : store.m_noteList) keys += n->m_strImportKey + ",";
        EXPECT_EQ(keys, c.keys);
        for (const CNote* n : store.m_noteList) EXPECT_EQ(n->m_nSend, 1);
    }
    EXPECT_FALSE(exists("Note.bin"));  // save 0
}

// One merge of many items: each item finds what the items before it changed or added,
// the first of two notes of one ordinal or key, and new notes numbered on from the
// highest ordinal.
TEST_F(NoteStore, ImportItemsSeeTheMergeSoFar) {
    add(3, "three", "K3");
    add(7, "seven", "K7");
    add(7, "again", "K7b");
    Items items;
    items.add(0, "h", "K7b");     // the second note of ordinal 7
    items.add(7, "a", nullptr);   // the first note of ordinal 7
    items.add(3, "b", "K7");      // note 3 now holds K7, ahead of the note that had it
    items.add(0, "c", "K7");      // so K7 finds note 3
    items.add(0, "d", "K3");      // K3 is gone: a new note 8
    items.add(0, "e", "K3");      // which the next item finds
    items.add(9, "f", nullptr);   // an unknown ordinal: a new note 9
    items.add(9, "g", nullptr);
    store.AddImportData(items.data(), items.count(), 0);
    EXPECT_EQ(texts(), "3:c|7:a|7:h|8:e|9:g|");
    std::string keys;
    for (const CNote* n : store.m_noteList) keys += n->m_strImportKey + ",";
    EXPECT_EQ(keys, "K7,K7,K7b,K3,,");
}

TEST_F(NoteStore, AutomaticImportThroughAnAddIn) {
    std::filesystem::create_directories(programDir() + "AddIns");
    std::filesystem::copy_file(TEST_ADDIN, programDir() + "AddIns/NoteAddin.so");
    ASSERT_EQ(load(1, 4, 1), 0);
    ASSERT_EQ(store.m_availableAutoImportAddIns.size(), 1u);
    ASSERT_EQ(store.AddAutoImportAddIn(new CAddInData(store.m_availableAutoImportAddIns[0])), 1);
    add(5, "before", "N1");
    ASSERT_EQ(store.SaveData(), 1);

    ASSERT_EQ(load(1, 4, 0, 1), 1);
    EXPECT_EQ(texts(),
              "1:CREDIT CARD: 9876-9876-9876-9876 EXP 10/30/2005|2:UAPQFY HQKJUILWWBC: 25 Y, 83 F, 8 Q|"
              "5:changed at the source|6:new at the source|");
    EXPECT_EQ(store.m_noteList[3]->m_strImportKey, "N2");
    ASSERT_EQ(load(1, 4), 1);  // the merge was saved
    EXPECT_EQ(store.m_noteList.size(), 4u);
}

}}  // namespace
using PX_UNIT_ID::NoteStore;
