// palette convert / export / apply: the palette asset's tools.
#include <iostream>
#include <ostream>
#include <stdexcept>

#include "level/data/JsonText.h"
#include "level/data/LevelFile.h"
#include "level/palette/ColorData.h"
#include "level/palette/HtmlColor.h"
#include "platform/engine/GccFalsePositives.h"
#include "tools/Command.h"
#include "tools/LevelEdit.h"

namespace Tools {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kPaletteUsage =
    "usage: inkdots-author palette convert DATA_DIR [--asset FILE]\n"
    "       inkdots-author palette export [--asset FILE] [--out FILE]\n"
    "       inkdots-author palette apply PALETTE_INDEX LEVEL_FILE [--palettes FILE]\n";

// Returns the exit code as well as printing, so a command can report and leave in one statement.
int UsageError(Context& context, const std::string& why) {
    context.err << "inkdots-author: " << why << "\n" << kPaletteUsage;
    return kBadArguments;
}

// Shared by the defaults of all three commands, so that export finds the asset convert wrote and
// apply finds the palettes export wrote.
std::string PaletteDir(const Context& context) {
    return context.contentDir + "/levels/palettes";
}

// The asset file: {"format": 1, "colors": [{"c1": ..., "c15": ...}, ...]}.
void WriteAsset(const Data::ColorData& data, const std::string& file) {
    Json colors = Json::array();
    for (const Data::ColorCodeHtml& record : data.colors) {
        // Keys count from 1 while At counts from 0: At(0) is written as "c1", At(1) as "c2".
        Json j = Json::object();
        INKDOTS_GCC_PR105651_BEGIN
        for (int i = 0; i < Data::ColorCodeHtml::kCount; ++i)
            j["c" + std::to_string(i + 1)] = record.At(i);
        INKDOTS_GCC_PR105651_END
        colors.push_back(std::move(j));
    }
    Data::JsonText::WriteFileAtomic(
        file, Data::JsonText::Pretty(Json{{"format", 1}, {"colors", colors}}));
}

// Turns the JSON library's exceptions into std::runtime_error with the file's name in front. They
// don't derive from it, and it is the only type Export catches.
void ReadAsset(const std::string& file, Data::ColorData& data) {
    const std::string text = Data::JsonText::ReadFile(file, Data::ColorData::kMaxFileBytes);
    try {
        // `text` is read outside the try block because the handler for parse errors needs it to
        // describe the place. That handler comes first, as parse_error derives from the general
        // exception type.
        const nlohmann::json document = nlohmann::json::parse(text);
        data.colors = document.at("colors").get<std::vector<Data::ColorCodeHtml>>();
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(file + ": " + Data::JsonText::DescribeParseError(e, text));
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(file + ": not a palette asset: " + e.what());
    }
}

// Gives an array of colour lists, each an array of hex strings: the form that apply copies
// unchanged into a level's "palette" member.
Json PaletteToJson(const Data::ColorInfo& info) {
    Json lists = Json::array();
    for (const Data::ColorCode& code : info.levelColors) {
        Json list = Json::array();
        for (const Engine::Color& c : code.colors) list.push_back(Data::HtmlColor::ToHex(c));
        lists.push_back(std::move(list));
    }
    return lists;
}

int Convert(const Arguments& a, Context& context) {
    if (a.positional.size() != 2) return UsageError(context, "palette convert needs DATA_DIR");
    Data::ColorData data;
    data.dataFolder = a.positional[1];
    const std::string asset = a.Option("asset", PaletteDir(context) + "/colordata.json");
    try {
        // The asset is written only after the conversion has finished, so a conversion that throws
        // leaves an existing asset as it was.
        data.Convert();
        WriteAsset(data, asset);
    } catch (const std::runtime_error& e) {
        context.err << e.what() << "\n";
        return kBadFile;
    }
    context.out << asset << ": " << data.colors.size() << " palette records\n";
    return kOk;
}

int Export(const Arguments& a, Context& context) {
    if (a.positional.size() != 1) return UsageError(context, "palette export takes no file names");
    Data::ColorData data;
    const std::string asset = a.Option("asset", PaletteDir(context) + "/colordata.json");
    const std::string out = a.Option("out", PaletteDir(context) + "/palettes.json");
    try {
        ReadAsset(asset, data);
        data.Export();
        Json palettes = Json::array();
        // The order matters: a palette's position in this array is the PALETTE_INDEX that apply
        // takes.
        for (const Data::ColorInfo& info : data.colorInfos) palettes.push_back(PaletteToJson(info));
        const std::string text =
            Data::JsonText::Pretty(Json{{"format", 1}, {"palettes", palettes}});
        // With "-" the JSON goes to the output stream and the closing summary line is skipped, so
        // the output can be piped on as pure JSON.
        if (out == "-") {
            context.out << text;
            return kOk;
        }
        Data::JsonText::WriteFileAtomic(out, text);
    } catch (const std::runtime_error& e) {
        context.err << e.what() << "\n";
        return kBadFile;
    }
    context.out << out << ": " << data.colorInfos.size() << " palettes\n";
    return kOk;
}

// Works in three stages: pick the palette, try it on a copy of the level's document, then change
// the level and save. The level file is written only in the last stage.
int Apply(const Arguments& a, Context& context) {
    int index = 0;
    if (a.positional.size() != 3 || !ReadIndex(a.positional[1], 0, 1 << 30, index))
        return UsageError(context, "palette apply needs PALETTE_INDEX (from 0) and LEVEL_FILE");
    const std::string file = a.Option("palettes", PaletteDir(context) + "/palettes.json");
    Json palette;
    std::string text;
    try {
        text = Data::JsonText::ReadFile(file, Data::ColorData::kMaxFileBytes);
        const Json document = Json::parse(text);
        const Json& palettes = document.at("palettes");
        // The library doesn't check a const array's bounds, so the index must be tested first:
        // with 3 palettes, 0 to 2 pass and 3 is refused.
        if (static_cast<size_t>(index) >= palettes.size()) {
            context.err << file << ": has " << palettes.size() << " palettes, no palette " << index
                        << "\n";
            return kBadFile;
        }
        // If "palettes" isn't an array, indexing it by number throws a type error, which is
        // reported below as "not a palettes file".
        palette = palettes[static_cast<size_t>(index)];
    } catch (const nlohmann::json::parse_error& e) {
        context.err << file << ": " << Data::JsonText::DescribeParseError(e, text) << "\n";
        return kBadFile;
    } catch (const nlohmann::json::exception& e) {
        context.err << file << ": not a palettes file: " << e.what() << "\n";
        return kBadFile;
    } catch (const std::runtime_error& e) {
        context.err << e.what() << "\n";
        return kBadFile;
    }
    LevelEdit level;
    if (!level.Open(a.positional[2], context)) return kBadFile;
    // Read the new palette the way a level file is read, so a bad colour is reported.
    Json probe = level.document;
    // `probe` is a copy, so a palette that fails to parse leaves the opened document untouched.
    probe["palette"] = palette;
    std::vector<Data::LevelFault> faults;
    const auto updated = Data::LevelFile::Parse(probe.dump(), level.path, faults);
    if (!updated) {
        for (const Data::LevelFault& fault : faults)
            context.err << fault.Line() << " (with palette " << index
                        << "; the file is left as it was)\n";
        return kBadFile;
    }
    // Both forms are updated together: Save checks the parsed level but writes the document.
    // Assigning to an existing "palette" member keeps its place in the file; a new one goes to the
    // end.
    level.document["palette"] = palette;
    level.level->colorInfo = updated->colorInfo;
    if (!level.Save(context)) return kBadFile;
    context.out << level.path << ": palette " << index << " applied, " << palette.size()
                << " colour lists\n";
    return kOk;
}

}  // namespace

// The subcommand word counts as a positional, so convert expects 2 of them, export 1 and apply 3.
int PaletteCommand(const std::vector<std::string>& args, Context& context) {
    const Arguments a = Arguments::Read(args, {"asset", "out", "palettes"});
    if (!a.error.empty()) return UsageError(context, a.error);
    if (a.positional.empty()) return UsageError(context, "palette needs convert, export or apply");
    if (a.positional[0] == "convert") return Convert(a, context);
    if (a.positional[0] == "export") return Export(a, context);
    if (a.positional[0] == "apply") return Apply(a, context);
    return UsageError(context, "unknown palette command '" + a.positional[0] + "'");
}

}  // namespace Tools
