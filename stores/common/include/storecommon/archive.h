// The persistent-object archive that every store file (and chronoworkout.bin) is
// written in: the published format of the Windows class library's CArchive, so files
// made by the earlier Windows program load unchanged and ours load there.
//
// Elements (all little-endian):
//   byte, 16-bit word, 32-bit int/dword, 8-byte double;
//   string: length then the Windows-1252 bytes, no terminator. Length < 255: one byte;
//     255..65533: 0xFF + word; longer: 0xFF + 0xFFFF + dword. On read a 0xFF 0xFFFE
//     prefix marks a UTF-16 string (then the length again in the same forms); it is
//     converted to Windows-1252 ('?' for what that code page cannot hold);
//   count: word, or 0xFFFF + dword when the count is 0xFFFF or more;
//   object: null = word 0; first object of a class = 0xFFFF, schema word, name-length
//     word, class name, then the object's Serialize; later objects of a known class =
//     word 0x8000|class index; an object written before = word object index. Classes
//     and objects share one index counter that starts at 1. Indices of 0x7FFF and up
//     use the big form: word 0x7FFF then dword (0x80000000|index for a class).
//   date-time (COleDateTime): 32-bit status, then the 8-byte double.
//
// A loading archive checks every length and count against the bytes left and throws
// ArchiveError on anything it cannot read, so a hostile file never crashes the
// reader and never makes it allocate more than the file's own size.
#pragma once

#include <platform/oledate.h>
#include <storecommon/text.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace px {

class Archive;
class Persistent;

