// The CSV fuzz target's occasion road over its seeds and odd inputs, in every test run.
#include "occasion_road.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace { namespace PX_UNIT_ID {

TEST(OccasionFuzzReplay, SeedsAndOddInputsPassTheRoad) {
    std::vector<std::string> inputs = {
        "",
        "\"Message\",\"Date\",\"Year\",\"Type\",\"Recurring\"\r\n\"A\",\"02/29\",,\"1\",No",
        "Message,Date,Year\r\n,,\r\nx,9/9/9/9,\r\ny,12/31,9999\r\nz,1/1,99999\r\nw,-1/-1,-5",
        "Date,Year,Type\r\n7/4,1976,2147483648\r\n7/4,1976,-2147483649\r\n7.4,,99999999999999999999",
        std::string("Message,Date\r\n") + std::string(5000, 'q') + ",1/1",
        "a,b\r\n\"unclosed,1/1",
    };
    // The seeds are files of their own folder: a folder of folders would read as empty
    // inputs and replay nothing.
    const std::string seeds = FUZZ_SEEDS;
    std::size_t seedFiles = 0;
    for (const auto& e : std::filesystem::directory_iterator(seeds)) {
        ASSERT_TRUE(e.is_regular_file()) << e.path();
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        ASSERT_FALSE(s.str().empty()) << e.path();
        inputs.push_back(s.str());
        ++seedFiles;
    }
    EXPECT_GT(seedFiles, 0u);
    for (const std::string& bytes : inputs)
        for (bool byPosition : {false, true}) fuzzroad::occasionRoad(px::csv::read(bytes), byPosition);
    SUCCEED();
}

}}  // namespace
