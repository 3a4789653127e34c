// The add-in contract from both sides: every add-in the build puts in build/bin/AddIns
// and the test add-ins answer the questions as the callers rely on, and the callers'
// side (callImport, callAutomaticImport, freeImportItems) survives damaged answers.
// This program replaces no allocator, so a sanitizer build checks every free.
#include <platform/module.h>
#include <platform/paths.h>
#include <dialbook/PhoneImportItem.h>
#include <storecommon/addin.h>
#include <testenv.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

namespace addin = px::addin;

// Every add-in library to check: the test add-ins and whatever the build shipped.
std::vector<std::string> addInLibraries() {
    std::vector<std::string> found;
    for (const std::string& folder : {std::string(TEST_ADDINS_DIR), px::test::binDir() + "AddIns"}) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
            if (entry.path().extension() == ".so") found.push_back(entry.path().string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Codes outside the interface's table: no add-in may import them or show anything.
constexpr int kUnknownTypes[] = {-1, 0, 1, 4, 8, 12, 99};
constexpr int kAllTypes[] = {-1, 0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 99};

class Conformance : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        const std::string path = GetParam();
        ASSERT_TRUE(module.load(px::paths::parent(path), px::paths::fileName(path))) << path;
    }
    px::Module module;
};

TEST_P(Conformance, SupportAnswersAreZeroOrOneAndNeverExport) {
    for (const char* name : {addin::kSupportsImport, addin::kSupportsAutomaticImport,
                             addin::kSupportsExport}) {
        auto supports = module.entry<addin::SupportsFn>(name);
        if (!supports) continue;
        for (int type : kAllTypes) {
            const int answer = supports(type);
            EXPECT_TRUE(answer == 0 || answer == 1) << name << " " << type;
            if (std::strcmp(name, addin::kSupportsExport) == 0) {
                EXPECT_EQ(answer, 0) << type;
            }
        }
        for (int type : kUnknownTypes) EXPECT_EQ(supports(type), 0) << name << " " << type;
    }
}

TEST_P(Conformance, NameIsCopiedForEveryTypeAndDescriptionNeverForAnUnknownCode) {
    auto describe = module.entry<addin::NameAndDescriptionFn>(addin::kGetImportNameAndDescription);
    if (!describe) return;  // a missing export is a "no" to the question
    auto supportsImport = module.entry<addin::SupportsFn>(addin::kSupportsImport);
    auto supportsAuto = module.entry<addin::SupportsFn>(addin::kSupportsAutomaticImport);
    for (int type : kAllTypes) {
        // One byte more than announced, as the callers keep, and a fill that shows
        // what was written.
        std::string name(addin::kNameSize + 1, '#');
        std::string description(addin::kDescriptionSize + 1, '#');
        const int answer = describe(type, name.data(), addin::kNameSize, description.data(),
                                    addin::kDescriptionSize);
        EXPECT_NE(name[0], '#') << type;
        EXPECT_NE(name.find('\0'), std::string::npos) << "unterminated name, type " << type;
        EXPECT_EQ(name[addin::kNameSize], '#') << "written past the buffer, type " << type;
        EXPECT_EQ(description[addin::kDescriptionSize], '#') << type;
        const bool served = (supportsImport && supportsImport(type)) ||
                            (supportsAuto && supportsAuto(type));
        // A type of the interface that the add-in does not serve now (no client, or
        // only a text for it) may still be described: callers ask Supports first. A
        // code outside the interface never is.
        const bool unknown = std::find(std::begin(kUnknownTypes), std::end(kUnknownTypes), type) !=
                             std::end(kUnknownTypes);
        if (unknown || (!served && !answer)) {
            EXPECT_EQ(answer, 0) << type;
            EXPECT_EQ(description, std::string(addin::kDescriptionSize + 1, '#')) << type;
        } else if (answer) {
            EXPECT_NE(description[0], '#') << type;
            EXPECT_NE(description.find('\0'), std::string::npos) << "unterminated description, type " << type;
        }
    }
}

