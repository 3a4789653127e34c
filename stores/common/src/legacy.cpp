/*
 * Carries the records of old .dat files into a store, one kind at a time. For each file and
 * reader, migrate skips kinds already listed in a marker file beside the .dat, runs the reader,
 * saves the store and only then marks the kind as taken. Once no kind found in the file is left to
 * take, markTaken deletes the file and its marker, so a migration that stopped halfway goes on
 * with the kinds still open.
 */
#include <storecommon/legacy.h>

#include <platform/atomicfile.h>
#include <platform/ini.h>
#include <platform/paths.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace px::legacy {

namespace { namespace PX_UNIT_ID {

// True if some line starts with P, three digits and an equals sign, as "P001=" does. "P01=x" does
// not count, since its fourth character is no digit.
bool holdsPhoneLine(const std::string& bytes) {
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t nl = bytes.find('\n', start);
        std::size_t end = nl == std::string::npos ? bytes.size() : nl;
        if (end - start >= 5 && bytes[start] == 'P' &&
            std::isdigit(static_cast<unsigned char>(bytes[start + 1])) &&
            std::isdigit(static_cast<unsigned char>(bytes[start + 2])) &&
            std::isdigit(static_cast<unsigned char>(bytes[start + 3])) && bytes[start + 4] == '=')
            return true;
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return false;
}

std::optional<Kind> kindFromName(const std::string& name) {
    for (Kind k : allKinds())
        if (name == kindName(k)) return k;
    return std::nullopt;
}

}}  // namespace

// The marker files hold these names, so a changed one would no longer be recognised in markers
// already on disk.
const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::PhoneLines: return "phone";
    case Kind::Notes: return "notes";
    case Kind::Appointments: return "appointments";
    case Kind::Alarms: return "alarms";
    case Kind::Occasions: return "occasions";
    }
    return "";
}

const std::vector<Kind>& allKinds() {
    static const std::vector<Kind> kinds = {Kind::PhoneLines, Kind::Notes, Kind::Appointments,
                                            Kind::Alarms, Kind::Occasions};
    return kinds;
}

// A kind counts as present when its first entry has a value; later entries are not looked at.
std::vector<Kind> kindsInText(const std::string& bytes) {
    std::vector<Kind> kinds;
    if (PX_UNIT_ID::holdsPhoneLine(bytes)) kinds.push_back(Kind::PhoneLines);
    ini::Document doc = ini::Document::parse(bytes);
    if (!doc.get("Notes", "Note000", "").empty()) kinds.push_back(Kind::Notes);
    if (!doc.get("Appointments", "Datebook000", "").empty()) kinds.push_back(Kind::Appointments);
    if (!doc.get("Alarms", "Alarm0", "").empty()) kinds.push_back(Kind::Alarms);
    if (!doc.get("Anniversary", "Ann000", "").empty()) kinds.push_back(Kind::Occasions);
    return kinds;
}

std::vector<Kind> kindsIn(const std::string& datPath) {
    auto bytes = paths::readFile(datPath);
    return bytes ? kindsInText(*bytes) : std::vector<Kind>();
}

std::string markerPath(const std::string& datPath) { return datPath + ".migrated"; }

// Reads one kind name per line. A missing marker means nothing was taken yet; unknown names, blank
// lines and repeats are dropped.
std::vector<Kind> takenKinds(const std::string& datPath) {
    std::vector<Kind> kinds;
    auto bytes = paths::readFile(markerPath(datPath));
    if (!bytes) return kinds;
    std::size_t start = 0;
    while (start < bytes->size()) {
        std::size_t nl = bytes->find('\n', start);
        std::string line = bytes->substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (auto k = PX_UNIT_ID::kindFromName(line); k && std::find(kinds.begin(), kinds.end(), *k) == kinds.end())
            kinds.push_back(*k);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return kinds;
}

bool isTaken(const std::string& datPath, Kind kind) {
    auto taken = takenKinds(datPath);
    return std::find(taken.begin(), taken.end(), kind) != taken.end();
}

// Returns true once the .dat file is gone, false while it stays and the marker records what was
// taken.
bool markTaken(const std::string& datPath, Kind kind) {
    auto taken = takenKinds(datPath);
    if (std::find(taken.begin(), taken.end(), kind) == taken.end()) taken.push_back(kind);
    bool left = false;
    for (Kind k : kindsIn(datPath))
        if (std::find(taken.begin(), taken.end(), k) == taken.end()) left = true;
    if (!left) {
        // The data file goes before its marker: the other way round, a failed delete would leave a
        // file whose kinds all look untaken. If it cannot be deleted, the marker is written below
        // instead.
        if (std::remove(datPath.c_str()) == 0 || !paths::exists(datPath)) {
            std::remove(markerPath(datPath).c_str());
            return true;
        }
    }
    std::string text;
    for (Kind k : allKinds())
        if (std::find(taken.begin(), taken.end(), k) != taken.end()) text += std::string(kindName(k)) + "\n";
    saveFileAtomic(markerPath(datPath), text);
    return false;
}

int migrate(const std::string& dataFolder, const std::vector<Reader>& readers,
            const std::function<bool()>& save) {
    int total = 0;
    for (const std::string& file : paths::list(dataFolder, "*.dat")) {
        const std::string path = paths::join(dataFolder, file);
        for (const Reader& reader : readers) {
            if (!paths::exists(path)) break;  // an earlier reader took the last kind
            if (isTaken(path, reader.kind)) continue;
            int n = reader.read(path);
            // The kind stays unmarked, so the next run offers the file to this reader again.
            if (n <= 0) continue;
            total += n;
            if (save()) markTaken(path, reader.kind);
        }
    }
    return total;
}

// Skips leading blanks, takes an optional sign and stops at the first other character: "-12abc"
// gives -12, and text without digits gives 0.
int fieldNumber(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    long long v = 0;
    // The bound ends the loop after nine significant digits, so the result fits an int:
    // "1234567890" gives 123456789.
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9' && v < 100000000; ++i) v = v * 10 + (s[i] - '0');
    return static_cast<int>(negative ? -v : v);
}

}  // namespace px::legacy
