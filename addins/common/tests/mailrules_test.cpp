#include <mailrules/importrun.h>
#include <mailrules/mailrules.h>

#include <platform/atomicfile.h>
#include <platform/mailsource.h>
#include <platform/oledate.h>
#include <platform/registry.h>
#include <testenv.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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

// A held time is written once, only when confirmed for its add-in, folder, type and
// instance; a new automatic run of the kind drops it; a run by hand and a cut reading
// hold nothing.
// A mail folder that is gone: named, with what to do and where it is set, in every
// language; the folder's own "%2" is left as it is.
TEST(MailRules, AGoneMailFolderSaysWhatToDoInEveryLanguage) {
    const char* const advice[] = {"Put it back", "Remettez-le en place", "Vuelva a ponerla en su sitio",
                                  "Stellen Sie ihn wieder her", "Ripristinarla"};
    const std::string folder = "/home/ann/Mail %2";
    for (int language = 0; language < 5; ++language) {
        SCOPED_TRACE(language);
        const std::string text = mailrules::folderGoneText(folder, language * 1000);
        EXPECT_NE(text.find(folder), std::string::npos) << text;
        EXPECT_NE(text.find(advice[language]), std::string::npos) << text;
        EXPECT_NE(text.find("Folder"), std::string::npos) << text;
        EXPECT_NE(text.find("[" + px::mail::mailKey() + "]"), std::string::npos) << text;
        EXPECT_NE(text.find(px::registry::filePath()), std::string::npos) << text;
        EXPECT_EQ(text.find("%3"), std::string::npos) << text;
        // The client's text carries it whole.
        EXPECT_NE(mailrules::clientNotOpenedText("Client", folder, language * 1000).find(text), std::string::npos);
    }
}

TEST(LastImport, HeldOnlyByAWholeAutomaticRunAndWrittenOnceOnConfirmation) {
    px::test::TempDir dir;
    const std::string a = dir.path() + "a/", b = dir.path() + "b/";
    std::filesystem::create_directories(a);
    std::filesystem::create_directories(b);
    int written = 0;
    auto save = [&written] {
        ++written;
        return true;
    };
    const mailrules::ImportKey key{a, "Outlook", 6, 0};
    mailrules::LastImport(key, false).finish(true, {}, save);
    EXPECT_EQ(mailrules::LastImport::confirm({a, "Outlook", 6, 1}), 0);  // another instance
    EXPECT_EQ(mailrules::LastImport::confirm({a, "Outlook", 10, 0}), 0);  // another type
    EXPECT_EQ(mailrules::LastImport::confirm({b, "Outlook", 6, 0}), 0);  // another folder
    EXPECT_EQ(mailrules::LastImport::confirm({a, "Mailbook", 6, 0}), 0);  // another add-in
    EXPECT_EQ(written, 0);
    EXPECT_EQ(mailrules::LastImport::confirm(key), 1);
    EXPECT_EQ(mailrules::LastImport::confirm(key), 0);
    EXPECT_EQ(written, 1);

    mailrules::LastImport(key, false).finish(true, {}, save);
    mailrules::LastImport next(key, false);
    EXPECT_EQ(mailrules::LastImport::confirm(key), 0) << "dropped by the next run";
    mailrules::LastImport(key, true).finish(true, {}, save);
    EXPECT_EQ(mailrules::LastImport::confirm(key), 0) << "held by hand";
    mailrules::LastImport(key, false).finish(false, {}, save);
    EXPECT_EQ(mailrules::LastImport::confirm(key), 0) << "held on a cut reading";
    // A save that fails is answered as such.
    mailrules::LastImport(key, false).finish(true, {}, [] { return false; });
    EXPECT_EQ(mailrules::LastImport::confirm(key), 0);
    EXPECT_EQ(written, 1);
}

