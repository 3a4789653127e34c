/*
 * Writes and reads object archives, low byte first, with a tag before each object that introduces
 * its class or refers back to an earlier entry. Classes and objects share one sequence of index
 * numbers, and writer and reader must count alike, since a back-reference is nothing but such a
 * number. Reading works on the window data_, which fill moves along the source if there is one.
 * Objects read belong to the archive until the read is complete; otherwise its destructor destroys
 * them. The record allocator in the middle puts the records of a list into shared blocks, each
 * freed with its last slot.
 */
#include <storecommon/archive.h>

#include <platform/codec.h>

#include <atomic>
#include <cstring>
#include <new>

namespace px {

namespace { namespace PX_UNIT_ID {

constexpr std::uint16_t kNullTag = 0;
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassTag = 0x8000;
constexpr std::uint32_t kBigClassTag = 0x80000000u;
constexpr std::uint16_t kBigObjectTag = 0x7FFF;
constexpr std::uint32_t kMaxMapCount = 0x3FFFFFFE;
// The class library keeps class names in a 64-byte buffer with its terminator.
constexpr std::size_t kMaxClassName = 63;

}}  // namespace

// The classes of this table come first, so find prefers them when both tables hold the same name.
ClassTable ClassTable::with(const ClassTable& more) const {
    ClassTable all = *this;
    all.classes_.insert(all.classes_.end(), more.classes_.begin(), more.classes_.end());
    return all;
}

const ClassInfo* ClassTable::find(std::string_view name) const {
    for (const ClassInfo* c : classes_)
        if (c && name == c->name) return c;
    return nullptr;
}

Archive::Archive() : storing_(true) {}

Archive::Archive(std::string_view data, ClassTable classes)
    : storing_(false), classes_(std::move(classes)), data_(data), size_(data.size()) {
    loadMap_.emplace_back();  // index 0: the null object
}

// Only the address of the source is kept, so it must outlive the reading.
Archive::Archive(ArchiveSource& source, std::uint64_t size, ClassTable classes)
    : storing_(false), classes_(std::move(classes)), source_(&source), size_(size) {
    loadMap_.emplace_back();
}

Archive::~Archive() {
    if (storing_ || complete_) return;
    // Every object made here has one owner now, the archive: first each forgets what
    // it holds, then each is destroyed once.
    for (LoadEntry& e : loadMap_)
        if (e.object) e.object->ForgetLoaded();
    // Entries made for classes and for index 0 hold no object, and deleting their null pointer
    // does nothing.
    for (LoadEntry& e : loadMap_) delete e.object;
}

// ---- writing ----

void Archive::WriteByte(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }

void Archive::WriteWord(std::uint16_t v) {
    char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out_.append(b, 2);
}

void Archive::WriteDword(std::uint32_t v) {
    char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                 static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
    out_.append(b, 4);
}

void Archive::WriteInt(std::int32_t v) { WriteDword(static_cast<std::uint32_t>(v)); }

void Archive::WriteDouble(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    WriteDword(static_cast<std::uint32_t>(bits));
    WriteDword(static_cast<std::uint32_t>(bits >> 32));
}

void Archive::WriteString(std::string_view s) {
    std::size_t n = s.size();
    if (n < 255) {
        WriteByte(static_cast<std::uint8_t>(n));
    } else if (n < 0xFFFE) {
        // 0xFFFE must not appear as a length word, because readStringHead takes it as the mark of
        // wide text. So 65533 is the longest length written this way, and 65534 already takes the
        // four-byte form.
        WriteByte(0xFF);
        WriteWord(static_cast<std::uint16_t>(n));
    } else {
        WriteByte(0xFF);
        WriteWord(0xFFFF);
        WriteDword(static_cast<std::uint32_t>(n));
    }
    out_.append(s.data(), n);
}

void Archive::WriteDate(const OleDateTime& d) {
    WriteInt(static_cast<std::int32_t>(d.status));
    WriteDouble(d.value);
}

// The word 0xFFFF announces the long form, so a count of exactly 65535 is written as that word
// followed by four bytes.
void Archive::WriteCount(std::size_t n) {
    if (n < 0xFFFF) {
        WriteWord(static_cast<std::uint16_t>(n));
    } else {
        WriteWord(0xFFFF);
        WriteDword(static_cast<std::uint32_t>(n));
    }
}

// Called after the current number has been given out. The limit keeps indices clear of the top
// bit, which marks a class reference in the four-byte form.
void Archive::nextIndex() {
    if (mapCount_ >= PX_UNIT_ID::kMaxMapCount)
        throw ArchiveError(ArchiveError::BadFormat, "too many objects in one archive");
    ++mapCount_;
}

void Archive::writeClassOf(const Persistent* object) {
    const ClassInfo& cls = object->GetRuntimeClass();
    auto it = storeMap_.find(&cls);
    if (it != storeMap_.end()) {
        // Index 0x7FFF cannot use the short form: with the class bit it would read as 0xFFFF, the
        // new-class tag, and without it as the tag that announces a four-byte index.
        if (it->second < PX_UNIT_ID::kBigObjectTag) {
            WriteWord(static_cast<std::uint16_t>(PX_UNIT_ID::kClassTag | it->second));
        } else {
            WriteWord(PX_UNIT_ID::kBigObjectTag);
            WriteDword(PX_UNIT_ID::kBigClassTag | it->second);
        }
        return;
    }
    std::size_t len = std::strlen(cls.name);
    WriteWord(PX_UNIT_ID::kNewClassTag);
    WriteWord(cls.schema);
    WriteWord(static_cast<std::uint16_t>(len));
    out_.append(cls.name, len);
    storeMap_[&cls] = mapCount_;
    nextIndex();
}

void Archive::WriteObject(const Persistent* object) {
    if (!object) {
        WriteWord(PX_UNIT_ID::kNullTag);
        return;
    }
    auto it = storeMap_.find(object);
    if (it != storeMap_.end()) {
        if (it->second < PX_UNIT_ID::kBigObjectTag) {
            WriteWord(static_cast<std::uint16_t>(it->second));
        } else {
            WriteWord(PX_UNIT_ID::kBigObjectTag);
            WriteDword(it->second);
        }
        return;
    }
    // The order fixes the numbering: the class first if it is new, then the object, then whatever
    // its Serialize writes. The object is entered before Serialize, so a reference back to it from
    // inside becomes a number instead of endless recursion.
    writeClassOf(object);
    storeMap_[object] = mapCount_;
    nextIndex();
    // Serialize is not const in the class library's model; writing does not change
    // the object.
    const_cast<Persistent*>(object)->Serialize(*this);
}

// ---- records in blocks ----

namespace { namespace PX_UNIT_ID {

// Before each record: the block it lies in, or null for one of its own; 16 bytes keep
// the record at the alignment operator new gives.
constexpr std::size_t kRecordHeader = 16;
// A block is never larger than this, nor (see RecordBatch) more than twice what the
// list has made so far. Below the size from which the C library maps each block on
// its own by default, to give it back at once and fault it in anew on the next read.
constexpr std::size_t kBlockBytes = std::size_t{1} << 16;
constexpr std::size_t kFirstBlockRecords = 16;

thread_local RecordBatch* t_batch = nullptr;
std::atomic<std::size_t> g_blocks{0};

}}  // namespace

// Lies at the start of the raw allocation. The alignment also rounds its size up to 16, so the
// first slot behind it stays aligned.
struct alignas(16) RecordBlock {
    // Slots not yet given back: those not given out, and the records alive.
    std::atomic<std::size_t> live;
};

namespace { namespace PX_UNIT_ID {

// fetch_sub returns the count before the subtraction, so equality with n means these were the last
// slots. The acquire-release order makes the last thread see what others did to their records
// before it frees the memory.
void dropSlots(RecordBlock* block, std::size_t n) noexcept {
    if (block->live.fetch_sub(n, std::memory_order_acq_rel) == n) {
        block->~RecordBlock();
        ::operator delete(block);
        g_blocks.fetch_sub(1, std::memory_order_relaxed);
    }
}

}}  // namespace

// Batches nest per thread: the newest one serves allocateRecord, and its destructor brings the
// outer one back. They must therefore end in reverse order, on the thread that made them.
RecordBatch::RecordBatch(std::size_t expected) : outer_(PX_UNIT_ID::t_batch), expected_(expected) {
    PX_UNIT_ID::t_batch = this;
}

RecordBatch::~RecordBatch() {
    close();
    PX_UNIT_ID::t_batch = outer_;
}

void RecordBatch::close() noexcept {
    // The slots never given out; a block whose records are all gone already was
    // freed by the last of them.
    if (block_ && left_) PX_UNIT_ID::dropSlots(block_, left_);
    block_ = nullptr;
    left_ = 0;
}

void* RecordBatch::take(std::size_t slot) {
    if (left_ == 0) {
        close();
        // Blocks grow with what was really read, not with the announced count alone. For 1000
        // expected records in slots of 64 bytes they hold 16, 16, 32, 64, 128, 256 and finally the
        // remaining 488. A slot larger than kBlockBytes makes the division 0, and the outer
        // maximum turns that into one record.
        std::size_t n = std::min(expected_, std::max(made_, PX_UNIT_ID::kFirstBlockRecords));
        n = std::max<std::size_t>(1, std::min(n, PX_UNIT_ID::kBlockBytes / slot));
        void* raw = ::operator new(sizeof(RecordBlock) + n * slot);
        block_ = new (raw) RecordBlock{{n}};
        PX_UNIT_ID::g_blocks.fetch_add(1, std::memory_order_relaxed);
        next_ = static_cast<char*>(raw) + sizeof(RecordBlock);
        left_ = n;
        slot_ = slot;
    }
    char* at = next_;
    next_ += slot;
    --left_;
    // allocateRecord comes here only while expected_ is above 0, so this cannot wrap; once it
    // reaches 0, further records are made alone.
    --expected_;
    ++made_;
    *reinterpret_cast<RecordBlock**>(at) = block_;
    return at + PX_UNIT_ID::kRecordHeader;
}

void* allocateRecord(std::size_t size) {
    // The record size is rounded up to a multiple of 16 to keep the next slot aligned: 40 bytes
    // become 48, and the slot with its header 64.
    const std::size_t slot = PX_UNIT_ID::kRecordHeader + ((size + 15) & ~std::size_t{15});
    RecordBatch* batch = PX_UNIT_ID::t_batch;
    // A record of another size than the block's (another class) is made alone.
    if (batch && batch->expected_ && (batch->left_ == 0 || batch->slot_ == slot)) return batch->take(slot);
    char* at = static_cast<char*>(::operator new(PX_UNIT_ID::kRecordHeader + size));
    *reinterpret_cast<RecordBlock**>(at) = nullptr;
    return at + PX_UNIT_ID::kRecordHeader;
}

std::size_t recordBlocksInUse() { return PX_UNIT_ID::g_blocks.load(std::memory_order_relaxed); }

const void* recordBlockOf(const void* record) noexcept {
    return *reinterpret_cast<RecordBlock* const*>(static_cast<const char*>(record) - PX_UNIT_ID::kRecordHeader);
}

// Only the header of the first record is read, so all n must lie in the same block; a record made
// alone has to come with n = 1. The records must be destroyed already, as this only gives back
// memory.
void releaseRecordRun(void* first, std::size_t n) noexcept {
    if (!first || !n) return;
    char* at = static_cast<char*>(first) - PX_UNIT_ID::kRecordHeader;
    RecordBlock* block = *reinterpret_cast<RecordBlock**>(at);
    if (!block) {
        ::operator delete(at);
        return;
    }
    PX_UNIT_ID::dropSlots(block, n);
}

void releaseRecord(void* p) noexcept { releaseRecordRun(p, 1); }

// ---- reading ----

void Archive::endOfData() const {
    throw ArchiveError(ArchiveError::EndOfFile, "unexpected end of data at byte " + std::to_string(position()));
}

// Moves the window so that n bytes lie together from pos_ on, or throws. base_ + pos_ is the
// position in the whole data and stays the same across the move. Pointers into data_ must be taken
// after this call, since both the window and pos_ may change.
void Archive::fill(std::size_t n) {
    if (source_ && n <= size_ - base_ - pos_) {
        base_ += pos_;
        pos_ = 0;
        data_ = source_->From(base_, n);
        if (data_.size() > size_ - base_) data_ = data_.substr(0, static_cast<std::size_t>(size_ - base_));
    }
    if (data_.size() - pos_ < n) endOfData();
}

double Archive::readDoubleShort() {
    // The halves are read in separate statements because the order of two reads within one
    // expression would not be fixed.
    std::uint64_t lo = ReadDword();
    std::uint64_t hi = ReadDword();
    std::uint64_t bits = lo | (hi << 32);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

OleDateTime Archive::readDateShort() {
    OleDateTime d;
    d.status = static_cast<DateStatus>(ReadInt());
    d.value = ReadDouble();
    return d;
}

std::uint64_t Archive::readStringHead(bool& wide) {
    // The length forms, with the UTF-16 mark that later versions of the class library
    // write for wide strings.
    wide = false;
    // The byte 0xFF, the word 0xFFFE and the byte 5 announce five wide characters, which take ten
    // bytes.
    std::uint64_t len = ReadByte();
    if (len == 0xFF) {
        len = ReadWord();
        if (len == 0xFFFE) {
            wide = true;
            len = ReadByte();
            if (len == 0xFF) len = ReadWord();
        }
        if (len == 0xFFFF) {
            len = ReadDword();
            if (len == 0xFFFFFFFFu) {
                std::uint64_t lo = ReadDword();
                std::uint64_t hi = ReadDword();
                len = lo | (hi << 32);
            }
        }
    }
    std::uint64_t bytes = wide ? len * 2 : len;
    // len is tested by itself first because doubling a 64-bit length can wrap round to a small
    // number that would pass the second test.
    if (len > remaining() || bytes > remaining())
        throw ArchiveError(ArchiveError::EndOfFile,
                           "string of " + std::to_string(len) + " characters runs past the end");
    return len;
}

template <class S>
void Archive::readStringLong(S& s) {
    bool wide = false;
    const auto len = static_cast<std::size_t>(readStringHead(wide));
    need(wide ? len * 2 : len);
    if (!wide) {
        s.assign(std::string_view(data_.data() + pos_, len));
        pos_ += len;
        return;
    }
    // Wide strings are rare (only later versions of the class library write them):
    // converted through a string of their own.
    std::string narrow;
    cp1252::appendFromUtf16(std::string_view(data_.data() + pos_, len * 2), false, narrow);
    s = std::move(narrow);
    pos_ += len * 2;
}
// The template body is visible only here, so each string type used from other sources needs its
// instantiation.
template void Archive::readStringLong(std::string& s);
template void Archive::readStringLong(Text& s);

void Archive::skipStringLong() {
    bool wide = false;
    const auto len = static_cast<std::size_t>(readStringHead(wide));
    need(wide ? len * 2 : len);
    pos_ += wide ? len * 2 : len;
}

// Refuses a count before anyone allocates for it: with 100 bytes left and at least 4 per element,
// 25 passes and 26 throws. Dividing avoids the overflow a multiplication could have.
std::size_t Archive::ReadCount(std::size_t minBytesEach) {
    std::uint64_t n = ReadWord();
    if (n == 0xFFFF) n = ReadDword();
    if (minBytesEach == 0) minBytesEach = 1;
    if (n > remaining() / minBytesEach)
        throw ArchiveError(ArchiveError::EndOfFile,
                           "count " + std::to_string(n) + " is more than the data can hold");
    return static_cast<std::size_t>(n);
}

// Without an owner, a reference to an object read earlier is refused, so only null or a new object
// comes back.
Persistent* Archive::ReadObject() { return readObjectFor(nullptr); }

// Bounded by the data left, so a huge count cannot claim more memory than the rest of the archive
// takes up. It only makes room; entries are still added one by one.
void Archive::reserveEntries(std::size_t objects) {
    roomFor(loadMap_, std::min(objects, remaining() / sizeof(LoadEntry)));
}

Persistent* Archive::readObjectFor(const void* owner) {
    std::uint16_t tag = ReadWord();
    std::uint32_t obTag;
    if (tag == PX_UNIT_ID::kBigObjectTag) {
        obTag = ReadDword();
    } else {
        // Moves the class bit from bit 15 to bit 31, so short and long tags are tested alike:
        // 0x8005 becomes 0x80000005, and 0x0005 stays 5.
        obTag = (static_cast<std::uint32_t>(tag & PX_UNIT_ID::kClassTag) << 16) | (tag & ~PX_UNIT_ID::kClassTag);
    }

    const ClassInfo* cls = nullptr;
    std::uint16_t schema = 0;
    // Must be tested first, since 0xFFFF has the class bit set too and would pass for a reference.
    if (tag == PX_UNIT_ID::kNewClassTag) {
        schema = ReadWord();
        std::uint16_t len = ReadWord();
        if (len == 0 || len > PX_UNIT_ID::kMaxClassName)
            throw ArchiveError(ArchiveError::BadFormat, "bad class name length");
        need(len);
        std::string_view name(data_.data() + pos_, len);
        pos_ += len;
        cls = classes_.find(name);
        if (!cls)
            throw ArchiveError(ArchiveError::UnknownClass,
                               "unknown class \"" + std::string(name) + "\"");
        if (mapCount_ >= PX_UNIT_ID::kMaxMapCount)
            throw ArchiveError(ArchiveError::BadFormat, "too many objects in one archive");
        LoadEntry e;
        e.cls = cls;
        e.schema = schema;
        // The class takes an index of its own before its object: in a new archive the first class
        // is 1 and its object 2, and a second object of that class comes with tag 0x8001 and
        // becomes 3.
        loadMap_.push_back(e);
        ++mapCount_;
    } else if (obTag & PX_UNIT_ID::kBigClassTag) {
        std::uint32_t index = obTag & ~PX_UNIT_ID::kBigClassTag;
        // An index that belongs to an object has no cls and is refused like one out of range.
        if (index == 0 || index >= loadMap_.size() || !loadMap_[index].cls)
            throw ArchiveError(ArchiveError::BadIndex,
                               "class reference " + std::to_string(index) + " not known");
        cls = loadMap_[index].cls;
        schema = loadMap_[index].schema;
    } else {
        // An object met before (or the null object).
        if (obTag == PX_UNIT_ID::kNullTag) return nullptr;
        if (obTag < loadMap_.size() && loadMap_[obTag].handedOver && owner && loadMap_[obTag].owner == owner) {
            // Tells the caller that this null stands for a repeat of an object already handed
            // over, not for a null stored in the list.
            handedOverRepeat_ = true;
            return nullptr;
        }
        if (obTag >= loadMap_.size() || !loadMap_[obTag].object)
            throw ArchiveError(ArchiveError::BadIndex,
                               "object reference " + std::to_string(obTag) + " not known");
        LoadEntry& e = loadMap_[obTag];
        // Only a list may hold an object twice; the same object in two places would be
        // destroyed twice by its owners.
        if (!owner || e.owner != owner)
            throw ArchiveError(ArchiveError::BadIndex,
                               "object " + std::to_string(obTag) + " referenced from elsewhere");
        return e.object;
    }

    if (mapCount_ >= PX_UNIT_ID::kMaxMapCount)
        throw ArchiveError(ArchiveError::BadFormat, "too many objects in one archive");
    Persistent* object = cls->create();
    LoadEntry e;
    e.object = object;   // owned by the archive until complete()
    e.owner = owner;
    // Entered before Serialize, as in WriteObject, so that nested objects get the numbers the
    // writer gave them. It also lets the destructor find the object when Serialize throws.
    loadMap_.push_back(e);
    ++mapCount_;

    // Serialize may read nested objects of other classes, each setting schema_; putting it back
    // lets the outer object still see its own schema afterwards.
    std::uint16_t saved = schema_;
    schema_ = schema;
    object->Serialize(*this);
    schema_ = saved;
    return object;
}

}  // namespace px
