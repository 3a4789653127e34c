// The texts of the long item lists lie in a store of the list's own, apart from the
// items: whatever adds, removes, merges and fetches move the items, each must keep its
// own text, as given, written in watch codes into the images and fetched by
// LorxGetItem in the form the watch shows.
#include "fixture.h"

#include "Images.h"
#include "WatchText.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <list>
#include <optional>
#include <random>

namespace { namespace PX_UNIT_ID {

using namespace lorx;

// Distinct texts of the given lengths, placed one after the other.
std::vector<std::string> textsOf(const std::vector<std::size_t>& lengths, char first)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        std::string s(lengths[i], '\0');
        for (std::size_t k = 0; k < s.size(); ++k)
            s[k] = static_cast<char>(first + (i * 5 + k * 3 + k / 251) % 26);
        out.push_back(s);
    }
    return out;
}

TEST(TextStore, EveryTextKeepsItsCharactersAroundBlockBoundsLongTextsAndClears)
{
    constexpr std::size_t B = TextStore::kBlock;
    struct Case {
        const char* what;
        std::vector<std::size_t> lengths;
    };
    const Case cases[] = {
        {"one block exactly, then more", {B, 3, B - 3, 4}},
        {"a block filled to its last place by the second text", {B - 5, 5, 1}},
        {"one place short, then a text that does not fit", {B - 1, 2, 7}},
        {"watch-sized texts over several blocks", std::vector<std::size_t>(500, 100)},
        {"longer than a block between short ones", {10, B + 1, 20, 3 * B, 5}},
        {"longer than a block first", {2 * B + 7, 9, B - 9, 12}},
        {"empty texts between", {0, 6, 0, 0, B - 6, 0, 1}},
    };
    TextStore store;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Twice: the second round goes into a store emptied after the first, which keeps
        // a block for it.
        for (int round = 0; round < 2; ++round) {
            store.clear();
            const auto texts = textsOf(c.lengths, round ? 'a' : 'A');
            std::vector<std::string_view> views;
            for (const std::string& t : texts)
                views.push_back(store.add(t));
            for (std::size_t i = 0; i < texts.size(); ++i)
                ASSERT_EQ(views[i], texts[i]) << "text " << i << " of round " << round;
        }
    }
}

// A text with letters the watch shows without their accents, and one past the watch's
// limit: each image holds its codes, cut at the limit, and a fetch hands out what the
// watch would show, the same text at the same place the second time.
TEST_F(LorcomTest, ATextGoesIntoTheImageAsCodesAndComesBackAsTheWatchShowsIt)
{
    const std::string accented = "Caf\xE9 M\xFCller \xC0 la p\xEA" "che";
    const std::string shown = DecodeWatchText(EncodeWatchText(accented, kTextMax, EncodeMode::Plain));
    ASSERT_NE(shown, accented);  // else the case shows nothing
    const std::string longer = accented + std::string(kTextMax, 'x');
    for (const std::string& text : {accented, longer}) {
        SCOPED_TRACE(text.size());
        char* const given = const_cast<char*>(text.c_str());
        ALARM_ITEM a{};
        LORX_DATEBOOK_ITEM d{};
        LORX_NOTE_ITEM n{};
        OCCASION_ITEM o{};
        a.message = d.message = n.text = o.text = given;
        a.code1 = 3;
        d.date = 45000.5;
        d.kind = 1;
        n.orderFlag = 1;
        o.date = 45000.0;
        o.type = 1;
        const std::pair<int, const void*> items[] = {
            {LORX_ITEM_ALARM, &a}, {LORX_ITEM_DATEBOOK, &d}, {LORX_ITEM_NOTE, &n}, {LORX_ITEM_OCCASION, &o}};
        for (const auto& [type, item] : items) {
            ASSERT_EQ(LorxRemoveAllItems(type, 0), 0);
            ASSERT_EQ(LorxAddItem(type, 0, item), 0) << type;
        }

        const std::string codes = EncodeWatchText(text, kTextMax, EncodeMode::Plain);
        const auto holds = [&codes](const std::vector<uint8_t>& image) {
            return std::search(image.begin(), image.end(), codes.begin(), codes.end(),
                               [](uint8_t x, char y) { return x == static_cast<uint8_t>(y); }) != image.end();
        };
        std::vector<uint8_t> image;
        ASSERT_EQ(buildAlarmImage(device().slot(0).alarms, image), LORX_OK);
        EXPECT_TRUE(holds(image)) << "alarm";
        ASSERT_EQ(buildDatebookImage(device().slot(0).datebook, image), LORX_OK);
        EXPECT_TRUE(holds(image)) << "appointment";
        ASSERT_EQ(buildNoteImage(device().slot(0).notes, image), LORX_OK);
        EXPECT_TRUE(holds(image)) << "note";
        ASSERT_EQ(buildOccasionImage(device().slot(0).occasions, image), LORX_OK);
        EXPECT_TRUE(holds(image)) << "occasion";

        const std::string want = DecodeWatchText(codes);
        ALARM_ITEM ra{};
        ASSERT_EQ(LorxGetItem(LORX_ITEM_ALARM, 0, &ra, LORX_CURSOR_FIRST), 0);
        EXPECT_EQ(std::string(ra.message, static_cast<std::size_t>(ra.messageLength)), want);
        const char* first = ra.message;
        ASSERT_EQ(LorxGetItem(LORX_ITEM_ALARM, 0, &ra, LORX_CURSOR_FIRST), 0);
        EXPECT_EQ(ra.message, first);
        LORX_DATEBOOK_ITEM rd{};
        ASSERT_EQ(LorxGetItem(LORX_ITEM_DATEBOOK, 0, &rd, LORX_CURSOR_FIRST), 0);
        EXPECT_STREQ(rd.message, want.c_str());
        LORX_NOTE_ITEM rn{};
        ASSERT_EQ(LorxGetItem(LORX_ITEM_NOTE, 0, &rn, LORX_CURSOR_FIRST), 0);
        EXPECT_STREQ(rn.text, want.c_str());
    }
}