// Every failure of a read. Stores catch it and take the unreadable-file path.
class ArchiveError : public std::runtime_error {
public:
    enum Kind {
        EndOfFile,       // a length or count runs past the end of the data
        BadFormat,       // a tag or length that the format does not allow
        UnknownClass,    // a class name that the archive's class table does not hold
        WrongClass,      // an object of another class than the list holds
        BadIndex,        // a reference to an index that was never given out
        UnknownVersion,  // a version word this build cannot read (damage, or a record's)
        NewerVersion,    // a store file's version word above the newest: a newer program's
        UnknownSchema,   // a record schema this build cannot read
    };
    ArchiveError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// The error for a store file's version word that this build cannot read: a file of a
// newer program (a word above newest) is left unread as it stands, anything else is
// taken for damage.
inline ArchiveError unknownFileVersion(unsigned version, unsigned newest, const std::string& what) {
    return ArchiveError(version > newest ? ArchiveError::NewerVersion : ArchiveError::UnknownVersion,
                        what);
}

// What the archive knows of a record class: the name stored in files, the schema it
// writes, and how to make an empty object when a file names the class.
struct ClassInfo {
    const char* name;
    std::uint16_t schema;
    Persistent* (*create)();
};

// The record classes that one loading archive may create: those its file can hold.
// A file naming any other class is refused (UnknownClass), whatever else the process
// has loaded: a store file must never make another library's objects. Each reader
// passes its own table; there is no registry shared by the process.
class ClassTable {
public:
    ClassTable() = default;
    ClassTable(std::initializer_list<const ClassInfo*> classes) : classes_(classes) {}
    // The table with another's classes added (a store's records and the add-in list).
    ClassTable with(const ClassTable& more) const;
    const ClassInfo* find(std::string_view name) const;

private:
    std::vector<const ClassInfo*> classes_;
};

// The base of every record that lives in an archive.
//
// Record destructors release only the record's own fields: objects held in a
// record's lists are destroyed by the store's FreeMemory (and, after a failed read,
// by the archive), never by the record itself. A class whose destructor does destroy
// what its lists hold overrides ForgetLoaded.
class Persistent {
public:
    virtual ~Persistent() = default;
    // After a failed read, before the archive destroys every object it made: forget
    // (pointers only) the objects this one's lists hold, so that each is destroyed
    // once, by the archive, whatever the file nested in what.
    virtual void ForgetLoaded() {}
    virtual const ClassInfo& GetRuntimeClass() const = 0;
    // Writes or reads the object's own fields (ar.IsStoring() tells which). While
    // loading, ar.GetObjectSchema() is the schema stored with the object's class;
    // an unknown one must throw ArchiveError(UnknownSchema, ...), which makes the whole
    // file unreadable: reading on would only misread every following byte.
    virtual void Serialize(Archive& ar) = 0;
};

// In the class body:  PX_DECLARE_SERIAL(CContact)
// In one source file: PX_IMPLEMENT_SERIAL(CContact, 6)
#define PX_DECLARE_SERIAL(cls)                                                      \
public:                                                                             \
    static const ::px::ClassInfo classInfo;                                         \
    static ::px::Persistent* CreateObject();                                        \
    const ::px::ClassInfo& GetRuntimeClass() const override { return classInfo; }

#define PX_IMPLEMENT_SERIAL_NAMED(cls, storedName, schemaNumber)                     \
    ::px::Persistent* cls::CreateObject() { return new cls; }                         \
    const ::px::ClassInfo cls::classInfo{storedName, schemaNumber, &cls::CreateObject};

#define PX_IMPLEMENT_SERIAL(cls, schemaNumber) PX_IMPLEMENT_SERIAL_NAMED(cls, #cls, schemaNumber)

// The same for a class whose read sets every field: the archive makes its objects by
// the class's constructor from `cls::Unread`, which leaves out the defaults a new
// record is given (the clock, the settings).
#define PX_IMPLEMENT_SERIAL_UNREAD(cls, schemaNumber)                                \
    ::px::Persistent* cls::CreateObject() { return new cls(cls::Unread{}); }          \
    const ::px::ClassInfo cls::classInfo{#cls, schemaNumber, &cls::CreateObject};

// Records that a store reads come tens of thousands at a time and mostly live and die
// together. A class that says PX_RECORDS_IN_BLOCKS takes its objects from blocks of
// many while a list is read (ReadList opens a RecordBatch), and one at a time
// elsewhere; either way each object is deleted alone, by plain delete, on any
// thread. A block goes back to the heap when the last of its objects is deleted.
void* allocateRecord(std::size_t size);
void releaseRecord(void* p) noexcept;
// The block a record of allocateRecord lies in, or null for one made alone.
const void* recordBlockOf(const void* record) noexcept;
// Gives back the room of n records already destroyed that lie in one block (or of one
// made alone), as n deletes would, with one update of the block's count: freeing a
// store of tens of thousands of records otherwise pays an atomic operation for each.
void releaseRecordRun(void* first, std::size_t n) noexcept;
// Blocks not yet given back, of the whole process (for tests: a read leaves none behind
// once its records are gone).
std::size_t recordBlocksInUse();

struct RecordBlock;

// While one lives, the records made on its thread share blocks; expected is how many
// the list announces (a bound: the blocks grow with what was made, so a count that
// the data do not hold costs at most twice what was really read).
class RecordBatch {
public:
    explicit RecordBatch(std::size_t expected);
    ~RecordBatch();
    RecordBatch(const RecordBatch&) = delete;
    RecordBatch& operator=(const RecordBatch&) = delete;

private:
    friend void* allocateRecord(std::size_t size);
    void* take(std::size_t slot);
    void close() noexcept;

    RecordBatch* outer_;
    std::size_t expected_;
    std::size_t made_ = 0;
    RecordBlock* block_ = nullptr;
    char* next_ = nullptr;
    std::size_t left_ = 0;   // slots of block_ not given out
    std::size_t slot_ = 0;
};

#define PX_RECORDS_IN_BLOCKS                                                            \
public:                                                                                 \
    static constexpr bool kRecordsInBlocks = true;                                      \
    static void* operator new(std::size_t size) { return ::px::allocateRecord(size); } \
    static void operator delete(void* p) noexcept { ::px::releaseRecord(p); }

// Whether a list holds some pointer more than once. The stores ask it on every load
// and free of lists of tens of thousands of records, nearly always of a list without
// any. Records read from a file mostly lie at rising addresses, so one pass over the
// list answers; any other order is settled by a table of the pointers, open
// addressed, in one pass too.
template <class T>
bool HasRepeatedObjects(const std::vector<T*>& list) {
    const std::size_t n = list.size();
    if (n < 2) return false;
    if (std::adjacent_find(list.begin(), list.end(), std::greater_equal<T*>()) == list.end()) return false;
    if (std::adjacent_find(list.begin(), list.end(), std::less_equal<T*>()) == list.end()) return false;
    // A list read from a file is a few rising runs: the blocks of its records lie at
    // rising addresses, but the heap may place a later block below an earlier one, and
    // a store's own order (by date, by name) interleaves its blocks. A run repeats
    // nothing in itself, so only two runs whose address ranges meet can share a record,
    // and walking such a pair side by side, the smaller one on, meets it as two equal
    // ones; that is a few steps a record, without the table's jumps over memory. Nulls
    // are no part of a run; a second one is a repeat.
    {
        constexpr std::size_t kMostRuns = 8;
        const auto address = [&list](std::size_t i) { return reinterpret_cast<std::uintptr_t>(list[i]); };
        // Where each run begins (its lowest address), and its highest address.
        std::size_t begins[kMostRuns + 2];
        std::uintptr_t highs[kMostRuns + 1];
        std::size_t runs = 0;
        std::size_t nulls = 0;
        std::uintptr_t last = 0;
        for (std::size_t i = 0; i < n && runs <= kMostRuns; ++i) {
            const std::uintptr_t at = address(i);
            if (!at) {
                ++nulls;
                continue;
            }
            if (!last || at <= last) begins[runs++] = i;
            highs[runs - 1] = at;
            last = at;
        }
        if (runs <= kMostRuns) {
            if (nulls > 1) return true;
            begins[runs] = n;
            const auto shareOne = [&address](std::size_t i, std::size_t iEnd, std::size_t j, std::size_t jEnd) {
                for (;;) {
                    while (i < iEnd && !address(i)) ++i;
                    while (j < jEnd && !address(j)) ++j;
                    if (i == iEnd || j == jEnd) return false;
                    const std::uintptr_t x = address(i);
                    const std::uintptr_t y = address(j);
                    if (x == y) return true;
                    if (x < y)
                        ++i;
                    else
                        ++j;
                }
            };
            for (std::size_t r = 0; r < runs; ++r)
                for (std::size_t q = r + 1; q < runs; ++q)
                    if (highs[r] >= address(begins[q]) && highs[q] >= address(begins[r]) &&
                        shareOne(begins[r], begins[r + 1], begins[q], begins[q + 1]))
                        return true;
            return false;
        }
    }
    int bits = 4;
    while ((std::size_t{1} << bits) < 2 * n) ++bits;
    const std::size_t mask = (std::size_t{1} << bits) - 1;
    std::vector<const T*> table(mask + 1, nullptr);
    bool null = false;
    for (const T* p : list) {
        if (!p) {
            if (null) return true;
            null = true;
            continue;
        }
        std::size_t at = static_cast<std::size_t>(
            (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)) * 0x9E3779B97F4A7C15ull) >> (64 - bits));
        while (table[at]) {
            if (table[at] == p) return true;
            at = (at + 1) & mask;
        }
        table[at] = p;
    }
    return false;
}

