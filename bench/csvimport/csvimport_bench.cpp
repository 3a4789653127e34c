// The import road at its largest, offscreen: the mapping page of a file whose header is
// 1 MB of fields, the memory that reading a file of line ends or of short lines takes, a
// line built field by field, and 40,000 appointments read, built, listed in the
// imported-data dialog and added to the store.
#include <benchfolder.h>

#include <datebook/appointmentfamily.h>

#include <datebookstore/Datebookstore.h>
#include <editorcommon/csv.h>
#include <editorcommon/importdatadlg.h>
#include <editorcommon/importsheet.h>
#include <editorcommon/mapping.h>
#include <platform/locale.h>

#include <QApplication>
#include <QListWidget>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <memory>
#include <string>

namespace { namespace PX_UNIT_ID {

BenchFolder& folder() {
    static BenchFolder f;
    return f;
}

// One line of 1 MB: a million fields, every second one named.
const std::string& wideHeader() {
    static const std::string file = [] {
        std::string s;
        s.reserve(1 << 20);
        for (int i = 0; s.size() < (1u << 20); ++i) s += i % 2 ? "," : "F,";
        return s;
    }();
    return file;
}

// The heap in use, the blocks malloc maps on their own (every large one) included.
std::size_t heapInUse() {
    const auto m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

void BM_MappingPageOf1MBHeader(benchmark::State& state) {
    CDatebookstore store;
    const auto v = datebook::AppointmentVariant(&store, 0, folder().path() + "/ORBISK.INI");
    datebook::AppointmentImportBuilder builder(v, 31);
    CImportSheet sheet(v, &builder);
    wideHeader();
    // The heap is counted on the first round: later ones find the list's room of the
    // round before still held by Qt.
    double perByte = -1, fields = 0;
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        sheet.m_records = px::csv::read(wideHeader());
        sheet.MappingPage()->initializePage();
        // Laid out and painted as the user sees it.
        benchmark::DoNotOptimize(sheet.MappingPage()->FieldList()->grab());
        state.PauseTiming();
        if (perByte < 0) perByte = static_cast<double>(heapInUse() - before) / static_cast<double>(wideHeader().size());
        fields = sheet.m_records.front().GetCount();
        sheet.FreeCsvRecords();
        sheet.MappingPage()->FillMappingList();
        state.ResumeTiming();
    }
    state.counters["fields"] = fields;
    state.counters["heap_per_file_byte"] = perByte;
}
BENCHMARK(BM_MappingPageOf1MBHeader)->Unit(benchmark::kMillisecond);

// The heap the records of a file hold per byte of it.
void readHeap(benchmark::State& state, const std::string& file) {
    double perByte = 0;
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        CsvRecords records = px::csv::read(file);
        perByte = static_cast<double>(heapInUse() - before) / static_cast<double>(file.size());
        benchmark::DoNotOptimize(records.data());
    }
    state.counters["heap_per_file_byte"] = perByte;
}

// 16 MB of line ends, the reader's worst case for its records.
void BM_ReadFileOfLineEnds(benchmark::State& state) { readHeap(state, std::string(16u << 20, '\n')); }
BENCHMARK(BM_ReadFileOfLineEnds)->Unit(benchmark::kMillisecond);

// 16 MB of lines of empty fields (",,,,,," CR LF).
void BM_ReadFileOfEmptyFields(benchmark::State& state) {
    std::string file;
    while (file.size() < (16u << 20)) file += ",,,,,,\r\n";
    readHeap(state, file);
}
BENCHMARK(BM_ReadFileOfEmptyFields)->Unit(benchmark::kMillisecond);

// 16 MB of short lines as a list of words gives them: one to three fields of a few
// letters, some quoted, some lines empty.
void BM_ReadFileOfShortLines(benchmark::State& state) {
    static const char* const kWords[] = {"Ann", "milk", "Bo", "tea", "x", "Paris", "call back", "ok", "12", "Lee"};
    std::string file;
    unsigned seed = 7;
    while (file.size() < (16u << 20)) {
        seed = seed * 1103515245u + 12345u;
        const unsigned fields = (seed >> 16) % 4;
        for (unsigned f = 0; f < fields; ++f) {
            if (f) file += ',';
            const char* w = kWords[(seed >> (f * 4 + 3)) % 10];
            file += (seed >> 20) & 1 ? std::string("\"") + w + "\"" : std::string(w);
        }
        file += "\r\n";
    }
    readHeap(state, file);
}
BENCHMARK(BM_ReadFileOfShortLines)->Unit(benchmark::kMillisecond);

// A line of 100,000 fields built field by field, as an export builds its lines.
void BM_RecordBuiltFieldByField(benchmark::State& state) {
    for (auto _ : state) {
        CCsvRecord record;
        for (int i = 0; i < 100000; ++i) record.Add(i % 3 ? "\"Work Phone\"" : "");
        benchmark::DoNotOptimize(record.Text(99999).data());
    }
}
BENCHMARK(BM_RecordBuiltFieldByField)->Unit(benchmark::kMillisecond);

const std::string& appointmentFile(int rows) {
    static std::string file;
    if (file.empty()) {
        file = "\"Message\",\"Date\",\"Time\",\"Recurrence\",\"Alert\",\"Status\"";
        char line[160];
        for (int i = 0; i < rows; ++i) {
            std::snprintf(line, sizeof line, "\r\n\"Appointment number %d\",\"%d/%d/%d\",\"%d:%02d:00 %s\",\"%d\",\"%d\",%s",
                          i, 1 + i % 12, 1 + i % 28, 2000 + i % 30, 1 + i % 12, i % 60, i % 2 ? "PM" : "AM",
                          i % 4, i % 16, i % 3 ? "Armed" : "Disarmed");
            file += line;
        }
    }
    return file;
}

// Finish on the mapping page, then Select All and Add to Mode in the imported-data dialog.
void BM_Import40000AppointmentsAndAdd(benchmark::State& state) {
    constexpr int kRows = 40000;
    const std::string& file = appointmentFile(kRows);
    px::LocaleInfo us;
    us.shortDate = "M/d/yyyy";
    px::setFixedLocale(us);
    for (auto _ : state) {
        CDatebookstore store;
        const auto v = datebook::AppointmentVariant(&store, 0, folder().path() + "/ORBISK.INI");
        datebook::AppointmentImportBuilder builder(v, 31);
        CsvRecords records = px::csv::read(file);
        std::vector<std::string> destinations;
        for (int id : builder.DestinationIds()) destinations.push_back(v.text(id));
        const auto mapping = px::csvmap::autoMap(records.front(), destinations);
        records.erase(records.begin());
        builder.Build(records, mapping);
        int count = 0;
        _DATEBOOK_IMPORT_ITEM* items = builder.Take(&count);
        {
            datebook::AppointmentImportedItems imported(v, &store, items, count, 31, false);
            CImportDataDlg dlg(v, &imported);
            dlg.OnInitDialog();
            dlg.OnSelectAll();
            dlg.OnOK();
        }
        if (static_cast<int>(store.m_appointments.size()) != kRows) state.SkipWithError("not every row was added");
        datebook::FreeImportItems(items, count);
        state.PauseTiming();
        store.FreeMemory();
        state.ResumeTiming();
    }
    px::resetLocale();
}
BENCHMARK(BM_Import40000AppointmentsAndAdd)->Unit(benchmark::kMillisecond);

}}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    DatebookstoreInitDLL();
    PX_UNIT_ID::folder();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
