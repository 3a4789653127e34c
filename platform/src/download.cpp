/*
 * Fetches an http or https address into memory with libcurl and, for the file variant, writes the
 * finished body to disk. The address is checked first, then one blocking transfer runs with a
 * Transfer record that both callbacks share. They note in it why they stopped the transfer; those
 * flags, then curl's code, then the HTTP status decide the result. A download that does not end as
 * ok leaves the body empty.
 */
#include "platform/download.h"

#include "platform/atomicfile.h"

#include <curl/curl.h>

#include <mutex>

namespace px::net {

namespace { namespace PX_UNIT_ID {

// Global setup must come before other libcurl use; call_once makes threads that arrive together
// wait for a single run. download() gets here through isHttpUrl(), ahead of curl_easy_init().
void initOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    std::string* body;
    const DownloadOptions* options;
    bool tooLarge = false;
    bool cancelled = false;
};

size_t onData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // The limit is inclusive: with maxBytes 10 and 8 bytes held, a chunk of 2 is kept and a chunk
    // of 3 ends the transfer.
    if (t->body->size() + n > t->options->maxBytes) {
        t->tooLarge = true;
        return 0;  // makes libcurl stop with a write error
    }
    t->body->append(data, n);
    return n;
}

int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (t->options->progress &&
        !t->options->progress(static_cast<std::uint64_t>(now), static_cast<std::uint64_t>(total))) {
        // A non-zero return makes libcurl abort; the flag lets download() tell this from a real
        // failure.
        t->cancelled = true;
        return 1;
    }
    return 0;
}

}}  // namespace

bool isHttpUrl(const std::string& url) {
    PX_UNIT_ID::initOnce();
    CURLU* u = curl_url();
    if (!u) return false;
    bool ok = false;
    // Flags 0 let curl guess no scheme, so "example.com/x" is refused rather than taken as http.
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK && host && *host) {
            const std::string s = scheme ? scheme : "";
            ok = s == "http" || s == "https";
        }
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(u);
    return ok;
}

DownloadResult download(const std::string& url, std::string& body, const DownloadOptions& options) {
    DownloadResult result;
    body.clear();
    if (!isHttpUrl(url)) {
        result.status = DownloadStatus::InvalidUrl;
        result.detail = "not an http or https address";
        return result;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.detail = "libcurl could not start";
        return result;
    }
    // Lives on this stack frame and points at the caller's body and options, which is enough
    // because curl_easy_perform() blocks until the transfer is over.
    PX_UNIT_ID::Transfer t{&body, &options};
    char error[CURL_ERROR_SIZE] = {};
    // libcurl keeps only the pointer to this list, so it is freed after the transfer.
    curl_slist* headers = curl_slist_append(nullptr, "Accept: */*");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (!options.userAgent.empty()) curl_easy_setopt(curl, CURLOPT_USERAGENT, options.userAgent.c_str());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    // A redirect must not lead to file:// or another scheme the caller never asked for.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    // Together with the next option this ends stalled transfers only; a slow but steady one has no
    // total time limit.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, options.stallSeconds);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, PX_UNIT_ID::onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    // Progress calls are off by default; without this onProgress would not run and could not
    // cancel.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, PX_UNIT_ID::onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);

    const CURLcode code = curl_easy_perform(curl);
    // Must be read before the handle is cleaned up.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.httpCode);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);

    // The flags come first because both callbacks also make curl return an error code, which would
    // otherwise be reported as Failed.
    if (t.cancelled) {
        result.status = DownloadStatus::Cancelled;
    } else if (t.tooLarge) {
        result.status = DownloadStatus::TooLarge;
        result.detail = "more than " + std::to_string(options.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        // A stall below one byte a second ends as CURLE_OPERATION_TIMEDOUT too.
        result.status = code == CURLE_OPERATION_TIMEDOUT ? DownloadStatus::TimedOut : DownloadStatus::Failed;
        result.detail = error[0] ? error : curl_easy_strerror(code);
    } else if (result.httpCode >= 400) {
        // An error page arrives with CURLE_OK, so only the status tells it from the wanted
        // content.
        result.status = result.httpCode == 404 || result.httpCode == 410 ? DownloadStatus::NotFound
                                                                         : DownloadStatus::HttpError;
        result.detail = "HTTP status " + std::to_string(result.httpCode);
    } else {
        result.status = DownloadStatus::Ok;
    }
    if (!result.ok()) body.clear();
    return result;
}

DownloadResult downloadToFile(const std::string& url, const std::string& path, const DownloadOptions& options) {
    std::string body;
    DownloadResult result = download(url, body, options);
    if (!result.ok()) return result;
    std::string error;
    // Reached only with a complete body, so a failed download leaves the file at path alone.
    if (!saveFileAtomic(path, body, &error)) {
        result.status = DownloadStatus::WriteFailed;
        result.detail = error;
    }
    return result;
}

}  // namespace px::net