// Whole lists: texts past the store's first blocks, fetched in PC form and written in
// watch codes; emptied and queued again with other texts.
TEST_F(LorcomTest, QueuedTextsComeBackAfterTheListIsEmptiedAndQueuedAgain)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(LorxRemoveAllItems(LORX_ITEM_ALARM, 2), 0);
        ASSERT_EQ(LorxRemoveAllItems(LORX_ITEM_NOTE, 2), 0);
        // 600 texts of up to 110 characters: several blocks of the store.
        const int count = round == 1 ? 40 : 600;
        std::vector<Text> texts;
        texts.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            texts.emplace_back(itemTextOf(i + round * 1000));
            ALARM_ITEM a{};
            a.ordinal = static_cast<uint16_t>(i);
            a.message = texts.back();
            a.code1 = i % 3 ? 3 : 0;  // unused ones go after the used ones
            a.hour = static_cast<BYTE>(i / 60 % 24);
            a.minute = static_cast<BYTE>(i % 60);
            ASSERT_EQ(LorxAddItem(LORX_ITEM_ALARM, 2, &a), 0);
            LORX_NOTE_ITEM n{};
            n.ordinal = static_cast<uint16_t>(i);
            n.text = texts.back();
            n.orderFlag = i % 4 ? 1 : 0;
            ASSERT_EQ(LorxAddItem(LORX_ITEM_NOTE, 2, &n), 0);
        }
        for (const AlarmNode& a : device().slot(2).alarms.items)
            ASSERT_EQ(a.message.given, itemTextOf(a.ordinal + round * 1000).substr(0, kTextMax))
                << "alarm " << a.ordinal;
        for (const NoteNode& n : device().slot(2).notes.items)
            ASSERT_EQ(n.text.given, itemTextOf(n.ordinal + round * 1000).substr(0, kTextMax))
                << "note " << n.ordinal;
        int fetched = 0;
        for (int c = LORX_CURSOR_FIRST;; c = LORX_CURSOR_NEXT) {
            LORX_NOTE_ITEM n{};
            if (LorxGetItem(LORX_ITEM_NOTE, 2, &n, c) != LORX_OK)
                break;
            const std::string want = cutToWatch(itemTextOf(n.ordinal + round * 1000));
            ASSERT_STREQ(n.text, want.c_str()) << "note " << n.ordinal;
            ASSERT_EQ(n.textLength, static_cast<int32_t>(want.size()));
            ++fetched;
        }
        EXPECT_EQ(fetched, count);
    }
}

// A cursor on the list: an add in front of its item takes its place at once, and the
// next fetch gives the item after the cursor's, with its own text.
TEST_F(LorcomTest, TheCursorsNextItemHasItsTextAfterAddsInFrontOfIt)
{
    Text a("Alpha"), y("Yankee"), b("Bravo"), z("Zulu");
    ASSERT_EQ(LorxAddNoteItem(0, 1, a, 5, 1), 0);
    ASSERT_EQ(LorxAddNoteItem(0, 2, y, 6, 0), 0);  // unused: after the used ones
    LORX_NOTE_ITEM r{};
    ASSERT_EQ(LorxGetItem(LORX_ITEM_NOTE, 0, &r, LORX_CURSOR_FIRST), 0);
    EXPECT_STREQ(r.text, "Alpha");
    const char* first = r.text;
    ASSERT_EQ(LorxGetItem(LORX_ITEM_NOTE, 0, &r, LORX_CURSOR_NEXT), 0);
    EXPECT_STREQ(r.text, "Yankee");
    ASSERT_EQ(LorxAddNoteItem(0, 3, b, 5, 1), 0);  // used: in front of the cursor's item
    ASSERT_EQ(LorxAddNoteItem(0, 4, z, 4, 0), 0);  // unused: at the end
    ASSERT_EQ(LorxGetItem(LORX_ITEM_NOTE, 0, &r, LORX_CURSOR_NEXT), 0);
    EXPECT_EQ(r.ordinal, 4);
    EXPECT_STREQ(r.text, "Zulu");
    ASSERT_EQ(LorxGetItem(LORX_ITEM_NOTE, 0, &r, LORX_CURSOR_FIRST), 0);
    EXPECT_EQ(r.text, first);  // the text kept from the first fetch, not a second copy
    EXPECT_STREQ(r.text, "Alpha");
    ASSERT_EQ(LorxGetItem(LORX_ITEM_NOTE, 0, &r, LORX_CURSOR_NEXT), 0);
    EXPECT_STREQ(r.text, "Bravo");
    ASSERT_EQ(LorxGetItem(LORX_ITEM_NOTE, 0, &r, LORX_CURSOR_NEXT), 0);
    EXPECT_STREQ(r.text, "Yankee");
}

}}  // namespace
