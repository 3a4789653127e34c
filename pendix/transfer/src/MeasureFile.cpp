// The measuring pass's kept figures on disk, between two runs of the program.
//
// A text file: a header line, a line with the program stamp, one line per store file
// (tab-separated fields, texts with backslash escapes: the file's path, its size and
// hash, the moment, the key's fields, the limits comma-separated, then what the build
// gave: content, bytes used, count, add-in, then the file's settled stamp as device,
// inode, size, modified and changed seconds and nanoseconds), and an end line with the
// count of entries and an XXH64 checksum over the entry lines. Anything else, a cut
// file or one written for other program files, holds no entry.
#include <transfer/MeasureCache.h>

#include <Lorx.h>

#include <platform/atomicfile.h>
#include <platform/registry.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <dlfcn.h>

namespace { namespace PX_UNIT_ID {

constexpr std::string_view kHeader = "Pendix measures 1";
constexpr std::size_t kFields = 19;

std::string hex16(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

void escaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
}

std::optional<std::string> unescaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return std::nullopt;
        }
    }
    return out;
}

template <class T>
bool number(std::string_view text, T& value, int base = 10) {
    if (text.empty()) return false;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

std::vector<std::string_view> split(std::string_view line, char by) {
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    for (;;) {
        const std::size_t end = line.find(by, at);
        parts.push_back(line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos) return parts;
        at = end + 1;
    }
}

// The moment as its bits: a figure kept for one moment is found only at exactly that one.
std::string momentText(double moment) {
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof moment);
    std::memcpy(&bits, &moment, sizeof bits);
    return hex16(bits);
}

std::string line(const std::string& path, const transfer::MeasureCache::Entry& e) {
    const transfer::MeasureCache::Key& k = e.built.key;
    std::string out;
    escaped(out, path);
    out += '\t' + std::to_string(e.digest.size) + '\t' + hex16(e.digest.hash);
    out += '\t' + momentText(e.moment) + '\t';
    escaped(out, k.dataFolder);
    for (const int v : {k.type, k.instance, k.slot, k.isProtected, k.languageOffset, k.unusedChars})
        out += '\t' + std::to_string(v);
    out += '\t';
    escaped(out, k.appName);
    out += '\t';
    for (std::size_t i = 0; i < k.limits.size(); ++i) out += (i ? "," : "") + std::to_string(k.limits[i]);
    out += '\t';
    escaped(out, k.settings);
    out += '\t' + std::string(e.built.hasContent ? "1" : "0") + '\t' + std::to_string(e.built.used) + '\t';
    if (e.built.count) out += std::to_string(*e.built.count);
    out += '\t';
    if (e.built.autoImportAddIn) out += *e.built.autoImportAddIn ? "1" : "0";
    out += '\t';
    if (const auto& s = e.settled) {
        const long long parts[] = {static_cast<long long>(s->device), static_cast<long long>(s->inode),
                                   static_cast<long long>(s->size), static_cast<long long>(s->modifiedSeconds),
                                   static_cast<long long>(s->modifiedNanoseconds),
                                   static_cast<long long>(s->changedSeconds),
                                   static_cast<long long>(s->changedNanoseconds)};
        for (std::size_t i = 0; i < std::size(parts); ++i) out += (i ? "," : "") + std::to_string(parts[i]);
    }
    return out;
}

std::optional<std::pair<std::string, transfer::MeasureCache::Entry>> entryOf(std::string_view text) {
    const std::vector<std::string_view> f = split(text, '\t');
    if (f.size() != kFields) return std::nullopt;
    transfer::MeasureCache::Entry e;
    transfer::MeasureCache::Key& k = e.built.key;
    std::optional<std::string> path = unescaped(f[0]);
    std::optional<std::string> folder = unescaped(f[4]);
    std::optional<std::string> app = unescaped(f[11]);
    std::optional<std::string> settings = unescaped(f[13]);
    if (!path || path->empty() || !folder || !app || !settings) return std::nullopt;
    std::uint64_t bits = 0;
    if (!number(f[1], e.digest.size) || f[2].size() != 16 || !number(f[2], e.digest.hash, 16) || f[3].size() != 16 ||
        !number(f[3], bits, 16))
        return std::nullopt;
    std::memcpy(&e.moment, &bits, sizeof bits);
    int* const ints[] = {&k.type, &k.instance, &k.slot, &k.isProtected, &k.languageOffset, &k.unusedChars};
    for (std::size_t i = 0; i < std::size(ints); ++i)
        if (!number(f[5 + i], *ints[i])) return std::nullopt;
    const std::vector<std::string_view> limits = split(f[12], ',');
    if (limits.size() != k.limits.size()) return std::nullopt;
    for (std::size_t i = 0; i < limits.size(); ++i)
        if (!number(limits[i], k.limits[i])) return std::nullopt;
    if (f[14] != "0" && f[14] != "1") return std::nullopt;
    e.built.hasContent = f[14] == "1";
    if (!number(f[15], e.built.used)) return std::nullopt;
    if (!f[16].empty()) {
        int count = 0;
        if (!number(f[16], count)) return std::nullopt;
        e.built.count = count;
    }
    if (f[17] == "0" || f[17] == "1")
        e.built.autoImportAddIn = f[17] == "1";
    else if (!f[17].empty())
        return std::nullopt;
    if (!f[18].empty()) {
        const std::vector<std::string_view> parts = split(f[18], ',');
        px::paths::Stamp st;
        long long mns = 0, cns = 0;
        if (parts.size() != 7 || !number(parts[0], st.device) || !number(parts[1], st.inode) ||
            !number(parts[2], st.size) || !number(parts[3], st.modifiedSeconds) || !number(parts[4], mns) ||
            !number(parts[5], st.changedSeconds) || !number(parts[6], cns))
            return std::nullopt;
        st.modifiedNanoseconds = static_cast<long>(mns);
        st.changedNanoseconds = static_cast<long>(cns);
        e.settled = st;
    }
    k.dataFolder = std::move(*folder);
    k.appName = std::move(*app);
    k.settings = std::move(*settings);
    return std::make_pair(std::move(*path), std::move(e));
}

}}  // namespace

