// The installed-application table of the last download and the change check that
// decides whether the next download may send only what changed.
#include "image_helpers.h"

#include "AppTable.h"
#include "Images.h"

#include <platform/atomicfile.h>
#include <platform/ini.h>
#include <platform/paths.h>

#include <cstdio>
#include <functional>
#include <tuple>

namespace { namespace PX_UNIT_ID {

using namespace lorx;

// ---------------------------------------------------------------------- APP values

TEST(AppValue, FieldsNamesAndMalformedValues)
{
    // Blanks around fields are dropped, numbers beyond 32 bits stop at the nearest limit, and text
    // in a number field gives 0. Names become part of a file path, so one with a slash, or made of
    // dots alone, is read as empty and cannot lead out of the DB folder.
    const struct {
        const char* value;
        int type, slot;
        int32_t dbAlloc, dbLength, codeAlloc, codeValue, seventh;
        const char* dbName;
        const char* codeName;
    } cases[] = {
        {"6,2,64,61,0,0,1088,datebook2,", 6, 2, 64, 61, 0, 0, 1088, "datebook2", ""},
        {"17,5,64,4,8,222,1152,bandletdb5,bandletcode5", 17, 5, 64, 4, 8, 222, 1152, "bandletdb5",
         "bandletcode5"},
        {" 6 , 2 ,64,61,0,0,1088, datebook2 ,", 6, 2, 64, 61, 0, 0, 1088, "datebook2", ""},
        {"3,1,abc", 3, 1, 0, 0, 0, 0, 0, "", ""},                 // the fields it lacks are 0
        {"", 0, 0, 0, 0, 0, 0, 0, "", ""},
        {"6,300,64", 6, 0xFF, 64, 0, 0, 0, 0, "", ""},            // a slot no directory holds
        {"6,2,99999999999,-99999999999", 6, 2, INT32_MAX, INT32_MIN, 0, 0, 0, "", ""},
        {"6,2,64,61,0,0,1088,../../etc/passwd,App/code", 6, 2, 64, 61, 0, 0, 1088, "", ""},
        {"6,2,64,61,0,0,1088,..,.", 6, 2, 64, 61, 0, 0, 1088, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const InstalledApp a = parseAppValue(c.value);
        EXPECT_EQ(a.type, c.type);
        EXPECT_EQ(a.slot, c.slot);
        // std::tie compares the five numbers as one tuple, so a single expectation covers them in
        // the order they have in the value.
        EXPECT_EQ(std::tie(a.dbAllocation, a.dbLength, a.codeAllocation, a.codeValue, a.seventh),
                  std::tie(c.dbAlloc, c.dbLength, c.codeAlloc, c.codeValue, c.seventh));
        EXPECT_EQ(a.dbName, c.dbName);
        EXPECT_EQ(a.codeName, c.codeName);
    }
    InstalledApp b = parseAppValue("17,5,64,4,8,222,1152,bandletdb5,bandletcode5");
    EXPECT_EQ(formatAppValue(b), "17,5,64,4,8,222,1152,bandletdb5,bandletcode5");
    // An empty name still leaves its comma at the end, so the value keeps nine fields.
    b.codeName.clear();
    EXPECT_EQ(formatAppValue(b), "17,5,64,4,8,222,1152,bandletdb5,");
}

// --------------------------------------------------------------- reading the table

class AppTableTest : public LorcomTest {
public:
    // These helpers are public because the case table of the change check calls them through a
    // ChangeCheckTest reference. Protected access would not allow that from the test class derived
    // from it.
    std::string folder() const { return library().dataFolder; }
    std::string ini() const { return library().iniPath; }
    void put(const std::string& name, const std::string& bytes)
    {
        // A failed ASSERT ends only this helper, and the test itself goes on.
        ASSERT_TRUE(px::saveFileAtomic(px::paths::join(folder(), name), bytes));
    }
    void app(int i, const std::string& value)
    {
        ASSERT_TRUE(px::ini::writeString(ini(), kDeviceSection, "APP" + std::to_string(i), value));
    }
};

TEST_F(AppTableTest, ImageCopiesMustHoldTheSizeTheyState)
{
    // The lengths are given because the size word contains a zero byte, at which a string built
    // from the literal alone would end.
    put("whole.bin", std::string("\x04\x00\xAA\xBB", 4));
    put("longer.bin", std::string("\x04\x00\xAA\xBB\xCC", 5));
    put("short.bin", std::string("\x08\x00\xAA\xBB", 4));
    put("one.bin", std::string("\x00", 1));
    put("Mixed.bin", std::string("\x02\x00", 2));
    // A copy needs a full size word and at least as many bytes as it states. "longer" states 4 and
    // is returned with all 5, "short" states 8 and holds 4, and "one" has half a word. "mixed"
    // finds Mixed.bin, so case does not matter.
    const struct {
        const char* name;
        bool copy;
        std::size_t length;
    } cases[] = {
        {"whole", true, 4}, {"longer", true, 5}, {"short", false, 0},
        {"one", false, 0},  {"missing", false, 0}, {"mixed", true, 2}, {"", false, 0},
    };
    for (const auto& c : cases) {
        const auto copy = readImageCopy(folder(), c.name);
        EXPECT_EQ(copy.has_value(), c.copy) << c.name;
        if (copy) {
            EXPECT_EQ(copy->size(), c.length) << c.name;
        }
    }
}

TEST_F(AppTableTest, TotalAppsBoundsTheEntriesRead)
{
    put("alarm3.bin", std::string("\x04\x00\x01\x02", 4));
    // Fifteen values are one more than the table holds, so APP14 must be left out whatever
    // TotalApps says. The types run from 2 up, which lets the loop below tell the entries apart.
    for (int i = 0; i < 15; ++i)
        app(i, std::to_string(i + 2) + ",3,64,4,0,0,1088,alarm3,");
    // A missing or empty TotalApps reads the full 14 and 20 is cut to 14, while a negative number
    // or plain text reads none.
    const struct {
        const char* total;
        std::size_t count;
    } cases[] = {{nullptr, 14}, {"", 14}, {"2", 2}, {"20", 14}, {"-1", 0}, {"x", 0}, {"0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total ? c.total : "(missing)");
        if (c.total)
            px::ini::writeString(ini(), kDeviceSection, "TotalApps", c.total);
        else
            px::ini::deleteKey(ini(), kDeviceSection, "TotalApps");
        InstalledAppTable t;
        ASSERT_EQ(t.read(ini(), folder()), LORX_OK);
        EXPECT_EQ(t.count(), c.count);
        // Entries from the count on must stay empty. With "2", entries 0 and 1 have types 2 and 3,
        // and the other twelve have type 0 and no image.
        for (std::size_t i = 0; i < InstalledAppTable::kEntries; ++i) {
            EXPECT_EQ(t.entry(i).type, i < c.count ? static_cast<int>(i) + 2 : 0) << i;
            EXPECT_EQ(t.entry(i).dbImage.has_value(), i < c.count) << i;
        }
    }
    // An empty APP value leaves its entry empty; clearing drops everything.
    px::ini::writeString(ini(), kDeviceSection, "TotalApps", "3");
    app(1, "");
    InstalledAppTable t;
    t.read(ini(), folder());
    EXPECT_EQ(t.entry(0).type, 2);
    EXPECT_EQ(t.entry(1).type, 0);
    EXPECT_FALSE(t.entry(1).dbImage);
    // The empty value in the middle does not end the reading: the entry after it is still filled,
    // with type 4 from APP2.
    EXPECT_EQ(t.entry(2).type, 4);
    t.clear();
    EXPECT_EQ(t.count(), 0u);
    EXPECT_FALSE(t.entry(0).dbImage);
    EXPECT_EQ(t.entry(0).type, 0);
}

// ------------------------------------------------------------------ change check

// What a download queues: appointments in slot 2, a Bandlet and notes in slot 4.
struct Content {
    // "Doctors", used below, also has seven letters, so the changed database keeps its size and
    // still fits.
    const char* text = "Dentist";
    int appointments = 2;
    // Decides whether the Bandlet becomes entry 0 or entry 1 of the directory, since entries keep
    // the order of adding.
    bool bandletFirst = false;
    int bandletSlot = 5;
    // The size word 8 counts itself and the six bytes after it.
    Bytes code = {0x08, 0x00, 0xC0, 0xDE, 0xC0, 0xDE, 0xC0, 0xDE};
};

class ChangeCheckTest : public AppTableTest {
public:
    // By default entry 0 is the datebook in slot 2, entry 1 the Bandlet in slot 5 and entry 2 the
    // notes in slot 4. The misfit numbers in the cases below are these places.
    void queue(const Content& c)
    {
        // This also drops the items queued earlier. Without that, a second call would add its
        // appointments to those of the first.
        ASSERT_EQ(LorxRemoveAllApps(), LORX_OK);
        Text text(c.text), memo("Memo");
        for (int k = 0; k < c.appointments; ++k)
            ASSERT_EQ(LorxAddDatebookItem(2, k, text, 0, oleDate(2024, 5, 1 + k, 9, 0), 1, 0, 0, 0, 0),
                      LORX_OK);
        ASSERT_EQ(LorxAddNoteItem(4, 1, memo, 0, 1), LORX_OK);
        const BYTE db[] = {0x04, 0x00, 0xDB, 0xDB};
        // A lambda, because the Bandlet goes in either before or after the datebook. A failed
        // ASSERT inside it leaves the lambda only.
        const auto bandlet = [&] {
            ASSERT_EQ(LorxAddAppExt(LORX_APP_BANDLET, static_cast<BYTE>(c.bandletSlot), 0, "Zones",
                                    nullptr, 0, c.code.data(), static_cast<WORD>(c.code.size()), db, 4),
                      LORX_OK);
        };
        if (c.bandletFirst)
            bandlet();
        ASSERT_EQ(LorxAddApp(LORX_ITEM_DATEBOOK, 2, 0, "Dates"), LORX_OK);
        if (!c.bandletFirst)
            bandlet();
        ASSERT_EQ(LorxAddApp(LORX_ITEM_NOTE, 4, 0, "Notes"), LORX_OK);
    }

    // Records the directory as a successful download does: the images in the DB folder
    // and one APP entry per directory entry.
    void recordDownload()
    {
        int n = 0;
        for (const AppEntry& a : device().apps()) {
            // Entries fill the directory from the front, so the first free one ends it.
            if (a.isFree())
                break;
            Bytes img;
            // Besides filling img, this call is what puts the image files into the DB folder; the
            // rest of the loop writes only to lorcom.ini.
            ASSERT_EQ(buildEntryImage(device(), a, folder(), img), LORX_OK);
            InstalledApp rec;
            rec.type = a.type;
            rec.slot = a.slot;
            rec.seventh = 1088;
            if (a.type == LORX_APP_BANDLET) {
                // A Bandlet brings finished images, so their size words serve as allocation and as
                // length. For the built-in applications both numbers are read from the image that
                // was just built.
                rec.dbAllocation = a.dbSize();
                rec.dbLength = a.dbSize();
                rec.codeAllocation = a.codeSize();
                rec.dbName = imageBaseName(a.type, a.slot);
                rec.codeName = codeImageBaseName(a.slot);
            } else if (!img.empty()) {
                rec.dbAllocation = imageAllocated(img);
                rec.dbLength = imageUsed(img);
                rec.dbName = imageBaseName(a.type, a.slot);
            }
            app(n++, formatAppValue(rec));
        }
        // The count must match the values written, because the table reads only as many entries as
        // TotalApps allows.
        px::ini::writeString(ini(), kDeviceSection, "TotalApps", std::to_string(n));
    }

    void cut(const char* name, std::size_t length)
    {
        const std::string path = px::paths::join(folder(), name);
        auto bytes = px::paths::readFile(path);
        ASSERT_TRUE(bytes);
        // The front of the file stays, with its size word, so a shortened image states more than
        // it holds and is no longer accepted as a copy.
        bytes->resize(length);
        ASSERT_TRUE(px::saveFileAtomic(path, *bytes));
    }
    // The result of remove is ignored, so dropping a file that is not there is fine.
    void drop(const char* name) { std::remove(px::paths::join(folder(), name).c_str()); }
};

TEST_F(ChangeCheckTest, EveryEntryMustStillFitTheWatch)
{
    // Each case queues `next` against a recorded default download. `misfit` is the first directory
    // entry that does not fit, or -1. The code image that grows to 10 bytes has also changed, yet
    // is reported as CodeTooLarge, so size is judged before content.
    const struct {
        const char* what;
        Content next;
        std::function<void(ChangeCheckTest&)> files;
        bool fits;
        int misfit;
        FitResult why;
    } cases[] = {
        {"same applications, only appointment texts changed", {.text = "Doctors"}, nullptr, true, -1,
         FitResult::Fits},
        {"a database grown past its allocation", {.appointments = 3}, nullptr, false, 0,
         FitResult::DbTooLarge},
        {"a Bandlet moved to another place", {.bandletFirst = true}, nullptr, false, 0,
         FitResult::OtherApp},
        {"a Bandlet in another slot", {.bandletSlot = 6}, nullptr, false, 1, FitResult::OtherApp},
        {"a new code image", {.code = {0x08, 0x00, 0xC0, 0xDE, 0xC0, 0xDE, 0xC0, 0xDF}}, nullptr,
         false, 1, FitResult::CodeChanged},
        {"a code image grown past its allocation",
         {.code = {0x0A, 0x00, 0xC0, 0xDE, 0xC0, 0xDE, 0xC0, 0xDE, 0, 0}}, nullptr, false, 1,
         FitResult::CodeTooLarge},
        {"the database image file missing", {},
         [](ChangeCheckTest& t) { t.drop("datebook2.bin"); }, false, 0, FitResult::NoDbCopy},
        {"the database image file cut short", {},
         [](ChangeCheckTest& t) { t.cut("datebook2.bin", 32); }, false, 0, FitResult::NoDbCopy},
        {"the code image file missing", {},
         [](ChangeCheckTest& t) { t.drop("bandletcode5.bin"); }, false, 1, FitResult::NoCodeCopy},
        {"the code image file cut short", {},
         [](ChangeCheckTest& t) { t.cut("bandletcode5.bin", 5); }, false, 1, FitResult::NoCodeCopy},
        {"the code image file empty", {},
         [](ChangeCheckTest& t) { t.cut("bandletcode5.bin", 0); }, false, 1, FitResult::NoCodeCopy},
        {"nothing recorded (the last send failed)", {},
         [](ChangeCheckTest& t) {
             // With no entries read, entry 0 of the table has type 0, which cannot match the
             // queued datebook.
             px::ini::writeString(t.ini(), kDeviceSection, "TotalApps", "0");
         },
         false, 0, FitResult::OtherApp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Files that an earlier case left, cut or not, would otherwise pass for copies of this
        // download.
        for (const std::string& f : px::paths::list(folder(), "*.bin"))
            drop(f.c_str());
        queue(Content{});
        recordDownload();
        queue(c.next);
        // The files are damaged after both queues are built and before the table is read, so the
        // table sees the damage and recordDownload() cannot undo it.
        if (c.files)
            c.files(*this);

        InstalledAppTable table;
        ASSERT_EQ(table.read(ini(), folder()), LORX_OK);
        int misfit = -1;
        FitResult why = FitResult::Fits;
        EXPECT_EQ(directoryStillFits(device(), table, &misfit, &why), c.fits);
        EXPECT_EQ(misfit, c.misfit);
        EXPECT_EQ(why, c.why);
        // The whole check agrees with the directory check here because no task is involved:
        // queue() removed any queued task and the loop above any pertask0.bin.
        EXPECT_EQ(runChangeCheck(device(), table, folder()).incremental, c.fits);
    }
}

TEST_F(ChangeCheckTest, PeriodicTaskAgainstTheLastDownloadsCopy)
{
    // The bytes contain no zero, so a plain literal gives all four of them.
    const std::string task = "\x10\x20\x30\x40";
    // No file counts as a new task and can still be sent in an incremental download. An empty file
    // is the one case that rules that out. A file without a queued task counts as a change, but
    // not as a new task.
    const struct {
        const char* what;
        const char* file;  // null: no pertask0.bin
        bool queued;
        bool send, isNew, incremental;
    } cases[] = {
        {"no file, no task", nullptr, false, false, false, true},
        {"no file, a task", nullptr, true, true, true, true},
        {"empty file, a task", "", true, false, false, false},
        {"the same task", "\x10\x20\x30\x40", true, false, false, true},
        {"the same length, other bytes", "\x10\x20\x30\x41", true, true, false, true},
        {"another length", "\x10\x20\x30", true, true, false, true},
        {"a file, no task any more", "\x10\x20\x30\x40", false, true, false, true},
    };
    // Recorded once for all cases. The directory fits throughout, so the result of the full check
    // depends on the task alone.
    queue(Content{});
    recordDownload();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        drop("pertask0.bin");
        // A null pointer leaves the file missing, while "" writes an empty one; the first two
        // cases and the third depend on that difference.
        if (c.file)
            put("pertask0.bin", c.file);
        if (c.queued)
            ASSERT_EQ(LorxAddPeriodicTask(4, reinterpret_cast<const BYTE*>(task.data())), LORX_OK);
        else
            ASSERT_EQ(LorxRemovePeriodicTask(), LORX_OK);

        const TaskCheck t = checkPeriodicTask(device(), folder());
        EXPECT_EQ(t.send, c.send);
        EXPECT_EQ(t.isNew, c.isNew);
        EXPECT_EQ(t.incrementalPossible, c.incremental);

        InstalledAppTable table;
        table.read(ini(), folder());
        const ChangeCheck all = runChangeCheck(device(), table, folder());
        // The full check has to carry over the three answers of checkPeriodicTask() unchanged,
        // with `send` appearing as taskChanged.
        EXPECT_EQ(all.incremental, c.incremental);
        EXPECT_EQ(all.taskChanged, c.send);
        EXPECT_EQ(all.taskNew, c.isNew);
    }
}

}}  // namespace
using PX_UNIT_ID::ChangeCheckTest;
using PX_UNIT_ID::AppTableTest;
