/*
 * Reads back the record of the last download and compares a device's queued directory with it to
 * decide whether sending only the changes is possible. InstalledAppTable::read() must fill the
 * table first; it parses each APP value and loads the image copies that value names. entryFits()
 * then judges one directory position, directoryStillFits() walks the positions up to the first
 * misfit, and runChangeCheck() looks at the periodic task only when the directory passed. A
 * missing copy counts against the incremental download, since nothing can then be compared.
 */
#include "AppTable.h"

#include "Files.h"
#include "Images.h"

#include <platform/ini.h>
#include <platform/paths.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <new>

namespace lorx {

namespace { namespace PX_UNIT_ID {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A decimal number at the start of the field (after blanks), as the C library reads
// one; 0 when there is none. Values beyond 32 bits are held at the nearest limit.
int64_t leadingNumber(const std::string& field)
{
    std::size_t i = 0;
    while (i < field.size() && isBlank(field[i]))
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '-' || field[i] == '+'))
        negative = field[i++] == '-';
    int64_t v = 0;
    // The cap is applied after each digit, so v * 10 + 9 cannot overflow 64 bits however long the
    // text is. It lies one past INT32_MAX so that "-2147483648" is read exactly; "99999999999"
    // stops at 2147483648 and the final clamp makes it 2147483647.
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
        v = std::min<int64_t>(v * 10 + (field[i] - '0'), int64_t{INT32_MAX} + 1);
    v = negative ? -v : v;
    return std::clamp<int64_t>(v, INT32_MIN, INT32_MAX);
}

int32_t number(const std::string& field) { return static_cast<int32_t>(leadingNumber(field)); }

// The first blank-free word of the field, when it names a file of the DB folder itself.
std::string plainName(const std::string& field)
{
    // Leading blanks are skipped and the word ends at the next blank, so "  alpha beta" gives
    // "alpha". A field of blanks gives "", the same as no name.
    std::size_t b = 0;
    while (b < field.size() && isBlank(field[b]))
        ++b;
    std::size_t e = b;
    while (e < field.size() && !isBlank(field[e]))
        ++e;
    std::string name = field.substr(b, e - b);
    // Both kinds of separator are refused, and so is an embedded NUL, because a C file call would
    // end the path there. The empty result makes readImageCopy() return none.
    if (name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos ||
        name.find('\0') != std::string::npos)
        return {};
    return name;
}

std::vector<std::string> splitCommas(const std::string& value)
{
    // Empty fields are kept, because the callers go by position: "1,,2" gives three fields and an
    // empty value gives one empty field. The loop ends after the push, so the text behind the last
    // comma is not lost.
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = value.find(',', start);
        fields.push_back(value.substr(start, comma == std::string::npos ? std::string::npos
                                                                        : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return fields;
}

std::string trimmed(std::string s)
{
    while (!s.empty() && isBlank(s.back()))
        s.pop_back();
    std::size_t b = 0;
    while (b < s.size() && isBlank(s[b]))
        ++b;
    return s.substr(b);
}

}}  // namespace

// ------------------------------------------------------------------- APP values

InstalledApp parseAppValue(const std::string& value)
{
    InstalledApp app;
    const std::vector<std::string> f = PX_UNIT_ID::splitCommas(value);
    // A value with too few fields reads as empty strings here, which become 0 or an empty name;
    // fields past the ninth are ignored.
    const auto field = [&](std::size_t i) { return i < f.size() ? f[i] : std::string(); };
    app.type = PX_UNIT_ID::number(field(0));
    // A slot the directory cannot hold matches no application.
    const int32_t slot = PX_UNIT_ID::number(field(1));
    // The range is tested before narrowing, since a bare cast would turn 256 into slot 0 and match
    // a real application.
    app.slot = (slot >= 0 && slot <= 0xFF) ? static_cast<uint8_t>(slot) : AppEntry::kFree;
    app.dbAllocation = PX_UNIT_ID::number(field(2));
    app.dbLength = PX_UNIT_ID::number(field(3));
    app.codeAllocation = PX_UNIT_ID::number(field(4));
    app.codeValue = PX_UNIT_ID::number(field(5));
    app.seventh = PX_UNIT_ID::number(field(6));
    app.dbName = PX_UNIT_ID::plainName(field(7));
    app.codeName = PX_UNIT_ID::plainName(field(8));
    return app;
}

std::string formatAppValue(const InstalledApp& app)
{
    // The order of the fields must stay the one parseAppValue() reads. The slot is promoted to int
    // by std::to_string, so slot 3 is written as "3" and not as a character.
    return std::to_string(app.type) + ',' + std::to_string(app.slot) + ',' +
           std::to_string(app.dbAllocation) + ',' + std::to_string(app.dbLength) + ',' +
           std::to_string(app.codeAllocation) + ',' + std::to_string(app.codeValue) + ',' +
           std::to_string(app.seventh) + ',' + app.dbName + ',' + app.codeName;
}

std::optional<std::vector<uint8_t>> readImageCopy(const std::string& folder,
                                                  const std::string& baseName)
{
    // Without this test an empty name would go looking for a file called ".bin".
    if (folder.empty() || baseName.empty())
        return std::nullopt;
    std::string path = px::paths::join(folder, baseName + ".bin");
    if (!px::paths::exists(path)) {
        // The record may carry another spelling of the name.
        const auto found = px::paths::findNoCase(folder, baseName + ".bin");
        if (!found)
            return std::nullopt;
        path = px::paths::join(folder, *found);
    }
    // The buffer is allotted at the full limit and cut to the bytes actually read afterwards.
    std::vector<uint8_t> bytes(kImageReadLimit);
    std::size_t n = 0;
    if (readWholeFile(path, bytes.data(), bytes.size(), &n) != 1)
        return std::nullopt;
    bytes.resize(n);
    // A copy shorter than the size it states is not the image that was sent.
    if (n < 2 || n < AppEntry::sizeWord(bytes))
        return std::nullopt;
    return bytes;
}

// ---------------------------------------------------------------------- reading

int InstalledAppTable::read(const std::string& iniPath, const std::string& dataFolder,
                            const std::string& section)
{
    // Positions without an APP value are skipped below, so entries of an earlier read would
    // survive there without this.
    clear();
    try {
        const std::string total = PX_UNIT_ID::trimmed(px::ini::getString(iniPath, section, "TotalApps", ""));
        // A missing total means that every position is tried, while text without a leading number
        // reads as 0 and takes no entries. The clamp then turns 99 into kEntries and -3 into 0.
        const int64_t n = total.empty() ? int64_t{kEntries} : PX_UNIT_ID::leadingNumber(total);
        count_ = static_cast<std::size_t>(std::clamp<int64_t>(n, 0, kEntries));
        for (std::size_t i = 0; i < count_; ++i) {
            const std::string value =
                px::ini::getString(iniPath, section, "APP" + std::to_string(i), "");
            // The position stays in the table with default values. Later entries must not move up,
            // because the check compares them by index.
            if (value.empty())
                continue;
            InstalledApp app = parseAppValue(value);
            app.codeImage = readImageCopy(dataFolder, app.codeName);
            app.dbImage = readImageCopy(dataFolder, app.dbName);
            entries_[i] = std::move(app);
        }
    } catch (const std::bad_alloc&) {
        clear();
        return LORX_OUT_OF_MEMORY;
    }
    return LORX_OK;
}

void InstalledAppTable::clear()
{
    for (auto& e : entries_)
        e = InstalledApp();
    count_ = 0;
}

// ----------------------------------------------------------------- change check

FitResult entryFits(const LorxDeviceType1& device, const AppEntry& app,
                    const InstalledApp& installed)
{
    // Identity is settled before sizes, since the allocations of another application say nothing
    // about this one.
    if (installed.type != app.type || installed.slot != app.slot)
        return FitResult::OtherApp;
    int64_t dbSize = 0, codeSize = 0;
    if (app.type == LORX_APP_BANDLET) {
        dbSize = app.dbSize();
        codeSize = app.codeSize();
    } else {
        // Other types carry no code of their own: their database is built from the device's lists
        // for that slot, and codeSize stays 0, which passes the code tests below.
        std::vector<uint8_t> image;
        if (buildListImage(device, app.type, app.slot, image) != LORX_OK)
            return FitResult::ImageTooLarge;
        dbSize = image.empty() ? 0 : imageAllocated(image);
    }
    // New sizes are held against the allotment and not the recorded length: a database grown from
    // 60 to 80 bytes still fits an allocation of 100.
    if (codeSize > installed.codeAllocation)
        return FitResult::CodeTooLarge;
    if (dbSize > installed.dbAllocation)
        return FitResult::DbTooLarge;
    if (installed.dbAllocation != 0 && !installed.dbImage)
        return FitResult::NoDbCopy;
    if (codeSize > 0) {
        // Without the whole installed code nothing shows that the code is unchanged,
        // and an incremental download would leave the old code in the watch.
        const auto& copy = installed.codeImage;
        // The length test also guards the comparison below, which reads codeSize bytes from the
        // copy. A longer copy is accepted and only its first codeSize bytes count.
        if (!copy || copy->size() < static_cast<std::size_t>(codeSize))
            return FitResult::NoCodeCopy;
        if (!std::equal(app.code.begin(), app.code.begin() + codeSize, copy->begin()))
            return FitResult::CodeChanged;
    }
    return FitResult::Fits;
}

bool directoryStillFits(const LorxDeviceType1& device, const InstalledAppTable& table,
                        int* firstMisfit, FitResult* why)
{
    const auto& apps = device.apps();
    // An empty directory fits. Installed entries past the last queued one are not looked at.
    for (std::size_t i = 0; i < apps.size() && !apps[i].isFree(); ++i) {
        const FitResult r = entryFits(device, apps[i], table.entry(i));
        if (r != FitResult::Fits) {
            // The outputs are written only on a misfit, so a caller must not read them after true.
            if (firstMisfit)
                *firstMisfit = static_cast<int>(i);
            if (why)
                *why = r;
            return false;
        }
    }
    return true;
}

TaskCheck checkPeriodicTask(const LorxDeviceType1& device, const std::string& dataFolder)
{
    TaskCheck t;
    const auto& task = device.periodicTask();
    // No queued task counts as length 0, which lets the cases below compare lengths alone.
    const std::size_t queued = task ? task->image.size() : 0;
    std::vector<uint8_t> stored(kImageReadLimit);
    std::size_t n = 0;
    const int read = dataFolder.empty()
                         ? -1
                         : readWholeFile(px::paths::join(dataFolder, std::string(kTaskImageName) + ".bin"),
                                         stored.data(), stored.size(), &n);
    // The result -1 stands for no file, and an empty folder name is treated the same way. A queued
    // task is then new, and without one there is nothing to send.
    if (read == -1) {
        if (queued > 0)
            t.send = t.isNew = true;
        return t;
    }
    if (read != 1) {
        // Present but unreadable: nothing shows what the watch holds.
        t.send = queued > 0;
        return t;
    }
    // send stays false here because the caller has to give up the incremental download altogether.
    if (n == 0 && queued > 0) {
        t.incrementalPossible = false;
        return t;
    }
    // Testing queued == 0 first keeps an absent task from being dereferenced. Unequal lengths,
    // such as 40 stored bytes and no queued task, count as a change without comparing bytes.
    if (n == queued)
        t.send = queued == 0 || !std::equal(task->image.begin(), task->image.end(), stored.begin());
    else
        t.send = true;
    return t;
}

ChangeCheck runChangeCheck(const LorxDeviceType1& device, const InstalledAppTable& table,
                           const std::string& dataFolder)
{
    ChangeCheck c;
    c.incremental = directoryStillFits(device, table);
    // After a directory misfit the task flags stay false, which then means not examined rather
    // than unchanged.
    if (c.incremental) {
        const TaskCheck t = checkPeriodicTask(device, dataFolder);
        c.incremental = t.incrementalPossible;
        c.taskChanged = t.send;
        c.taskNew = t.isNew;
    }
    return c;
}

}  // namespace lorx
