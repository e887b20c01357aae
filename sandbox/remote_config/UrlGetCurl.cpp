// Remote configuration over libcurl, for every build but the browser's (UrlGetBrowser.cpp).
// libcurl and the dozens of libraries under it are opened on the first fetch over the web,
// not at start: most runs read their configuration from a file and never need them.
#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#include <dlfcn.h>
#include <strings.h>

#include <mutex>
#include <string>
#include <type_traits>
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

// The calls this file makes, found in the library once it is open.
struct Curl {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    std::string error;  // why it could not be opened; empty when open
};

// Opens libcurl on the first call and keeps it open for the run (it cannot be unloaded
// safely once initialised).
const Curl& OpenCurl() {
    static Curl curl;
    static std::once_flag opened;
    std::call_once(opened, [] {
        constexpr const char* kName = "libcurl.so.4";
        void* lib = dlopen(kName, RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* why = dlerror();
            curl.error = Engine::Str("cannot open ", kName, ": ", why ? why : "unknown");
            return;
        }
        bool complete = true;
        auto find = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            complete = complete && fn;
        };
        find(curl.global_init, "curl_global_init");
        find(curl.easy_init, "curl_easy_init");
        find(curl.easy_setopt, "curl_easy_setopt");
        find(curl.easy_perform, "curl_easy_perform");
        find(curl.easy_getinfo, "curl_easy_getinfo");
        find(curl.easy_cleanup, "curl_easy_cleanup");
        find(curl.easy_strerror, "curl_easy_strerror");
        find(curl.slist_append, "curl_slist_append");
        find(curl.slist_free_all, "curl_slist_free_all");
        if (!complete) {
            curl.error = Engine::Str(kName, " lacks a call this game makes");
            return;
        }
        curl.global_init(CURL_GLOBAL_DEFAULT);
    });
    return curl;
}

}  // namespace

std::pair<std::string, std::string> GetUrl(const RemoteConfigSettings& s,
                                           const std::atomic<bool>& cancelled) {
    const Curl& lib = OpenCurl();
    if (!lib.error.empty()) return {{}, lib.error};
    CURL* curl = lib.easy_init();
    if (!curl) return {{}, "libcurl could not start"};
    Download download;
    download.limit = static_cast<size_t>(s.maxBytes);
    download.cancelled = &cancelled;
    char message[CURL_ERROR_SIZE] = {};
    lib.easy_setopt(curl, CURLOPT_URL, s.url.c_str());
    // Only these schemes, and no redirects: the setting alone decides what is read. A libcurl
    // that cannot be held to them reads nothing.
#if LIBCURL_VERSION_NUM >= 0x075500
    const CURLcode schemes = lib.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
#else
    const CURLcode schemes =
        lib.easy_setopt(curl, CURLOPT_PROTOCOLS, CURLPROTO_HTTP | CURLPROTO_HTTPS | CURLPROTO_FILE);
#endif
    if (schemes != CURLE_OK || lib.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L) != CURLE_OK) {
        lib.easy_cleanup(curl);
        return {{},
                Engine::Str("libcurl cannot be limited to http, https and file without "
                            "redirects: ",
                            lib.easy_strerror(schemes))};
    }
    lib.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, s.connectTimeoutSeconds);
    lib.easy_setopt(curl, CURLOPT_TIMEOUT, s.timeoutSeconds);
    lib.easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.maxBytes));
    lib.easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    lib.easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    lib.easy_setopt(curl, CURLOPT_WRITEDATA, &download);
    lib.easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    lib.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
    lib.easy_setopt(curl, CURLOPT_XFERINFODATA, &download);
    // Always asked afresh.
    curl_slist* headers = lib.slist_append(nullptr, "Cache-Control: no-cache");
    lib.easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    const CURLcode code = lib.easy_perform(curl);
    long status = 0;
    const char* scheme = nullptr;
    if (code == CURLE_OK) {
        lib.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        lib.easy_getinfo(curl, CURLINFO_SCHEME, &scheme);
    }
    // A file has no status; over the web only 200 brings the configuration (a redirect, a
    // 201 or a 204 is an answer, but not the document).
    const bool web =
        scheme && (strcasecmp(scheme, "http") == 0 || strcasecmp(scheme, "https") == 0);
    lib.slist_free_all(headers);
    lib.easy_cleanup(curl);
    if (download.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return {{}, Engine::Str("larger than ", s.maxBytes, " bytes")};
    if (code != CURLE_OK) return {{}, message[0] ? message : lib.easy_strerror(code)};
    if (web && status != 200) return {{}, Engine::Str("the server answered ", status, ", not 200")};
    return {std::move(download.body), {}};
}

}  // namespace Sandbox
#endif