TEST_P(Conformance, ImportOfAnUnknownTypeAnswersZeroAndClearsItsOutputs) {
    auto run = module.entry<addin::ImportFn<void>>(addin::kImport);
    if (!run) return;
    for (int type : kUnknownTypes) {
        for (int automatic : {0, 1}) {
            int marker = 0;
            void* items = &marker;
            int count = 7;
            int autoImport = automatic;
            int instance = 2;
            EXPECT_EQ(run(type, &items, &count, &autoImport, &instance), 0) << type;
            EXPECT_EQ(items, nullptr) << type;
            EXPECT_EQ(count, 0) << type;
            EXPECT_EQ(autoImport, automatic) << type;
            EXPECT_EQ(instance, 2) << type;
        }
    }
}

TEST_P(Conformance, AutomaticImportOfAnUnknownTypeAnswersZero) {
    auto run = module.entry<addin::AutomaticImportFn<void>>(addin::kAutomaticImport);
    if (!run) return;
    // An add-in without automatic import may return at once without touching anything;
    // one that has it clears all four outputs first.
    const bool serves = module.entry<addin::SupportsFn>(addin::kSupportsAutomaticImport) != nullptr;
    for (int type : kAllTypes) {
        if (serves && std::find(std::begin(kUnknownTypes), std::end(kUnknownTypes), type) ==
                          std::end(kUnknownTypes))
            continue;
        int marker = 0;
        void* newItems = &marker;
        void* allItems = &marker;
        int newCount = 3, allCount = 4, instance = 0;
        EXPECT_EQ(run(type, &newItems, &allItems, &newCount, &allCount, &instance), 0) << type;
        if (serves) {
            EXPECT_EQ(newItems, nullptr) << type;
            EXPECT_EQ(allItems, nullptr) << type;
            EXPECT_EQ(newCount, 0) << type;
            EXPECT_EQ(allCount, 0) << type;
        } else {
            EXPECT_EQ(newItems, &marker) << type;
            EXPECT_EQ(allItems, &marker) << type;
            EXPECT_EQ(newCount, 3) << type;
            EXPECT_EQ(allCount, 4) << type;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AddIns, Conformance, ::testing::ValuesIn(addInLibraries()),
                         [](const auto& info) {
                             std::string name = std::filesystem::path(info.param).stem();
                             const bool shipped = info.param.find("/bin/AddIns/") != std::string::npos;
                             return (shipped ? "Shipped_" : "Test_") + name;
                         });

// The caller's side, over the Importing test add-in in the AddIns folder of a
// temporary program folder (callers load add-ins from there only).
class Caller : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        const std::string addIns = programDir() + "AddIns/";
        std::filesystem::create_directories(addIns);
        for (const char* name : {"Importing.so", "Nothing.so"})
            std::filesystem::copy_file(std::string(TEST_ADDINS_DIR) + "/" + name, addIns + name);
        descriptor.m_strLibrary = addIns + "Importing.so";
        descriptor.m_strName = "Importing add-in";
        ASSERT_TRUE(hooks.load(addIns, "Importing.so"));
        setMode = hooks.entry<void (*)(int)>("TestSetMode");
        lastInstance = hooks.entry<int (*)()>("TestLastInstance");
    }
    void TearDown() override {
        if (setMode) setMode(0);
        TempFolderTest::TearDown();
    }
    CAddInData descriptor;
    px::Module hooks;
    void (*setMode)(int) = nullptr;
    int (*lastInstance)() = nullptr;
};

