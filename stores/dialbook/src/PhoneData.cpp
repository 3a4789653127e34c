#include <dialbook/PhoneData.h>

#include "DialbookStrings.h"

#include <platform/codec.h>
#include <platform/ini.h>
#include <platform/paths.h>
#include <platform/radixsort.h>
#include <dialbook/PhoneImportItem.h>
#include <storecommon/addin.h>
#include <storecommon/legacy.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <numeric>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>


namespace { namespace PX_UNIT_ID {

constexpr char kFieldSeparator = '\xA9';

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string trimRight(std::string s) {
    while (!s.empty() && isBlank(s.back())) s.pop_back();
    return s;
}

bool present(const char* text, int length) { return length > 0 && text; }

// "P" + three digits + "=": the key of a legacy phone line.
bool isPhoneLine(std::string_view line) {
    return line.size() >= 5 && line[0] == 'P' && std::isdigit(static_cast<unsigned char>(line[1])) &&
           std::isdigit(static_cast<unsigned char>(line[2])) &&
           std::isdigit(static_cast<unsigned char>(line[3])) && line[4] == '=';
}

// One field of a legacy value: the text before the next separator (empty when there
// is none); what follows it stays in rest (all of it when there is no separator).
std::string takeField(std::string_view& rest) {
    auto cut = rest.find(kFieldSeparator);
    if (cut == std::string_view::npos) return {};
    std::string field(rest.substr(0, cut));
    rest.remove_prefix(cut + 1);
    return field;
}

int legacyType(const std::string& letter) {
    switch (letter.empty() ? '\0' : letter[0]) {
    case 'C': return 4;
    case 'F': return 18;  // the old files' fax is a work fax
    case 'H': return 7;
    case 'P': return 11;
    case 'W': return 16;
    default: return 0;
    }
}

std::string orbiskIni() { return px::paths::programFolder() + "ORBISK.INI"; }

// Eight bytes as a number whose order is theirs byte by byte.
std::uint64_t bigEndianWord(const unsigned char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    return word;
}

// The comparison of px::cp1252::upper(a) with px::cp1252::upper(b), without making
// either: below 0, 0 or above 0.
int compareUpper(std::string_view a, std::string_view b, const std::array<unsigned char, 256>& upper = px::cp1252::upperTable()) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = upper[static_cast<unsigned char>(a[i])];
        const unsigned char y = upper[static_cast<unsigned char>(b[i])];
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// The order of names by their capitals (as compareUpper), equal names in the order
// they were added.
class NameSort {
public:
    explicit NameSort(std::size_t n) {
        items_.reserve(n);
        at_.reserve(n);
        sizes_.reserve(n);
        folded_.reserve(n * 32);
    }

    void add(std::string_view name) {
        const std::size_t at = folded_.size();
        folded_.resize(at + name.size());
        unsigned char* out = folded_.data() + at;
        for (std::size_t i = 0; i < name.size(); ++i) out[i] = upper_[static_cast<unsigned char>(name[i])];
        items_.push_back({wordOf(out, name.size()), static_cast<std::uint32_t>(items_.size())});
        at_.push_back(at);
        sizes_.push_back(name.size());
    }

    // The places of the names added, in the order of the names.
    std::vector<std::uint32_t> order() {
        // Runs still to sort by their bytes from some depth on, kept in a list rather
        // than on the stack: a file may hold many equal names of any length.
        struct Run {
            std::size_t from, n, depth;
        };
        std::vector<Run> runs{{0, items_.size(), 0}};
        std::vector<Item> scratch(items_.size());
        while (!runs.empty()) {
            const Run run = runs.back();
            runs.pop_back();
            sortRun(items_.data() + run.from, scratch.data() + run.from, run.n, run.depth,
                    [&](std::size_t from, std::size_t n, std::size_t depth) { runs.push_back({run.from + from, n, depth}); });
        }
        std::vector<std::uint32_t> places(items_.size());
        for (std::size_t i = 0; i < items_.size(); ++i) places[i] = items_[i].place;
        return places;
    }

private:
    struct Item {
        std::uint64_t word;   // eight bytes of the name from some depth on, zeros past its end
        std::uint32_t place;  // where it was added
    };
    // Below this many, a run is sorted by comparison: a radix pass costs its counts.
    static constexpr std::size_t kRadixFrom = 96;

