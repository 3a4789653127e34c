// The mail client as the importers reach it, late-bound: a session that opens the
// three default folders, folders that walk their items by index or through a window of
// time, and items whose getters read a property by its name and accept only the type
// that property must have. A getter that fails leaves its output as it was and answers
// 0; the importers then take an empty text, 0 or false.
//
// Which item kind a folder's item becomes is decided by its message class, as the
// client names them: the calendar takes "IPM.Appointment..." and "IPM.OLE.CLASS..."
// (any case); the contacts "IPM.Contact..." and the notes "IPM.StickyNote..." (exact
// case). Anything else in those folders (a distribution list, a task) is no item.
#pragma once

#include <platform/mailsource.h>
#include <platform/oledate.h>

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace outlooklegacy {

// The folder kinds of the client's object model.
enum class FolderKind : int { Calendar = 1, Contacts = 2, Notes = 5 };
enum class ItemKind { Appointment, Contact, Note, Plain };

// One item of a folder. Each kind answers only the properties its kind has (and
// "Subject"); any other name fails like a name the client does not know.
class CDispatchRef {
public:
    using Source = std::variant<px::mail::Appointment, px::mail::Contact, px::mail::Note>;
    CDispatchRef(ItemKind kind, Source item) : kind_(kind), item_(std::move(item)) {}

    ItemKind Kind() const { return kind_; }

    // Text: the property must be a text. 1 with out set, else 0 and out unchanged.
    int GetText(std::string_view name, std::string& out) const;
    // Date-time: the property must be a date the item has.
    int GetDate(std::string_view name, double& out) const;
    // Number: the property must be a 4-byte integer.
    int GetNumber(std::string_view name, int& out) const;
    // Flag: the property must be a truth value.
    int GetFlag(std::string_view name, bool& out) const;

    // What the importers ask, each empty, 0 or false when the read fails.
    std::string Text(std::string_view name) const;
    double Date(std::string_view name) const;  // 0 when missing
    bool HasDate(std::string_view name) const;
    bool IsTentative() const;  // BusyStatus 1
    bool IsAllDay() const;     // AllDayEvent
    bool IsRecurring() const;  // IsRecurring
    bool ReminderSet() const;
    int ReminderMinutes() const;  // ReminderMinutesBeforeStart
    int Color() const;            // a note's colour, -1 when missing
    // The numbers a contact's source had but no kind of the client could take; 0 for
    // any other item.
    int DroppedNumbers() const;

private:
    px::mail::PropertyValue Read(std::string_view name) const;
    // The property when it has the type T.
    template <class T>
    int Get(std::string_view name, T& out) const;
    ItemKind kind_;
    Source item_;
};

// Whether an item of this message class is an item of the folder, and of which kind.
bool kindForClass(FolderKind folder, std::string_view messageClass, ItemKind* kind);

class COutlookFolder {
public:
    COutlookFolder(px::mail::MailSource& source, FolderKind kind);

    FolderKind Kind() const { return kind_; }
    // The folder's items (read at the first question, so that a window walk of the
    // calendar never reads its whole history).
    int Count() const;
    // False when the folder's items could not be read to their end (Count then counts
    // what was read).
    bool Whole() const;
    // Recurring items come as their occurrences in a window, sorted by start.
    void PrepareForWindow() { prepared_ = true; }
    // The item at index 1 .. Count, or nothing (no such index, or not of the folder's kind).
    std::unique_ptr<CDispatchRef> ItemAt(int index) const;
    // The first item whose start lies in [from, to), or nothing; FindNext the next ones.
    // (The client's filter text in the user's date format becomes the two times.)
    std::unique_ptr<CDispatchRef> Find(const px::OleDateTime& from, const px::OleDateTime& to);
    std::unique_ptr<CDispatchRef> FindNext();
    // After Find: whether the window's items were read to their end.
    bool WindowWhole() const { return windowWhole_; }
    // After Find/FindNext: whether the window holds items not yet fetched.
    bool MoreFound() const { return next_ < found_.size(); }

private:
    std::unique_ptr<CDispatchRef> Wrap(const CDispatchRef::Source& item) const;
    void Read() const;

    px::mail::MailSource& source_;
    FolderKind kind_;
    mutable bool read_ = false;
    mutable bool whole_ = true;
    bool prepared_ = false;
    mutable std::vector<CDispatchRef::Source> items_;
    std::vector<px::mail::Appointment> found_;
    std::size_t next_ = 0;
    bool windowWhole_ = true;
};

class COutlookSession {
public:
    COutlookSession() = default;
    ~COutlookSession() { Close(); }
    COutlookSession(const COutlookSession&) = delete;
    COutlookSession& operator=(const COutlookSession&) = delete;

    // Opens the client's three default folders; a folder the client does not have is
    // absent. False when there is no client (its version is 0, or no source at all):
    // then there are no folders.
    bool Open(px::mail::MailSource* source);
    COutlookFolder* CalendarFolder() const { return calendar_.get(); }
    COutlookFolder* ContactsFolder() const { return contacts_.get(); }
    COutlookFolder* NotesFolder() const { return notes_.get(); }
    void Close();

private:
    std::unique_ptr<COutlookFolder> calendar_;
    std::unique_ptr<COutlookFolder> contacts_;
    std::unique_ptr<COutlookFolder> notes_;
};

}  // namespace outlooklegacy
