// What the measuring pass keeps of the organiser modes between two passes: for each
// store file, the figure, the count and the slot test its last full measuring gave,
// with what they were built from. An editor's close then measures again only the store
// that changed; the others are read and compared, not loaded into records and built.
//
// An entry is used only when the file's bytes are those it was made from (a digest of
// the whole file, so a change behind the program's back with the same size and time is
// seen), the mode, the device link's limits, the language, the settings outside the
// file (Key) and the part of the moment the kind depends on are the same. A load that
// wrote its file (made, cleaned of duplicates or set aside) leaves no entry, so the
// next pass loads it as before.
//
// A pass uses it in three steps per store file: look (the file read and its entry
// found), then, when the entry does not stand for the build, the load and build of its
// own, then keep.
//
// The main window keeps it on disk between runs as well (readFrom, writeTo), so that a
// start over stores that did not change reads each file once and builds nothing. What
// the disk holds counts only for the same program files (programStamp): another build
// of the builders or of the device library measures anew.
#pragma once

#include <platform/paths.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace transfer {

class MeasureCache {
public:
    // The whole contents of a file, in short.
    using Digest = px::paths::Digest;
    // A file as the system tells it apart.
    using Stamp = px::paths::Stamp;
    // Everything besides the file's bytes and the moment that a figure is built from.
    // A new input of a build is a new field here; the comparison takes every field.
    struct Key {
        static constexpr std::size_t kLimitCount = 15;
        std::string dataFolder;
        int type = 0;
        int instance = 0;
        int slot = -1;
        int isProtected = 0;
        int languageOffset = 0;
        int unusedChars = 0;
        std::string appName;
        // The device link's limits and memory, which a watch of another kind changes.
        std::array<std::int32_t, kLimitCount> limits{};
        // The kind's settings kept outside its file (the contacts' sort direction).
        std::string settings;
        bool operator==(const Key&) const = default;
        // Every field, in the order the kept-measures file holds them. The binding names
        // each member, so a field added above does not compile until it is listed here,
        // and the file then carries it.
        auto fields() {
            auto& [a, b, c, d, e, f, g, h, i, j] = *this;
            return std::tie(a, b, c, d, e, f, g, h, i, j);
        }
        auto fields() const {
            const auto& [a, b, c, d, e, f, g, h, i, j] = *this;
            return std::tie(a, b, c, d, e, f, g, h, i, j);
        }
    };
    // What one build gave.
    struct Built {
        Key key;
        bool hasContent = true;
        int used = 0;  // bytes of watch memory
        std::optional<int> count;
        // Whether the store's read of these bytes found an automatic-import add-in
        // (nothing for a kind without one): a start that takes the kept figure tells
        // the store, which then need not load the file to answer.
        std::optional<bool> autoImportAddIn;
        bool operator==(const Built&) const = default;
        // As the key's.
        auto fields() {
            auto& [a, b, c, d, e] = *this;
            return std::tie(a, b, c, d, e);
        }
        auto fields() const {
            const auto& [a, b, c, d, e] = *this;
            return std::tie(a, b, c, d, e);
        }
    };
    struct Entry {
        Digest digest;
        double moment = 0.0;  // the part of now the kind depends on
        Built built;
        // The file as the system showed it before those bytes were read, once it had
        // settled (px::paths::settled): a file that shows it again is not read again.
        std::optional<Stamp> settled;
        bool operator==(const Entry&) const = default;
    };
    // What the first step found for one file.
    struct Look {
        std::string path;
        std::optional<Stamp> stamp;  // before the file was read
        // What the look found of the file (its digest, its stamp when settled by the
        // read); nothing when it could not be read.
        std::optional<px::paths::Seen> seen;
        double moment = 0.0;
        // Kept for the same bytes and moment; its key tells whether it stands for the build.
        const Entry* entry = nullptr;
        // The file was not read: it has no entry, or another length than its entry's
        // bytes, so it is built whatever it holds; the load that reads it for the build
        // tells what it held (readByLoad).
        bool unread = false;
    };

    // Step one: the file read as it is now (or, when it shows the settled stamp of its
    // entry, taken for the bytes that entry was made from) and the entry made from the
    // same bytes at the same moment, if any. A file that cannot be its entry's bytes (none
    // kept, another length) is not read here: its build reads it once (Look::read).
    Look look(const std::string& path, double moment);
    // Step two, for a look that did not read its file: the build's load read it and saw
    // this (stamp: the file's from before that read). Taken for the look's when it is
    // the file the look found.
    void readByLoad(Look& look, const std::optional<Stamp>& stamp, const px::paths::Seen& seen);
    // Step three: what the pass built from the file it looked at is kept when the
    // build may be kept and the file is still as it was read (the load wrote nothing);
    // otherwise the file's entry goes.
    void keep(const Look& look, bool keepable, Built built);

    const Entry* find(const std::string& path) const {
        auto it = entries_.find(path);
        return it == entries_.end() ? nullptr : &it->second;
    }
    void forget(const std::string& path) { changed_ |= entries_.erase(path) > 0; }
    void clear() {
        changed_ |= !entries_.empty();
        entries_.clear();
    }
    std::size_t size() const { return entries_.size(); }
    // How many files the looks have read (a settled file that shows its stamp is not).
    std::size_t filesRead() const { return filesRead_; }

    // The digest of the file; nothing when it cannot be read.
    std::optional<Digest> digestOf(const std::string& path);
    static std::optional<Stamp> stampOf(const std::string& path) { return px::paths::stampOf(path); }

    // The entries a file written for the same program holds take the place of these;
    // a file that is missing, damaged or written for other program files leaves none.
    // Either way the cache then holds what the file holds, and is unchanged.
    void readFrom(const std::string& file, std::uint64_t program);
    // The entries saved (atomically) when they changed since the last read or write;
    // false when a save failed. Nothing in the cache depends on the file: a failed
    // save only costs the next run a measure of its own.
    bool writeTo(const std::string& file, std::uint64_t program);
    bool changed() const { return changed_; }
    // The file's bytes for these entries, and the entries of such bytes (nothing when
    // they are not the whole text of one program's entries).
    std::string text(std::uint64_t program) const { return textOf(entries_, program); }
    static std::string textOf(const std::map<std::string, Entry>& entries, std::uint64_t program);
    static std::optional<std::map<std::string, Entry>> entriesOf(std::string_view text, std::uint64_t program);

    // The program files a kept figure was built by: the running program and the
    // shared libraries beside the device library, by name, size and time.
    static std::uint64_t programStamp();
    // The same of a program file and a folder of libraries, by name, size and time.
    static std::uint64_t programStampOf(const std::string& program, const std::string& libraryFolder);
    // Where the main window keeps the figures of a data folder: one file per folder in
    // the user's settings folder, so that two programs on two folders keep theirs.
    static std::string fileFor(const std::string& dataFolder);

private:
    std::map<std::string, Entry> entries_;
    bool changed_ = false;
    std::size_t filesRead_ = 0;
};

}  // namespace transfer
