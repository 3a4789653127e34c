// The occasions marked to send, numbered from 0.
#include "Builders.h"

#include "../TransferInternal.h"

#include <festostore/Festostore.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace transfer {

std::string_view OccasionBuilder::watchText(const std::string& message, int limit, std::string& scratch) {
    if (limit > 0 && message.size() <= static_cast<std::size_t>(limit)) return message;
    leftInto(scratch, message, limit);
    return scratch;
}

void OccasionBuilder::queue(const BuildContext& c, BYTE slot, uint16_t ordinal, const Line& line) {
    OCCASION_ITEM item{};
    item.ordinal = ordinal;
    item.text = textOf(line.text);
    item.textLength = static_cast<int32_t>(line.text.size());
    item.date = line.date.value;
    item.recurring = static_cast<BYTE>(line.recurring);
    item.type = line.type;
    item.ignoreYear = static_cast<uint32_t>(line.ignoreYear);
    c.lorx->AddItem(LORX_ITEM_OCCASION, slot, &item);
}

void OccasionBuilder::Build(const BuildContext& c, const BuildTarget& t, CFestostore* store) {
    store->UpdateOccasions();
    const int limit = c.option(LORX_OPT_OCCASION_TEXT);
    uint16_t counter = 0;
    // A message within the limit goes as it is; a longer one is cut in one buffer kept
    // for the whole list (the device link copies the text before it returns).
    std::string cut;
    // The store orders them by date, not in the order they lie in memory.
    walkFetching(store->m_occasions, [](const CFesto& o) { fetchText(o.m_strMessage); }, [&](CFesto* occasion) {
        if (!occasion || !occasion->m_nSend) return true;
        Line line;
        line.text = watchText(occasion->m_strMessage, limit, cut);
        line.date = occasion->m_dtDate;
        line.recurring = occasion->m_nRecurring;
        line.type = occasion->m_nType;
        line.ignoreYear = occasion->m_nIgnoreYear;
        queue(c, t.slot, counter++, line);
        return true;
    });
    c.lorx->AddApp(LORX_ITEM_OCCASION, t.slot, t.mode->m_nProtected, AppName(t.mode).c_str());
}

OccasionBuilder::AsRead::AsRead(const BuildContext& c, const BuildTarget& t)
    : TakenAsRead(c, t), now_(px::OleDateTime::now()), placing_(now_), limit_(c.option(LORX_OPT_OCCASION_TEXT)) {}

void OccasionBuilder::AsRead::Take(const CFesto& occasion) {
    ++taken_;
    // Without a today nothing is sent.
    if (!placing_.Dated()) return;
    Line line;
    line.date = occasion.m_dtDate;
    line.next = occasion.m_dtNextOccurrence;
    placing_.Place(occasion, line.date, line.next);
    line.text = texts_.keep(watchText(occasion.m_strMessage, limit_, cut_));
    line.recurring = occasion.m_nRecurring;
    line.type = occasion.m_nType;
    line.ignoreYear = occasion.m_nIgnoreYear;
    lines_.push_back(line);
}

void OccasionBuilder::AsRead::Finish(const CFestostore& store) {
    // In the store's order: by next occurrence, equal ones as they were read.
    std::vector<std::pair<long long, std::uint32_t>> keyed;
    keyed.reserve(lines_.size());
    for (std::size_t i = 0; i < lines_.size(); ++i)
        keyed.emplace_back(CFestostore::Placing::SortKey(lines_[i].next), static_cast<std::uint32_t>(i));
    CFestostore::OrderByDate(keyed);
    // Walked in that order, which is not the order they lie in.
    std::vector<Line*> order;
    order.reserve(keyed.size());
    for (const auto& [key, i] : keyed) order.push_back(&lines_[i]);
    CFestostore::Selection selection(store.m_nLookAhead, now_, CFestostore::WatchMaximum());
    uint16_t counter = 0;
    walkFetching(order, [](const Line& line) { fetchText(line.text); }, [&](Line* line) {
        if (selection.Take(line->next)) {
            queue(c_, t_.slot, counter++, *line);
            ++count_;
        }
        return true;
    });
    c_.lorx->AddApp(LORX_ITEM_OCCASION, t_.slot, t_.mode->m_nProtected, AppName(t_.mode).c_str());
}

}  // namespace transfer
