/*
 * Fetches a flat JSON object of settings on a worker thread and serves its values over a set of
 * defaults. Fetch reads a file or the web, parses the body on the worker and posts the outcome to
 * the world, where the shared state is updated before the caller's callback runs. Fetched values
 * stay out of sight until Activate copies them into the active set, which GetValue consults before
 * the defaults. The worker never touches the shared state itself, so that state needs no lock.
 */
#include "sandbox/remote_config/SandboxRemoteConfig.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/files.h"
#include "sandbox/remote_config/UrlGet.h"

namespace Sandbox {

namespace {

bool IsFileUrl(const std::string& url) {
    return url.size() >= 7 && std::equal(url.begin(), url.begin() + 7, "file://",
                                         [](char a, char b) { return std::tolower(a) == b; });
}

// A file:// URL is read by the game's own bounded reader rather than by libcurl, whose open
// of a FIFO would hold the worker, and the game's quit with it, for ever.
std::pair<std::string, std::string> GetFile(const RemoteConfigSettings& s) {
    std::string rest = s.url.substr(7);
    // Nine characters are "localhost" without its slash, so "localhost/etc/a" becomes the absolute
    // path "/etc/a". Any other host name fails the next test.
    if (rest.starts_with("localhost/")) rest.erase(0, 9);
    if (!rest.starts_with("/")) return {{}, "not a file of this machine"};
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        // Decodes an escape such as "%20" into one byte, here a space. A percent sign without two
        // hex digits after it is kept as it stands.
        if (rest[i] == '%' && i + 2 < rest.size() &&
            std::isxdigit(static_cast<unsigned char>(rest[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(rest[i + 2]))) {
            path += static_cast<char>(std::stoi(rest.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            path += rest[i];
        }
    }
    // An escape of "%00" decodes to a zero byte, which would end the name early wherever it is
    // used as a C string.
    if (path.find('\0') != std::string::npos) return {{}, "not a file name"};
    try {
        std::optional<std::string> text =
            Platform::ReadFileWithin(path, static_cast<size_t>(s.maxBytes));
        if (!text) return {{}, path + ": no such file"};
        return {std::move(*text), {}};
    } catch (const Platform::FileError& e) {
        return {{}, e.what()};
    }
}

// The URL as it may be logged: without a user name or password.
std::string Printable(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    const size_t hostStart = scheme + 3;
    const size_t hostEnd = url.find('/', hostStart);
    const size_t at = url.rfind('@', hostEnd == std::string::npos ? url.npos : hostEnd);
    if (at == std::string::npos || at < hostStart) return url;
    return url.substr(0, hostStart) + url.substr(at + 1);
}

}  // namespace

SandboxRemoteConfig::SandboxRemoteConfig(Engine::World& world, RemoteConfigSettings settings)
    : world_(world), settings_(std::move(settings)) {}

SandboxRemoteConfig::~SandboxRemoteConfig() {
    // Outcomes already posted may run after this object is gone; they hold the state by shared
    // pointer, see this flag and do nothing, not even call the callback.
    state_->alive = false;
    *cancelled_ = true;
    // Cancellation is set before the join so that a web transfer can stop early. The join is
    // required because the worker uses this object's world reference, and destroying a joinable
    // thread ends the program.
    if (worker_.joinable()) worker_.join();
}

// Merges into the existing defaults: a repeated key is replaced and other keys stay. Integers are
// stored as decimal text, so 5 becomes "5".
void SandboxRemoteConfig::SetDefaults(
    const std::map<std::string, std::variant<std::string, int>>& values) {
    for (const auto& [key, value] : values)
        defaults_[key] = std::holds_alternative<int>(value) ? std::to_string(std::get<int>(value))
                                                            : std::get<std::string>(value);
}

SandboxRemoteConfig::Document SandboxRemoteConfig::ParseDocument(std::string_view text) {
    Document doc;
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        doc.error = "not valid JSON";
        return doc;
    }
    if (!json.is_object()) {
        doc.error = "not a JSON object";
        return doc;
    }
    // Text is taken as it is and whole numbers become their decimal text. A fraction, boolean,
    // null, array or nested object rejects the document, and the values gathered so far are
    // cleared so that no partial set can be used.
    for (const auto& [key, value] : json.items()) {
        if (value.is_string())
            doc.values[key] = value.get<std::string>();
        else if (value.is_number_integer())
            doc.values[key] = value.dump();
        else {
            doc.values.clear();
            doc.error = "the value of \"" + key + "\" is not text";
            return doc;
        }
    }
    return doc;
}

std::string SandboxRemoteConfig::FileUrl(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string url = "file://";
    // Bytes are read as unsigned so that those of a non-ASCII name index the hex table correctly.
    // A space, 0x20, gives digits 2 and 0, hence "%20". Slashes stay unescaped as path separators,
    // and GetFile reverses the encoding.
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

void SandboxRemoteConfig::Fetch(std::function<void()> done) {
    // Assigning to a thread that is still joinable would end the program, so a second call blocks
    // its caller until the first worker finishes.
    if (worker_.joinable()) worker_.join();  // one fetch at a time; each ends by its timeout
    state_->status = Platform::FetchStatus::Pending;
    // The worker gets its own copies of the settings and callback, and shares ownership of the
    // state and the cancel flag.
    worker_ = std::thread([this, settings = settings_, state = state_, cancelled = cancelled_,
                           done = std::move(done)] {
        auto [body, error] =
            IsFileUrl(settings.url) ? GetFile(settings) : GetUrl(settings, *cancelled);
        Document doc;
        if (error.empty())
            doc = ParseDocument(body);
        else
            doc.error = std::move(error);
        world_.Post([state, settings, doc = std::move(doc), done] {
            if (!state->alive) return;
            if (doc.error.empty()) {
                state->status = Platform::FetchStatus::Success;
                state->fetched = doc.values;
            } else {
                state->status = Platform::FetchStatus::Failure;
                Engine::Log::Error(Engine::Str("Remote config: fetch of ", Printable(settings.url),
                                               " failed: ", doc.error));
            }
            // Runs after success and failure alike, with the status already set, so the callback
            // can read the status and call Activate.
            if (done) done();
        });
    });
}

void SandboxRemoteConfig::Activate() {
    // After a failed or unfinished fetch the active values stay as they were.
    if (state_->status == Platform::FetchStatus::Success) active_ = state_->fetched;
}

// A key found in neither map gives empty text, which a caller cannot tell from a value that is
// itself empty.
std::string SandboxRemoteConfig::GetValue(std::string_view key) {
    const std::string k(key);
    if (auto it = active_.find(k); it != active_.end()) return it->second;
    if (auto it = defaults_.find(k); it != defaults_.end()) return it->second;
    return {};
}

}  // namespace Sandbox