// Keeps the first listing of every object, in list order; true when some went (the
// stores' RemoveDuplicateEntries).
template <class T>
bool KeepFirstListings(std::vector<T*>& list) {
    if (!HasRepeatedObjects(list)) return false;
    std::unordered_set<const T*> seen;
    seen.reserve(list.size());
    const std::size_t before = list.size();
    std::erase_if(list, [&seen](const T* p) { return !seen.insert(p).second; });
    return list.size() != before;
}

// Owned object lists of the stores (CObjectList<T>, below). A list may hold the same
// pointer twice after a file with a back-reference was read (the stores'
// RemoveDuplicateEntries deals with that), so lists are destroyed with
// DestroyObjects, which deletes each object once.
template <class T>
void DestroyObjects(std::vector<T*>& list) {
    if (!HasRepeatedObjects(list)) {
        if constexpr (requires { T::kRecordsInBlocks; }) {
            // Each record destroyed, and the room of a run of them in one block given
            // back at once; a record of another class is deleted as it comes.
            const void* runBlock = nullptr;
            T* runFirst = nullptr;
            std::size_t run = 0;
            for (T* p : list) {
                if (!p) continue;
                if (typeid(*p) != typeid(T)) {
                    delete p;
                    continue;
                }
                const void* block = recordBlockOf(p);
                p->~T();
                if (block && block == runBlock) {
                    ++run;
                    continue;
                }
                if (run) releaseRecordRun(runFirst, run);
                runBlock = block;
                runFirst = p;
                run = 1;
            }
            if (run) releaseRecordRun(runFirst, run);
        } else {
            for (T* p : list) delete p;
        }
    } else {
        std::unordered_set<T*> seen;
        seen.reserve(list.size());
        for (T* p : list)
            if (p && seen.insert(p).second) delete p;
    }
    list.clear();
}

