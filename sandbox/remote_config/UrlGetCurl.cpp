// Remote configuration over libcurl, for every build but the browser's (UrlGetBrowser.cpp).
#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#include <strings.h>

#include <mutex>
#include <utility>

#include "platform/engine/Log.h"
#include "sandbox/remote_config/UrlGet.h"

namespace Sandbox {

namespace {

struct Download {
    std::string body;
    size_t limit = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancelled = nullptr;
};

// Ends a transfer at once when the service goes, so quitting never waits for a timeout.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Download*>(user)->cancelled->load() ? 1 : 0;
}

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto& download = *static_cast<Download*>(user);
    const size_t bytes = size * count;
    if (download.body.size() + bytes > download.limit) {
        download.tooLarge = true;
        return 0;  // ends the transfer
    }
    download.body.append(data, bytes);
    return bytes;
}

}  // namespace

std::pair<std::string, std::string> GetUrl(const RemoteConfigSettings& s,
                                           const std::atomic<bool>& cancelled) {
    static std::once_flag globalInit;
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (!curl) return {{}, "libcurl could not start"};
    Download download;
    download.limit = static_cast<size_t>(s.maxBytes);
    download.cancelled = &cancelled;
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, s.url.c_str());
    // Only these schemes, and no redirects: the setting alone decides what is read. A libcurl
    // that cannot be held to them reads nothing.
#if LIBCURL_VERSION_NUM >= 0x075500
    const CURLcode schemes = curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
#else
    const CURLcode schemes = curl_easy_setopt(curl, CURLOPT_PROTOCOLS,
                                              CURLPROTO_HTTP | CURLPROTO_HTTPS | CURLPROTO_FILE);
#endif
    if (schemes != CURLE_OK || curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L) != CURLE_OK) {
        curl_easy_cleanup(curl);
        return {{},
                Engine::Str("libcurl cannot be limited to http, https and file without "
                            "redirects: ",
                            curl_easy_strerror(schemes))};
    }
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, s.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, s.timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.maxBytes));
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &download);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &download);
    // Always asked afresh.
    curl_slist* headers = curl_slist_append(nullptr, "Cache-Control: no-cache");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    const char* scheme = nullptr;
    if (code == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(curl, CURLINFO_SCHEME, &scheme);
    }
    // A file has no status; over the web only 200 brings the configuration (a redirect, a
    // 201 or a 204 is an answer, but not the document).
    const bool web =
        scheme && (strcasecmp(scheme, "http") == 0 || strcasecmp(scheme, "https") == 0);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (download.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return {{}, Engine::Str("larger than ", s.maxBytes, " bytes")};
    if (code != CURLE_OK) return {{}, message[0] ? message : curl_easy_strerror(code)};
    if (web && status != 200) return {{}, Engine::Str("the server answered ", status, ", not 200")};
    return {std::move(download.body), {}};
}

}  // namespace Sandbox
#endif
