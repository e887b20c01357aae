/*
 * Runs the authoring tool's commands through AuthorToolRun and compares exit codes, printed text
 * and the files left on disk. Fixtures are read in place when a command only reads them, and
 * copied into the tool's own directory before one rewrites them. Exit code 0 means the command did
 * its work, 1 that it ran and met a fault in its input, and 2 that the arguments were wrong and
 * the usage was printed. In the path and palette tests each step works on files left by the step
 * before, so their order matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "level/data/JsonText.h"
#include "level/data/LevelFile.h"
#include "tests/support/AuthorToolRun.h"
#include "tools/Command.h"

namespace {

namespace fs = std::filesystem;
// Reads back level and palette files alike under the level file's size limit.
std::string ReadFile(const std::string& path) {
    return Data::JsonText::ReadFile(path, Data::LevelFile::kMaxFileBytes);
}

const std::string kFixtures = std::string(INKDOTS_TEST_FIXTURES) + "/levels";

struct Tool : TestSupport::AuthorToolRun {
    explicit Tool(const std::string& name) : AuthorToolRun("author-tool", name) {}
    // Only the file name is kept, so "bad/no_points.json" lands as dir/no_points.json, and two
    // fixtures of the same name would replace each other. Overwriting lets a copy from an earlier
    // run be replaced; without it copy_file throws when the target exists.
    std::string Copy(const std::string& fixture) {
        const std::string to = dir + "/" + fs::path(fixture).filename().string();
        fs::copy_file(kFixtures + "/" + fixture, to, fs::copy_options::overwrite_existing);
        return to;
    }
};

TEST(LevelAuthorTool, HelpAndBadArguments) {
    Tool tool("args");
    EXPECT_EQ(tool.Run({"--help"}), 0);
    // These are matched as literal text, bars included, so rewording the help means changing this
    // list too.
    for (const char* command : {"level check", "level tree N", "path close|open|auto",
                                "palette convert", "palette export", "palette apply"})
        EXPECT_NE(tool.out.str().find(command), std::string::npos) << command;
    // Level numbers start at 1, so "0" is refused for tree, while layer and path indices start at
    // 0 and need "-1" to be out of range. The test creates no a.json: a result of 2 and not 1
    // shows that the arguments are judged before the file is opened.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"draw"},
        {"level"},
        {"level", "tree"},
        {"level", "tree", "0"},
        {"level", "tree", "two"},
        {"level", "check", "--frobnicate", "x"},
        {"path", "close", "a.json", "0"},
        {"path", "bend", "a.json", "0", "0"},
        {"path", "close", "a.json", "-1", "0"},
        {"palette", "apply", "x", "a.json"},
        {"palette", "convert"},
        {"palette", "export", "--out"},
    };
    for (const auto& args : bad) {
        EXPECT_EQ(tool.Run(args), 2) << testing::PrintToString(args);
        EXPECT_NE(tool.err.str().find("usage: inkdots-author"), std::string::npos)
            << testing::PrintToString(args);
    }
}

TEST(LevelAuthorTool, EachCommandsHelpPrintsItsUsage) {
    Tool tool("help");
    for (const Tools::Command& c : Tools::Commands()) {
        // The second form puts "check" before "-h" for every command, so the help flag has to win
        // even where "check" is not one of the command's own words.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{c.name, "--help"}, {c.name, "check", "-h"}}) {
            SCOPED_TRACE(testing::PrintToString(args));
            EXPECT_EQ(tool.Run(args), 0) << tool.err.str();
            EXPECT_NE(tool.out.str().find(c.usage), std::string::npos) << tool.out.str();
            // Help that was asked for goes to the output stream; the usage after a mistake goes to
            // the error stream.
            EXPECT_EQ(tool.err.str(), "");
        }
    }
}

TEST(LevelAuthorTool, CheckPrintsLayersOrErrorLines) {
    Tool tool("check");
    const std::string square = kFixtures + "/square.json";
    // A folder among the arguments is reported as skipped and does not turn the result into a
    // failure.
    EXPECT_EQ(tool.Run({"level", "check", square, kFixtures + "/bad"}), 0) << tool.err.str();
    // The totals add up over the layers: 41 + 6 = 47 dots. The smallest region's 6 dots are those
    // of the one fill path.
    EXPECT_EQ(tool.out.str(), square +
                                  ": ok, 2 layers, 47 dots, palette of 1 colour list\n"
                                  "  layer 0: outline, 1 path, 41 dots\n"
                                  "  layer 1: fill, 1 path, 6 dots\n"
                                  "  difficulty 2.46: 41 outline dots, 1 region (smallest 6 "
                                  "dots), 0 jumps\n" +
                                  kFixtures + "/bad: skipped (a folder)\n");
    const std::string broken = kFixtures + "/bad/broken.json";
    // The broken file comes first on purpose: the good one after it must still be checked, though
    // one failure is enough to make the result 1.
    EXPECT_EQ(tool.Run({"level", "check", broken, square}), 1);
    EXPECT_EQ(tool.err.str(), broken +
                                  ": bad JSON at line 4, column 16: unexpected '}'; "
                                  "expected '[', '{', or a literal\n");
    EXPECT_NE(tool.out.str().find(square + ": ok"), std::string::npos);
    // The catalogue of the fixtures names a missing file and two bad ones.
    EXPECT_EQ(tool.Run({"level", "check", "--dir", kFixtures}), 1);
    EXPECT_NE(tool.err.str().find(kFixtures + "/missing.json: cannot open"), std::string::npos);
    // Catalogue entries that load are still printed when others fail.
    EXPECT_NE(tool.out.str().find("/line.json: ok, 1 layer, 30 dots"), std::string::npos);
}

TEST(LevelAuthorTool, TreeOfABuiltLevel) {
    Tool tool("tree");
    EXPECT_EQ(tool.Run({"level", "tree", "1", "--dir", kFixtures}), 0) << tool.err.str();
    // The whole text is compared, so a change in indentation or wording fails here. The fill layer
    // sorts one below the outline, -1 against 0.
    EXPECT_EQ(tool.out.str(),
              "level_1\n"
              "  layer_0 (outline): 1 path\n"
              "    path_0: 41 dots, 7 shown, sorting order 0\n"
              "  layer_1 (fill): 1 path\n"
              "    path_0: 6 dots, 0 shown, sorting order -1\n");
    // Level 2 is in the catalogue but its file does not load, and the message names it by number.
    // For 9 only the exit code is checked.
    EXPECT_EQ(tool.Run({"level", "tree", "2", "--dir", kFixtures}), 1);
    EXPECT_NE(tool.err.str().find("level 2: its level file did not load; nothing built"),
              std::string::npos);
    EXPECT_EQ(tool.Run({"level", "tree", "9", "--dir", kFixtures}), 1);
}

TEST(LevelAuthorTool, PathEditsRewriteTheFile) {
    Tool tool("path");
    const std::string file = tool.Copy("line.json");
    EXPECT_EQ(tool.Run({"path", "close", file, "0", "0"}), 0) << tool.err.str();
    // The line starts as one curve of four points: anchors 0 and 3 with controls 1 and 2. Closing
    // appends the two controls of the curve back to the start, 4 + 2 = 6, each mirroring an
    // existing control through its anchor.
    EXPECT_EQ(tool.out.str(), file + ": layer 0, path 0: closed, 6 points\n");
    std::vector<Data::LevelFault> faults;
    auto level = Data::LevelFile::Load(file, faults);
    ASSERT_TRUE(level);
    const auto& closed = level->dataInfos[0].paths[0];
    EXPECT_TRUE(closed.isClosed);
    EXPECT_EQ(closed[4], (Engine::Vec2{4, 0}));   // 2 * (3, 0) - (2, 0)
    EXPECT_EQ(closed[5], (Engine::Vec2{-1, 0}));  // 2 * (0, 0) - (1, 0)
    // The edit writes the whole file again, so fields it does not touch, such as the name, have to
    // survive.
    EXPECT_NE(ReadFile(file).find("\"name\": \"Line\""), std::string::npos);
    // Closing twice counts as success and must not append another pair of controls.
    EXPECT_EQ(tool.Run({"path", "close", file, "0", "0"}), 0);
    EXPECT_NE(tool.out.str().find("already closed; unchanged"), std::string::npos);
    EXPECT_EQ(tool.Run({"path", "open", file, "0", "0"}), 0);
    level = Data::LevelFile::Load(file, faults);
    ASSERT_TRUE(level);
    EXPECT_FALSE(level->dataInfos[0].paths[0].isClosed);
    // Opening drops exactly the two points that closing added.
    EXPECT_EQ(level->dataInfos[0].paths[0].PointList(),
              (std::vector<Engine::Vec2>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(tool.Run({"path", "auto", file, "0", "0"}), 0) << tool.err.str();
    level = Data::LevelFile::Load(file, faults);
    ASSERT_TRUE(level);
    EXPECT_TRUE(level->dataInfos[0].paths[0].autoSetControlPoints);
    // Each anchor's controls at half way to its neighbour, then the two end controls
    // half way between their anchor and the next control.
    EXPECT_EQ(level->dataInfos[0].paths[0][1], (Engine::Vec2{0.75f, 0}));
    // Both controls first land at 1.5. The start one becomes (0 + 1.5) / 2 = 0.75, and the end one
    // then uses that new value: (3 + 0.75) / 2 = 1.875. Done in the other order they would be
    // 1.125 and 2.25.
    EXPECT_EQ(level->dataInfos[0].paths[0][2], (Engine::Vec2{1.875f, 0}));
    // The three loads above share this list, so one check covers them all.
    EXPECT_TRUE(faults.empty());
    // No such path; a bad file is reported and left as it was.
    EXPECT_EQ(tool.Run({"path", "close", file, "0", "3"}), 1);
    EXPECT_EQ(tool.err.str(), file + ": layer 0, path 3: no such path\n");
    const std::string broken = tool.Copy("bad/no_points.json");
    const std::string before = ReadFile(broken);
    EXPECT_EQ(tool.Run({"path", "close", broken, "0", "0"}), 1);
    // The fault is in layer 1 although the edit asked for layer 0: the whole file has to be valid
    // before any path is changed.
    EXPECT_EQ(tool.err.str(), broken + ": layer 1, path 1: the path has no points\n");
    EXPECT_EQ(ReadFile(broken), before);
    // No temporary file may stay behind, after a success or a refusal. The search covers the full
    // path, so the directory's own name must not contain ".tmp" either.
    for (const auto& entry : fs::directory_iterator(tool.dir))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST(LevelAuthorTool, PaletteConvertExportApply) {
    Tool tool("palette");
    const std::string asset = tool.dir + "/colordata.json";
    const std::string palettes = tool.dir + "/palettes.json";
    // The commands form a chain: convert writes the asset, export turns it into palettes.json, and
    // apply reads that file.
    EXPECT_EQ(tool.Run({"palette", "convert", kFixtures + "/palette", "--asset", asset}), 0)
        << tool.err.str();
    EXPECT_EQ(tool.Run({"palette", "export", "--asset", asset, "--out", palettes}), 0)
        << tool.err.str();
    const nlohmann::json exported = nlohmann::json::parse(ReadFile(palettes));
    ASSERT_EQ(exported.at("palettes").size(), 3u);
    // A palette is a list of colour lists. The third colour has eight digits, so its alpha is kept
    // by the export.
    EXPECT_EQ(exported["palettes"][0],
              nlohmann::json::parse(R"([["FF0000", "00FF00", "0000FF80"]])"));
    EXPECT_EQ(exported["palettes"][1].size(), 3u);

    const std::string level = tool.Copy("square.json");
    EXPECT_EQ(tool.Run({"palette", "apply", "1", level, "--palettes", palettes}), 0)
        << tool.err.str();
    std::vector<Data::LevelFault> faults;
    const auto applied = Data::LevelFile::Load(level, faults);
    ASSERT_TRUE(applied);
    // The square has one fill layer and began with one colour list. Palette 1 brings three, and
    // the spare ones are kept.
    ASSERT_EQ(applied->colorInfo.levelColors.size(), 3u);
    EXPECT_EQ(applied->colorInfo.levelColors[1].colors[0],
              (Engine::Color{0xaa / 255.0f, 0xbb / 255.0f, 0xcc / 255.0f, 1}));

    // Palettes are numbered from 0, so with three of them 2 is the last valid number.
    EXPECT_EQ(tool.Run({"palette", "apply", "7", level, "--palettes", palettes}), 1);
    EXPECT_EQ(tool.err.str(), palettes + ": has 3 palettes, no palette 7\n");
    // A level with two fill layers refuses a palette of one colour list.
    const std::string twoFills = tool.dir + "/two_fills.json";
    // The file is valid as written, with two colour lists for two fill layers. Only palette 0,
    // with its single list, is too short for it.
    Data::JsonText::WriteFileAtomic(
        twoFills, R"({"format": 1, "layers": [{"paths": [{"fillColor": true, "points": [[0, 0]]}]},
                    {"paths": [{"fillColor": true, "points": [[0, 0]]}]}],
                    "palette": [["111", "222", "333"], ["444", "555", "666"]]})");
    const std::string before = ReadFile(twoFills);
    EXPECT_EQ(tool.Run({"palette", "apply", "0", twoFills, "--palettes", palettes}), 1);
    EXPECT_EQ(tool.err.str(), twoFills +
                                  ": palette has 1 colour list for 2 fill layers (with "
                                  "palette 0; the file is left as it was)\n");
    EXPECT_EQ(ReadFile(twoFills), before);
    EXPECT_EQ(tool.Run({"palette", "convert", kFixtures + "/palette-broken", "--asset", asset}), 1);
    EXPECT_NE(tool.err.str().find("ColorData.json: line 2, column 19"), std::string::npos);
}

}  // namespace
