#include <mailrules/importrun.h>
#include <mailrules/mailrules.h>

#include <platform/atomicfile.h>
#include <platform/mailsource.h>
#include <platform/oledate.h>
#include <platform/messages.h>
#include <platform/paths.h>
#include <platform/registry.h>
#include <testenv.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <utility>
#include <vector>

namespace { namespace PX_UNIT_ID {

// Each bound belongs to its own index; the cases came from both add-ins that use it.
TEST(MailRules, AlertIndexByInclusiveUpperBounds) {
    const std::pair<int, int> cases[] = {
        {-5, 0}, {0, 0},     {1, 1},      {5, 1},      {6, 2},      {10, 2},     {15, 3},
        {16, 4}, {30, 4},    {45, 5},     {60, 5},     {61, 6},     {120, 6},    {180, 7},
        {240, 8}, {300, 9},  {420, 10},   {540, 11},   {660, 12},   {661, 13},   {1080, 13},
        {1440, 14}, {1441, 15}, {100000, 15},
    };
    for (const auto& [minutes, index] : cases) EXPECT_EQ(mailrules::alertIndex(minutes), index) << minutes;
}

TEST(MailRules, EmailInParenthesesNeverCutsOutsideThePair) {
    const std::pair<const char*, const char*> cases[] = {
        {"Ann Smith (ann@example.org)", "ann@example.org"},
        {"(a@b.c) and (d@e.f)", "a@b.c"},
        {"a)b(c)d", "c"},        // the ")" before the "(" closes nothing
        {"a)b(c", "a)b(c"},      // no ")" after the "(": no pair, the text stays
        {"only (open", "only (open"},
        {"only ) close", "only ) close"},
        {"()", ""},
        {"", ""},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(mailrules::emailInParentheses(text), want) << text;
}

TEST(MailRules, ClockTextFollowsTheUsersClock) {
    const double evening = px::makeOleDate(2025, 3, 1, 18, 5).value();
    const double midnight = px::makeOleDate(2025, 3, 1, 0, 30).value();
    EXPECT_EQ(mailrules::clockText(evening, true), "18:05");
    EXPECT_EQ(mailrules::clockText(evening, false), "6:05");
    EXPECT_EQ(mailrules::clockText(midnight, false), "12:30");
    EXPECT_EQ(mailrules::clockText(3e7, true), "");
}

// The closing text of an import that left numbers out: the count in every language,
// Windows-1252, English for an offset no language has, nothing for none left out.
TEST(MailRules, NumbersLeftOutInEveryLanguage) {
    const struct {
        int offset;
        const char* start;
    } cases[] = {
        {0, "Phone numbers not imported: 7."},
        {1000, "Num\xE9ros de t\xE9l\xE9phone non import\xE9s : 7."},
        {2000, "N\xFAmeros de tel\xE9\x66ono no importados: 7."},
        {3000, "Nicht importierte Telefonnummern: 7."},
        {4000, "Numeri di telefono non importati: 7."},
        {9000, "Phone numbers not imported: 7."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(mailrules::numbersLeftOutText(7, c.offset).rfind(c.start, 0), 0u)
            << mailrules::numbersLeftOutText(7, c.offset);
    }
    EXPECT_EQ(mailrules::numbersLeftOutText(0, 0), "");
}

// A mail folder that is gone: named, with what to do and where another is chosen (the
// editor's Import command, by its caption), in every language; the folder's own "%2" is
// left as it is.
TEST(MailRules, AGoneMailFolderSaysWhatToDoInEveryLanguage) {
    const char* const advice[] = {"Put it back", "Remettez-le en place", "Vuelva a ponerla en su sitio",
                                  "Stellen Sie ihn wieder her", "Ripristinarla"};
    const char* const import[] = {"Import...", "Importer...", "Importar...", "Importieren...", "Importa..."};
    const std::string folder = "/home/ann/Mail %2";
    for (int language = 0; language < 5; ++language) {
        SCOPED_TRACE(language);
        const std::string text = mailrules::folderGoneText(folder, language * 1000);
        EXPECT_NE(text.find(folder), std::string::npos) << text;
        EXPECT_NE(text.find(advice[language]), std::string::npos) << text;
        EXPECT_NE(text.find(import[language]), std::string::npos) << text;
        EXPECT_EQ(text.find(px::registry::filePath()), std::string::npos) << text;
        EXPECT_EQ(text.find("%3"), std::string::npos) << text;
        // The client's text carries it whole.
        EXPECT_NE(mailrules::clientNotOpenedText("Client", folder, language * 1000).find(text), std::string::npos);
    }
}

// A whole automatic run holds its record on disk, for its key alone, until it is
// confirmed; a run by hand, a cut run or a newer run holds nothing to confirm.
TEST(ImportRun, HeldOnlyByAWholeAutomaticRunAndWrittenOnceOnConfirmation) {
    px::test::TempDir dir;
    const std::string a = dir.path() + "a/", b = dir.path() + "b/";
    std::filesystem::create_directories(a);
    std::filesystem::create_directories(b);
    const mailrules::ImportKey key{a, "Outlook", 6, 0};
    const auto wholeRun = [&](bool interactive, bool whole) {
        mailrules::ImportRun run(key, interactive);
        run.note("x", mailrules::Fingerprint().of("Item x"));
        run.finish(whole, {});
    };
    wholeRun(false, true);
    EXPECT_EQ(mailrules::ImportRun::confirm({a, "Outlook", 6, 1}), 0);  // another instance
    EXPECT_EQ(mailrules::ImportRun::confirm({a, "Outlook", 10, 0}), 0);  // another type
    EXPECT_EQ(mailrules::ImportRun::confirm({b, "Outlook", 6, 0}), 0);  // another folder
    EXPECT_EQ(mailrules::ImportRun::confirm({a, "Mailbook", 6, 0}), 0);  // another add-in
    EXPECT_FALSE(std::filesystem::exists(mailrules::ImportRun::recordPath(key)));
    EXPECT_EQ(mailrules::ImportRun::confirm(key), 1);
    EXPECT_EQ(mailrules::ImportRun::confirm(key), 0);
    {
        mailrules::ImportRun again(key, false);
        again.note("x", mailrules::Fingerprint().of("Item x"));
        EXPECT_FALSE(again.takes("x")) << "confirmed";
    }

    wholeRun(false, true);
    mailrules::ImportRun next(key, false);
    EXPECT_EQ(mailrules::ImportRun::confirm(key), 0) << "dropped by the next run";
    wholeRun(true, true);
    EXPECT_EQ(mailrules::ImportRun::confirm(key), 0) << "held by hand";
    wholeRun(false, false);
    EXPECT_EQ(mailrules::ImportRun::confirm(key), 0) << "held on a cut reading";
}

// What an automatic run takes is decided by content alone: an id the record lacks, or
// one whose records' fingerprint differs (a series counts as a whole, in its order).
// The record keeps one line per id. By hand, every item.
TEST(ImportRun, AnItemIsTakenWhenItsIdIsNewOrItsContentChanged) {
    px::test::TempDir dir;
    const mailrules::ImportKey key{dir.path(), "Outlook", 6, 0};
    using F = mailrules::Fingerprint;
    {
        mailrules::ImportRun first(key, false);
        first.note("a", F().of("Lunch", 100.5, 3));
        first.note("s", F().of("Weekly", 101.5));
        first.note("s", F().of("Weekly", 108.5));
        first.finish(true, {});
        EXPECT_TRUE(first.takes("a")) << "a first run takes everything";
        ASSERT_EQ(mailrules::ImportRun::confirm(key), 1);
    }
    const std::string record = px::paths::readFile(mailrules::ImportRun::recordPath(key)).value_or("");
    EXPECT_EQ(std::count(record.begin(), record.end(), '\n'), 4) << "header, one line per id, end:\n" << record;
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, F>> notes;
        const char* id;
        bool taken;
    } cases[] = {
        {"the same", {{"a", F().of("Lunch", 100.5, 3)}}, "a", false},
        {"moved from 13:00 to 17:00", {{"a", F().of("Lunch", 100.7, 3)}}, "a", true},
        {"a field changed", {{"a", F().of("Lunch", 100.5, 1)}}, "a", true},
        {"texts that run together otherwise", {{"a", F().of("Lunc", "h", 100.5, 3)}}, "a", true},
        {"a new id", {{"n", F().of("Lunch", 100.5, 3)}}, "n", true},
        {"the same series", {{"s", F().of("Weekly", 101.5)}, {"s", F().of("Weekly", 108.5)}}, "s", false},
        {"a series one occurrence shorter", {{"s", F().of("Weekly", 101.5)}}, "s", true},
        {"a series in another order", {{"s", F().of("Weekly", 108.5)}, {"s", F().of("Weekly", 101.5)}}, "s", true},
    };
    for (const Case& c : cases) {
        mailrules::ImportRun run(key, false);
        for (const auto& [id, f] : c.notes) run.note(id, f);
        EXPECT_EQ(run.takes(c.id), c.taken) << c.what;
        EXPECT_TRUE(run.mayRemove()) << c.what;
        mailrules::ImportRun byHand(key, true);
        for (const auto& [id, f] : c.notes) byHand.note(id, f);
        EXPECT_TRUE(byHand.takes(c.id)) << c.what << " by hand";
    }
}

// A damaged record makes the run a first run that takes everything and removes nothing,
// told once; line ends turned to CR LF are read as they were. A record that cannot be
// written is told at its confirmation, naming the file, and the old one stays.
TEST(ImportRun, ADamagedOrUnwritableRecordIsToldAndRemovesNothing) {
    px::test::TempDir dir;
    using F = mailrules::Fingerprint;
    struct Case {
        const char* what;
        std::function<void(const std::string& record)> spoil;
        bool sound;        // read as kept: "a" unchanged is not taken
        bool toldDamaged;
        bool unwritable;
        bool changedTaken = true;  // "b", changed: a list of ids keeps no content
    } cases[] = {
        {"whole", [](const std::string&) {}, true, false, false},
        {"emptied", [](const std::string& r) { px::saveFileAtomic(r, ""); }, false, true, false},
        {"garbled",
         [](const std::string& r) {
             std::string t = px::paths::readFile(r).value_or("");
             t[t.size() / 2] ^= 0x21;
             px::saveFileAtomic(r, t);
         },
         false, true, false},
        {"a line lost",
         [](const std::string& r) {
             std::string t = px::paths::readFile(r).value_or("");
             const std::size_t first = t.find('\n') + 1;
             t.erase(first, t.find('\n', first) + 1 - first);
             px::saveFileAtomic(r, t);
         },
         false, true, false},
        {"the last line cut", [](const std::string& r) {
             std::string t = px::paths::readFile(r).value_or("");
             px::saveFileAtomic(r, t.substr(0, t.size() - 1));
         }, false, true, false},
        // The previous version's file: its ids stay as the store has them.
        {"an ids file of old, one id a line", [](const std::string& r) { px::saveFileAtomic(r, "a\nb\n"); }, true,
         false, false, false},
        {"CR LF line ends",
         [](const std::string& r) {
             std::string t = px::paths::readFile(r).value_or(""), crlf;
             for (char c : t) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
             px::saveFileAtomic(r, crlf);
         },
         true, false, false},
        {"a folder in its place", [](const std::string& r) {
             std::filesystem::remove(r);
             std::filesystem::create_directory(r);
         }, false, true, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const mailrules::ImportKey key{dir.path(), "Outlook" + std::to_string(++n), 6, 0, 3000, "Caption"};
        const std::string record = mailrules::ImportRun::recordPath(key);
        {
            mailrules::ImportRun run(key, false);
            run.note("a", F().of("Lunch"));
            run.note("b", F().of("Dinner"));
            run.finish(true, {});
            ASSERT_EQ(mailrules::ImportRun::confirm(key), 1);
        }
        c.spoil(record);
        // Two runs: the second as if the first one's store save had failed.
        for (int again = 0; again < 2; ++again) {
            px::ScriptedMessages messages;
            mailrules::ImportRun run(key, false);
            run.note("a", F().of("Lunch"));
            run.note("b", F().of("Dinner, moved"));
            EXPECT_EQ(run.takes("a"), !c.sound) << "deleted here, unchanged there";
            EXPECT_EQ(run.takes("b"), c.changedTaken);
            EXPECT_EQ(run.mayRemove(), c.sound);
            run.finish(true, {});
            const bool told = !messages.texts().empty();
            EXPECT_EQ(told, c.toldDamaged && again == 0) << "told once";
            if (told) {
                EXPECT_NE(messages.texts()[0].find(record), std::string::npos) << messages.texts()[0];
                EXPECT_EQ(messages.shown()[0].caption, "Caption");
                EXPECT_NE(messages.texts()[0].find("besch\xe4" "digt"), std::string::npos)
                    << "in the key's language: " << messages.texts()[0];
            }
        }
        px::ScriptedMessages messages;
        EXPECT_EQ(mailrules::ImportRun::confirm(key), c.unwritable ? 0 : 1);
        ASSERT_EQ(messages.shown().size(), c.unwritable ? 1u : 0u) << "an unwritable record is told";
        if (c.unwritable) {
            EXPECT_NE(messages.texts()[0].find(record), std::string::npos) << messages.texts()[0];
            EXPECT_NE(messages.texts()[0].find("Is a directory"), std::string::npos) << messages.texts()[0];
        } else {
            // Written again the record is sound: b's new version is kept.
            mailrules::ImportRun after(key, false);
            after.note("b", F().of("Dinner, moved"));
            EXPECT_FALSE(after.takes("b"));
            EXPECT_TRUE(after.mayRemove());
        }
        EXPECT_FALSE(std::filesystem::exists(mailrules::ImportRun::heldPath(key)));
    }
}

// The held record lives on disk, not in the memory of the code that made it: a run in a
// child process, whose memory is gone when it ends, is confirmed by its parent.
TEST(ImportRun, AHeldRecordOutlivesTheMemoryOfTheRunThatMadeIt) {
    px::test::TempDir dir;
    const mailrules::ImportKey key{dir.path(), "Outlook", 6, 0};
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        mailrules::ImportRun run(key, false);
        run.note("a", mailrules::Fingerprint().of("Lunch"));
        run.finish(true, {});
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(mailrules::ImportRun::confirm(key), 1);
    mailrules::ImportRun next(key, false);
    next.note("a", mailrules::Fingerprint().of("Lunch"));
    EXPECT_FALSE(next.takes("a"));
}

// A cut automatic run leaves a note of its files in the add-in's folder, which the next
// run by hand takes once; a whole automatic run clears it.
TEST(ImportRun, ACutAutomaticRunIsToldByTheNextRunByHand) {
    px::test::TempDir dir;
    using px::mail::CutFile;
    const mailrules::ImportKey key{dir.path(), "Mailbook", 10, 2};
    // The automatic run handed over the file's first 100,000 cards: the note says the
    // items read whole were imported, and what the half-written file gave.
    const std::vector<CutFile> cuts = {{"/h/a.vcf", CutFile::TooManyItems, 100000, 100000},
                                       {"/h/b\tc.vcf", CutFile::Unfinished, 0, 2}};
    mailrules::ImportRun(key, false).finish(false, cuts);
    EXPECT_EQ(mailrules::ImportRun({dir.path(), "Mailbook", 10, 1}, true).takeCutNote(0), "") << "another instance";
    EXPECT_EQ(mailrules::ImportRun({dir.path(), "Outlook", 10, 2}, true).takeCutNote(0), "") << "another add-in";
    const std::string note = mailrules::ImportRun(key, true).takeCutNote(0);
    EXPECT_EQ(note.rfind("The last automatic import could not read these files whole", 0), 0u) << note;
    EXPECT_EQ(note.find("was not imported"), std::string::npos) << note;
    EXPECT_NE(note.find("Every item read whole was imported"), std::string::npos) << note;
    EXPECT_NE(note.find("\"/h/a.vcf\": more than 100000 items\r\n"), std::string::npos) << note;
    EXPECT_TRUE(note.ends_with("\"/h/b\tc.vcf\": ends part-way, an END line missing (items read: 2)")) << note;
    EXPECT_EQ(mailrules::ImportRun(key, true).takeCutNote(0), "") << "told once";
    // A note written before the items were kept (reason, bound, path) still names its file.
    px::saveFileAtomic(dir.path() + "MailbookCut10-2.txt", "5\t0\t/h/old\t1.ics\n");
    EXPECT_TRUE(mailrules::ImportRun(key, true).takeCutNote(0).ends_with("\"/h/old\t1.ics\": ends part-way, an END line missing"));

    mailrules::ImportRun(key, false).finish(false, cuts);
    mailrules::ImportRun(key, false).finish(true, {});
    EXPECT_EQ(mailrules::ImportRun(key, true).takeCutNote(0), "") << "a whole run clears it";
    mailrules::ImportRun::confirm(key);
}

// A partial reading says why each file cut it, every reason in words of its own.
TEST(CutReadingText, SaysEachReasonOfAPartialReading) {
    using px::mail::CutFile;
    EXPECT_EQ(mailrules::cutReadingText({{"/h/a.ics", CutFile::Gone, 0},
                                         {"/h/b.ics", CutFile::Empty, 0},
                                         {"/h/c.vcf", CutFile::Unfinished, 0},
                                         {"/h/d.ics", CutFile::NotAFile, 0},
                                         {"/h/e", CutFile::BrokenLink, 0}},
                                        0),
              "Some files could not be read whole. Every item read whole is imported, and nothing is removed. "
              "Not read whole:\r\n"
              "\"/h/a.ics\": removed while it was read\r\n\"/h/b.ics\": empty\r\n"
              "\"/h/c.vcf\": ends part-way, an END line missing\r\n\"/h/d.ics\": not a file\r\n"
              "\"/h/e\": a link to something that is not there");
    EXPECT_EQ(mailrules::cutReadingText({{"/h/f.vcf", CutFile::NoItems, 0},
                                         {"/h/g.ics", CutFile::BadEnd, 0, 3},
                                         {"/h/h.ics", CutFile::LinkLoop, 0},
                                         {"/h/i", CutFile::ListingFailed, 0}},
                                        0),
              "Some files could not be read whole. Every item read whole is imported, and nothing is removed. "
              "Not read whole:\r\n"
              "\"/h/f.vcf\": holds no item\r\n\"/h/g.ics\": its BEGIN and END lines do not match (items read: 3)\r\n"
              "\"/h/h.ics\": a link that leads back to itself\r\n\"/h/i\": its listing failed part-way");
    for (int offset : {1000, 2000, 3000, 4000}) {
        std::vector<std::string> said;
        for (CutFile::Reason r : {CutFile::Gone, CutFile::Empty, CutFile::Unfinished, CutFile::NotAFile,
                                  CutFile::BrokenLink, CutFile::NoItems, CutFile::BadEnd, CutFile::LinkLoop,
                                  CutFile::ListingFailed}) {
            const std::string text = mailrules::cutReadingText({{"/h/x", r, 0}}, offset);
            said.push_back(text.substr(text.find("\"/h/x\": ")));
        }
        std::sort(said.begin(), said.end());
        EXPECT_EQ(std::unique(said.begin(), said.end()), said.end()) << offset;
    }
}

// The text names each file and why; past five files it says how many more. Every
// language has every line.
TEST(CutReadingText, NamesTheFilesAndWhyInEveryLanguage) {
    using px::mail::CutFile;
    std::vector<CutFile> cuts = {{"/h/a.vcf", CutFile::TooManyItems, 100000},
                                 {"/h/b.ics", CutFile::TooLarge, 256u * 1024 * 1024},
                                 {"/h/c.ics", CutFile::TooLarge, 1000},
                                 {"/h/M\xC3\xBCller.vcf", CutFile::Unreadable, 0}};
    EXPECT_EQ(mailrules::cutReadingText(cuts, 0),
              "Some files could not be read whole. Every item read whole is imported, and nothing is removed. "
              "Not read whole:\r\n"
              "\"/h/a.vcf\": more than 100000 items\r\n\"/h/b.ics\": larger than 256 MB\r\n"
              "\"/h/c.ics\": larger than 1000 bytes\r\n\"/h/M\xFCller.vcf\": could not be read");
    EXPECT_EQ(mailrules::cutReadingText(cuts, 3000),
              "Einige Dateien konnten nicht vollst\xE4ndig gelesen werden. Alle vollst\xE4ndig gelesenen Eintr\xE4ge "
              "werden importiert, und nichts wird entfernt. Nicht vollst\xE4ndig gelesen:\r\n"
              "\"/h/a.vcf\": mehr als 100000 Eintr\xE4ge\r\n\"/h/b.ics\": gr\xF6\xDF" "er als 256 MB\r\n"
              "\"/h/c.ics\": gr\xF6\xDF" "er als 1000 Bytes\r\n\"/h/M\xFCller.vcf\": nicht lesbar");
    for (int i = 0; i < 3; ++i) cuts.push_back({"/h/x.vcf", CutFile::Unreadable, 0});
    const std::string seven = mailrules::cutReadingText(cuts, 0);
    EXPECT_TRUE(seven.ends_with("\r\n... and 2 more")) << seven;
    for (int offset : {1000, 2000, 3000, 4000}) {
        const std::string text = mailrules::cutReadingText(cuts, offset);
        EXPECT_NE(text.substr(0, 20), seven.substr(0, 20)) << offset;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 6) << offset;
        EXPECT_EQ(text.find("%1"), std::string::npos) << offset;
    }
}

// The record's bytes, worked out by hand: what this version writes, the previous
// version's record and its plain list of ids are read; anything else is damaged, a
// single hex digit changed included, which only the checksum sees.
TEST(ImportRun, TheRecordsOfEveryVersionAreReadAndNothingElse) {
    const std::string record3 =
        "Import record 3\n"                                   // the head
        "0000000000000abc\tK\n"                               // a fingerprint, a tab, an id
        "0123456789abcdef\tS\x1f" "20240102T100000\n"        // an occurrence: id, mark, moment
        "end 2 c7067c20d5b9ee85\n";                           // count, XXH64 of the two lines
    const std::string record2 = "Import record 2\n0000000000000abc\tK\n"
                                "end 1 100f4feb307fcee7\n";   // FNV-1a of the length and the line
    struct Case {
        const char* what;
        std::string text;
        std::optional<std::size_t> identities;
    } cases[] = {
        {"this version's", record3, 2},
        {"with CR LF line ends", "Import record 3\r\n0000000000000abc\tK\r\n0123456789abcdef\tS\x1f"
                                 "20240102T100000\r\nend 2 c7067c20d5b9ee85\r\n", 2},
        {"a fingerprint's digit changed", std::string(record3).replace(16, 1, "d"), std::nullopt},
        {"the checksum's digit changed", std::string(record3).replace(record3.size() - 2, 1, "6"), std::nullopt},
        {"cut", record3.substr(0, record3.size() - 1), std::nullopt},
        {"an identity twice", "Import record 3\n0000000000000abc\tK\n0000000000000abc\tK\n"
                              "end 2 " + std::string(16, '0') + "\n", std::nullopt},
        {"the previous version's", record2, 1},
        {"the previous version's, its checksum changed", std::string(record2).replace(record2.size() - 2, 1, "8"),
         std::nullopt},
        {"a version to come", "Import record 4\nend 0 ef46db3751d8e999\n", std::nullopt},
        {"a plain list of ids", "K\nU\n\nG", 3},
        {"a head cut short", "Import rec", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(mailrules::ImportRun::identitiesIn(c.text), c.identities) << c.what;
}

// A held record that is damaged when it is confirmed moves nothing: 0, a warning that
// names the record, and the old record as it was.
TEST(ImportRun, ADamagedHeldRecordIsToldAndTheOldOneStays) {
    px::test::TempDir dir;
    const mailrules::ImportKey key{dir.path(), "Outlook", 6, 0};
    {
        mailrules::ImportRun run(key, false);
        run.note("a", mailrules::Fingerprint().of("Lunch"));
        run.finish(true, {});
        ASSERT_EQ(mailrules::ImportRun::confirm(key), 1);
    }
    const std::string kept = px::paths::readFile(mailrules::ImportRun::recordPath(key)).value_or("");
    mailrules::ImportRun run(key, false);
    run.note("a", mailrules::Fingerprint().of("Lunch, moved"));
    run.finish(true, {});
    std::string held = px::paths::readFile(mailrules::ImportRun::heldPath(key)).value_or("");
    held[held.find('\t') - 1] ^= 1;  // a hex digit turned into another
    px::saveFileAtomic(mailrules::ImportRun::heldPath(key), held);
    px::ScriptedMessages messages;
    EXPECT_EQ(mailrules::ImportRun::confirm(key), 0);
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(messages.texts()[0].find(mailrules::ImportRun::recordPath(key)), std::string::npos) << messages.texts()[0];
    EXPECT_EQ(px::paths::readFile(mailrules::ImportRun::recordPath(key)).value_or(""), kept);
}

// The identities the record names that a whole reading no longer lists are what the run
// names gone: a series whose earlier occurrence moves while its last stays loses the
// earlier identity only; nothing is named gone by hand or after a damaged record.
TEST(ImportRun, GoneAreTheRecordsIdentitiesTheReadingNoLongerLists) {
    px::test::TempDir dir;
    const mailrules::ImportKey key{dir.path(), "Outlook", 6, 0};
    using F = mailrules::Fingerprint;
    const px::OleDateTime first{45300.5, px::DateStatus::Valid}, last{45307.5, px::DateStatus::Valid};
    const std::string s1 = mailrules::ImportRun::identityOf("S", first);
    const std::string s2 = mailrules::ImportRun::identityOf("S", last);
    EXPECT_EQ(s1, "S\x1f" "20240109T120000");
    {
        mailrules::ImportRun run(key, false);
        for (const std::string& id : {s1, s2, std::string("K")}) run.note(id, F().of(id));
        run.finish(true, {});
        ASSERT_EQ(mailrules::ImportRun::confirm(key), 1);
    }
    // The first occurrence moved at the source: a new moment of the series, the last stays.
    const std::string moved = mailrules::ImportRun::identityOf("S", {45301.5, px::DateStatus::Valid});
    mailrules::ImportRun run(key, false);
    for (const std::string& id : {moved, s2, std::string("K")}) run.note(id, F().of(id));
    EXPECT_EQ(run.gone(), std::vector<std::string>{s1});
    EXPECT_TRUE(run.takes(moved));
    EXPECT_FALSE(run.takes(s2));
    mailrules::ImportRun byHand(key, true);
    byHand.note("K", F().of("K"));
    EXPECT_TRUE(byHand.gone().empty());
}

}}  // namespace
