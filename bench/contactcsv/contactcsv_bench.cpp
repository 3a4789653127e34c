#include <phone/contactcsv.h>

#include <editorcommon/csv.h>
#include <editorcommon/mapping.h>

#include <benchmark/benchmark.h>
#include <rfc4180.h>

#include <malloc.h>

#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

// The file an export of 10,000 contacts gives: 22 columns, names and addresses quoted,
// two or three numbers per contact.
const std::string& contactFile() {
    static const std::string file = [] {
        std::string s =
            "\"Name\",\"Address or Additional Information\",\"Email\",\"Assistant Phone\","
            "\"Callback Phone\",\"Car Phone\",\"Cellular Phone\",\"Company Phone\",\"Fax\","
            "\"Home Phone\",\"Home Phone 2\",\"Home Fax\",\"ISDN\",\"Pager\",\"Primary Phone\","
            "\"Radio Phone\",\"Telex Phone\",\"TTY/TDD Phone\",\"Work Phone\",\"Work Phone 2\","
            "\"Work Fax\",\"Other Phone\"";
        for (int i = 0; i < 10000; ++i) {
            s += "\r\n\"Contact number " + std::to_string(i) + "\",\"" + std::to_string(i) +
                 " Long Road, Some Town  \",person" + std::to_string(i) + "@example.org";
            for (int c = 4; c <= 22; ++c) {
                s += ',';
                if (c == 7 || c == 10 || (c == 19 && i % 2)) s += "\"+44 20 7946 " + std::to_string(i) + "\"";
            }
        }
        return s;
    }();
    return file;
}

std::vector<std::string> destinations() {
    std::vector<std::string> d;
    for (const auto& x : phone::kDestinations) d.emplace_back(x.english);
    return d;
}

void BM_ReadAndMapContacts(benchmark::State& state) {
    const std::string& file = contactFile();
    const auto dest = destinations();
    for (auto _ : state) {
        CsvRecords records = px::csv::read(file);
        const auto mapping = px::csvmap::autoMap(records.front(), dest);
        records.erase(records.begin());
        _PHONE_IMPORT_ITEM* items = nullptr;
        const int n = phone::BuildImportItems(records, mapping, &items);
        benchmark::DoNotOptimize(items);
        phone::FreeImportItems(items, n);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_ReadAndMapContacts)->Unit(benchmark::kMillisecond);

void BM_ReadOnly(benchmark::State& state) {
    const std::string& file = contactFile();
    for (auto _ : state) benchmark::DoNotOptimize(px::csv::read(file));
}
BENCHMARK(BM_ReadOnly)->Unit(benchmark::kMillisecond);

// A plain RFC 4180 reader into vectors of strings: the yardstick.
void BM_PlainRfc4180(benchmark::State& state) {
    const std::string& file = contactFile();
    for (auto _ : state) benchmark::DoNotOptimize(benchcsv::plainRfc4180(file));
}
BENCHMARK(BM_PlainRfc4180)->Unit(benchmark::kMillisecond);

}}  // namespace

int main(int argc, char** argv) {
    // The heap's top is kept between rounds. Given back, a reader's time hangs on whether
    // the benchmark before it left the heap trimmed: every round then faults its pages in
    // anew, which made the plain reader four times as slow after a reader of few blocks.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