    // The first eight of size bytes, zeros past them, as a number whose order is theirs.
    static std::uint64_t wordOf(const unsigned char* bytes, std::size_t size) {
        unsigned char chunk[8] = {};
        std::memcpy(chunk, bytes, std::min<std::size_t>(8, size));
        return bigEndianWord(chunk);
    }
    std::uint64_t wordAt(std::uint32_t place, std::size_t depth) const {
        const std::size_t size = sizes_[place];
        return depth < size ? wordOf(folded_.data() + at_[place] + depth, size - depth) : 0;
    }

    // Sorts items whose words hold their names' bytes from depth on by those bytes, a
    // name before a longer one it begins, then by place; a part of them that agrees on
    // the eight bytes and goes on past them is left in order of place, its words those
    // of the next eight, and handed to later(from, n, depth) to be sorted on.
    template <class Later>
    void sortRun(Item* items, Item* scratch, std::size_t n, std::size_t depth, Later later) {
        const std::size_t next = depth + 8;
        if (n < kRadixFrom) {
            std::sort(items, items + n, [this, next](const Item& a, const Item& b) {
                if (a.word != b.word) return a.word < b.word;
                const std::size_t sa = sizes_[a.place], sb = sizes_[b.place];
                const std::size_t common = std::min(sa, sb);
                if (common > next) {
                    if (const int c = std::memcmp(folded_.data() + at_[a.place] + next,
                                                  folded_.data() + at_[b.place] + next, common - next))
                        return c < 0;
                }
                if (sa != sb) return sa < sb;
                return a.place < b.place;
            });
            return;
        }
        px::stableRadixSort(items, scratch, n, [](const Item& item) { return item.word; });
        for (std::size_t b = 0; b < n;) {
            std::size_t e = b + 1;
            while (e < n && items[e].word == items[b].word) ++e;
            if (e - b > 1) {
                // The names that end within these eight bytes go first, shorter ones
                // before longer (the bytes past a name's end count as zeros, so a
                // longer one holds zeros there); each length keeps the order of place.
                std::size_t ended = 0;
                for (std::size_t i = b; i < e; ++i)
                    if (sizes_[items[i].place] <= next) scratch[ended++] = items[i];
                std::size_t going = ended;
                for (std::size_t i = b; i < e; ++i)
                    if (sizes_[items[i].place] > next) scratch[going++] = items[i];
                std::stable_sort(scratch, scratch + ended, [this](const Item& x, const Item& y) {
                    return sizes_[x.place] < sizes_[y.place];
                });
                std::copy(scratch, scratch + (e - b), items + b);
                for (std::size_t i = b + ended; i < e; ++i) items[i].word = wordAt(items[i].place, next);
                if (e - b - ended > 1) later(b + ended, e - b - ended, next);
            }
            b = e;
        }
    }

    std::vector<Item> items_;
    std::vector<std::size_t> at_;     // where each name's capitals start in folded_
    std::vector<std::size_t> sizes_;
    std::vector<unsigned char> folded_;
    const std::array<unsigned char, 256>& upper_ = px::cp1252::upperTable();
};

// The places of n names in the order of the phone book's insertion sort with
// CompareContactListItems: ascending, a name never moves in front of an equal one;
// descending it moves in front of every equal one, so equal names end up in the
// reverse of their order. That is the order of (name, place) ascending, or of both
// descending. nameAt(i) is the i-th name, asked for in rising i in each pass over them.
// No places at all when the order is the names' own (nothing to move).
template <class NameAt>
std::vector<std::uint32_t> nameOrder(std::size_t n, NameAt nameAt, bool ascending) {
    std::vector<std::uint32_t> order;
    if (n < 2) return order;
    // A list saved by the editors is in order already: one pass over it, without
    // building a key, is all it needs.
    bool inOrder = true;
    std::string_view last = nameAt(0);
    for (std::size_t i = 1; i < n && inOrder; ++i) {
        const std::string_view name = nameAt(i);
        const int c = compareUpper(last, name);
        inOrder = ascending ? c <= 0 : c >= 0;
        last = name;
    }
    if (inOrder) {
        if (ascending) return order;
        // Each run of equal names turns round.
        order.resize(n);
        std::iota(order.begin(), order.end(), std::uint32_t{0});
        bool turned = false;
        std::string_view first = nameAt(0);
        std::size_t b = 0;
        for (std::size_t e = 1; e <= n; ++e) {
            const std::string_view name = e < n ? nameAt(e) : std::string_view();
            if (e < n && compareUpper(first, name) == 0) continue;
            if (e - b > 1) {
                std::reverse(order.begin() + static_cast<std::ptrdiff_t>(b), order.begin() + static_cast<std::ptrdiff_t>(e));
                turned = true;
            }
            b = e;
            first = name;
        }
        if (!turned) order.clear();
        return order;
    }

    // Otherwise every name is made upper case once, into one block, and the names are
    // sorted eight bytes at a time: by radix on the eight bytes, then each run that
    // agrees on them by the next eight, and so on, short runs by comparison. The names
    // are read once, in the order they come; the sort never goes back to them. A book
    // whose names share their first words (family names, one word list) is still
    // sorted in a few passes over small keys, with few comparisons.
    NameSort sort(n);
    for (std::size_t i = 0; i < n; ++i) sort.add(nameAt(i));
    std::vector<std::uint32_t> ascendingOrder = sort.order();
    // Descending is ascending turned round: equal names come in the reverse of their order.
    if (!ascending) std::reverse(ascendingOrder.begin(), ascendingOrder.end());
    return ascendingOrder;
}

}}  // namespace

