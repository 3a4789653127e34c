// The measuring pass's kept figures on disk, between two runs of the program.
//
// A text file: a header line, a line with the program stamp, one line per store file
// (tab-separated fields, texts with backslash escapes: the file's path, its size and
// hash, the moment, then what the build gave in the order of its field list, the key's
// fields first with the limits comma-separated, then content, bytes used, count,
// add-in, then the file's settled stamp as device, inode, size, modified and changed
// seconds and nanoseconds), and an end line with the count of entries and an XXH64
// checksum over the entry lines. Anything else, a cut file, one written for other
// program files or one whose lines hold another number of fields (a key that has
// since gained a field), holds no entry: the file is a cache, and the pass measures
// anew.
#include <transfer/MeasureCache.h>

#include <Lorx.h>

#include <platform/atomicfile.h>
#include <platform/checkedfile.h>
#include <platform/registry.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <dlfcn.h>

namespace { namespace PX_UNIT_ID {

constexpr std::string_view kHeader = "Pendix measures 1";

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
    return px::checked::hex16(bits);
}

// A struct with a field list (the key, the build) is written field by field, each a
// tab-separated field of the line; a field that is nothing is left empty.
template <class T>
concept Listed = requires(const T& t) { t.fields(); };

void put(std::string& out, const std::string& v) { escaped(out, v); }
void put(std::string& out, int v) { out += std::to_string(v); }
void put(std::string& out, bool v) { out += v ? '1' : '0'; }
template <std::size_t N>
void put(std::string& out, const std::array<std::int32_t, N>& v) {
    for (std::size_t i = 0; i < N; ++i) out += (i ? "," : "") + std::to_string(v[i]);
}
void put(std::string& out, const px::paths::Stamp& s) {
    out += std::to_string(s.device) + ',' + std::to_string(s.inode) + ',' + std::to_string(s.size) + ',' +
           std::to_string(s.modifiedSeconds) + ',' + std::to_string(s.modifiedNanoseconds) + ',' +
           std::to_string(s.changedSeconds) + ',' + std::to_string(s.changedNanoseconds);
}
template <class T>
void put(std::string& out, const std::optional<T>& v) {
    if (v) put(out, *v);
}
template <Listed T>
void put(std::string& out, const T& v) {
    std::apply(
        [&out](const auto&... field) {
            bool first = true;
            ((out += first ? "" : "\t", first = false, put(out, field)), ...);
        },
        v.fields());
}

bool get(std::string_view text, std::string& v) {
    std::optional<std::string> u = unescaped(text);
    if (u) v = std::move(*u);
    return u.has_value();
}
bool get(std::string_view text, int& v) { return number(text, v); }
bool get(std::string_view text, bool& v) {
    if (text != "0" && text != "1") return false;
    v = text == "1";
    return true;
}
template <std::size_t N>
bool get(std::string_view text, std::array<std::int32_t, N>& v) {
    const std::vector<std::string_view> parts = split(text, ',');
    if (parts.size() != N) return false;
    for (std::size_t i = 0; i < N; ++i)
        if (!number(parts[i], v[i])) return false;
    return true;
}
bool get(std::string_view text, px::paths::Stamp& s) {
    const std::vector<std::string_view> p = split(text, ',');
    return p.size() == 7 && number(p[0], s.device) && number(p[1], s.inode) && number(p[2], s.size) &&
           number(p[3], s.modifiedSeconds) && number(p[4], s.modifiedNanoseconds) && number(p[5], s.changedSeconds) &&
           number(p[6], s.changedNanoseconds);
}
template <class T>
bool get(std::string_view text, std::optional<T>& v) {
    v.reset();
    if (text.empty()) return true;
    T value{};
    if (!get(text, value)) return false;
    v = std::move(value);
    return true;
}
// A value from fields[at] on (a listed struct from as many as it has); at moves past it.
template <class T>
bool get(const std::vector<std::string_view>& fields, std::size_t& at, T& v) {
    if constexpr (Listed<T>)
        return std::apply([&](auto&... field) { return (get(fields, at, field) && ...); }, v.fields());
    else
        return get(fields[at++], v);
}

// How many fields of a line a value takes.
template <class T>
constexpr std::size_t width() {
    if constexpr (Listed<T>) {
        return []<class... F>(std::type_identity<std::tuple<F...>>) {
            return (width<std::remove_cvref_t<F>>() + ...);
        }(std::type_identity<decltype(std::declval<const T&>().fields())>{});
    } else {
        return 1;
    }
}

// The path, the digest's size and hash, the moment, the build (its key's fields first),
// the settled stamp.
constexpr std::size_t kFields = 4 + width<transfer::MeasureCache::Built>() + 1;

std::string line(const std::string& path, const transfer::MeasureCache::Entry& e) {
    std::string out;
    escaped(out, path);
    out += '\t' + std::to_string(e.digest.size) + '\t' + px::checked::hex16(e.digest.hash);
    out += '\t' + momentText(e.moment) + '\t';
    put(out, e.built);
    out += '\t';
    put(out, e.settled);
    return out;
}

std::optional<std::pair<std::string, transfer::MeasureCache::Entry>> entryOf(std::string_view text) {
    const std::vector<std::string_view> f = split(text, '\t');
    if (f.size() != kFields) return std::nullopt;
    transfer::MeasureCache::Entry e;
    std::string path;
    const std::optional<std::uint64_t> hash = px::checked::fromHex16(f[2]);
    const std::optional<std::uint64_t> bits = px::checked::fromHex16(f[3]);
    if (!get(f[0], path) || path.empty() || !number(f[1], e.digest.size) || !hash || !bits) return std::nullopt;
    e.digest.hash = *hash;
    std::memcpy(&e.moment, &*bits, sizeof e.moment);
    std::size_t at = 4;
    if (!get(f, at, e.built) || !get(f[at], e.settled)) return std::nullopt;
    return std::make_pair(std::move(path), std::move(e));
}

std::string head(std::uint64_t program) { return std::string(kHeader) + "\nprogram " + px::checked::hex16(program); }

}}  // namespace

