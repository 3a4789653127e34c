// Archive write and read of 10,000 small records: the cost every store pays on each
// load and save, without the file system.
#include <storecommon/archive.h>

#include <benchmark/benchmark.h>

#include <string>

namespace { namespace PX_UNIT_ID {

class CBenchRecord : public px::Persistent {
    PX_DECLARE_SERIAL(CBenchRecord)
public:
    // One method serves both directions, so the two branches must name the fields in the same
    // order.
    void Serialize(px::Archive& ar) override {
        if (ar.IsStoring()) {
            ar << m_nOrdinal << m_nSend << m_strText << m_date;
        } else {
            ar >> m_nOrdinal >> m_nSend >> m_strText >> m_date;
        }
    }
    int m_nOrdinal = 0;
    int m_nSend = 1;
    std::string m_strText;
    px::OleDateTime m_date;
};

PX_IMPLEMENT_SERIAL(CBenchRecord, 1)

// The same record, with its room taken from the read's blocks as the stores' records do.
class CBenchBlockRecord : public CBenchRecord {
    // Declares its own class information, since the read passes Record::classInfo to the archive.
    PX_DECLARE_SERIAL(CBenchBlockRecord)
    PX_RECORDS_IN_BLOCKS
};

PX_IMPLEMENT_SERIAL(CBenchBlockRecord, 1)

constexpr int kRecords = 10000;

// The records are made with new, and the caller must release them with px::DestroyObjects.
template <class Record = CBenchRecord>
CObjectList<Record> makeRecords() {
    CObjectList<Record> list;
    for (int i = 0; i < kRecords; ++i) {
        auto* r = new Record;
        r->m_nOrdinal = i;
        r->m_strText = "Record number " + std::to_string(i);
        // 36526 is 1 January 2000 as an OLE date, and each record falls a day after the one
        // before.
        r->m_date.value = 36526.0 + i;
        list.push_back(r);
    }
    return list;
}

void ArchiveWrite10000(benchmark::State& state) {
    CObjectList<CBenchRecord> list = makeRecords();
    std::size_t size = 0;
    for (auto _ : state) {
        // A new archive each time, so every pass writes from empty and size is that of one full
        // list.
        px::Archive ar;
        ar.WriteList(list);
        size = ar.bytes().size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["bytes"] = static_cast<double>(size);
    px::DestroyObjects(list);
}
BENCHMARK(ArchiveWrite10000)->Unit(benchmark::kMillisecond);

template <class Record>
void readRecords(benchmark::State& state) {
    CObjectList<Record> list = makeRecords<Record>();
    px::Archive out;
    out.WriteList(list);
    const std::string bytes = out.takeBytes();
    // Only the bytes are needed from here on, so the source records are gone before timing starts.
    px::DestroyObjects(list);
    for (auto _ : state) {
        px::Archive in(bytes, {&Record::classInfo});
        CObjectList<Record> read;
        in.ReadList(read);
        in.complete();
        benchmark::DoNotOptimize(read.data());
        // Destroying the records is part of the measured time, which matters when comparing the
        // two record types.
        px::DestroyObjects(read);
    }
}

void ArchiveRead10000(benchmark::State& state) { readRecords<CBenchRecord>(state); }
BENCHMARK(ArchiveRead10000)->Unit(benchmark::kMillisecond);

// Runs the same loop as ArchiveRead10000 with only the record type changed, so the difference
// between the two is what taking room in blocks brings.
void ArchiveRead10000InBlocks(benchmark::State& state) { readRecords<CBenchBlockRecord>(state); }
BENCHMARK(ArchiveRead10000InBlocks)->Unit(benchmark::kMillisecond);

}}  // namespace

BENCHMARK_MAIN();