CPhoneData::CPhoneData()
    : CStoreBase({"phone", ".bin"}, {&CGroup::classInfo, &CContact::classInfo}, px::addin::kContacts,
                 {.table = dialbook::strings, .caption = 504, .readError = px::store::kDamagedFileText, .writeError = px::store::kOpenErrorText}) {}

CPhoneData::~CPhoneData() {
    // Callers free the records with FreeMemory; whatever is left is destroyed here so
    // a forgotten call does not leak.
    for (CGroup* g : m_groupList) px::DestroyObjects(g->m_memberList);
    px::DestroyObjects(m_groupList);
    px::DestroyObjects(m_contactList);
}

int CPhoneData::LoadData(int instance, int loadAddIns, int runAutomaticImport, int languageOffset) {
    return LoadStandard(instance, loadAddIns, runAutomaticImport, languageOffset);
}

int CPhoneData::LoadEach(int instance, int languageOffset, ContactTaker& taker, std::size_t* repeats) {
    return LoadTaking(taker, repeats, [&] { return LoadData(instance, 0, 0, languageOffset); });
}

int CPhoneData::SaveData() {
    RemoveDuplicateEntries();
    return CStoreBase::SaveData();
}

void CPhoneData::FreeMemory() {
    for (CGroup* g : m_groupList) px::DestroyObjects(g->m_memberList);
    px::DestroyObjects(m_groupList);
    if (RemoveDuplicateEntries()) SaveData();
    px::DestroyObjects(m_contactList);
    m_linkList.clear();
    FreeAddInLists();
}

void CPhoneData::CreateNew() {
    // A new phone book starts without an automatic-import source.
    if (!m_autoImportList.empty()) {
        CAddInData none;
        RemoveAutoImportAddIn(&none);
    }
    if (m_contactList.empty())
        MigrateLegacy({{px::legacy::Kind::PhoneLines,
                        [this](const std::string& path) { return ImportDatFile(path, &m_contactList); }}});
    if (m_contactList.empty()) {
        addSamples();
        SaveData();
    }
}

void CPhoneData::addSamples() {
    auto sample = [this](const std::string& displayName, int type, const std::string& number) {
        auto* c = new CContact;
        c->m_nLanguageOffset = m_nLanguageOffset;
        c->m_strDisplayName = displayName;
        c->m_nSend = 1;
        c->m_phones[0].m_nType = type;
        c->m_phones[0].m_strNumber = number;
        c->m_phones[0].m_nSend = 1;
        for (int i = 1; i < CContact::kPhoneCount; ++i) c->m_phones[i].m_nSend = 0;
        c->m_nSendNote = 0;
        c->m_nSendEmail = 0;
        m_contactList.push_back(c);
        return c;
    };
    CContact* person = sample("Doe, Jane", 7, "404-555-5555");
    person->m_strFirstName = "Jane";
    person->m_strLastName = "Doe";
    for (const auto& [name, number] :
         {std::pair<const char*, const char*>{"Technical Support - U.S. & Canada",
                                              dialbook::kSupportNumberUsCanada},
          {"Technical Support - International", dialbook::kSupportNumberInternational}}) {
        CContact* support = sample(name, 0, number);
        support->m_strEmail = dialbook::kSupportEmail;
        support->m_nSendEmail = 1;
    }
}