TEST_F(Caller, ImportHandsBackTheItemsAndTheAutomaticChoice) {
    _PHONE_IMPORT_ITEM* items = nullptr;
    int count = 0;
    int autoImport = 0;
    ASSERT_EQ(addin::callImport(descriptor, addin::kContacts, 3, &items, &count, &autoImport), 1);
    EXPECT_EQ(lastInstance(), 3);
    EXPECT_EQ(autoImport, 1);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(addin::itemText(items[0].name, items[0].nameLength), "Ann Lee");
    EXPECT_EQ(items[1].nameLength, 0);
    EXPECT_EQ(addin::itemText(items[1].number1, items[1].number1Length), "555-2");
    EXPECT_EQ(items[1].partCount, 2);
    EXPECT_EQ(items[1].sourceId, 1);
    addin::freeImportItems(items, count);
}

// Each damaged answer, and what the caller makes of it.
struct Damaged {
    const char* what;
    int mode;
    int result;
    int count;           // items left for the caller
    int autoImport;      // after starting at 0
    int firstNameLength;
    int partCount;
};

TEST_F(Caller, DamagedImportAnswersGiveNoItemsOrEmptyTexts) {
    const Damaged cases[] = {
        {"cancelled", 1, 0, 0, 0, 0, 0},
        {"null array with a count", 2, 1, 0, 1, 0, 0},
        {"negative count", 3, 1, 0, 1, 0, 0},
        {"text with a length and no pointer", 4, 1, 2, 1, 0, 2},
        {"part count past the array", 5, 1, 2, 1, 7, 2},
        {"failure that hands back items", 6, 0, 0, 0, 0, 0},
    };
    for (const Damaged& c : cases) {
        SCOPED_TRACE(c.what);
        setMode(c.mode);
        int marker = 0;
        auto* items = reinterpret_cast<_PHONE_IMPORT_ITEM*>(&marker);  // cleared first
        int count = 9;
        int autoImport = 0;
        EXPECT_EQ(addin::callImport(descriptor, addin::kContacts, 0, &items, &count, &autoImport),
                  c.result);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(autoImport, c.autoImport);
        if (c.count == 0) {
            EXPECT_EQ(items, nullptr);
        } else {
            ASSERT_NE(items, nullptr);
            EXPECT_EQ(items[0].nameLength, c.firstNameLength);
            EXPECT_EQ(addin::itemText(items[0].name, items[0].nameLength).size(),
                      static_cast<std::size_t>(c.firstNameLength));
            EXPECT_EQ(items[0].partCount, c.partCount);
        }
        addin::freeImportItems(items, count);  // a sanitizer build sees any double free
    }
}

TEST_F(Caller, MissingLibraryOrExportCountsAsNoResult) {
    for (const char* library : {"/nowhere/Missing.so", "Nothing.so"}) {
        CAddInData other = descriptor;
        other.m_strLibrary = library;
        _PHONE_IMPORT_ITEM* items = nullptr;
        int count = 4;
        int autoImport = 1;
        EXPECT_EQ(addin::callImport(other, addin::kContacts, 0, &items, &count, &autoImport), 0);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(autoImport, 1);
    }
}

TEST_F(Caller, AutomaticImportChecksBothListsAndFreesOneSharedArrayOnce) {
    _PHONE_IMPORT_ITEM* newItems = nullptr;
    _PHONE_IMPORT_ITEM* allItems = nullptr;
    int newCount = 0, allCount = 0;

    setMode(7);  // one array as both lists, no new items
    ASSERT_EQ(addin::callAutomaticImport(descriptor, addin::kContacts, 1, &newItems, &newCount,
                                         &allItems, &allCount), 1);
    EXPECT_EQ(newItems, nullptr);
    EXPECT_EQ(newCount, 0);
    ASSERT_EQ(allCount, 2);
    addin::freeImportItems(newItems, newCount);
    addin::freeImportItems(allItems, allCount);

    setMode(3);  // a negative new count beside a good all list
    ASSERT_EQ(addin::callAutomaticImport(descriptor, addin::kContacts, 1, &newItems, &newCount,
                                         &allItems, &allCount), 1);
    EXPECT_EQ(newItems, nullptr);
    EXPECT_EQ(newCount, 0);
    EXPECT_EQ(allCount, 2);
    addin::freeImportItems(allItems, allCount);

    setMode(6);  // answers 0 but hands back items: they are freed, nothing comes back
    EXPECT_EQ(addin::callAutomaticImport(descriptor, addin::kContacts, 1, &newItems, &newCount), 0);
    EXPECT_EQ(newItems, nullptr);
    EXPECT_EQ(newCount, 0);

    setMode(0);  // one list: the same pointer for both, the all count left at 0
    ASSERT_EQ(addin::callAutomaticImport(descriptor, addin::kContacts, 1, &newItems, &newCount,
                                         &newItems, &allCount), 1);
    EXPECT_EQ(newCount, 2);
    EXPECT_EQ(allCount, 0);
    addin::freeImportItems(newItems, newCount);
}

