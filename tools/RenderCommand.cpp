// `render`: a level's finished picture drawn from its vectors, as the picture view and the
// saved picture show it.
#include <nlohmann/json.hpp>
#include <ostream>

#include "level/data/JsonText.h"
#include "level/data/LevelFile.h"
#include "level/palette/HtmlColor.h"
#include "level/picture/PictureRender.h"
#include "platform/render/Png.h"
#include "tools/Command.h"

namespace Tools {

const char* const kRenderUsage =
    "  render LEVEL.json --size N -o FILE.png [--record level_N.json] [--original-colours]\n"
    "      draw the level's finished picture from its vectors, N pixels square, in the\n"
    "      colours of a finish record (the art's own without one, or with\n"
    "      --original-colours)\n";

namespace {

// As large as the game lets a finish record be.
constexpr size_t kMaxRecordBytes = 8u << 20;

// The painted colours of a finish record ("colors", one a fill layer).
bool ReadRecordColours(const std::string& file, std::vector<Engine::Color>& colours,
                       std::string& error) {
    // One handler covers both reading and parsing, since the JSON library's errors derive from
    // std::exception. On failure colours may already hold the entries before the bad one, so the
    // caller must not use it after false.
    try {
        const nlohmann::json j =
            nlohmann::json::parse(Data::JsonText::ReadFile(file, kMaxRecordBytes));
        // Anything that is not an object takes the end iterator, so the next test refuses it
        // together with an object that lacks the key.
        const auto list = j.is_object() ? j.find("colors") : j.end();
        if (list == j.end() || !list->is_array()) {
            error = file + ": no \"colors\" array";
            return false;
        }
        // The order of the array is kept, since an entry's position is its fill layer. The message
        // counts from 0 in the same way.
        for (size_t k = 0; k < list->size(); ++k) {
            Engine::Color c;
            if (!(*list)[k].is_string() ||
                !Data::HtmlColor::TryParse((*list)[k].get<std::string>(), c)) {
                error = file + ": colour " + std::to_string(k) + " is not a hex colour";
                return false;
            }
            colours.push_back(c);
        }
        return true;
    } catch (const std::exception& e) {
        error = file + ": " + e.what();
        return false;
    }
}

}  // namespace

int RenderCommand(const std::vector<std::string>& args, Context& context) {
    std::vector<std::string> rest;
    bool original = false;
    for (const std::string& a : args) {
        // This flag has no value, so it is taken out before Arguments::Read sees the list, and -o
        // is given its long name. "level.json -o a.png --original-colours" becomes "level.json
        // --out a.png" with original set.
        if (a == "--original-colours")
            original = true;
        else
            rest.push_back(a == "-o" ? "--out" : a);
    }
    const Arguments a = Arguments::Read(rest, {"size", "out", "record"});
    int size = 0;
    // Without --size the picture is 1024 pixels square. ReadIndex also stores the size it accepts.
    if (!a.error.empty() || a.positional.size() != 1 || !a.options.count("out") ||
        !ReadIndex(a.Option("size", "1024"), 16, 8192, size)) {
        context.err << "error: "
                    << (a.error.empty() ? "render needs LEVEL.json, --size 16..8192 and -o FILE"
                                        : a.error)
                    << "\n"
                    << kRenderUsage;
        return kBadArguments;
    }
    const std::string& file = a.positional[0];
    std::vector<Data::LevelFault> faults;
    const auto level = Data::LevelFile::Load(file, faults);
    // Faults are printed even when a level came back; only a missing level ends the command.
    for (const Data::LevelFault& f : faults) context.err << "error: " << f.Line() << "\n";
    if (!level) return kBadFile;
    if (!level->picture) {
        context.err << "error: " << file
                    << ": the level keeps no vector picture (convert it again with import-svg)\n";
        return kBadFile;
    }
    // Left empty, this list makes the renderer use the art's own colours. --original-colours wins
    // over --record, and the record is then not even opened.
    std::vector<Engine::Color> colours;
    if (a.options.count("record") && !original) {
        std::string error;
        if (!ReadRecordColours(a.Option("record", ""), colours, error)) {
            context.err << "error: " << error << "\n";
            return kBadFile;
        }
    }
    try {
        Engine::WritePngFile(a.Option("out", ""), Picture::Render(*level->picture, size, colours));
    } catch (const Engine::PngError& e) {
        context.err << "error: " << e.what() << "\n";
        return kBadFile;
    }
    return kOk;
}

}  // namespace Tools
