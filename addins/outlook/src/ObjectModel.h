// The mail client as the importers call it: an application session, its "MAPI"
// namespace, the default folders by folder code and their items by index from 1, and
// the calendar's occurrences in a window of time sorted by start. Over the platform's
// mail source; a call the client cannot answer throws ComError, which an importer
// catches for its whole run.
#pragma once

#include <platform/mailsource.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace outlook {

class ComError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Folder codes of GetDefaultFolder.
enum FolderCode { kCalendarFolder = 9, kContactsFolder = 10, kNotesFolder = 12 };

// The items of one folder, read once. Item(i) for i from 1 to Count(); null for an empty
// slot or an item of another class (a distribution list among the contacts). complete()
// is false when the client stopped part-way: the items then are only some of the
// folder's, and nothing may be concluded from what is missing.
template <class T>
class Items {
public:
    Items() = default;
    Items(std::vector<T> items, bool complete, std::string_view messageClass)
        : items_(std::move(items)), complete_(complete), class_(messageClass) {}
    int Count() const { return static_cast<int>(items_.size()); }
    const T* Item(int index) const {
        if (index < 1 || index > Count()) return nullptr;
        const T& item = items_[static_cast<std::size_t>(index - 1)];
        // "IPM.Contact" and its forms ("IPM.Contact.Custom"), not "IPM.DistList".
        if (item.messageClass.compare(0, class_.size(), class_) != 0) return nullptr;
        return &item;
    }
    bool complete() const { return complete_; }

private:
    std::vector<T> items_;
    bool complete_ = true;
    std::string_view class_;
};

class Folder {
public:
    Folder(px::mail::MailSource& source, FolderCode code) : source_(&source), code_(code) {}
    FolderCode code() const { return code_; }
    // The folder's items; ComError for a folder of another kind.
    Items<px::mail::Appointment> Appointments() const;
    Items<px::mail::Contact> Contacts() const;
    Items<px::mail::Note> Notes() const;
    // The calendar with recurrences included, sorted by start, every item whose start
    // lies in [from, to): the Find / FindNext walk of a filter on [Start].
    Items<px::mail::Appointment> FindInWindow(const px::OleDateTime& from,
                                              const px::OleDateTime& to) const;

private:
    px::mail::MailSource* source_;
    FolderCode code_;
};

class Namespace {
public:
    explicit Namespace(px::mail::MailSource& source) : source_(&source) {}
    // The default folder of a code; ComError for an unknown code or a folder the client
    // does not have.
    Folder GetDefaultFolder(int code) const;

private:
    px::mail::MailSource* source_;
};

class Application {
public:
    // A session on the client; null when there is none (client version 0), as a failed
    // creation of the client's application object.
    static std::unique_ptr<Application> Create(px::mail::MailSource& source);
    // The "MAPI" namespace; ComError for any other type.
    Namespace GetNamespace(std::string_view type) const;
    int Version() const { return source_->clientVersion(); }

private:
    explicit Application(px::mail::MailSource& source) : source_(&source) {}
    px::mail::MailSource* source_;
};

// Which client versions this add-in serves: 9 (2000), 10 (XP) and 11 (2003).
constexpr bool servesVersion(int major) { return major >= 9 && major <= 11; }

}  // namespace outlook
