/*
 * Plays animations from a small JSON rig on a SkeletonAnimation component and checks part poses,
 * looping, completion, tracks and error reports. Most cases go through AnimStage, which parses the
 * rig, connects the completion signal to a counter and steps a World in 1/60 s frames. Others
 * parse damaged rigs directly, or go through the World's AnimationLibrary, which finds rigs by
 * name in a folder. Poses read from PartPose include the position of the owning object.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/animation.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrefsTestSupport.h"

namespace {

using Engine::SkeletonAnimation;

// A position key is time, x, y and a rotation key is time, degrees. Position keys replace the
// part's rest position instead of adding to it: halfway through "move" the arm is at x = 50, not
// 150. A part with no position key stays at rest, so "turn" leaves the arm at 100.
const char* kRig = R"({
  "name": "test",
  "parts": [
    {"name": "arm", "position": [100, 0]},
    {"name": "hand", "parent": "arm", "position": [50, 0]}
  ],
  "animations": {
    "move": {"duration": 1.0, "timelines": {"arm": {"position": [[0, 0, 0], [1, 100, 0]]}}},
    "turn": {"duration": 1.0, "timelines": {"arm": {"rotation": [[0, 0], [1, 90]]}}},
    "lift": {"duration": 2.0, "timelines": {"arm": {"position": [[0, 0, 50]]}}}
  }
})";

class Done : public Engine::Component {
public:
    int calls = 0;
    void OnDone() { ++calls; }
};

// The references are initialised from the world and the object, so the members must stay declared
// in this order.
struct AnimStage {
    Engine::World world;
    Engine::Object& o = world.CreateObject("anim");
    SkeletonAnimation& anim = o.Add<SkeletonAnimation>();
    Done& done = o.Add<Done>();
    AnimStage() {
        anim.SetRig(Engine::ParseRig(kRig, "test.json"));
        anim.onComplete.Add(&done, &Done::OnDone);
    }
    void Run(float seconds) {
        // Half a frame is added before the cut to int, so the count is rounded to the nearest
        // frame: 2.25 s gives 135.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) world.Step(1.0f / 60.0f);
    }
};

TEST(SkeletonAnimationTest, AnAnimationPlayedOnceEndsOnItsLastPose) {
    AnimStage s;
    ASSERT_TRUE(s.anim.SetAnimation(0, "move", false));
    s.world.Step(0.0f);  // starts run before updates
    s.Run(0.5f);
    EXPECT_TRUE(s.anim.IsPlaying(0));
    EXPECT_NEAR(s.anim.PartPose("arm").position.x, 50.0f, 2.0f);
    // Makes 1.1 s in all, past the 1 s duration. The track stops, the last key's pose stays in
    // place, and the completion is signalled once.
    s.Run(0.6f);
    EXPECT_FALSE(s.anim.IsPlaying(0));
    EXPECT_EQ(s.done.calls, 1);
    EXPECT_NEAR(s.anim.PartPose("arm").position.x, 100.0f, 1e-3f);
    // Another second on a finished track must not signal again.
    s.Run(1.0f);
    EXPECT_EQ(s.done.calls, 1);
}

TEST(SkeletonAnimationTest, ALoopingAnimationGoesOn) {
    AnimStage s;
    ASSERT_TRUE(s.anim.SetAnimation(0, "move", true));
    s.world.Step(0.0f);
    s.Run(2.25f);
    EXPECT_TRUE(s.anim.IsPlaying(0));
    // Passing the end of a loop is not a completion, although two have gone by.
    EXPECT_EQ(s.done.calls, 0);
    // 2.25 s is two whole loops and 0.25 s, which puts the arm at x = 25. The tolerances allow for
    // about one frame: 0.017 s, or 1.7 units.
    EXPECT_NEAR(s.anim.TrackTime(0), 0.25f, 0.02f);
    EXPECT_NEAR(s.anim.PartPose("arm").position.x, 25.0f, 2.0f);
}

TEST(SkeletonAnimationTest, ChildPartsFollowTheirParentAndHigherTracksWin) {
    AnimStage s;
    s.o.SetLocalPosition({10, 20, 0});
    ASSERT_TRUE(s.anim.SetAnimation(0, "turn", false));
    s.world.Step(0.0f);
    s.Run(1.0f);
    // The arm at (110, 20) turned a quarter: the hand 50 along it is straight above.
    const auto hand = s.anim.PartPose("hand");
    EXPECT_NEAR(hand.position.x, 110.0f, 1e-2f);
    EXPECT_NEAR(hand.position.y, 70.0f, 1e-2f);
    EXPECT_NEAR(hand.rotation, 90.0f, 1e-2f);
    ASSERT_TRUE(s.anim.SetAnimation(1, "lift", true));
    // Track 1 sets the arm's y to 50, and the object adds 20. No step lies between, so the new
    // track shows in the pose at once.
    EXPECT_NEAR(s.anim.PartPose("arm").position.y, 70.0f, 1e-2f);
    s.anim.ClearTrack(1);
    // With the higher track cleared the arm falls back to its rest height of 0, plus the object's
    // 20.
    EXPECT_NEAR(s.anim.PartPose("arm").position.y, 20.0f, 1e-2f);
}

TEST(SkeletonAnimationTest, AnUnknownAnimationLeavesTheTrackAsItWas) {
    AnimStage s;
    ASSERT_TRUE(s.anim.SetAnimation(0, "move", true));
    std::string error;
    auto old = Engine::Log::SetSink([&](Engine::LogLevel, std::string_view line) { error = line; });
    EXPECT_FALSE(s.anim.SetAnimation(0, "pen_42", true));
    Engine::Log::SetSink(old);
    EXPECT_NE(error.find("pen_42"), std::string::npos);
    // The failed call returned false and logged the name, and must leave the playing animation in
    // place.
    EXPECT_EQ(s.anim.CurrentAnimation(0), "move");
}

TEST(SkeletonAnimationTest, ABadRigNamesTheFileAndThePlace) {
    struct Row {
        const char* json;
        const char* mentions;
    };
    // Each row is broken in one way and names the words that the message must contain, such as the
    // path of the faulty entry.
    const Row rows[] = {
        {"{", "not valid JSON"},
        {R"({"parts": [{"name": "a", "parent": "b"}]})", "parts[0]"},
        {R"({"parts": [{"name": "a"}], "animations": {"x": {"timelines": {"b": {}}}}})",
         "no part \"b\""},
        {R"({"parts": [{"name": "a"}], "animations": {"x": {"timelines":
            {"a": {"position": [[1, 0, 0], [0, 1, 1]]}}}}})",
         "time order"},
        {R"({"parts": [{"name": "a", "size": "big"}]})", "parts[0].size"},
        {R"({"parts": [{"name": 3}]})", "parts[0]"},
    };
    for (const Row& row : rows) {
        try {
            // The JSON comes from memory; "bad.json" is only the label that the error has to
            // repeat.
            Engine::ParseRig(row.json, "bad.json");
            ADD_FAILURE() << row.json;
        } catch (const Engine::AnimationError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("bad.json"), std::string::npos) << what;
            EXPECT_NE(what.find(row.mentions), std::string::npos) << what;
        }
    }
}

TEST(SkeletonAnimationTest, TheShippedRigsCarryTheCelebrationAndEveryPenLoop) {
    Engine::World world;
    auto& library = world.GetSystem<Engine::AnimationLibrary>();
    library.LoadFolder(std::string(INKDOTS_CONTENT_DIR) + "/anims");
    auto win = library.Find("win");
    ASSERT_TRUE(win);
    ASSERT_TRUE(win->FindAnimation("Water"));
    auto pen = library.Find("pen");
    ASSERT_TRUE(pen);
    for (int id = 0; id < 8; ++id) {
        const auto* clip = pen->FindAnimation("pen_" + std::to_string(id));
        ASSERT_TRUE(clip) << id;
        // Guards the index on the next line.
        ASSERT_FALSE(clip->setup.empty());
        EXPECT_EQ(clip->setup[0].sprite, "pen" + std::to_string(id));
    }
    // Playing one by name from the library.
    Engine::Object& o = world.CreateObject("unlock");
    auto& anim = o.Add<SkeletonAnimation>();
    // No rig is set directly, so SetAnimation has to fetch it from the world's library by this
    // name.
    anim.rigName = "pen";
    EXPECT_TRUE(anim.SetAnimation(0, "pen_2", true));
}

}  // namespace

namespace {

TEST(SkeletonAnimationTest, AFolderLoadedLaterIsReadAtTheFirstLookUpAndAnAddedRigStillWins) {
    PrefsTest::TempFolder dir;
    ASSERT_FALSE(dir.Path().empty());
    // Each stream is a temporary that closes at the end of its statement, so the file is complete
    // before the library can read it.
    std::ofstream(dir.File("test.json")) << kRig;
    std::ofstream(dir.File("broken.json")) << "{";
    Engine::World world;
    auto& library = world.GetSystem<Engine::AnimationLibrary>();
    TestSupport::LogCapture log;
    library.LoadFolderLater(dir.Path());
    EXPECT_EQ(log.Text(), "");  // nothing read yet
    std::ofstream(dir.File("late.json")) << R"({"parts": [{"name": "a"}]})";
    ASSERT_TRUE(library.Find("test"));
    EXPECT_TRUE(library.Find("late"));  // what the folder holds at the look-up
    // The broken file is reported at the look-up and does not keep its neighbours from loading.
    EXPECT_NE(log.Text().find("broken.json"), std::string::npos) << log.Text();

    // A rig added after the folder replaces the folder's rig of that name.
    Engine::World second;
    auto& other = second.GetSystem<Engine::AnimationLibrary>();
    other.LoadFolderLater(dir.Path());
    auto replacement = std::make_shared<Engine::Rig>(*Engine::ParseRig(kRig, "t"));
    replacement->parts.pop_back();
    other.Add(replacement);
    // Compares shared pointers, so it must be the very rig that was added and not an equal one
    // read from the folder.
    EXPECT_EQ(other.Find("test"), replacement);
}

}  // namespace