// A store stand-in that keeps what it is given or refuses it.
struct FakeStore {
    int AddAutoImportAddIn(CAddInData* addIn) {
        if (refuse) return 0;
        kept.reset(addIn);
        return 1;
    }
    int RemoveAutoImportAddIn(CAddInData* addIn) {
        removed = addIn;
        return kept ? 1 : 0;
    }
    bool refuse = false;
    std::unique_ptr<CAddInData> kept;
    CAddInData* removed = nullptr;
    std::vector<CAddInData*> m_autoImportList;
};

TEST_F(Caller, AutomaticChoiceHandsACopyOrRemovesAndFreesARefusedCopy) {
    FakeStore store;
    EXPECT_EQ(addin::isAutoImportSource(store, descriptor), 0);
    EXPECT_EQ(addin::applyAutoImportChoice(store, descriptor, 1), 1);
    ASSERT_TRUE(store.kept);
    EXPECT_NE(store.kept.get(), &descriptor);
    EXPECT_EQ(store.kept->m_strLibrary, descriptor.m_strLibrary);
    store.m_autoImportList.push_back(store.kept.get());
    EXPECT_EQ(addin::isAutoImportSource(store, descriptor), 1);

    store.refuse = true;  // the refused copy is freed (a leak checker would say otherwise)
    EXPECT_EQ(addin::applyAutoImportChoice(store, descriptor, 1), 0);

    // Another add-in imported by hand with its answer 0 leaves the mode's source alone.
    CAddInData other;
    other.m_strName = "Another add-in";
    EXPECT_EQ(addin::applyAutoImportChoice(store, other, 0), 0);
    EXPECT_EQ(store.removed, nullptr);

    EXPECT_EQ(addin::applyAutoImportChoice(store, descriptor, 0), 1);
    EXPECT_EQ(store.removed, &descriptor);
}

TEST(BoundedCopy, StopsAtTheBufferAndTerminatesOnlyWhenThereIsRoom) {
    char buffer[6];
    std::memset(buffer, '#', sizeof buffer);
    addin::copyBounded("abc", buffer, 5);
    EXPECT_STREQ(buffer, "abc");
    std::memset(buffer, '#', sizeof buffer);
    addin::copyBounded("abcdefgh", buffer, 5);
    EXPECT_EQ(std::string(buffer, 6), "abcde#");  // filled: not terminated, nothing past it
    addin::copyBounded("abc", buffer, 0);
    addin::copyBounded("abc", nullptr, 5);
    EXPECT_EQ(std::string(buffer, 6), "abcde#");

    char name[8] = "#######", description[8] = "#######";
    EXPECT_EQ(addin::answerNameAndDescription("N", "", name, 8, description, 8), 0);
    EXPECT_STREQ(name, "N");
    EXPECT_STREQ(description, "#######");
    EXPECT_EQ(addin::answerNameAndDescription("N", "D", name, 8, description, 8), 1);
    EXPECT_STREQ(description, "D");
}

}}  // namespace
using PX_UNIT_ID::Conformance;
using PX_UNIT_ID::Caller;