std::string transfer::MeasureCache::text(std::uint64_t program) const {
    std::string out(PX_UNIT_ID::kHeader);
    out += "\nprogram " + PX_UNIT_ID::hex16(program) + '\n';
    std::string body;
    for (const auto& [path, entry] : entries_) body += PX_UNIT_ID::line(path, entry) + '\n';
    out += body;
    return out + "end " + std::to_string(entries_.size()) + ' ' + PX_UNIT_ID::hex16(px::paths::xxh64(body, 0)) + '\n';
}

std::optional<std::map<std::string, transfer::MeasureCache::Entry>> transfer::MeasureCache::entriesOf(
    std::string_view text, std::uint64_t program) {
    if (text.empty() || text.back() != '\n') return std::nullopt;  // cut short
    std::vector<std::string_view> lines = PX_UNIT_ID::split(text.substr(0, text.size() - 1), '\n');
    if (lines.size() < 3 || lines[0] != PX_UNIT_ID::kHeader || lines[1] != "program " + PX_UNIT_ID::hex16(program))
        return std::nullopt;
    // The entry lines, each with its line end, as the checksum covers them.
    const std::string_view body(lines[2].data(), static_cast<std::size_t>(lines.back().data() - lines[2].data()));
    if (lines.back() != "end " + std::to_string(lines.size() - 3) + ' ' + PX_UNIT_ID::hex16(px::paths::xxh64(body, 0)))
        return std::nullopt;
    std::map<std::string, Entry> entries;
    for (std::size_t i = 2; i + 1 < lines.size(); ++i) {
        auto entry = PX_UNIT_ID::entryOf(lines[i]);
        if (!entry || !entries.emplace(std::move(entry->first), std::move(entry->second)).second) return std::nullopt;
    }
    return entries;
}

void transfer::MeasureCache::readFrom(const std::string& file, std::uint64_t program) {
    std::optional<std::map<std::string, Entry>> read;
    if (const std::optional<std::string_view> bytes = buffer_.read(file)) read = entriesOf(*bytes, program);
    entries_ = read ? std::move(*read) : std::map<std::string, Entry>{};
    changed_ = false;
}

bool transfer::MeasureCache::writeTo(const std::string& file, std::uint64_t program) {
    if (!changed_) return true;
    px::paths::makeDirs(px::paths::parent(file));
    if (!px::saveFileAtomic(file, text(program))) return false;
    changed_ = false;
    return true;
}

std::uint64_t transfer::MeasureCache::programStamp() {
    static const std::uint64_t stamp = [] {
        std::string files(PX_UNIT_ID::kHeader);
        const auto add = [&files](const std::string& path) {
            const std::optional<px::paths::Stamp> st = px::paths::stampOf(path);
            if (!st) return;
            files += '\n' + std::filesystem::path(path).filename().string() + ';' + std::to_string(st->size) + ';' +
                     std::to_string(st->modifiedSeconds) + ';' + std::to_string(st->modifiedNanoseconds);
        };
        std::error_code ec;
        add(std::filesystem::read_symlink("/proc/self/exe", ec).string());
        // The libraries beside the device library, in name order: a figure is built by
        // the builders and the device library with the stores' loads and the platform.
        Dl_info info{};
        if (::dladdr(reinterpret_cast<void*>(&LorxGetOption), &info) != 0 && info.dli_fname) {
            const std::filesystem::path lib = std::filesystem::canonical(info.dli_fname, ec);
            std::vector<std::string> names;
            if (!ec)
                for (const auto& e : std::filesystem::directory_iterator(lib.parent_path(), ec))
                    if (e.path().extension() == ".so") names.push_back(e.path().string());
            std::sort(names.begin(), names.end());
            for (const std::string& name : names) add(name);
        }
        return px::paths::xxh64(files, 0);
    }();
    return stamp;
}

std::string transfer::MeasureCache::fileFor(const std::string& dataFolder) {
    return px::registry::configDir() + "measures-" + PX_UNIT_ID::hex16(px::paths::xxh64(px::paths::withSlash(dataFolder), 0)) +
           ".txt";
}
