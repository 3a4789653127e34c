// What the measuring pass keeps of the organiser modes between two passes: for each
// store file, the figure, the count and the slot test its last full measuring gave,
// with what they were built from. An editor's close then measures again only the store
// that changed; the others are read and compared, not loaded into records and built.
//
// An entry is used only when the file's bytes are those it was made from (a digest of
// the whole file, so a change behind the program's back with the same size and time is
// seen), the mode, the device link's limits, the language, the settings outside the
// file and the part of the moment the kind depends on are the same. A load that wrote
// its file (made, cleaned of duplicates or set aside) leaves no entry, so the next pass
// loads it as before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace transfer {

class MeasureCache {
public:
    // The whole contents of a file, in short.
    struct Digest {
        std::uint64_t size = 0;
        std::size_t first = 0;
        std::size_t second = 0;
        bool operator==(const Digest&) const = default;
    };
    struct Entry {
        Digest digest;
        std::string built;     // the mode, the limits, the language and the settings
        double moment = 0.0;   // the part of now the kind depends on
        bool hasContent = true;
        int used = 0;          // bytes of watch memory
        std::optional<int> count;
    };

    // The digest of the file; nothing when it cannot be read.
    std::optional<Digest> digestOf(const std::string& path);

    const Entry* find(const std::string& path) const {
        auto it = entries_.find(path);
        return it == entries_.end() ? nullptr : &it->second;
    }
    void keep(const std::string& path, Entry entry) { entries_[path] = std::move(entry); }
    void forget(const std::string& path) { entries_.erase(path); }
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }

private:
    std::map<std::string, Entry> entries_;
    std::vector<char> buffer_;
};

}  // namespace transfer
