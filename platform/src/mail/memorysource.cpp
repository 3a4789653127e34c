// The hand-filled sources and the pieces every source shares: the property names of a
// late-bound client and the address rule of the address book.
#include <platform/addressbook.h>
#include <platform/mailsource.h>

#include <algorithm>
#include <cstddef>

namespace px::mail {

// The position in this table is the index into a contact's phones, so reordering names here
// without reordering phones returns the wrong number under a valid name. Keep exactly kPhoneCount
// entries: a shorter list still compiles, but leaves null pointers that the name lookup would then
// compare against.
const std::array<const char*, kPhoneCount> kPhoneProperties = {
    "AssistantTelephoneNumber", "CallbackTelephoneNumber", "CarTelephoneNumber",
    "MobileTelephoneNumber", "CompanyMainTelephoneNumber", "OtherFaxNumber",
    "HomeTelephoneNumber", "Home2TelephoneNumber", "HomeFaxNumber", "ISDNNumber", "PagerNumber",
    "PrimaryTelephoneNumber", "RadioTelephoneNumber", "TelexNumber", "TTYTDDTelephoneNumber",
    "BusinessTelephoneNumber", "Business2TelephoneNumber", "BusinessFaxNumber",
    "OtherTelephoneNumber"};

namespace { namespace PX_UNIT_ID {

// A date the item does not have is no date to a typed getter either.
PropertyValue date(const OleDateTime& d) {
    // Only the Null status turns into an empty value. A date with another status passes through
    // unchanged, so a caller still has to look at its status.
    if (d.status == DateStatus::Null) return std::monostate{};
    return d;
}

}}  // namespace

// Names match exactly, including case. An unknown name and a Null date both come back as
// monostate, so the caller cannot tell them apart.
PropertyValue property(const Appointment& a, std::string_view name) {
    if (name == "MessageClass") return a.messageClass;
    if (name == "EntryID") return a.entryId;
    if (name == "LastModificationTime") return PX_UNIT_ID::date(a.lastModified);
    if (name == "Subject") return a.subject;
    if (name == "AllDayEvent") return a.allDay;
    if (name == "BusyStatus") return a.busyStatus;
    if (name == "Start") return PX_UNIT_ID::date(a.start);
    if (name == "End") return PX_UNIT_ID::date(a.end);
    if (name == "IsRecurring") return a.recurring;
    if (name == "Location") return a.location;
    if (name == "ReminderMinutesBeforeStart") return a.reminderMinutes;
    if (name == "ReminderSet") return a.reminderSet;
    if (name == "Categories") return a.categories;
    if (name == "OccurrenceOf") return PX_UNIT_ID::date(a.occurrenceOf);
    return std::monostate{};
}

PropertyValue property(const Contact& c, std::string_view name) {
    if (name == "MessageClass") return c.messageClass;
    if (name == "EntryID") return c.entryId;
    if (name == "LastModificationTime") return PX_UNIT_ID::date(c.lastModified);
    if (name == "Subject") return c.subject;
    if (name == "FileAs") return c.fileAs;
    if (name == "FullName") return c.fullName;
    // The matching index picks the number: "MobileTelephoneNumber" is entry 3, so it returns
    // phones[3].
    for (int i = 0; i < kPhoneCount; ++i)
        if (name == kPhoneProperties[i]) return c.phones[i];
    if (name == "JobTitle") return c.jobTitle;
    if (name == "CompanyName") return c.companyName;
    if (name == "SelectedMailingAddress") return c.selectedMailingAddress;
    if (name == "HomeAddress") return c.homeAddress;
    if (name == "BusinessAddress") return c.businessAddress;
    if (name == "OtherAddress") return c.otherAddress;
    if (name == "Birthday") return PX_UNIT_ID::date(c.birthday);
    if (name == "Anniversary") return PX_UNIT_ID::date(c.anniversary);
    static constexpr const char* kEmail[3][3] = {
        {"Email1Address", "Email1AddressType", "Email1DisplayName"},
        {"Email2Address", "Email2AddressType", "Email2DisplayName"},
        {"Email3Address", "Email3AddressType", "Email3DisplayName"}};
    // The row selects the address slot and the column its field, so "Email2AddressType" matches
    // row 1, column 1 and returns emails[1].addressType.
    for (int i = 0; i < 3; ++i) {
        if (name == kEmail[i][0]) return c.emails[i].address;
        if (name == kEmail[i][1]) return c.emails[i].addressType;
        if (name == kEmail[i][2]) return c.emails[i].displayName;
    }
    return std::monostate{};
}

PropertyValue property(const Note& n, std::string_view name) {
    if (name == "MessageClass") return n.messageClass;
    if (name == "EntryID") return n.entryId;
    if (name == "LastModificationTime") return PX_UNIT_ID::date(n.lastModified);
    if (name == "Subject") return n.subject;
    if (name == "Body") return n.body;
    if (name == "Color") return n.color;
    return std::monostate{};
}

namespace { namespace PX_UNIT_ID {

// The items, cut after `limit` when limit >= 0; cut too when absent.
template <class T>
Reading<T> copyItems(const std::optional<std::vector<T>>& from, int version, int limit,
                     const std::vector<CutFile>& cutFiles) {
    // An unavailable source yields a cut reading with no items, which keeps it distinct from a
    // folder that is present but empty, read as whole.
    if (version == 0 || !from) return Reading<T>::cut({});
    // A limit of 0 is a real limit that keeps nothing; a negative one keeps everything. With 5
    // items, limit 3 copies 3, while limit 9 is held to 5 so the iterator range stays inside the
    // vector.
    const std::size_t n = limit >= 0 ? std::min(from->size(), static_cast<std::size_t>(limit))
                                     : from->size();
    std::vector<T> items(from->begin(), from->begin() + static_cast<std::ptrdiff_t>(n));
    // A limit equal to the item count cuts nothing, so the reading is whole and cutFiles is left
    // out of it.
    if (n == from->size()) return Reading<T>::whole(std::move(items));
    return Reading<T>::cut(std::move(items), cutFiles);
}

}}  // namespace

// A folder counts as present when its optional holds a vector, even an empty one.
bool MemoryMailSource::hasFolder(FolderKind kind) const {
    if (version == 0) return false;
    switch (kind) {
    case FolderKind::Calendar: return calendarItems.has_value();
    case FolderKind::Contacts: return contactItems.has_value();
    case FolderKind::Notes: return noteItems.has_value();
    }
    return false;
}

Reading<Appointment> MemoryMailSource::calendar() {
    return PX_UNIT_ID::copyItems(calendarItems, version, failAfter, cutFiles);
}
Reading<Contact> MemoryMailSource::contacts() {
    return PX_UNIT_ID::copyItems(contactItems, version, failAfter, cutFiles);
}
Reading<Note> MemoryMailSource::notes() { return PX_UNIT_ID::copyItems(noteItems, version, failAfter, cutFiles); }

// Selects by start alone over a half-open range: for a window from 10 to 11, a start of 10 is in
// and 11 is out. An appointment that began earlier and runs into the window is not found.
Reading<Appointment> MemoryMailSource::window(const OleDateTime& from, const OleDateTime& to) {
    if (version == 0 || !calendarItems) return Reading<Appointment>::cut({});
    std::vector<Appointment> found;
    auto inWindow = [&](const Appointment& a) {
        return a.start.valid() && a.start.value >= from.value && a.start.value < to.value;
    };
    // Recurring entries are skipped here; their place is taken by the separate occurrences list
    // below.
    for (const Appointment& a : *calendarItems)
        if (!a.recurring && inWindow(a)) found.push_back(a);
    for (const Appointment& a : occurrences)
        if (inWindow(a)) found.push_back(a);
    // Sorting comes before the cut, so failAfter keeps the earliest starts. Being stable, it
    // leaves calendar items ahead of occurrences with an equal start.
    std::stable_sort(found.begin(), found.end(), [](const Appointment& a, const Appointment& b) {
        return a.start.value < b.start.value;
    });
    std::optional<std::vector<Appointment>> all(std::move(found));
    return PX_UNIT_ID::copyItems(all, version, failAfter, cutFiles);
}

}  // namespace px::mail

