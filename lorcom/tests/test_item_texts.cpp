// The texts of the long item lists lie in a store of the list's own, apart from the
// items: whatever adds, removes, merges and fetches move the items, each must keep its
// own text, in watch codes for the images and in PC form for LorxGetItem.
#include "fixture.h"

#include "WatchText.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <list>
#include <optional>
#include <random>

namespace { namespace PX_UNIT_ID {

using namespace lorx;

// A text of its own for every tag, of a length that varies with it (up to 110, so some
// are cut at the watch's limit), of characters the watch keeps as they are.
std::string textOf(int tag)
{
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const std::size_t length = static_cast<std::size_t>(tag * 41 % 111);
    std::string s;
    for (std::size_t i = 0; i < length; ++i)
        s.push_back(kChars[(static_cast<std::size_t>(tag) * 7 + i * 3 + i / 11) % 62]);
    return s;
}

std::string cut(const std::string& s) { return s.substr(0, kTextMax); }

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
            texts.emplace_back(textOf(i + round * 1000));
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
            ASSERT_EQ(a.message.codes, EncodeWatchText(textOf(a.ordinal + round * 1000), kTextMax, EncodeMode::Plain))
                << "alarm " << a.ordinal;
        for (const NoteNode& n : device().slot(2).notes.items)
            ASSERT_EQ(n.text.codes, EncodeWatchText(textOf(n.ordinal + round * 1000), kTextMax, EncodeMode::Plain))
                << "note " << n.ordinal;
        int fetched = 0;
        for (int c = LORX_CURSOR_FIRST;; c = LORX_CURSOR_NEXT) {
            LORX_NOTE_ITEM n{};
            if (LorxGetItem(LORX_ITEM_NOTE, 2, &n, c) != LORX_OK)
                break;
            const std::string want = cut(textOf(n.ordinal + round * 1000));
            ASSERT_STREQ(n.text, want.c_str()) << "note " << n.ordinal;
            ASSERT_EQ(n.textLength, static_cast<int32_t>(want.size()));
            ++fetched;
        }
        EXPECT_EQ(fetched, count);
    }
}

// Adds, fetches and removes mixed at random on one list, against a naive model: the
// items in a std::list in the order the watch keeps, each with the text it was added
// with. Adds come while the cursor is on the list (they take their place at once and
// move the items after them) and while it is not (they wait and are merged in);
// removes hit the cursor's item and others; now and then the list is emptied.
TEST_F(LorcomTest, EveryItemKeepsItsOwnTextWhateverMovesItBetweenAddsRemovesAndFetches)
{
    struct Entry {
        uint16_t ordinal;
        bool unused;
        double when;
        int tag;
    };
    const auto before = [](const Entry& a, const Entry& b) {
        return a.unused != b.unused ? b.unused : (!a.unused && a.when < b.when);
    };
    const double none = std::numeric_limits<double>::quiet_NaN();
    for (const int type : {LORX_ITEM_ALARM, LORX_ITEM_DATEBOOK}) {
        SCOPED_TRACE(type == LORX_ITEM_ALARM ? "alarms" : "appointments");
        std::list<Entry> model;
        auto cursor = model.end();
        std::mt19937 random(1913);
        int tag = 0;
        for (int step = 0; step < 5000; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            const unsigned what = random() % 20;
            if (what < 11) {
                Entry e{static_cast<uint16_t>(1 + random() % 40), random() % 4 == 0, 0.0, tag++ % 1440};
                Text text(textOf(e.tag));
                if (type == LORX_ITEM_ALARM) {
                    ALARM_ITEM a{};
                    a.ordinal = e.ordinal;
                    a.message = text;
                    a.code1 = e.unused ? 0 : 3;
                    a.hour = static_cast<BYTE>(e.tag / 60);
                    a.minute = static_cast<BYTE>(e.tag % 60);
                    ASSERT_EQ(LorxAddItem(type, 1, &a), 0);
                } else {
                    const unsigned d = random() % 16;
                    e.when = e.unused ? 0.0 : d == 0 ? none : 40000.0 + d % 4;
                    LORX_DATEBOOK_ITEM a{};
                    a.ordinal = e.ordinal;
                    a.message = text;
                    a.date = d == 0 ? none : 40000.0 + d % 4;
                    a.kind = e.unused ? 0 : 1;
                    a.code2 = e.tag / 256;
                    a.code3 = e.tag % 256;
                    ASSERT_EQ(LorxAddItem(type, 1, &a), 0);
                }
                auto pos = model.end();
                while (pos != model.begin() && before(e, *std::prev(pos)))
                    --pos;
                model.insert(pos, e);
            } else if (what < 17) {
                // First or next; the same item fetched twice gives the same text.
                const int c = random() % 3 ? LORX_CURSOR_NEXT : LORX_CURSOR_FIRST;
                cursor = c == LORX_CURSOR_FIRST || cursor == model.end() ? model.begin() : std::next(cursor);
                int got = 0, gotTag = -1;
                const char* text = nullptr;
                int32_t length = -1;
                if (type == LORX_ITEM_ALARM) {
                    ALARM_ITEM r{};
                    got = LorxGetItem(type, 1, &r, c);
                    gotTag = r.hour * 60 + r.minute, text = r.message, length = r.messageLength;
                } else {
                    LORX_DATEBOOK_ITEM r{};
                    got = LorxGetItem(type, 1, &r, c);
                    gotTag = r.code2 * 256 + r.code3, text = r.message, length = r.messageLength;
                }
                ASSERT_EQ(got, cursor != model.end() ? 0 : LORX_NO_MORE_ITEMS);
                if (cursor != model.end()) {
                    ASSERT_EQ(gotTag, cursor->tag);
                    const std::string want = cut(textOf(cursor->tag));
                    ASSERT_STREQ(text, want.c_str());
                    ASSERT_EQ(length, static_cast<int32_t>(want.size()));
                }
            } else if (what < 19) {
                removeRandomItem(type, model, cursor, random);
                if (HasFatalFailure())
                    return;
            } else if (random() % 3 == 0) {
                ASSERT_EQ(LorxRemoveAllItems(type, 1), 0);
                model.clear();
                cursor = model.end();
            }
        }
        // The codes the images are written from, item by item.
        const auto check = [&](const auto& items) {
            ASSERT_EQ(items.size(), model.size());
            auto m = model.begin();
            for (const auto& n : items) {
                ASSERT_EQ(n.message.codes, EncodeWatchText(textOf(m->tag), kTextMax, EncodeMode::Plain))
                    << "ordinal " << n.ordinal;
                ++m;
            }
        };
        if (type == LORX_ITEM_ALARM)
            check(device().slot(1).alarms.items);
        else
            check(device().slot(1).datebook.items);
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
