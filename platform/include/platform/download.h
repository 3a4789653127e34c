// Downloads over HTTP(S), the one place the system reaches the network: CSV files for
// the import wizards and calendar feeds for the feed add-in. libcurl does the work;
// callers see only whether the bytes arrived, and why not.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace px::net {

struct DownloadOptions {
    std::string userAgent;
    long connectTimeoutSeconds = 30;
    // A server that sends nothing for this long is given up, so no download waits forever.
    long stallSeconds = 30;
    std::uint64_t maxBytes = 64ull << 20;
    // Called as bytes arrive and at least a few times a second while waiting (keeps a
    // dialog painted); total is 0 while unknown. Returning false cancels.
    std::function<bool(std::uint64_t received, std::uint64_t total)> progress;
};

enum class DownloadStatus {
    Ok,
    InvalidUrl,   // not http or https, or no host
    Failed,       // no connection, endless redirects, broken transfer
    TimedOut,     // no connection in connectTimeoutSeconds, or silent for stallSeconds
    NotFound,     // the server answered 404 or 410: it has no such file
    HttpError,    // the server answered another status of 400 or more
    TooLarge,     // more than maxBytes
    WriteFailed,  // the bytes came but the file could not be saved
    Cancelled,
};

struct DownloadResult {
    DownloadStatus status = DownloadStatus::Failed;
    long httpCode = 0;
    std::string detail;  // libcurl's or the file system's words, for the log
    bool ok() const { return status == DownloadStatus::Ok; }
};

// True for an absolute http or https address with a host (what a browser would open).
bool isHttpUrl(const std::string& url);

// Follows redirects (http and https only), sends "Accept: */*".
DownloadResult download(const std::string& url, std::string& body, const DownloadOptions& options = {});

// The same, saved atomically to path; a failed save leaves any old file as it was.
DownloadResult downloadToFile(const std::string& url, const std::string& path,
                              const DownloadOptions& options = {});

}  // namespace px::net
