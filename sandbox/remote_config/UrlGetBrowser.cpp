// Remote configuration in the browser: the page's own fetch through emscripten_fetch, run
// synchronously on the fetch's worker thread (allowed off the main thread).
#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <cstring>
#include <utility>

#include "platform/engine/Log.h"
#include "sandbox/remote_config/UrlGet.h"

namespace Sandbox {

std::pair<std::string, std::string> GetUrl(const RemoteConfigSettings& s,
                                           const std::atomic<bool>& cancelled) {
    if (cancelled.load()) return {{}, "cancelled"};
    // Only http and https reach the browser's fetch, as the native build allows no redirects
    // elsewhere; a page-relative URL is the page's own server.
    if (s.url.rfind("file:", 0) == 0) return {{}, "file URLs cannot be read in the browser"};
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS;
    attr.timeoutMSecs = static_cast<unsigned>(s.timeoutSeconds * 1000);
    const char* headers[] = {"Cache-Control", "no-cache", nullptr};
    attr.requestHeaders = headers;
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, s.url.c_str());
    if (!fetch) return {{}, "the browser could not start the fetch"};
    std::pair<std::string, std::string> result;
    if (fetch->status != 200) {
        result.second = fetch->status == 0
                            ? std::string("no answer (network, timeout or refused by the browser)")
                            : Engine::Str("HTTP status ", fetch->status);
    } else if (fetch->numBytes > static_cast<uint64_t>(s.maxBytes)) {
        result.second = Engine::Str("larger than ", s.maxBytes, " bytes");
    } else {
        result.first.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    }
    emscripten_fetch_close(fetch);
    return result;
}

}  // namespace Sandbox
#endif
