/*
 * Runs the downloads of px::net against an HTTP server started inside the test, so a status comes
 * from a real exchange. A test first registers paths with their replies, then asks for them
 * through server.url(); a path never registered serves as the 404. Downloads into a string are
 * checked for status and body together, downloads into a file for what the file holds afterwards.
 */
#include "platform/download.h"

#include "httpserver.h"
#include "testenv.h"

#include <gtest/gtest.h>

namespace { namespace PX_UNIT_ID {

using px::net::DownloadStatus;
using px::test::HttpReply;
using px::test::LoopbackHttpServer;

TEST(Download, AddressCheck) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"http://example.org/a.csv", true},
        {"https://example.org", true},
        {"HTTP://EXAMPLE.ORG/x", true},
        {"webcal://example.org/feed.ics", false},  // the feed add-in rewrites it first
        {"ftp://example.org/a.csv", false},
        {"file:///etc/passwd", false},
        {"http://", false},
        {"example.org/a.csv", false},
        {"", false},
        {"C:\\contacts.csv", false},
    };
    for (const Case& c : cases) EXPECT_EQ(px::net::isHttpUrl(c.url), c.ok) << c.url;
}

TEST(Download, ServerAnswers) {
    LoopbackHttpServer server;
    server.add("/ok.csv", {200, "Name,Phone\r\nAnn,123\r\n"});
    // The third field holds whole header lines, each with its own CR LF; the body stays empty.
    server.add("/moved", {302, "", "Location: /ok.csv\r\n"});
    server.add("/broken", {500, "oops"});
    server.add("/gone", {410, "gone"});
    server.add("/loop", {302, "", "Location: /loop\r\n"});
    // 5000 bytes against the maxBytes of 4096 set below, so this reply must end as TooLarge.
    server.add("/big", {200, std::string(5000, 'x')});
    // Redirects must not leave http(s): a server could otherwise make us read local files.
    server.add("/tofile", {302, "", "Location: file:///etc/hostname\r\n"});

    struct Case {
        const char* path;
        DownloadStatus status;
        const char* body;
    } cases[] = {
        {"/ok.csv", DownloadStatus::Ok, "Name,Phone\r\nAnn,123\r\n"},
        {"/moved", DownloadStatus::Ok, "Name,Phone\r\nAnn,123\r\n"},
        {"/missing", DownloadStatus::NotFound, ""},
        {"/gone", DownloadStatus::NotFound, ""},
        {"/broken", DownloadStatus::HttpError, ""},
        {"/big", DownloadStatus::TooLarge, ""},
        {"/tofile", DownloadStatus::Failed, ""},
        {"/loop", DownloadStatus::Failed, ""},
    };
    px::net::DownloadOptions options;
    options.maxBytes = 4096;
    options.userAgent = "Test Agent";
    for (const Case& c : cases) {
        // Filled beforehand so that a failed download has to clear it: "stale" left behind would
        // not equal the expected "".
        std::string body = "stale";
        const auto r = px::net::download(server.url(c.path), body, options);
        EXPECT_EQ(r.status, c.status) << c.path << " " << r.detail;
        EXPECT_EQ(body, c.body) << c.path;
    }
    EXPECT_NE(server.lastRequest().find("User-Agent: Test Agent"), std::string::npos);
    EXPECT_NE(server.lastRequest().find("Accept: */*"), std::string::npos);
}

TEST(Download, StalledServerIsGivenUpAndCancelStops) {
    LoopbackHttpServer server;
    // The reply has to be held back longer than the one-second stall limit below, or the first
    // download would end as Ok.
    server.add("/slow", {200, "late", "", 4000});

    px::net::DownloadOptions stall;
    stall.stallSeconds = 1;
    std::string body;
    EXPECT_EQ(px::net::download(server.url("/slow"), body, stall).status, DownloadStatus::TimedOut);

    px::net::DownloadOptions cancel;
    int calls = 0;
    // Returns true for calls 1 and 2 and false from the third on, which cancels. The calls must
    // therefore come while the server is still silent.
    cancel.progress = [&](std::uint64_t, std::uint64_t) { return ++calls < 3; };
    EXPECT_EQ(px::net::download(server.url("/slow"), body, cancel).status, DownloadStatus::Cancelled);
    EXPECT_GE(calls, 3);
}

class DownloadToFile : public px::test::TempFolderTest {};

TEST_F(DownloadToFile, SavesOrKeepsTheOldFile) {
    LoopbackHttpServer server;
    server.add("/a.csv", {200, "new"});
    const std::string path = dir().write("temp.txt", "old");

    EXPECT_TRUE(px::net::downloadToFile(server.url("/a.csv"), path).ok());
    EXPECT_EQ(dir().read("temp.txt"), "new");

    // The download above replaced the content, so the old text is put back before the failing one.
    dir().write("temp.txt", "old");
    EXPECT_EQ(px::net::downloadToFile(server.url("/none"), path).status, DownloadStatus::NotFound);
    EXPECT_EQ(dir().read("temp.txt"), "old");

    // A folder that is gone: the bytes arrive but cannot be saved (root writes anywhere else).
    const auto r = px::net::downloadToFile(server.url("/a.csv"), dir().file("gone/temp.txt"));
    EXPECT_EQ(r.status, DownloadStatus::WriteFailed);
}

}}  // namespace
using PX_UNIT_ID::DownloadToFile;
