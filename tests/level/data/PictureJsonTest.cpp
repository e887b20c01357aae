/*
 * Parses level texts built around one "picture" member and checks what Data::LevelFile::Parse
 * makes of it. LevelWith splices the picture text into a fixed level that loads by itself, so a
 * refusal in the fault cases is due to the picture. The tests cover a full read followed by a
 * write and a second read, a level with no picture, and a table of faults with the words each must
 * report.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/data/LevelFile.h"

namespace {

// One outline layer and one fill layer; `picture` is the "picture" member's text.
std::string LevelWith(const std::string& picture) {
    // The picture goes in after the palette and brings its own comma, so an empty argument leaves
    // the member out altogether instead of giving it an empty value. With one "fillColor" layer,
    // the only valid "layer" index is 0.
    return R"({"format": 1, "layers": [
      {"paths": [{"points": [[0, 0], [1, 0], [2, 0], [3, 0]]}]},
      {"paths": [{"fillColor": true, "points": [[0, 1], [1, 1], [2, 1], [3, 1]]}]}],
     "palette": [["FF0000", "00FF00", "0000FF"]])" +
           (picture.empty() ? "" : ", \"picture\": " + picture) + "}";
}

// Thirteen points: the start, then three for each of the four cubic sides (1 + 4 * 3). The last
// repeats the first.
const std::string kSquare = R"({"closed": true, "points": [[0,0],[1,0],[2,0],[3,0],[3,1],[3,2],
    [3,3],[2,3],[1,3],[0,3],[0,2],[0,1],[0,0]]})";

TEST(PictureJson, ReadsAndWritesEveryShapeField) {
    std::vector<Data::LevelFault> faults;
    const auto level = Data::LevelFile::Parse(
        LevelWith(R"({"source": "1F4A7.svg", "frame": [-1, -2, 4, 5], "shapes": [
          {"fill": "92D3F5", "rule": "evenodd", "layer": 0, "paths": [)" +
                  kSquare + R"(]},
          {"fill": "61B2E4", "layer": 0, "base": "92D3F5", "paths": [)" +
                  kSquare + R"(]},
          {"stroke": "000000", "width": 0.2, "cap": "butt", "paths": [{"points": [[0,0],[1,1],[2,2],[3,3]]}]}]})"),
        "level.json", faults);
    // The fault list may be empty even when parsing fails, so the message checks before it reads
    // faults[0].
    ASSERT_TRUE(level) << (faults.empty() ? "" : faults[0].Line());
    ASSERT_TRUE(level->picture);
    const Data::VectorPicture& p = *level->picture;
    EXPECT_EQ(p.source, "1F4A7.svg");
    EXPECT_FLOAT_EQ(p.maxY, 5.0f);
    ASSERT_EQ(p.shapes.size(), 3u);
    EXPECT_EQ(p.shapes[0].rule, Data::VectorPicture::Rule::EvenOdd);
    EXPECT_TRUE(p.shapes[0].contours[0].closed);
    EXPECT_EQ(p.shapes[0].contours[0].points.size(), 13u);
    EXPECT_TRUE(p.shapes[1].base.has_value());
    EXPECT_TRUE(p.shapes[2].stroke);
    // The stroke names no "layer", and -1 is how the parsed shape says that it belongs to none.
    EXPECT_EQ(p.shapes[2].fillLayer, -1);
    EXPECT_FLOAT_EQ(p.shapes[2].width, 0.2f);
    EXPECT_EQ(p.shapes[2].cap, Data::VectorPicture::Cap::Butt);
    // What the editing commands write reads back the same.
    const auto again =
        Data::LevelFile::Parse(Data::LevelFile::ToJson(*level, "").dump(), "again.json", faults);
    ASSERT_TRUE(again && again->picture);
    // Comparing the two dumps covers every field the writer puts out, without listing them here.
    EXPECT_EQ(Data::LevelFile::ToJson(*again, "").dump(),
              Data::LevelFile::ToJson(*level, "").dump());
}

TEST(PictureJson, ALevelWithoutAPictureStillLoads) {
    std::vector<Data::LevelFault> faults;
    const auto level = Data::LevelFile::Parse(LevelWith(""), "old.json", faults);
    ASSERT_TRUE(level);
    EXPECT_FALSE(level->picture);
}

TEST(PictureJson, AFaultNamesTheShapeAndWhatIsWrong) {
    // Ends in a comma because "shapes" follows it. The first two cases leave it out, since the
    // frame is what they get wrong.
    const std::string frame = R"("frame": [0, 0, 3, 3], )";
    // `what` is only a part of the message, so the words round it may change. In the "layer": 1
    // case the level has one fill layer, which makes 1 the first index out of range.
    const struct {
        std::string picture;
        std::string what;
    } cases[] = {
        {R"({"shapes": []})", "\"picture\" must be an object with \"frame\""},
        {R"({"frame": [0, 0, 0, 3], "shapes": []})", "each max above its min"},
        {"{" + frame + R"("shapes": [{"paths": []}]})", "shape 0: must have either"},
        {"{" + frame + R"("shapes": [{"fill": "12", "paths": []}]})", "shape 0: colour is not"},
        {"{" + frame + R"("shapes": [{"stroke": "000", "paths": []}]})", "needs a \"width\""},
        {"{" + frame + R"("shapes": [{"fill": "000", "layer": 1, "paths": []}]})",
         "of the level's 1 fill layers"},
        {"{" + frame + R"("shapes": [{"fill": "000", "base": "FFF", "paths": []}]})",
         "on a shape with a \"layer\""},
        {"{" + frame + R"("shapes": [{"fill": "000", "cap": "butt", "paths": []}]})",
         "\"cap\" must be"},
        {"{" + frame + R"("shapes": [{"fill": "000", "rule": "odd", "paths": []}]})",
         "\"rule\" must be"},
        {"{" + frame + R"("shapes": [{"fill": "000", "paths": [{"points": [[0,0],[1,1]]}]}]})",
         "shape 0: path 0 holds 2 points"},
        {"{" + frame + R"("shapes": [{"fill": "000", "paths": [{"points": [[0,"a"]]}]}]})",
         "point 0 is not two finite numbers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        // A fresh list for each case, so the count of one below belongs to this picture alone.
        std::vector<Data::LevelFault> faults;
        EXPECT_FALSE(Data::LevelFile::Parse(LevelWith(c.picture), "bad.json", faults));
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_NE(faults[0].Line().find("bad.json"), std::string::npos);
        EXPECT_NE(faults[0].Line().find(c.what), std::string::npos) << faults[0].Line();
    }
}

}  // namespace