// What an automatic run takes: an item changed at or after the last import; one whose
// file changed here since (synced in late, put back); one the last confirmed reading did
// not have, whatever its change time. By hand, every item.
TEST(LastImport, AnItemIsNewByItsTimeItsFileOrItsAbsenceFromTheLastReading) {
    px::test::TempDir dir;
    const mailrules::ImportKey key{dir.path(), "Outlook", 6, 0};
    const px::OleDateTime last{100.0, px::DateStatus::Valid}, before{99.0, px::DateStatus::Valid},
        after{100.5, px::DateStatus::Valid}, none{0.0, px::DateStatus::Null};
    // No reading kept yet: the times alone decide.
    EXPECT_FALSE(mailrules::LastImport(key, false).isNew(before, last, "a"));
    mailrules::LastImport(key, false).finish(true, {}, [] { return true; }, {"a", "b"});
    ASSERT_EQ(mailrules::LastImport::confirm(key), 1);
    const mailrules::LastImport run(key, false);
    struct Case {
        const char* what;
        px::OleDateTime modified, fileChanged;
        const char* id;
        bool isNew;
    } cases[] = {
        {"unchanged, read last time", before, none, "a", false},
        {"changed since", after, none, "a", true},
        {"changed at the time", last, none, "a", true},
        {"no change time", none, none, "a", true},
        {"its file changed here after the run began", before, after, "b", true},
        {"its file changed before the run began", before, {last.value + 5.0 / 1440, px::DateStatus::Valid}, "b",
         false},
        {"not in the last reading", before, none, "c", true},
    };
    for (const Case& c : cases) EXPECT_EQ(run.isNew(c.modified, last, c.id, c.fileChanged), c.isNew) << c.what;
    EXPECT_TRUE(mailrules::LastImport(key, true).isNew(before, last, "a")) << "by hand";
    EXPECT_TRUE(run.isNew(before, none, "a")) << "never imported";
}

// A cut automatic run leaves a note of its files in the add-in's folder, which the next
// run by hand takes once; a whole automatic run clears it.
TEST(LastImport, ACutAutomaticRunIsToldByTheNextRunByHand) {
    px::test::TempDir dir;
    using px::mail::CutFile;
    const mailrules::ImportKey key{dir.path(), "Mailbook", 10, 2};
    // The automatic run handed over the file's first 100,000 cards: the note says the
    // items read whole were imported, and what the half-written file gave.
    const std::vector<CutFile> cuts = {{"/h/a.vcf", CutFile::TooManyItems, 100000, 100000},
                                       {"/h/b\tc.vcf", CutFile::Unfinished, 0, 2}};
    mailrules::LastImport(key, false).finish(false, cuts, nullptr);
    EXPECT_EQ(mailrules::LastImport({dir.path(), "Mailbook", 10, 1}, true).takeCutNote(0), "") << "another instance";
    EXPECT_EQ(mailrules::LastImport({dir.path(), "Outlook", 10, 2}, true).takeCutNote(0), "") << "another add-in";
    const std::string note = mailrules::LastImport(key, true).takeCutNote(0);
    EXPECT_EQ(note.rfind("The last automatic import could not read these files whole", 0), 0u) << note;
    EXPECT_EQ(note.find("was not imported"), std::string::npos) << note;
    EXPECT_NE(note.find("Every item read whole was imported"), std::string::npos) << note;
    EXPECT_NE(note.find("\"/h/a.vcf\": more than 100000 items\r\n"), std::string::npos) << note;
    EXPECT_TRUE(note.ends_with("\"/h/b\tc.vcf\": ends part-way, an END line missing (items read: 2)")) << note;
    EXPECT_EQ(mailrules::LastImport(key, true).takeCutNote(0), "") << "told once";
    // A note written before the items were kept (reason, bound, path) still names its file.
    px::saveFileAtomic(dir.path() + "MailbookCut10-2.txt", "5\t0\t/h/old\t1.ics\n");
    EXPECT_TRUE(mailrules::LastImport(key, true).takeCutNote(0).ends_with("\"/h/old\t1.ics\": ends part-way, an END line missing"));

    mailrules::LastImport(key, false).finish(false, cuts, nullptr);
    mailrules::LastImport(key, false).finish(true, {}, [] { return true; });
    EXPECT_EQ(mailrules::LastImport(key, true).takeCutNote(0), "") << "a whole run clears it";
    mailrules::LastImport::confirm(key);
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

}}  // namespace