int CPhoneData::ImportDatFile(const std::string& path, std::vector<CContact*>* list) {
    if (!list) list = &m_contactList;
    if (path.empty()) return -1;
    auto bytes = px::paths::readFile(path);
    if (!bytes) return -1;

    int taken = 0;
    std::string_view text = *bytes;
    while (!text.empty()) {
        // Lines are read whole, whatever their length: a cut line would continue as
        // a record of its own.
        auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!PX_UNIT_ID::isPhoneLine(line)) continue;

        std::string_view rest = line.substr(5);
        PX_UNIT_ID::takeField(rest);  // ignored
        const std::string name = PX_UNIT_ID::takeField(rest);
        const std::string number = PX_UNIT_ID::takeField(rest);
        const std::string typeLetter = PX_UNIT_ID::takeField(rest);
        const std::string note = PX_UNIT_ID::trimRight(std::string(rest));

        CContact* contact = nullptr;
        int entry = 0;
        for (CContact* c : *list) {
            if (c->m_strDisplayName != name) continue;
            for (int i = 0; i < CContact::kPhoneCount; ++i) {
                if (c->m_phones[i].m_strNumber.empty()) {
                    contact = c;
                    entry = i;
                    break;
                }
            }
            if (contact) break;
        }
        if (!contact) {
            contact = new CContact;
            contact->m_nLanguageOffset = m_nLanguageOffset;
            contact->m_strDisplayName = name;
            list->push_back(contact);
            entry = 0;
        }
        if (!note.empty()) {
            if (!contact->m_strNote1.empty()) contact->m_strNote1 += "\r\n";
            contact->m_strNote1 += note;
        }
        CPhoneEntry& phone = contact->m_phones[entry];
        phone.m_strNumber = InsertDashes(number);
        phone.m_nSend = 1;
        contact->m_nSend = 1;
        phone.m_nType = PX_UNIT_ID::legacyType(typeLetter);
        ++taken;
    }
    return taken;
}

int CPhoneData::RemoveDuplicateEntries() {
    // Keeps the first occurrence of every record, as the repeated search from the
    // head does, in one pass.
    return px::KeepFirstListings(m_contactList) ? 1 : 0;
}

void CPhoneData::fillFromItem(CContact* contact, const _PHONE_IMPORT_ITEM& item) const {
    contact->m_strDisplayName = px::addin::itemText(item.name, item.nameLength);
    const struct {
        const char* number;
        int numberLength;
        const char* type;
        int typeLength;
    } numbers[CContact::kPhoneCount] = {
        {item.number1, item.number1Length, item.type1, item.type1Length},
        {item.number2, item.number2Length, item.type2, item.type2Length},
        {item.number3, item.number3Length, item.type3, item.type3Length},
        {item.number4, item.number4Length, item.type4, item.type4Length},
    };
    for (int i = 0; i < CContact::kPhoneCount; ++i) {
        CPhoneEntry& e = contact->m_phones[i];
        if (PX_UNIT_ID::present(numbers[i].number, numbers[i].numberLength)) {
            e.m_strNumber = px::addin::itemText(numbers[i].number, numbers[i].numberLength);
            e.m_nSend = 1;
            e.m_nType = GetPhoneType(px::addin::itemText(numbers[i].type, numbers[i].typeLength).c_str());
        } else {
            e.m_strNumber.clear();
            e.m_nSend = 0;
            e.m_nType = 0;
        }
    }
    if (PX_UNIT_ID::present(item.note, item.noteLength)) {
        contact->m_strNote1 = px::addin::itemText(item.note, item.noteLength);
        contact->m_nSendNote = 1;
    } else {
        contact->m_strNote1.clear();
        contact->m_nSendNote = 0;
    }
    contact->m_strNote2.clear();
    contact->m_strNote3.clear();
    if (PX_UNIT_ID::present(item.email, item.emailLength)) {
        contact->m_strEmail = px::addin::itemText(item.email, item.emailLength);
        contact->m_nSendEmail = 1;
    } else {
        contact->m_strEmail.clear();
        contact->m_nSendEmail = 0;
    }
    contact->m_nSourceId = item.sourceId;
    contact->m_strReserved.clear();
}

