/*
 * Gives the importers an object model in the style of Outlook's over a mail source. Control goes
 * from Application to Namespace to Folder, whose methods read the source and wrap the result as
 * Items. These objects do not own the source, so it must outlive them. Misuse and absent folders
 * raise ComError, which the importers' Run() methods turn into a result of 0.
 */
#include "ObjectModel.h"

namespace outlook {

namespace mail = px::mail;

namespace { namespace PX_UNIT_ID {

void expect(FolderCode have, FolderCode want) {
    if (have != want) throw ComError("the folder holds items of another kind");
}

// A whole and a cut reading both give their items; the flag passed on is what complete() reports.
// The cut files are ignored here, as the importers ask the source for them.
template <class T>
Items<T> itemsOf(mail::Reading<T> reading, std::string_view messageClass) {
    return std::move(reading).take(
        [&](std::vector<T>&& all) { return Items<T>(std::move(all), true, messageClass); },
        [&](std::vector<T>&& part, std::vector<mail::CutFile>&&) {
            return Items<T>(std::move(part), false, messageClass);
        });
}

}}  // namespace

Items<mail::Appointment> Folder::Appointments() const {
    PX_UNIT_ID::expect(code_, kCalendarFolder);
    return PX_UNIT_ID::itemsOf(source_->calendar(), "IPM.Appointment");
}

Items<mail::Contact> Folder::Contacts() const {
    PX_UNIT_ID::expect(code_, kContactsFolder);
    return PX_UNIT_ID::itemsOf(source_->contacts(), "IPM.Contact");
}

Items<mail::Note> Folder::Notes() const {
    PX_UNIT_ID::expect(code_, kNotesFolder);
    return PX_UNIT_ID::itemsOf(source_->notes(), "IPM.StickyNote");
}

Items<mail::Appointment> Folder::FindInWindow(const px::OleDateTime& from,
                                              const px::OleDateTime& to) const {
    PX_UNIT_ID::expect(code_, kCalendarFolder);
    return PX_UNIT_ID::itemsOf(source_->window(from, to), "IPM.Appointment");
}

Folder Namespace::GetDefaultFolder(int code) const {
    mail::FolderKind kind;
    switch (code) {
        case kCalendarFolder: kind = mail::FolderKind::Calendar; break;
        case kContactsFolder: kind = mail::FolderKind::Contacts; break;
        case kNotesFolder: kind = mail::FolderKind::Notes; break;
        default: throw ComError("no default folder of code " + std::to_string(code));
    }
    if (!source_->hasFolder(kind)) throw ComError("the client has no such folder");
    // The cast is sound because the switch has let through just the three known codes.
    return Folder(*source_, static_cast<FolderCode>(code));
}

std::unique_ptr<Application> Application::Create(mail::MailSource& source) {
    // Client version 0 means that there is no client, which is answered with null, not an
    // exception.
    if (source.clientVersion() == 0) return nullptr;
    return std::unique_ptr<Application>(new Application(source));
}

Namespace Application::GetNamespace(std::string_view type) const {
    if (type != "MAPI") throw ComError("unknown namespace type");
    return Namespace(*source_);
}

}  // namespace outlook
