// What the last download put into the watch, and whether the next download may send
// only what changed. A successful send records each directory entry in lorcom.ini and
// keeps the images it wrote in the DB folder; the next send to the same watch reads
// that record back and checks every new entry against it.
#pragma once

#include "DeviceType1.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lorx {

// The device section of lorcom.ini.
inline constexpr const char* kDeviceSection = "Olvari Norvane USB";
// Image files are read up to the size of the task area.
inline constexpr std::size_t kImageReadLimit = LORX_TASK_AREA;

// One APP entry: "%d,%d,%ld,%ld,%ld,%ld,%ld,%s,%s".
struct InstalledApp {
    int type = 0;
    uint8_t slot = 0;
    int32_t dbAllocation = 0;    // database allocation in the watch (allotted size)
    int32_t dbLength = 0;        // database length as recorded
    int32_t codeAllocation = 0;  // code allocation: the first word of the code image
    int32_t codeValue = 0;       // the code image's second word as recorded
    int32_t seventh = 0;         // the session's (the database's start address)
    std::string dbName;          // base names of the image files, "" when none
    std::string codeName;
    // The images of the last download, from the DB folder; none when the file is
    // missing or shorter than the size it states in its first word.
    std::optional<std::vector<uint8_t>> dbImage;
    std::optional<std::vector<uint8_t>> codeImage;

    std::size_t dbImageLength() const { return dbImage ? dbImage->size() : 0; }
    std::size_t codeImageLength() const { return codeImage ? codeImage->size() : 0; }
};

// Parses an APP value; missing or malformed fields are 0 (names empty). A name that is
// not a plain file name (a path, "." or "..") is dropped, so the table never reads a
// file outside the DB folder.
InstalledApp parseAppValue(const std::string& value);
// The value as a download records it.
std::string formatAppValue(const InstalledApp& app);

// Reads an image file of the DB folder: none when it is missing, unreadable, shorter
// than two bytes or shorter than the size in its first word. At most 0x7F00 bytes.
std::optional<std::vector<uint8_t>> readImageCopy(const std::string& folder,
                                                  const std::string& baseName);

class InstalledAppTable {
public:
    static constexpr std::size_t kEntries = LORX_APP_SLOTS;

    // Reads TotalApps (empty: 14; at most 14) and APP0.. of the device section, and the
    // image files they name from the data folder. 0, or 4 out of memory (table cleared).
    int read(const std::string& iniPath, const std::string& dataFolder,
             const std::string& section = kDeviceSection);
    // Frees both copies of every entry and sets every field to 0.
    void clear();

    const InstalledApp& entry(std::size_t i) const { return entries_[i]; }
    InstalledApp& entry(std::size_t i) { return entries_[i]; }
    // How many APP entries the last read took.
    std::size_t count() const { return count_; }

private:
    std::array<InstalledApp, kEntries> entries_{};
    std::size_t count_ = 0;
};

// Why a directory entry does not fit the watch as the last download laid it out.
enum class FitResult {
    Fits,
    OtherApp,        // another type or slot at that position of the directory
    CodeTooLarge,    // the new code passes the installed code allocation
    DbTooLarge,      // the new database passes the installed database allocation
    NoDbCopy,        // a database is installed but no copy of it is kept
    NoCodeCopy,      // new code to send but no whole copy of the installed code
    CodeChanged,     // the code differs from the installed code
    ImageTooLarge    // the new image cannot be built (past 31424 bytes)
};

// Checks one directory entry against the installed entry at the same position.
FitResult entryFits(const LorxDeviceType1& device, const AppEntry& app,
                    const InstalledApp& installed);
// The change check: true when every directory entry, from entry 0 up to the first free
// one, still fits. `firstMisfit` (optional) gets the position of the first that does
// not, and `why` its reason.
bool directoryStillFits(const LorxDeviceType1& device, const InstalledAppTable& table,
                        int* firstMisfit = nullptr, FitResult* why = nullptr);

// The periodic-task comparison with "pertask0.bin" of the data folder.
struct TaskCheck {
    bool send = false;             // the periodic task must be written (task changed)
    bool isNew = false;            // no "pertask0.bin" existed while a task is queued
    bool incrementalPossible = true;  // false: the file is empty while a task is queued
};
TaskCheck checkPeriodicTask(const LorxDeviceType1& device, const std::string& dataFolder);

// The whole check a send runs on the same watch: the directory, then, while an
// incremental download is still possible, the periodic task.
struct ChangeCheck {
    bool incremental = false;
    bool taskChanged = false;
    bool taskNew = false;
};
ChangeCheck runChangeCheck(const LorxDeviceType1& device, const InstalledAppTable& table,
                           const std::string& dataFolder);

}  // namespace lorx