// Where a loading archive reads data that does not lie in memory whole (a file read
// through a window).
class ArchiveSource {
public:
    // The data from offset on (never before an offset asked for earlier): at least min
    // bytes where the data holds them, fewer only at its end. Valid until the next call.
    virtual std::string_view From(std::uint64_t offset, std::size_t min) = 0;

protected:
    ~ArchiveSource() = default;
};

class Archive {
public:
    // A storing archive; the bytes collect in memory (see bytes()).
    Archive();
    // A loading archive over data, which must stay alive while the archive reads; it
    // creates objects of the classes in the table only.
    explicit Archive(std::string_view data, ClassTable classes = {});
    // The same over size bytes that source gives a piece at a time.
    Archive(ArchiveSource& source, std::uint64_t size, ClassTable classes = {});
    // A loading archive deletes every object it created unless complete() was called:
    // after a failed read nothing half-read survives, and the store's lists must then
    // be emptied by pointer only. Each object is deleted once (see ForgetLoaded).
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool IsStoring() const { return storing_; }
    bool IsLoading() const { return !storing_; }

    // The whole read succeeded: the objects it created now belong to their lists.
    void complete() { complete_ = true; }
    // Storing: the bytes written so far.
    const std::string& bytes() const { return out_; }
    std::string takeBytes() { return std::move(out_); }
    // Loading: bytes not yet read.
    std::size_t remaining() const { return static_cast<std::size_t>(size_ - base_ - pos_); }
    std::size_t position() const { return static_cast<std::size_t>(base_ + pos_); }

    // Writing.
    void WriteByte(std::uint8_t v);
    void WriteWord(std::uint16_t v);
    void WriteInt(std::int32_t v);
    void WriteDword(std::uint32_t v);
    void WriteDouble(double v);
    void WriteString(std::string_view s);
    void WriteDate(const OleDateTime& d);   // status, then the double
    void WriteCount(std::size_t n);
    void WriteObject(const Persistent* object);
    template <class T>
    void WriteList(const std::vector<T*>& list) {
        WriteCount(list.size());
        for (const T* p : list) WriteObject(p);
    }