void CPhoneData::AddImportData(_PHONE_IMPORT_ITEM* items, int count, int save) {
    // The first contact of each import key and source in list order, made on first need:
    // a walk of the whole list per item grows with the square of the items. A found
    // contact keeps its key and source, and new contacts go last.
    std::map<std::pair<std::string, int>, CContact*> byKey;
    bool indexed = false;
    for (int i = 0; items && i < count; ++i) {
        const _PHONE_IMPORT_ITEM& item = items[i];
        const bool hasId = PX_UNIT_ID::present(item.externalId, item.externalIdLength);
        const std::string id = px::addin::itemText(item.externalId, item.externalIdLength);

        CContact* found = nullptr;
        if (hasId) {
            if (!indexed) {
                for (CContact* c : m_contactList) byKey.try_emplace({c->m_strImportKey, c->m_nSourceId}, c);
                indexed = true;
            }
            if (const auto at = byKey.find({id, item.sourceId}); at != byKey.end()) found = at->second;
        }
        if (found) {
            // A found contact without new data stays as it is; its send flag is the
            // user's choice either way.
            if (ImportItemHasData(&item)) fillFromItem(found, item);
            continue;
        }
        if (!ImportItemHasData(&item)) continue;

        auto* contact = new CContact;
        contact->m_nLanguageOffset = m_nLanguageOffset;
        fillFromItem(contact, item);
        if (!PX_UNIT_ID::present(item.name, item.nameLength))
            contact->m_strDisplayName = dialbook::strings().get(1106, m_nLanguageOffset);
        if (hasId) contact->m_strImportKey = id;
        contact->m_nSend = 1;
        m_contactList.push_back(contact);
        if (indexed) byKey.try_emplace({contact->m_strImportKey, contact->m_nSourceId}, contact);
    }

    const std::string ini = PX_UNIT_ID::orbiskIni();
    const int sortKey = px::ini::getInt(ini, "SortBy", "Contact", 1);
    const int sortDirection = px::ini::getInt(ini, "SortDir", "Contact", 0);
    for (CContact* c : m_contactList) {
        c->m_nSortKey = sortKey;
        c->m_nSortDirection = sortDirection;
    }
    Sort();
    if (save) SaveData();
}

void CPhoneData::ImportContacts() {
    RunAutomaticImport<_PHONE_IMPORT_ITEM>(
        [this](_PHONE_IMPORT_ITEM* items, int count) { AddImportData(items, count, 0); },
        [](_PHONE_IMPORT_ITEM& it) {
            using px::addin::freeText;
            freeText(it.name, it.nameLength);
            freeText(it.number1, it.number1Length);
            freeText(it.type1, it.type1Length);
            freeText(it.number2, it.number2Length);
            freeText(it.type2, it.type2Length);
            freeText(it.number3, it.number3Length);
            freeText(it.type3, it.type3Length);
            freeText(it.number4, it.number4Length);
            freeText(it.type4, it.type4Length);
            freeText(it.note, it.noteLength);
            freeText(it.email, it.emailLength);
            freeText(it.externalId, it.externalIdLength);
        });
}

int CPhoneData::GetDownloadCount() const { return CountMarkedForSending(m_contactList); }

std::string CPhoneData::InsertDashes(const std::string& number) {
    std::size_t start = 0;
    while (start < number.size() && PX_UNIT_ID::isBlank(number[start])) ++start;
    std::string s = number.substr(start);
    const std::size_t n = s.size();
    if (n >= 5) s.insert(n - 4, 1, '-');
    if (n >= 8) s.insert(n - 7, 1, '-');
    return s;
}

int CPhoneData::GetPhoneType(const char* text) {
    static constexpr const char* kTypes[] = {"AS", "CB", "CR", "C",  "CO", "F",  "H",  "H2", "HF",
                                             "IS", "P",  "PR", "RA", "TX", "TT", "W",  "W2", "WF"};
    if (!text) return 0;
    for (int i = 0; i < 18; ++i)
        if (std::strcmp(text, kTypes[i]) == 0) return i + 1;
    return 0;
}

int CPhoneData::ImportItemHasData(const _PHONE_IMPORT_ITEM* item) {
    if (!item) return 0;
    return item->nameLength > 0 || item->number1Length > 0 || item->number2Length > 0 ||
           item->number3Length > 0 || item->number4Length > 0 || item->noteLength > 0 ||
           item->emailLength > 0;
}

void CPhoneData::ConvertGroupsToContacts() {
    for (CGroup* group : m_groupList) {
        std::unordered_set<const CContact*> copied;
        for (CContact* member : group->m_memberList) {
            if (!member || !copied.insert(member).second) continue;
            auto* c = new CContact;
            *c = *member;
            m_contactList.push_back(c);
        }
        px::DestroyObjects(group->m_memberList);
    }
    px::DestroyObjects(m_groupList);
}

