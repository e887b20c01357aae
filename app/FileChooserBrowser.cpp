// A page's file chooser: the page's own file input, opened from a tap, the chosen file copied
// into the page's memory under a folder of ours. A file dropped on the page's canvas comes
// the same way and reaches the game as a dropped file.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/threading.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "app/FileChooser.h"
#include "backends/sdl/BrowserPage.h"
#include "platform/engine/Log.h"
#include "tools/image/Drawing.h"
#include "tools/image/Picture.h"

namespace App {

namespace {

// The page writes each picture as "/picked/N/picture" (web/index.html).
constexpr std::string_view kPicked = "/picked/";
constexpr size_t kLimit = std::max(Photo::kMaxFileBytes, Photo::kMaxSvgBytes);

// One ask of the chooser, on the stack of the thread waiting for its answer.
struct Ask {
    std::mutex mutex;
    std::condition_variable answered;
    bool done = false;
    ChosenFile file;
};

std::string Extension(const std::string& fileName) {
    std::string ext = std::filesystem::path(fileName).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* known : {".svg", ".png", ".jpg", ".jpeg"})
        if (ext == known) return ext;
    return ".picture";
}

// The page's copy named by the picture's title, which the importer reads back from the name:
// a title is printable and short, and without separators it is one plain name in a folder
// of ours.
std::string TitleName(const std::string& fileName) {
    std::string title = Photo::DrawingTitle(fileName);
    std::replace_if(
        title.begin(), title.end(), [](char c) { return c == '/' || c == '\\'; }, ' ');
    title.erase(0, title.find_first_not_of(". "));
    return (title.empty() ? std::string("My drawing") : title) + Extension(fileName);
}

// What the page's copy of `name` became: its path, or why there is none (size below zero:
// the player closed the chooser).
ChosenFile Receive(const std::string& stored, const std::string& name, double size) {
    if (stored.empty() && size < 0) return {};
    if (size > static_cast<double>(kLimit))
        return {std::nullopt, "DRAWINGS_FILE_TOO_LARGE", {{"MB", std::to_string(kLimit >> 20)}}};
    const std::filesystem::path copy(stored);
    if (stored.empty() || !stored.starts_with(kPicked) || copy.lexically_normal() != copy ||
        copy.filename() != "picture")
        return {std::nullopt, "DRAWINGS_FILE_UNREADABLE"};
    const std::filesystem::path path = copy.parent_path() / TitleName(name);
    std::error_code error;
    std::filesystem::rename(copy, path, error);
    if (error) return {std::nullopt, "DRAWINGS_FILE_UNREADABLE"};
    return {path.string(), ""};
}

}  // namespace

bool HasFileChooser() {
    return true;
}

ChosenFile ChoosePictureFile() {
    // The answer comes on the page's thread: waiting there would never see it.
    if (emscripten_is_main_runtime_thread()) return {std::nullopt, "DRAWINGS_CHOOSER_FAILED"};
    Ask ask;
    // The page opens its chooser at once: still within the tap that asked for it.
    // clang-format off
    MAIN_THREAD_EM_ASM({ inkdots.choosePicture($0, $1); }, &ask, static_cast<double>(kLimit));
    // clang-format on
    std::unique_lock lock(ask.mutex);
    ask.answered.wait(lock, [&] { return ask.done; });
    return ask.file;
}

}  // namespace App

// Called by the page, on its thread, once for each ask.
extern "C" EMSCRIPTEN_KEEPALIVE void inkdots_picture_chosen(void* to, const char* stored,
                                                            const char* name, double size) {
    App::ChosenFile file = App::Receive(stored, name, size);
    auto& ask = *static_cast<App::Ask*>(to);
    std::lock_guard lock(ask.mutex);
    ask.file = std::move(file);
    ask.done = true;
    // Told under the lock: the waiter's stack holds the ask, gone as soon as it wakes.
    ask.answered.notify_one();
}

extern "C" EMSCRIPTEN_KEEPALIVE void inkdots_picture_dropped(const char* stored, const char* name,
                                                             double size) {
    const App::ChosenFile file = App::Receive(stored, name, size);
    if (file.path)
        Backend::PushDroppedFile(*file.path);
    else if (!file.why.empty())
        Engine::Log::Warning(
            Engine::Str("A picture dropped on the page is not opened: ", file.why));
}

extern "C" EMSCRIPTEN_KEEPALIVE double inkdots_picture_limit() {
    return static_cast<double>(App::kLimit);
}

#endif  // __EMSCRIPTEN__