    // Reading (each throws ArchiveError when the data do not hold what is asked). The
    // plain forms are read here, inline: a store file of tens of thousands of records
    // is mostly these, and the failure is taken out of line.
    std::uint8_t ReadByte() {
        if (pos_ >= data_.size()) fill(1);
        return static_cast<std::uint8_t>(data_[pos_++]);
    }
    std::uint16_t ReadWord() {
        if (data_.size() - pos_ < 2) fill(2);
        const auto* b = reinterpret_cast<const unsigned char*>(data_.data() + pos_);
        pos_ += 2;
        return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    }
    std::uint32_t ReadDword() {
        if (data_.size() - pos_ < 4) fill(4);
        const std::uint32_t v = littleDword(data_.data() + pos_);
        pos_ += 4;
        return v;
    }
    std::int32_t ReadInt() { return static_cast<std::int32_t>(ReadDword()); }
    double ReadDouble() {
        if (data_.size() - pos_ < 8) return readDoubleShort();
        const double v = littleDouble(data_.data() + pos_);
        pos_ += 8;
        return v;
    }
    std::string ReadString() {
        std::string s;
        ReadString(s);
        return s;
    }
    // The same, straight into s (its room kept); s is left as it was when the read fails.
    void ReadString(std::string& s) {
        const std::size_t len = shortStringLength();
        if (len == std::string_view::npos) return readStringLong(s);
        // Emptied then appended rather than assigned: a record's fields are new and
        // empty, and the append's short path copies without the checks of a replace.
        s.clear();
        s.append(data_.data() + pos_ + 1, len);
        pos_ += 1 + len;
    }
    // The same into a record's compact text.
    void ReadString(Text& s) {
        const std::size_t len = shortStringLength();
        if (len == std::string_view::npos) return readStringLong(s);
        s.assign(std::string_view(data_.data() + pos_ + 1, len));
        pos_ += 1 + len;
    }
    // Passes over a string that nothing keeps, checked as ReadString checks it.
    void SkipString() {
        const std::size_t len = shortStringLength();
        if (len == std::string_view::npos) return skipStringLong();
        pos_ += 1 + len;
    }
    OleDateTime ReadDate() {
        OleDateTime d;
        if (data_.size() - pos_ < 12) return readDateShort();
        d.status = static_cast<DateStatus>(static_cast<std::int32_t>(littleDword(data_.data() + pos_)));
        d.value = littleDouble(data_.data() + pos_ + 4);
        pos_ += 12;
        return d;
    }
    // A count, checked against the bytes left at minBytesEach per element.
    std::size_t ReadCount(std::size_t minBytesEach = 1);
    // The next object: null for the null tag. A back-reference to an object read
    // before is refused here (only lists may repeat an object, see ReadList).
    Persistent* ReadObject();
    // Appends the objects of an object list. Each must be a T (else WrongClass); null
    // entries are skipped; an object may repeat only an object of this same list.
    template <class T>
    void ReadList(std::vector<T*>& list) {
        std::size_t n = ReadCount(2);
        // Room for the count at once, but never more than the bytes left could make: a
        // real record takes tens of bytes, a hostile count only its two.
        roomFor(list, std::min(n, remaining() / sizeof(T*)));
        reserveEntries(n);
        RecordBatch batch(n);
        for (std::size_t i = 0; i < n; ++i) {
            Persistent* p = readObjectFor(&list);
            if (!p) continue;
            list.push_back(listElement<T>(p));
        }
    }
    // Reads an object list as ReadList does, but hands each object to take(T*) as it
    // is read, to own from then on (a reader that needs only part of each record keeps
    // that and destroys the record before the next one is made). An entry that repeats
    // an object already handed over cannot be given again: such entries are only
    // counted, and the count is the answer.
    template <class T, class Take>
    std::size_t ReadListEach(Take take) {
        std::size_t n = ReadCount(2);
        reserveEntries(n);
        RecordBatch batch(n);
        // Any address unique to this read: the owner a repeat must name.
        const char owner = 0;
        std::size_t repeats = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t entries = loadMap_.size();
            Persistent* p = readObjectFor(&owner);
            if (loadMap_.size() == entries) {
                // Null, or an object of this list met before, every one of which is gone.
                if (handedOverRepeat_) ++repeats;
                handedOverRepeat_ = false;
                continue;
            }
            T* const t = listElement<T>(p);
            // The archive forgets it before the taker can destroy it: a failed read
            // after this destroys only what the archive still holds. Its entry is the
            // first object entry this read made (a new class's entry may come first).
            for (std::size_t at = entries; at < loadMap_.size(); ++at) {
                if (loadMap_[at].object != p) continue;
                loadMap_[at].object = nullptr;
                loadMap_[at].handedOver = true;
                break;
            }
            take(t);
        }
        return repeats;
    }

    // While an object's Serialize runs on a loading archive: the schema stored with
    // its class.
    std::uint16_t GetObjectSchema() const { return schema_; }

    // Stream style for Serialize.
    Archive& operator<<(std::uint8_t v) { WriteByte(v); return *this; }
    Archive& operator<<(std::uint16_t v) { WriteWord(v); return *this; }
    Archive& operator<<(std::int32_t v) { WriteInt(v); return *this; }
    Archive& operator<<(std::uint32_t v) { WriteDword(v); return *this; }
    Archive& operator<<(double v) { WriteDouble(v); return *this; }
    Archive& operator<<(std::string_view s) { WriteString(s); return *this; }
    Archive& operator<<(const std::string& s) { WriteString(s); return *this; }
    Archive& operator<<(const Text& s) { WriteString(s); return *this; }
    Archive& operator<<(const OleDateTime& d) { WriteDate(d); return *this; }
    Archive& operator>>(std::uint8_t& v) { v = ReadByte(); return *this; }
    Archive& operator>>(std::uint16_t& v) { v = ReadWord(); return *this; }
    Archive& operator>>(std::int32_t& v) { v = ReadInt(); return *this; }
    Archive& operator>>(std::uint32_t& v) { v = ReadDword(); return *this; }
    Archive& operator>>(double& v) { v = ReadDouble(); return *this; }
    Archive& operator>>(std::string& s) { ReadString(s); return *this; }
    Archive& operator>>(Text& s) { ReadString(s); return *this; }
    Archive& operator>>(OleDateTime& d) { d = ReadDate(); return *this; }

