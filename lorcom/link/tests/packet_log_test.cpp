/*
 * Checks the packet log on disk: how a file name is built from a folder and a start time, what
 * each append adds to the file, and the results 1 and -1 that appends return.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "lorcom_link/packet_log.h"
#include "testenv.h"

using namespace lorcom::link;

TEST(PacketLog, FileNameCarriesTheSessionStart) {
    std::tm t{};
    // tm counts years from 1900 and months from 0, so month 2 prints as 03.
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 9;
    t.tm_min = 7;
    t.tm_sec = 3;
    EXPECT_EQ(PacketLog::FileName("/var/log/watch", t), "/var/log/watch/2024-03-05 090703.hex");
    EXPECT_EQ(PacketLog::FileName("/var/log/watch/", t), "/var/log/watch/2024-03-05 090703.hex");
    EXPECT_EQ(PacketLog::FileName("logs\\watch", t), "logs/watch/2024-03-05 090703.hex");
}

TEST(PacketLog, AppendsHexLinesAndText) {
    px::test::TempDir dir;
    PacketLog log;
    const std::uint8_t bytes[] = {0x03, 0x01, 0xFC};
    EXPECT_EQ(log.appendBytes(bytes, 3), 1);  // no file: nothing to do
    log.setFile(dir.file("a.hex"));
    EXPECT_EQ(log.appendBytes(bytes, 3), 1);
    EXPECT_EQ(log.appendText("Retry\n"), 1);
    // No bytes still gives a line end, which is the empty line closing the expected text.
    EXPECT_EQ(log.appendBytes(bytes, 0), 1);
    EXPECT_EQ(dir.read("a.hex"), "03 01 FC \nRetry\n\n");
}

TEST(PacketLog, UnwritableFileIsSkipped) {
    px::test::TempDir dir;
    PacketLog log;
    log.setFile(dir.file("missing/folder/a.hex"));
    const std::uint8_t bytes[] = {0x00};
    EXPECT_EQ(log.appendBytes(bytes, 1), -1);
    EXPECT_EQ(AppendLogLine(dir.file("missing/a.hex"), "x"), -1);
}
