// The order of the large item lists whatever order their records arrive in: the order
// a store saves them, reversed, or shuffled as an import leaves them, with many equal
// keys. Equal keys keep the order they arrived in; a removed item leaves the others as
// they were.
#include "fixture.h"

#include <platform/oledate.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <list>
#include <optional>
#include <random>

namespace { namespace PX_UNIT_ID {

using namespace lorx;

double date(int y, int m, int d, int hh = 0, int mm = 0)
{
    return px::makeOleDate(y, m, d, hh, mm, 0).value();
}

// One record of any of the four kinds, with what its place depends on.
struct Record {
    uint16_t ordinal = 0;
    bool unused = false;      // alarms, notes, appointments
    double when = 0.0;        // appointments, occasions
    int year = 0, month = 0, day = 0;  // occasions
    int recurring = 0, type = 0;
    bool ignoreYear = false;
};

enum class Arrival { Saved, Reversed, Shuffled };

std::vector<Record> arrange(std::vector<Record> records, Arrival arrival,
                            const std::function<bool(const Record&, const Record&)>& earlier)
{
    std::stable_sort(records.begin(), records.end(), earlier);
    if (arrival == Arrival::Reversed)
        std::reverse(records.begin(), records.end());
    if (arrival == Arrival::Shuffled) {
        std::mt19937 random(47);
        for (std::size_t i = records.size(); i > 1; --i)
            std::swap(records[i - 1], records[random() % i]);
    }
    return records;
}

// The expected list: the arrivals (without the removed ones) in the watch's order,
// equal keys in the order they arrived.
std::vector<int> expected(std::vector<Record> arrived, const std::vector<uint16_t>& removed,
                          const std::function<bool(const Record&, const Record&)>& earlier)
{
    std::erase_if(arrived, [&](const Record& r) {
        return std::find(removed.begin(), removed.end(), r.ordinal) != removed.end();
    });
    std::stable_sort(arrived.begin(), arrived.end(), earlier);
    std::vector<int> out;
    for (const Record& r : arrived)
        out.push_back(r.ordinal);
    return out;
}

template <typename Node>
std::vector<int> ordinals(const ItemList<Node>& list)
{
    std::vector<int> out;
    for (const Node& n : list.items)
        out.push_back(n.ordinal);
    return out;
}

struct Kind {
    const char* name;
    std::function<void(const Record&)> add;
    int type;  // for LorxRemoveItem; 0 for occasions, which are never removed one by one
    std::function<std::vector<int>()> order;
    std::function<bool(const Record&, const Record&)> earlier;
};

// Two thousand records of each kind over few distinct keys; every fifth record added
// after a third of the arrivals goes again at once when it is removable.
TEST_F(LorcomTest, LargeListsTakeTheWatchOrderFromAnyArrivalOrder)
{
    Text t("x");
    std::mt19937 random(2037);
    std::vector<Record> records;
    for (uint16_t i = 1; i <= 2000; ++i) {
        Record r;
        r.ordinal = i;
        r.unused = random() % 7 == 0;
        r.year = 1930 + static_cast<int>(random() % 4) * 36;
        r.month = 1 + static_cast<int>(random() % 3) * 5;
        r.day = 1 + static_cast<int>(random() % 3) * 14;
        r.when = date(r.year, r.month, r.day, static_cast<int>(random() % 2) * 12);
        r.recurring = static_cast<int>(random() % 5) == 0 ? 2 : static_cast<int>(random() % 2);
        r.type = static_cast<int>(random() % 7);  // 0, 5 and 6 are kept as 0
        r.ignoreYear = random() % 9 == 0;
        records.push_back(r);
    }

    const auto usedFirst = [](const Record& a, const Record& b) { return !a.unused && b.unused; };
    // Occasions: the larger recurring value first (ignoring the year makes it 1); among
    // recurring ones by month and day, among the others by date; then by type.
    const auto occasionKey = [](const Record& r) {
        const int recurring = r.ignoreYear ? 1 : r.recurring;
        const int type = r.type >= 1 && r.type <= 4 ? r.type : 0;
        return recurring ? std::make_tuple(-recurring, 0, r.month, r.day, type)
                         : std::make_tuple(0, r.year, r.month, r.day, type);
    };
    const Kind kinds[] = {
        {"alarms",
         [&](const Record& r) {
             ASSERT_EQ(LorxAddAlarmItem(3, r.ordinal, t, 1, r.unused ? 0 : 3, 1, 7, 30, 0, 0), 0);
         },
         LORX_ITEM_ALARM, [&] { return ordinals(device().slot(3).alarms); }, usedFirst},
        {"notes",
         [&](const Record& r) { ASSERT_EQ(LorxAddNoteItem(3, r.ordinal, t, 1, r.unused ? 0 : 1), 0); },
         LORX_ITEM_NOTE, [&] { return ordinals(device().slot(3).notes); }, usedFirst},
        {"appointments",
         [&](const Record& r) {
             ASSERT_EQ(LorxAddDatebookItem(3, r.ordinal, t, 1, r.when, r.unused ? 0 : 1, 0, 3, 0, 0), 0);
         },
         LORX_ITEM_DATEBOOK, [&] { return ordinals(device().slot(3).datebook); },
         [](const Record& a, const Record& b) {
             if (a.unused != b.unused)
                 return b.unused;
             return !a.unused && a.when < b.when;
         }},
        {"occasions",
         [&](const Record& r) {
             ASSERT_EQ(LorxAddOccasionItem(3, r.ordinal, t, 1, date(r.year, r.month, r.day),
                                           static_cast<BYTE>(r.recurring), r.type, r.ignoreYear, 0),
                       0);
         },
         0, [&] { return ordinals(device().slot(3).occasions); },
         [&](const Record& a, const Record& b) { return occasionKey(a) < occasionKey(b); }},
    };
    for (const Kind& kind : kinds) {
        for (Arrival arrival : {Arrival::Saved, Arrival::Reversed, Arrival::Shuffled}) {
            SCOPED_TRACE(std::string(kind.name) + " arriving " +
                         (arrival == Arrival::Saved ? "saved" : arrival == Arrival::Reversed ? "reversed" : "shuffled"));
            ASSERT_EQ(LorxRemoveAllItems(kind.type ? kind.type : LORX_ITEM_OCCASION, 3), 0);
            const std::vector<Record> arrived = arrange(records, arrival, kind.earlier);
            std::vector<uint16_t> removed;
            for (std::size_t i = 0; i < arrived.size(); ++i) {
                kind.add(arrived[i]);
                if (kind.type && i > arrived.size() / 3 && i % 5 == 0) {
                    ASSERT_EQ(LorxRemoveItem(kind.type, 3, arrived[i].ordinal), 0);
                    removed.push_back(arrived[i].ordinal);
                }
            }
            EXPECT_EQ(kind.order(), expected(arrived, removed, kind.earlier));
        }
    }
}

// An appointment whose date compares with nothing (not a number, from a damaged file)
// goes after the last used entry, and no later one goes before it: worked out by hand.
TEST_F(LorcomTest, AnAppointmentWithoutAComparableDateHoldsItsPlace)
{
    Text t("m");
    const double none = std::numeric_limits<double>::quiet_NaN();
    struct Add {
        uint16_t ordinal;
        int kind;
        double when;
    };
    const Add adds[] = {
        {1, 1, 5.0}, {2, 1, none}, {3, 1, 3.0}, {4, 0, 9.0}, {5, 3, 4.0}, {6, 1, none}, {7, 1, 1.0},
    };
    for (const Add& a : adds)
        ASSERT_EQ(LorxAddDatebookItem(0, a.ordinal, t, 1, a.when, a.kind, 0, 3, 0, 0), 0);
    EXPECT_EQ(ordinals(device().slot(0).datebook), (std::vector<int>{1, 2, 3, 5, 6, 7, 4}));

    // Without them, an earlier date passes every used entry later than it from the end
    // and stops at the first that is not: here none, though the list is no longer sorted.
    ASSERT_EQ(LorxRemoveItem(LORX_ITEM_DATEBOOK, 0, 6), 0);
    ASSERT_EQ(LorxRemoveItem(LORX_ITEM_DATEBOOK, 0, 2), 0);
    ASSERT_EQ(LorxAddDatebookItem(0, 8, t, 1, 0.5, 1, 0, 3, 0, 0), 0);
    ASSERT_EQ(LorxAddDatebookItem(0, 9, t, 1, 3.5, 1, 0, 3, 0, 0), 0);
    EXPECT_EQ(ordinals(device().slot(0).datebook), (std::vector<int>{8, 1, 3, 5, 7, 9, 4}));
}

// Adds, fetches and removes mixed at random on one list, against the rules kept
// naively: a node each in a std::list, an add walking from the end past every item
// whose key is larger (a date that is no number compares with nothing, so it stops
// the walk), the cursor an iterator. Each item carries a tag of its own, as ordinals
// repeat. Adds come while the cursor is on the list and while it is not; removes hit
// the cursor's item, items before and after it, and items that stop the walk. Each
// item has a text of its own, which its fetches and the watch codes must show
// whatever moved it.
TEST_F(LorcomTest, CursorWalksAndRemovesAgreeWithTheRulesWhateverTheAddsBetween)
{
    struct Entry {
        uint16_t ordinal;
        bool unused;
        double when;
        bool modified;
        int tag;
    };
    const auto before = [](const Entry& a, const Entry& b) {
        return a.unused != b.unused ? b.unused : (!a.unused && a.when < b.when);
    };
    const double none = std::numeric_limits<double>::quiet_NaN();
    for (const int type : {LORX_ITEM_ALARM, LORX_ITEM_DATEBOOK}) {
        SCOPED_TRACE(type == LORX_ITEM_ALARM ? "alarms" : "appointments");
        using Model = std::list<Entry>;
        Model model;
        Model::iterator cursor = model.end();  // end: not set
        const auto modelGet = [&](int c) -> std::optional<Entry> {
            auto it = model.begin();
            const auto modified = [](const Entry& e) { return e.modified; };
            if (c == LORX_CURSOR_NEXT)
                it = cursor != model.end() ? std::next(cursor) : model.begin();
            else if (c == LORX_CURSOR_FIRST_MODIFIED)
                it = std::find_if(model.begin(), model.end(), modified);
            else if (c == LORX_CURSOR_NEXT_MODIFIED)
                it = cursor != model.end() ? std::find_if(std::next(cursor), model.end(), modified) : model.begin();
            cursor = it;
            if (it == model.end())
                return std::nullopt;
            return *it;
        };
        std::mt19937 random(611);
        int tag = 0;
        std::size_t longest = 0;
        for (int step = 0; step < 6000; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            const unsigned what = random() % 20;
            if (what < 11) {
                Entry e{static_cast<uint16_t>(1 + random() % 40), random() % 4 == 0, 0.0, random() % 3 == 0, tag++ % 1440};
                Text text(itemTextOf(e.tag));
                if (type == LORX_ITEM_ALARM) {
                    ALARM_ITEM a{};
                    a.ordinal = e.ordinal;
                    a.message = text;
                    a.code1 = e.unused ? 0 : 3;
                    a.code2 = 1;
                    a.hour = static_cast<BYTE>(e.tag / 60);
                    a.minute = static_cast<BYTE>(e.tag % 60);
                    a.modified = e.modified;
                    ASSERT_EQ(LorxAddItem(type, 1, &a), 0);
                } else {
                    // Few dates, so that equal keys are many; now and then none.
                    const unsigned d = random() % 16;
                    e.when = e.unused ? 0.0 : d == 0 ? none : 40000.0 + d % 4;
                    LORX_DATEBOOK_ITEM a{};
                    a.ordinal = e.ordinal;
                    a.message = text;
                    a.date = d == 0 ? none : 40000.0 + d % 4;
                    a.kind = e.unused ? 0 : 1;
                    a.code2 = e.tag / 256;
                    a.code3 = e.tag % 256;
                    a.modified = e.modified;
                    ASSERT_EQ(LorxAddItem(type, 1, &a), 0);
                }
                auto pos = model.end();
                while (pos != model.begin() && before(e, *std::prev(pos)))
                    --pos;
                model.insert(pos, e);
            } else if (what < 17) {
                const int c = static_cast<int>(random() % 4);
                const auto want = modelGet(c);
                uint16_t ordinal = 0;
                int gotTag = -1;
                bool modified = false;
                int got = 0;
                const char* text = nullptr;
                int32_t length = -1;
                if (type == LORX_ITEM_ALARM) {
                    ALARM_ITEM r{};
                    got = LorxGetItem(type, 1, &r, c);
                    ordinal = r.ordinal, gotTag = r.hour * 60 + r.minute, modified = r.modified != 0;
                    text = r.message, length = r.messageLength;
                } else {
                    LORX_DATEBOOK_ITEM r{};
                    got = LorxGetItem(type, 1, &r, c);
                    ordinal = r.ordinal, gotTag = r.code2 * 256 + r.code3, modified = r.modified != 0;
                    text = r.message, length = r.messageLength;
                }
                ASSERT_EQ(got, want ? 0 : LORX_NO_MORE_ITEMS) << "cursor " << c;
                if (want) {
                    EXPECT_EQ(ordinal, want->ordinal);
                    EXPECT_EQ(gotTag, want->tag);
                    EXPECT_EQ(modified, want->modified);
                    // Each item keeps its own text, whatever moved it.
                    const std::string wantText = cutToWatch(itemTextOf(want->tag));
                    ASSERT_STREQ(text, wantText.c_str());
                    ASSERT_EQ(length, static_cast<int32_t>(wantText.size()));
                }
            } else if (what < 19) {
                removeRandomItem(type, model, cursor, random);
                if (HasFatalFailure())
                    return;
            } else if (random() % 4 == 0) {
                ASSERT_EQ(LorxRemoveAllItems(type, 1), 0);
                model.clear();
                cursor = model.end();
            }
            longest = std::max(longest, model.size());
        }
        std::vector<int> want;
        for (const Entry& e : model)
            want.push_back(e.ordinal);
        EXPECT_EQ(type == LORX_ITEM_ALARM ? ordinals(device().slot(1).alarms) : ordinals(device().slot(1).datebook), want);
        EXPECT_GT(longest, 150u);
        // The texts the images are written from, item by item.
        const auto codes = [&](const auto& items) {
            ASSERT_EQ(items.size(), model.size());
            auto m = model.begin();
            for (const auto& n : items) {
                ASSERT_EQ(n.message.given, itemTextOf(m->tag).substr(0, lorx::kTextMax))
                    << "ordinal " << n.ordinal;
                ++m;
            }
        };
        if (type == LORX_ITEM_ALARM)
            codes(device().slot(1).alarms.items);
        else
            codes(device().slot(1).datebook.items);
    }
}

}}  // namespace