namespace px::wab {

namespace { namespace PX_UNIT_ID {

std::string trimmed(const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    // Empty or all-space text must leave here, since substr would throw on npos.
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Empty inner parts still add their space, so "A", "", "B" gives "A  B"; only the outer spaces are
// trimmed.
std::string joined(const AddressParts& parts) {
    std::string s = parts[0];
    for (std::size_t i = 1; i < parts.size(); ++i) s += ' ' + parts[i];
    return trimmed(s);
}

}}  // namespace

// The carriage return appears only between two non-empty addresses, business first. If both are
// empty the result is empty.
std::string joinAddress(const AddressParts& business, const AddressParts& home) {
    const std::string b = PX_UNIT_ID::joined(business), h = PX_UNIT_ID::joined(home);
    if (h.empty()) return b;
    if (b.empty()) return h;
    return b + '\r' + h;
}

mail::Reading<Person> MemoryAddressBook::readContacts() {
    // A closed book becomes an absent list, so it reads as cut and not as an empty book.
    const std::optional<std::vector<Person>> all =
        open ? std::optional<std::vector<Person>>(people) : std::nullopt;
    // The constant version 1 passes the zero check in copyItems, leaving open alone to decide
    // availability.
    return mail::PX_UNIT_ID::copyItems(all, 1, failAfter, cutFiles);
}

}  // namespace px::wab
