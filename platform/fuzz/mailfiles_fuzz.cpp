// The readers of the mail folders: the bytes are one .vcf or .ics file as a synchroniser
// left it. Every date given back must be a real moment or marked missing, occurrences
// must lie in their window in order, and nothing may read outside the input.
#include <platform/mailfiles.h>
#include <platform/oledate.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace { namespace PX_UNIT_ID {

const px::OleDateTime kFileTime{45000.5, px::DateStatus::Valid};

void checkDate(const px::OleDateTime& d) {
    if (d.status == px::DateStatus::Valid && !px::splitOleDate(d.value)) std::abort();
}

}}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
#ifdef MAIL_FUZZ_VCARD
    for (const px::mail::files::Card& card : px::mail::files::readCards(bytes, PX_UNIT_ID::kFileTime, "f.vcf")) {
        const px::mail::Contact& c = card.contact;
        PX_UNIT_ID::checkDate(c.birthday);
        PX_UNIT_ID::checkDate(c.anniversary);
        PX_UNIT_ID::checkDate(c.lastModified);
        if (c.entryId.empty() || card.person.sourceId != c.entryId) std::abort();
        if (c.selectedMailingAddress < 0 || c.selectedMailingAddress > 3) std::abort();
    }
#else
    const px::mail::files::CalendarFile file = px::mail::files::readCalendar(bytes, PX_UNIT_ID::kFileTime);
    for (const px::mail::files::Event& e : file.events) {
        const px::mail::Appointment& a = e.item;
        PX_UNIT_ID::checkDate(a.start);
        PX_UNIT_ID::checkDate(a.end);
        PX_UNIT_ID::checkDate(a.lastModified);
        PX_UNIT_ID::checkDate(a.pattern.patternEnd);
        if (!a.start.valid() || a.end.value < a.start.value || a.reminderMinutes < 0) std::abort();
        const double from = a.start.value - 3, to = a.start.value + 400;
        const auto starts = px::mail::files::occurrences(e, from, to, 500);
        if (starts.size() > 500) std::abort();
        for (std::size_t i = 0; i < starts.size(); ++i) {
            if (starts[i] < from || starts[i] >= to) std::abort();
            if (i > 0 && starts[i] < starts[i - 1] - 1) std::abort();  // a zone change may step back
        }
    }
    for (const px::mail::Note& n : file.notes)
        if (n.color < px::mail::kNoColor || n.color > px::mail::kNoteWhite) std::abort();
#endif
    return 0;
}
