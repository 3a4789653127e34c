/*
 * Supplies the shared import and export dialogs with what is particular to notes, and finds old
 * note files on local disks. On import, NoteImportBuilder turns CSV records into an item array
 * that Take hands to its caller, and NoteImportedItems shows such items as rows and adds a picked
 * one to the store. Export goes from the store's notes to one-column CSV records. The legacy part
 * turns the mount table into places to search and those into file paths, unless a search set
 * beforehand replaces the default.
 */
#include "note/notefamily.h"

#include <Lorx.h>
#include <editorcommon/mapping.h>
#include <platform/codec.h>
#include <platform/paths.h>
#include <platform/registry.h>
#include <notestore/NoteImportItem.h>
#include <storecommon/addin.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <unistd.h>

#include <editorcommon/moduledialog.h>

namespace note {

void ShowHelp(QWidget* owner, int context, int languageOffset) {
    if (context == kMainHelp) px::module::showHelp(owner, context, "note.html", languageOffset);
    else if (context == kDetailsHelp) px::module::showHelp(owner, context, "notedetails.html", languageOffset);
    else px::family::showHelp(owner, context, languageOffset);
}

// The store may be null; importFile and exportFile are then not set here. Otherwise they hold the
// addresses of the settings, not copies, so writing through them changes the setting itself.
px::family::Variant NoteVariant(CNotestore* store, int languageOffset, const std::string& iniPath) {
    px::family::Variant v;
    v.strings = &NoteStrings();
    v.languageOffset = languageOffset;
    v.dataType = px::addin::kNotes;
    v.iniPath = iniPath;
    v.store = store;
    if (store) {
        v.importFile = &CsvFileSetting(*store);
        v.exportFile = &ExportFileSetting(*store);
    }
    v.dataSection = "NoteImportDataDlg";
    v.deleteDownloadAfterRead = true;
    auto& id = v.ids;
    id.ok = 50054;
    id.cancel = 50055;
    id.help = 50057;
    id.chooserTitle = 50066;
    id.chooserPrompt = 50067;
    id.chooserDescription = 50068;
    id.csvSource = 50117;
    id.csvDescription = 50076;
    id.wizardCaption = 50026;
    id.importTitle = 50059;
    id.selectFile = 50028;
    id.browse = 50065;
    id.openFilter = 50013;
    // The legacy page in noteimport.cpp uses 50019, 50020, 50021 and 50025 as plain numbers for
    // its own messages, so a renumbering has to be made in both places.
    id.importCaption = 50019;
    id.noFileName = 50025;
    id.notFound = 50020;
    id.cannotRead = 50021;
    id.chooseDestination = 50029;
    id.destination = 50030;
    id.fieldName = 50031;
    id.dataTitle = 50092;
    id.dataTab = 50093;
    id.addToMode = 50069;
    id.close = 50070;
    id.redNote = 50115;
    id.instruction = 50051;
    id.nameHeading = 50094;
    id.none = kNoneText;
    id.autoTitle = 50053;
    id.autoImport = 50056;
    id.autoExplanation = 50052;
    id.autoDefaultSource = 50095;
    id.autoCheck = 50096;
    id.noneSelected = 50097;
    id.exportTitle = 50058;
    id.exportLabel = 50062;
    id.exportGroup = 50063;
    id.exportDescription = 50118;
    id.noSelection = kNoSelection;
    id.exportCaption = 50000;
    id.defaultFile = 50009;
    id.saveAs = 50064;
    id.overwrite = 50010;
    id.overwriteCaption = 50000;
    id.writeError = 50011;
    id.back = kWizardBack;
    id.next = kWizardNext;
    id.finish = kWizardFinish;
    // The chooser's help is the import page (context 3, the family's), which explains the
    // choice it offers; the imported notes have the imported-data page and the automatic
    // import its own.
    v.help.importedData = 6;
    v.help.autoImport = 5;
    return v;
}

int NoteTextLimit() {
    std::int32_t limit = 100;  // kept when the device type does not answer
    LorxGetOption(2, &limit, 0);
    return limit > 0 ? limit : 100;
}

void FreeNoteItems(_NOTE_IMPORT_ITEM* items, int count) { px::addin::freeImportItems(items, count); }

// Works in two passes because the array is allocated at its final size: first the texts worth
// keeping are collected, then copied into items. So count can be lower than the number of records.
// The caller gives the array back through FreeNoteItems with the same count.
_NOTE_IMPORT_ITEM* BuildNoteItems(const CsvRecords& data, const std::vector<int>& mapping, int limit,
                                  int* count) {
    std::vector<std::string> texts;
    for (const CCsvRecord& r : data) {
        std::string text;
        // Destination 1 is the note text. If several columns are mapped to it the last one wins,
        // so mapping {1, 0, 1} takes column 2; if none is, the record is dropped as empty.
        for (std::size_t f = 0; f < mapping.size(); ++f)
            if (mapping[f] == 1) text = r.Text(static_cast<int>(f));
        text = px::csvmap::trimmed(text);
        if (text.empty()) continue;
        // One more than the watch keeps, so the review can show the text as cut.
        if (limit >= 0 && text.size() > static_cast<std::size_t>(limit) + 1) text.resize(limit + 1);
        texts.push_back(std::move(text));
    }
    *count = static_cast<int>(texts.size());
    auto* items = px::addin::newItems<_NOTE_IMPORT_ITEM>(*count);
    for (int i = 0; i < *count; ++i) {
        _NOTE_IMPORT_ITEM& it = items[i];
        it.ordinal = 0;
        it.text = px::addin::newText(texts[static_cast<std::size_t>(i)], &it.textLength);
        it.sendFlag = 1;
        it.flag2 = 0;
        it.key = nullptr;
        it.keyLength = 0;
    }
    return items;
}

std::vector<int> NoteImportBuilder::DestinationIds() const { return {50015, 50016}; }

// One column mapped to the note text is enough. Without it BuildNoteItems would drop every record,
// so the mapping is refused with a warning.
bool NoteImportBuilder::Accept(const std::vector<int>& mapping, QWidget* owner) {
    if (std::find(mapping.begin(), mapping.end(), 1) != mapping.end()) return true;
    px::family::message(v_, owner, 50022, 50000, px::MsgIcon::Warning);
    return false;
}

void NoteImportBuilder::Build(const CsvRecords& data, const std::vector<int>& mapping) {
    // A repeated Build replaces the items, so the old ones are freed while count_ still holds
    // their number.
    FreeNoteItems(items_, count_);
    items_ = BuildNoteItems(data, mapping, limit_, &count_);
}

_NOTE_IMPORT_ITEM* NoteImportBuilder::Take(int* count) {
    *count = count_;
    auto* items = items_;
    // Ownership passes to the caller. Clearing both fields keeps the next Build from freeing items
    // the caller still holds.
    items_ = nullptr;
    count_ = 0;
    return items;
}

namespace { namespace PX_UNIT_ID {
std::string blanked(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    return text;
}
}}  // namespace

std::vector<px::family::ImportedItems::Row> NoteImportedItems::Rows() const {
    std::vector<Row> rows;
    for (int i = 0; i < count_; ++i) {
        const std::string text = px::addin::itemText(items_[i].text, items_[i].textLength);
        rows.push_back({PX_UNIT_ID::blanked(text), text, i});
    }
    return rows;
}

// An index outside the items or a null store is ignored; otherwise the store gets the address of
// this one item with a count of 1.
void NoteImportedItems::Add(int item) {
    if (item < 0 || item >= count_ || !store_) return;
    store_->AddImportData(&items_[item], 1, 0);
}

std::vector<px::family::ExportBuilder::Entry> NoteExportBuilder::Entries() const {
    return {{v_.text(kAllNotes), store_}};
}

// The heading comes out even with an empty choice or a null store. Which entry was chosen need not
// be looked at, since Entries offers a single one.
CsvRecords NoteExportBuilder::Build(const std::vector<const void*>& chosen) const {
    CsvRecords records;
    records.emplace_back(std::vector<std::string>{px::csv::quote(v_.text(50016))});
    if (chosen.empty() || !store_) return records;
    for (const CNote* n : store_->m_noteList) {
        if (!n) continue;
        // Quotes doubled first, then the line breaks blanked: a note stays one line.
        std::string field = px::csv::quote(n->m_strText);
        for (char& c : field)
            if (c == '\r' || c == '\n') c = ' ';
        records.emplace_back(std::vector<std::string>{std::move(field)});
    }
    return records;
}

// ---- legacy note files

namespace { namespace PX_UNIT_ID {

const LegacySearch*& injected() {
    static const LegacySearch* s = nullptr;
    return s;
}

// The line end is dropped, so a kernel file holding 1 and a newline equals "1" in fixedDevice. A
// file that cannot be opened gives an empty string.
std::string readSmallFile(const std::string& path) {
    std::ifstream in(path);
    std::string s;
    std::getline(in, s);
    return s;
}

// Undoes the octal escapes of /proc/self/mounts ("\040" for a blank).
std::string unescapeMount(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Needs three characters after the backslash; a shorter tail is copied as it stands. In
        // "/mnt/My\040Disk" the digits are octal for 32, a blank, and i skips them.
        if (s[i] == '\\' && i + 3 < s.size() + 1 && i + 3 <= s.size() - 1 &&
            std::isdigit(static_cast<unsigned char>(s[i + 1]))) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Whether the block device is on a disk that is not removable. A device without a
// block entry (a mapper, a loop file system) counts as fixed when its disk says nothing.
bool fixedDevice(const std::string& device) {
    if (device.rfind("/dev/", 0) != 0) return false;
    std::string name = device.substr(5);
    const auto slash = name.find_last_of('/');
    if (slash != std::string::npos) {
        // /dev/mapper/x and /dev/disk/... are links to the real node.
        const std::string real = px::paths::normalize(device);
        char buf[4096];
        // readlink adds no terminating zero, hence the explicit length. A link /dev/mapper/data to
        // ../dm-0 gives dm-0, the name used under /sys/class/block.
        const ssize_t n = ::readlink(device.c_str(), buf, sizeof buf - 1);
        name = n > 0 ? px::paths::fileName(std::string(buf, static_cast<std::size_t>(n)))
                     : px::paths::fileName(real);
    }
    std::string sys = "/sys/class/block/" + name;
    if (!px::paths::exists(sys)) return true;
    // The removable flag belongs to the whole disk, not the partition. The entry is a link into
    // the device tree, so "/.." starts from its target: sda1 leads to the directory of sda.
    if (px::paths::exists(sys + "/partition")) sys += "/..";
    return readSmallFile(sys + "/removable") != "1";
}

}}  // namespace

// The device test is passed in, so the parsing does not depend on this machine's disks. A mount
// point listed twice is kept once.
LegacySearch LegacySearchFrom(const std::string& mounts, const std::function<bool(const std::string&)>& fixed,
                              const std::string& programFilesDir) {
    static const std::set<std::string> local = {"ext2", "ext3", "ext4", "xfs",   "btrfs",
                                                "vfat", "exfat", "ntfs", "ntfs3", "fuseblk"};
    LegacySearch s;
    std::istringstream lines(mounts);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string device, point, type;
        if (!(in >> device >> point >> type)) continue;
        if (!local.count(type) || !fixed(device)) continue;
        // Unescaped after the split, because a bare blank in the mount point would have ended the
        // field.
        point = PX_UNIT_ID::unescapeMount(point);
        if (std::find(s.driveRoots.begin(), s.driveRoots.end(), point) == s.driveRoots.end())
            s.driveRoots.push_back(point);
    }
    if (!programFilesDir.empty()) {
        s.programFolders.push_back(programFilesDir);
    } else {
        for (const std::string& root : s.driveRoots) s.programFolders.push_back(px::paths::join(root, "Program Files"));
    }
    return s;
}

LegacySearch DefaultLegacySearch() {
    // Read as a stream: the kernel's files report no size.
    std::ostringstream mounts;
    mounts << std::ifstream("/proc/self/mounts").rdbuf();
    // A missing registry value becomes an empty string, which makes LegacySearchFrom try Program
    // Files under each drive root.
    const auto set = px::registry::getString(
        px::registry::keyPath(px::registry::kMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion"),
        "ProgramFilesDir");
    return LegacySearchFrom(mounts.str(), PX_UNIT_ID::fixedDevice, set.value_or(std::string()));
}

// Keeps the pointer and not a copy, so the search must outlive its use; null brings the default
// search back.
void SetLegacySearch(const LegacySearch* search) { PX_UNIT_ID::injected() = search; }

LegacySearch CurrentLegacySearch() { return PX_UNIT_ID::injected() ? *PX_UNIT_ID::injected() : DefaultLegacySearch(); }

std::vector<std::string> FindLegacyFiles(const LegacySearch& search) {
    std::vector<std::string> found;
    std::set<std::string> seen;
    auto tryPath = [&](const std::string& base, const char* rel) {
        const std::string path = px::paths::resolveNoCase(base, rel);
        if (px::paths::isDirectory(path) || !std::ifstream(path)) return;
        std::error_code ec;
        const std::string canonical = std::filesystem::weakly_canonical(path, ec).string();
        // A file reached through two links has one canonical path and is listed once, under the
        // first path tried. If it cannot be resolved, the path itself is the key.
        if (!seen.insert(ec ? path : canonical).second) return;
        found.push_back(path);
    };
    for (const std::string& root : search.driveRoots) tryPath(root, "Norvane/Dat/PendixNote.dat");
    for (const std::string& folder : search.programFolders) {
        tryPath(folder, "Norvane/Dat/PendixNote.dat");
        tryPath(folder, "Olvari/Norvane/Dat/PendixNote.dat");
    }
    return found;
}

}  // namespace note
