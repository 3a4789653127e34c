// The occasions marked to send, numbered from 0.
#include "Builders.h"

#include "../TransferInternal.h"

#include <festostore/Festostore.h>

namespace transfer {

void OccasionBuilder::Build(const BuildContext& c, const BuildTarget& t, CFestostore* store) {
    const BYTE slot = t.slot;
    store->UpdateOccasions();
    const int limit = c.option(LORX_OPT_OCCASION_TEXT);
    uint16_t counter = 0;
    // A message within the limit goes as it is; a longer one is cut in one buffer kept
    // for the whole list (the device link copies the text before it returns).
    std::string cut;
    // The store orders them by date, not in the order they lie in memory.
    walkFetching(store->m_occasions, [](const CFesto& o) { fetchText(o.m_strMessage); }, [&](CFesto* occasion) {
        if (!occasion || !occasion->m_nSend) return true;
        std::string& message = occasion->m_strMessage;
        std::string* text = &message;
        if (limit <= 0 || message.size() > static_cast<std::size_t>(limit)) {
            leftInto(cut, message, limit);
            text = &cut;
        }
        OCCASION_ITEM item{};
        item.ordinal = counter++;
        item.text = textOf(*text);
        item.textLength = static_cast<int32_t>(text->size());
        item.date = occasion->m_dtDate.value;
        item.recurring = static_cast<BYTE>(occasion->m_nRecurring);
        item.type = occasion->m_nType;
        item.ignoreYear = static_cast<uint32_t>(occasion->m_nIgnoreYear);
        c.lorx->AddItem(LORX_ITEM_OCCASION, slot, &item);
        return true;
    });
    c.lorx->AddApp(LORX_ITEM_OCCASION, slot, t.mode->m_nProtected, AppName(t.mode).c_str());
}

}  // namespace transfer