private:
    // An object of a list of T's: nearly always exactly a T, which needs no search of
    // the class tree; anything else but a T is refused (WrongClass).
    template <class T>
    static T* listElement(Persistent* p) {
        T* t = typeid(*p) == typeid(T) ? static_cast<T*>(p) : dynamic_cast<T*>(p);
        if (!t) throw ArchiveError(ArchiveError::WrongClass,
                                   std::string("unexpected object of class ") + p->GetRuntimeClass().name);
        return t;
    }
    struct LoadEntry {
        const ClassInfo* cls = nullptr;   // set for a class entry
        std::uint16_t schema = 0;
        Persistent* object = nullptr;     // set for an object entry
        const void* owner = nullptr;      // the list that took the object
        bool handedOver = false;          // the object went to ReadListEach's taker
    };
    // Room for more elements; growing by at least half, as push_back would, so that
    // many short lists read one after another never copy the whole vector each time.
    template <class V>
    static void roomFor(V& v, std::size_t more) {
        const std::size_t want = v.size() + more;
        if (want > v.capacity()) v.reserve(std::max(want, v.capacity() + v.capacity() / 2));
    }
    static std::uint32_t littleDword(const char* p) {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
        return v;
    }
    static double littleDouble(const char* p) {
        const std::uint64_t bits = littleDword(p) | (static_cast<std::uint64_t>(littleDword(p + 4)) << 32);
        double v;
        std::memcpy(&v, &bits, 8);
        return v;
    }
    // Most strings are shorter than 255 bytes: one length byte, then the bytes. The
    // length of the next string when it has that form and the data hold it whole, else
    // npos (the long forms and every failure are read out of line).
    std::size_t shortStringLength() const {
        if (pos_ >= data_.size()) return std::string_view::npos;
        const std::size_t len = static_cast<unsigned char>(data_[pos_]);
        return len < 0xFF && len < data_.size() - pos_ ? len : std::string_view::npos;
    }
    // The EndOfFile error at the current byte.
    [[noreturn]] void endOfData() const;
    // At least n bytes from the current one in data_, the source asked for more when
    // data_ holds fewer; else the EndOfFile error.
    void fill(std::size_t n);
    // The forms that may fail part way, read piece by piece as the error tells.
    double readDoubleShort();
    OleDateTime readDateShort();
    // Into a std::string or a Text alike.
    template <class S>
    void readStringLong(S& s);
    void skipStringLong();
    // The length forms of a string that ReadString's short form does not take: its
    // length in characters and whether they are UTF-16, checked against the bytes left.
    std::uint64_t readStringHead(bool& wide);
    Persistent* readObjectFor(const void* owner);
    void reserveEntries(std::size_t objects);
    void writeClassOf(const Persistent* object);
    void need(std::size_t n) {
        if (data_.size() - pos_ < n) fill(n);
    }
    void nextIndex();

    bool storing_;
    bool complete_ = false;
    // The last object read was a repeat of one handed over (readObjectFor gave null).
    bool handedOverRepeat_ = false;
    ClassTable classes_;
    std::string out_;
    // The bytes at hand, the whole data or the source's last piece (which starts at the
    // data's byte base_), and the read's place in them.
    std::string_view data_;
    std::size_t pos_ = 0;
    ArchiveSource* source_ = nullptr;
    std::uint64_t base_ = 0;
    std::uint64_t size_ = 0;
    std::uint16_t schema_ = 0;
    std::uint32_t mapCount_ = 1;
    // Storing: index of each class and object written.
    std::unordered_map<const void*, std::uint32_t> storeMap_;
    // Loading: entry per index (index 0 is the null object).
    std::vector<LoadEntry> loadMap_;
};

}  // namespace px

// An object list of a store: record pointers that the store owns.
template <class T>
using CObjectList = std::vector<T*>;