void CPhoneData::ClearLinks() {
    for (CGroup* g : m_groupList) g->m_memberList.clear();
    m_groupList.clear();
    m_contactList.clear();
    m_linkList.clear();
}

void CPhoneData::Sort() {
    // The direction is read once per sort, not once per comparison.
    SortByDisplayName(m_contactList, CContact::SortDirectionSetting() == 1);
}

void CPhoneData::SortByDisplayName(std::vector<CContact*>& list, bool ascending) {
    const std::size_t n = list.size();
    if (n < 2) return;
    // A missing record sorts as an empty name. The names are fetched a few records
    // ahead: a book read from a file lies in memory in list order, but its long names
    // lie apart from their records.
    constexpr std::size_t ahead = 8;
    const auto nameAt = [&list](std::size_t i) {
        if (i + 2 * ahead < list.size() && list[i + 2 * ahead]) __builtin_prefetch(&list[i + 2 * ahead]->m_strDisplayName);
        if (i + ahead < list.size() && list[i + ahead]) __builtin_prefetch(list[i + ahead]->m_strDisplayName.data());
        return list[i] ? std::string_view(list[i]->m_strDisplayName) : std::string_view();
    };
    const std::vector<std::uint32_t> order = PX_UNIT_ID::nameOrder(n, nameAt, ascending);
    if (order.empty()) return;
    const std::vector<CContact*> before = list;
    for (std::size_t i = 0; i < n; ++i) list[i] = before[order[i]];
}

std::vector<std::uint32_t> CPhoneData::DisplayNameOrder(const std::vector<std::string_view>& names, bool ascending) {
    std::vector<std::uint32_t> order =
        PX_UNIT_ID::nameOrder(names.size(), [&names](std::size_t i) { return names[i]; }, ascending);
    if (order.empty()) {
        order.resize(names.size());
        std::iota(order.begin(), order.end(), std::uint32_t{0});
    }
    return order;
}

void CPhoneData::resetHeader() {
    m_wVersion = kVersion;
    m_nSettingA = 1;
    m_nSettingB = 0;
    m_nSettingC = m_nSettingD = m_nSettingE = 0;
    m_strSettingF.clear();
    m_nSettingG = 0;
    m_strSettingH.clear();
    m_strSettingI.clear();
    m_nSettingJ = 0;
    m_nSettingK = 0;
}

void CPhoneData::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        m_wVersion = kVersion;
        ar << m_wVersion << std::int32_t{m_nSettingA} << std::int32_t{m_nSettingB} << std::int32_t{0};
        ar.WriteList(m_groupList);
        ar << std::int32_t{m_nSettingC} << std::int32_t{m_nSettingD} << std::int32_t{m_nSettingE}
           << m_strSettingF << std::int32_t{m_nSettingG} << m_strSettingH << m_strSettingI
           << std::int32_t{m_nSettingJ};
        ar << std::int32_t{m_nSettingK};
        ar.WriteList(m_autoImportList);
        ar.WriteList(m_contactList);
        return;
    }

    const std::uint16_t version = ar.ReadWord();
    if (version < 1 || version > kVersion)
        throw px::unknownFileVersion(version, kVersion, "phone book version " + std::to_string(version));
    // Fields an older file lacks keep the defaults, not what an earlier load left.
    resetHeader();
    m_wVersion = version;
    m_nSettingA = ar.ReadInt();
    if (version >= 2) m_nSettingB = ar.ReadInt();
    ar.ReadInt();  // reserved
    ar.ReadList(m_groupList);
    if (version >= 3) {
        m_nSettingC = ar.ReadInt();
        m_nSettingD = ar.ReadInt();
        m_nSettingE = ar.ReadInt();
        m_strSettingF = ar.ReadString();
        m_nSettingG = ar.ReadInt();
        m_strSettingH = ar.ReadString();
        m_strSettingI = ar.ReadString();
        m_nSettingJ = ar.ReadInt();
    }
    if (version >= 4) {
        m_nSettingK = ar.ReadInt();
        ar.ReadList(m_autoImportList);
        ReadRecords(ar, m_contactList);
    }
    ConvertGroupsToContacts();
}

void CPhoneData::OnEmptyLists() {
    // Pointers only, and without looking into the groups: after a failed read the
    // archive has already destroyed them.
    m_groupList.clear();
    m_contactList.clear();
}

void CPhoneData::OnResetHeader() { resetHeader(); }

void CPhoneData::OnGoodRead() {
    if (RemoveDuplicateEntries()) SaveData();
}
