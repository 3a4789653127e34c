/*
 * Turns a mail source's calendar, contacts and notes into folders and items that the importers can
 * query by property name. The session creates a folder for each kind the source has; a folder
 * fetches its items when first asked and keeps them, while a time window is fetched separately by
 * each Find. Items leave a folder through Wrap, which lets the message class decide whether an
 * item belongs there. Every property read then passes a name check and an exact type check before
 * it reaches the caller. Folders hold a reference to the source, so it must outlive the session.
 */
#include "ClientAccess.h"

#include <platform/codec.h>

#include <algorithm>
#include <array>
#include <type_traits>

namespace outlooklegacy {

namespace { namespace PX_UNIT_ID {

namespace mail = px::mail;

// The properties each item kind binds, in the order the client is asked for them.
constexpr std::array<std::string_view, 13> kAppointmentProperties = {
    "Start", "EntryID", "Location", "MessageClass", "BusyStatus", "AllDayEvent", "End",
    "ReminderMinutesBeforeStart", "ReminderSet", "IsRecurring", "LastModificationTime",
    "Categories", "OccurrenceOf"};
// "Subject" is missing from these lists because binds accepts it before looking at them.
constexpr std::array<std::string_view, 5> kNoteProperties = {"Color", "Body", "EntryID", "MessageClass",
                                                             "LastModificationTime"};
constexpr std::array<std::string_view, 41> kContactProperties = {
    "FileAs", "FullName", "MessageClass", "HomeTelephoneNumber", "Home2TelephoneNumber",
    "HomeFaxNumber", "BusinessTelephoneNumber", "Business2TelephoneNumber", "BusinessFaxNumber",
    "PagerNumber", "MobileTelephoneNumber", "AssistantTelephoneNumber", "CallbackTelephoneNumber",
    "CarTelephoneNumber", "ISDNNumber", "RadioTelephoneNumber", "TelexNumber",
    "TTYTDDTelephoneNumber", "OtherTelephoneNumber", "OtherFaxNumber",
    "CompanyMainTelephoneNumber", "PrimaryTelephoneNumber", "Birthday", "Anniversary",
    "LastModificationTime", "EntryID", "HomeAddress", "BusinessAddress", "OtherAddress",
    "SelectedMailingAddress", "CompanyName", "JobTitle", "Email1Address", "Email2Address",
    "Email3Address", "Email1AddressType", "Email2AddressType", "Email3AddressType",
    "Email1DisplayName", "Email2DisplayName", "Email3DisplayName"};

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The name must match in exact case. A Plain item answers "Subject" and nothing else.
bool binds(ItemKind kind, std::string_view name) {
    if (name == "Subject") return true;
    switch (kind) {
        case ItemKind::Appointment: return listed(kAppointmentProperties, name);
        case ItemKind::Contact: return listed(kContactProperties, name);
        case ItemKind::Note: return listed(kNoteProperties, name);
        case ItemKind::Plain: return false;
    }
    return false;
}

// The first n characters of text equal prefix (n = prefix's length).
bool startsWith(std::string_view text, std::string_view prefix, bool anyCase) {
    // A text shorter than the prefix can't match: "IPM" fails against "IPM.Contact" here, before
    // the two are compared.
    if (text.size() < prefix.size()) return false;
    const std::string_view head = text.substr(0, prefix.size());
    return anyCase ? px::cp1252::equalsNoCase(head, prefix) : head == prefix;
}

// The explicit return type keeps this a reference into the item instead of a copy, so the result
// is valid only while the item lives.
const std::string& classOf(const CDispatchRef::Source& item) {
    return std::visit([](const auto& i) -> const std::string& { return i.messageClass; }, item);
}

}}  // namespace

// The kind is written even when the answer is false, so check the result before using it. For
// example, "ipm.appointment.x" is accepted in the calendar, but "ipm.contact" is refused in the
// contacts and still sets Contact.
bool kindForClass(FolderKind folder, std::string_view messageClass, ItemKind* kind) {
    switch (folder) {
        case FolderKind::Calendar:
            *kind = ItemKind::Appointment;
            return PX_UNIT_ID::startsWith(messageClass, "IPM.Appointment", true) ||
                   PX_UNIT_ID::startsWith(messageClass, "IPM.OLE.CLASS", true);
        case FolderKind::Contacts:
            *kind = ItemKind::Contact;
            return PX_UNIT_ID::startsWith(messageClass, "IPM.Contact", false);
        case FolderKind::Notes:
            *kind = ItemKind::Note;
            return PX_UNIT_ID::startsWith(messageClass, "IPM.StickyNote", false);
    }
    *kind = ItemKind::Plain;
    // Reached only for a folder value outside the three named ones; any class is then accepted as
    // Plain.
    return true;
}

// --- items ---------------------------------------------------------------------

px::mail::PropertyValue CDispatchRef::Read(std::string_view name) const {
    // The empty alternative matches none of the types the getters ask for, so an unbound name
    // fails in Get just like a value of the wrong type.
    if (!PX_UNIT_ID::binds(kind_, name)) return std::monostate{};
    return std::visit([name](const auto& i) { return PX_UNIT_ID::mail::property(i, name); }, item_);
}

// Nothing is converted: a number asked for as text fails. The output is assigned only after all
// checks, which is what lets callers preset a default and ignore the result.
template <class T>
int CDispatchRef::Get(std::string_view name, T& out) const {
    const auto v = Read(name);
    const T* value = std::get_if<T>(&v);
    if (!value) return 0;
    // A date also carries a status. One marked Null counts as missing even if its value field
    // holds a number such as 45717.0.
    if constexpr (std::is_same_v<T, px::OleDateTime>) {
        if (value->status != px::DateStatus::Valid) return 0;
    }
    out = *value;
    return 1;
}

int CDispatchRef::GetText(std::string_view name, std::string& out) const { return Get(name, out); }

int CDispatchRef::GetDate(std::string_view name, double& out) const {
    px::OleDateTime d;
    if (!Get(name, d)) return 0;
    out = d.value;
    return 1;
}

int CDispatchRef::GetNumber(std::string_view name, int& out) const { return Get(name, out); }

int CDispatchRef::GetFlag(std::string_view name, bool& out) const { return Get(name, out); }

std::string CDispatchRef::Text(std::string_view name) const {
    std::string s;
    GetText(name, s);
    return s;
}

// A stored date of 0.0 and a missing one look the same here; HasDate tells them apart.
double CDispatchRef::Date(std::string_view name) const {
    double d = 0.0;
    GetDate(name, d);
    return d;
}

bool CDispatchRef::HasDate(std::string_view name) const {
    double d = 0.0;
    return GetDate(name, d) != 0;
}

bool CDispatchRef::IsTentative() const {
    int status = 0;
    return GetNumber("BusyStatus", status) && status == PX_UNIT_ID::mail::kBusyTentative;
}

// Goes by what the item actually holds, not by its kind.
int CDispatchRef::DroppedNumbers() const {
    const auto* contact = std::get_if<px::mail::Contact>(&item_);
    return contact ? contact->droppedNumbers : 0;
}

bool CDispatchRef::IsAllDay() const {
    bool b = false;
    GetFlag("AllDayEvent", b);
    return b;
}

bool CDispatchRef::IsRecurring() const {
    bool b = false;
    GetFlag("IsRecurring", b);
    return b;
}

bool CDispatchRef::ReminderSet() const {
    bool b = false;
    GetFlag("ReminderSet", b);
    return b;
}

int CDispatchRef::ReminderMinutes() const {
    int n = 0;
    GetNumber("ReminderMinutesBeforeStart", n);
    return n;
}

// Starts at -1 rather than 0, so that a stored colour of 0 differs from a missing one.
int CDispatchRef::Color() const {
    int n = -1;
    GetNumber("Color", n);
    return n;
}

// --- folders -------------------------------------------------------------------

COutlookFolder::COutlookFolder(px::mail::MailSource& source, FolderKind kind) : source_(source), kind_(kind) {}

// Counts the items as the source gave them, including those Wrap will refuse, so ItemAt can return
// nothing for an index within the count.
int COutlookFolder::Count() const {
    Read();
    return static_cast<int>(items_.size());
}

bool COutlookFolder::Whole() const {
    Read();
    return whole_;
}

void COutlookFolder::Read() const {
    if (read_) return;
    // Set before the fetch, so a partial result is kept and not fetched again. Later changes in
    // the source are not seen by this folder object.
    read_ = true;
    auto& source = source_;
    // Generic because each source call yields a different item type. Exactly one of the two
    // handlers supplies whole_: true for a full reading, false for a part, whose items are still
    // kept.
    auto keep = [this](auto reading) {
        whole_ = std::move(reading).take(
            [this](auto&& all) {
                items_.assign(std::make_move_iterator(all.begin()), std::make_move_iterator(all.end()));
                return true;
            },
            [this](auto&& part, std::vector<PX_UNIT_ID::mail::CutFile>&&) {
                items_.assign(std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
                return false;
            });
    };
    switch (kind_) {
        case FolderKind::Calendar: keep(source.calendar()); break;
        case FolderKind::Contacts: keep(source.contacts()); break;
        case FolderKind::Notes: keep(source.notes()); break;
    }
}

// The returned item holds its own copy, so it stays usable after the next Find or after the folder
// is gone.
std::unique_ptr<CDispatchRef> COutlookFolder::Wrap(const CDispatchRef::Source& item) const {
    ItemKind kind;
    if (!kindForClass(kind_, PX_UNIT_ID::classOf(item), &kind)) return nullptr;
    return std::make_unique<CDispatchRef>(kind, item);
}

std::unique_ptr<CDispatchRef> COutlookFolder::ItemAt(int index) const {
    // Indexes start at 1: with three items, 1 to 3 map to positions 0 to 2.
    if (index < 1 || index > Count()) return nullptr;  // Count reads the folder
    return Wrap(items_[static_cast<std::size_t>(index - 1)]);
}

std::unique_ptr<CDispatchRef> COutlookFolder::Find(const px::OleDateTime& from, const px::OleDateTime& to) {
    // The previous window is dropped first, so a folder other than the calendar ends with nothing
    // found and WindowWhole true.
    found_.clear();
    next_ = 0;
    windowWhole_ = true;
    if (kind_ != FolderKind::Calendar) return nullptr;
    // Without PrepareForWindow the client would give series as one item each, unsorted;
    // the source always expands them, which is what every caller here asks for.
    windowWhole_ = source_.window(from, to).take(
        [this](std::vector<PX_UNIT_ID::mail::Appointment>&& all) {
            found_ = std::move(all);
            return true;
        },
        [this](std::vector<PX_UNIT_ID::mail::Appointment>&& part, std::vector<PX_UNIT_ID::mail::CutFile>&&) {
            found_ = std::move(part);
            return false;
        });
    return FindNext();
}

// The position advances even when Wrap refuses the item, so nothing returned does not mean the
// end. With three found and the second of a foreign class, the second call returns nothing while
// MoreFound is still true; loop on MoreFound.
std::unique_ptr<CDispatchRef> COutlookFolder::FindNext() {
    if (next_ >= found_.size()) return nullptr;
    return Wrap(found_[next_++]);
}

// --- session -------------------------------------------------------------------

bool COutlookSession::Open(px::mail::MailSource* source) {
    // Closing first means a failed Open leaves no folders from an earlier source.
    Close();
    if (!source || source->clientVersion() == 0) return false;
    if (source->hasFolder(PX_UNIT_ID::mail::FolderKind::Calendar))
        calendar_ = std::make_unique<COutlookFolder>(*source, FolderKind::Calendar);
    if (source->hasFolder(PX_UNIT_ID::mail::FolderKind::Contacts))
        contacts_ = std::make_unique<COutlookFolder>(*source, FolderKind::Contacts);
    if (source->hasFolder(PX_UNIT_ID::mail::FolderKind::Notes))
        notes_ = std::make_unique<COutlookFolder>(*source, FolderKind::Notes);
    // True even if the source has none of the folders, so test each folder pointer before use.
    return true;
}

// Folder pointers handed out earlier are invalid after this. Calling it again does no harm.
void COutlookSession::Close() {
    calendar_.reset();
    contacts_.reset();
    notes_.reset();
}

}  // namespace outlooklegacy