std::string transfer::MeasureCache::textOf(const std::map<std::string, Entry>& entries, std::uint64_t program) {
    px::checked::Writer out(PX_UNIT_ID::head(program));
    for (const auto& [path, entry] : entries) out.add(PX_UNIT_ID::line(path, entry));
    return out.text();
}

std::optional<std::map<std::string, transfer::MeasureCache::Entry>> transfer::MeasureCache::entriesOf(
    std::string_view text, std::uint64_t program) {
    const std::optional<std::vector<std::string_view>> lines = px::checked::read(text, PX_UNIT_ID::head(program));
    if (!lines) return std::nullopt;
    std::map<std::string, Entry> entries;
    for (const std::string_view line : *lines) {
        auto entry = PX_UNIT_ID::entryOf(line);
        if (!entry || !entries.emplace(std::move(entry->first), std::move(entry->second)).second) return std::nullopt;
    }
    return entries;
}

void transfer::MeasureCache::readFrom(const std::string& file, std::uint64_t program) {
    std::optional<std::map<std::string, Entry>> read;
    px::paths::ThreadFileBuffer buffer;
    if (const std::optional<std::string_view> bytes = buffer->read(file)) read = entriesOf(*bytes, program);
    entries_ = read ? std::move(*read) : std::map<std::string, Entry>{};
    changed_ = false;
}

bool transfer::MeasureCache::writeTo(const std::string& file, std::uint64_t program) {
    if (!changed_) return true;
    px::paths::makeDirs(px::paths::parent(file));
    if (!px::saveCacheFileAtomic(file, text(program))) return false;
    changed_ = false;
    return true;
}

std::uint64_t transfer::MeasureCache::programStampOf(const std::string& program, const std::string& libraryFolder) {
    std::string files(PX_UNIT_ID::kHeader);
    const auto add = [&files](const std::string& path) {
        const std::optional<px::paths::Stamp> st = px::paths::stampOf(path);
        if (!st) return;
        files += '\n' + std::filesystem::path(path).filename().string() + ';' + std::to_string(st->size) + ';' +
                 std::to_string(st->modifiedSeconds) + ';' + std::to_string(st->modifiedNanoseconds);
    };
    add(program);
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(libraryFolder, ec))
        if (e.path().extension() == ".so") names.push_back(e.path().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) add(name);
    return px::paths::xxh64(files, 0);
}

std::uint64_t transfer::MeasureCache::programStamp() {
    static const std::uint64_t stamp = [] {
        std::error_code ec;
        const std::string program = std::filesystem::read_symlink("/proc/self/exe", ec).string();
        // The libraries beside the device library: a figure is built by the builders
        // and the device library with the stores' loads and the platform.
        Dl_info info{};
        std::string folder;
        if (::dladdr(reinterpret_cast<void*>(&LorxGetOption), &info) != 0 && info.dli_fname) {
            const std::filesystem::path lib = std::filesystem::canonical(info.dli_fname, ec);
            if (!ec) folder = lib.parent_path().string();
        }
        return programStampOf(program, folder);
    }();
    return stamp;
}

std::string transfer::MeasureCache::fileFor(const std::string& dataFolder) {
    return px::registry::configDir() + "measures-" + px::checked::hex16(px::paths::xxh64(px::paths::withSlash(dataFolder), 0)) +
           ".txt";
}
