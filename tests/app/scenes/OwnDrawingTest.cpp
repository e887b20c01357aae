// A picture of the player's own, brought to the real home scene as a player would (dropped on
// the window), previewed, kept, played to its end in the drawing scene and deleted: the pack's
// progress and coins never move, and its records live under the drawing's own id.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/scenes/OwnLevelScene.h"
#include "frame/data/GameData.h"
#include "level/data/PlayerLevels.h"
#include "menus/drawings/PanelDrawing.h"
#include "menus/drawings/PanelDrawings.h"
#include "platform/localisation.h"
#include "platform/render/Png.h"
#include "platform/widgets/InputLayer.h"
#include "platform/widgets/SpriteWidget.h"
#include "play/GameUtils.h"
#include "play/controller/GameController.h"
#include "play/record/FinishRecord.h"
#include "play/snapshot/Library.h"
#include "play/ui/UI.h"
#include "tests/support/HomeSceneKit.h"
#include "tests/tools/image/DrawnPage.h"

namespace {

namespace fs = std::filesystem;
using Data::GameData;

// The home test kit with its home scene registered again and the drawing scene added. Both
// builders work on the same OwnPlay, which is how a drawing chosen at home reaches the scene that
// plays it.
struct OwnDrawing : HomeKit::Home {
    std::shared_ptr<App::OwnPlay> own = std::make_shared<App::OwnPlay>();

    OwnDrawing() : Home({.withAds = false, .fullSize = true}) {
        // Registered before EnterHome(), so that the home scene it enters is the one that was
        // given `own`. Both builders capture `this`, so neither may run once this object is being
        // destroyed.
        world.RegisterScene(App::kHomeScene,
                            [this](Engine::World& w) { App::BuildHomeScene(w, *assets, {}, own); });
        world.RegisterScene(App::kOwnLevelScene, [this](Engine::World& w) {
            App::BuildOwnLevelScene(w, *assets, {}, *own);
        });
        EnterHome();
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = (sandbox.dataDir / name).string();
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before its path is handed out. Binary mode keeps the picture's bytes as they are.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Frames go on while the worker imports: the loop is never held up.
    bool AwaitPreview(UI_Panel::PanelDrawing& preview) {
        // Waits up to 1000 rounds of at least 10 ms, about ten seconds or more. An idle import
        // counts only from the fourth frame on, so that one not yet started isn't taken for a
        // finished one. Two further frames let the preview show the outcome. True means only that
        // the import ended: a damaged picture gives true as well, so callers check Ready()
        // themselves.
        for (int i = 0; i < 1000; ++i) {
            Frame();
            if (!preview.import->Busy() && i > 2) {
                Frames(2);
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    std::string Message(UI_Panel::PanelDrawing& preview) { return preview.message->Text(); }
};

TEST(OwnDrawingTest, ADroppedPhotoIsPreviewedKeptPlayedAndDeletedWithoutTouchingThePack) {
    OwnDrawing h;
    GameData::SetLevel(4);
    // Brings the balance to exactly 30 whatever it was: with 12 coins it adds 18. The check after
    // the win relies on this number.
    GameData::AddCoin(30 - GameData::Coin());
    const std::vector<uint8_t> png = Engine::EncodePng(DrawnPage::Draw(640, 480));
    const std::string path = h.Write("my drawing.png", {png.begin(), png.end()});

    h.world.GetInput().PushDroppedFile(path);
    h.Frame();
    auto& preview = h.Panel<UI_Panel::PanelDrawing>();
    ASSERT_TRUE(preview.GetObject().ActiveSelf()) << "a drop opens the preview";
    ASSERT_TRUE(h.AwaitPreview(preview));
    ASSERT_TRUE(preview.Ready()) << h.Message(preview);
    // The drawn page is expected to give three regions, so a change to DrawnPage or to the import
    // can alter this count.
    EXPECT_NE(h.Message(preview).find("3 regions"), std::string::npos) << h.Message(preview);
    EXPECT_TRUE(preview.picture->HasSprite());
    h.Save("own-drawing-preview.png");
    EXPECT_FALSE(fs::exists(Data::PlayerLevels().Folder())) << "nothing is kept before Play";

    h.Tap(preview.playButton);
    h.Frames(3);
    const auto kept = Data::PlayerLevels().List();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].title, "my drawing");
    const int id = kept[0].id;
    auto& game = *Controller::GameController::Instance;
    auto& ui = *Controller::UI::Instance;
    ASSERT_TRUE(game.PlaysOwnLevel());
    EXPECT_EQ(game.CurrentLevel(), id);

    // Trace, then each region with the first swatch, to the end.
    const Engine::Vec2 picture{0.0f, 0.0f};
    // Each pass is one hold on the picture. If the palette is up, the first swatch is tapped, then
    // the finger stays down until the palette comes back or the game is won. The first pass finds
    // no palette and traces the lines; later ones fill regions. The limits of 20 passes and 3000
    // frames a hold make a stuck game fail at the assertion below and not hang.
    for (int layer = 0; !game.win && layer < 20; ++layer) {
        if (ui.colorPicker->ActiveSelf()) h.Tap(ui.colorItems[0]);
        h.Press(picture);
        for (int f = 0; f < 3000 && !game.win && !ui.colorPicker->ActiveSelf(); ++f) h.Frame();
        h.Release(picture);
    }
    ASSERT_TRUE(game.win);
    // The closing panel waits for kWinDelay after the win, so the test runs a second past it
    // before looking.
    h.Seconds(Controller::GameController::kWinDelay + 1.0f);
    EXPECT_TRUE(h.world.FindObject("PanelDrawingDone")->ActiveSelf());
    EXPECT_FALSE(ui.panelWin->GetObject().ActiveSelf()) << "the pack's panel pays coins";
    EXPECT_EQ(GameData::Level(), 4);
    EXPECT_EQ(GameData::Coin(), 30);
    // Both files are seen to exist here, so that their absence after the deletion means something.
    EXPECT_TRUE(fs::exists(Core::GameUtils::SnapshotPath(id)));
    EXPECT_TRUE(fs::exists(Data::FinishRecord::PathOf(id)));
    EXPECT_LT(Data::Library::Instance()->sList.size(), 1000u) << "the pack's list stays its size";

    // Back on the drawings page, the drawing shows its snapshot; deleting takes it all.
    h.Tap(h.Find("PanelDrawingDone/Card/DrawingsButton"));
    h.Frames(3);
    // Fetched only now that home is back. `preview`, `game` and `ui` belong to scenes since left,
    // so nothing from here on goes through them.
    auto& page = h.Panel<UI_Panel::PanelDrawings>();
    ASSERT_TRUE(page.GetObject().ActiveSelf());
    ASSERT_TRUE(page.rows[0].root->ActiveSelf());
    EXPECT_TRUE(page.rows[0].picture->HasSprite());
    h.Save("own-drawing-list.png");
    // The gallery shows it too, in a row of its own above the pack's.
    auto* shot = h.Find("PanelLevel/OwnDrawings/Drawing0/Picture").Get<Engine::ImageWidget>();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot->HasSprite());
    h.Tap(page.rows[0].deleteButton);
    EXPECT_TRUE(page.rows[0].root->ActiveSelf()) << "the first tap only asks";
    const std::string asked = page.message->Text();
    // Reading the title from the stored list also shows that the first tap deleted nothing: at(0)
    // would throw on an empty list.
    EXPECT_NE(asked.find(Data::PlayerLevels().List().at(0).title), std::string::npos) << asked;
    // A key with no entry in the tables would show up as its raw DRAWINGS_ name.
    EXPECT_EQ(asked.find("DRAWINGS_"), std::string::npos) << "the question is in the tables";
    EXPECT_TRUE(fs::exists(Core::GameUtils::SnapshotPath(id)));
    h.Tap(page.rows[0].deleteButton);
    EXPECT_FALSE(page.rows[0].root->ActiveSelf());
    EXPECT_TRUE(Data::PlayerLevels().List().empty());
    EXPECT_FALSE(fs::exists(Core::GameUtils::SnapshotPath(id)));
    EXPECT_FALSE(fs::exists(Data::FinishRecord::PathOf(id)));
}

// A chooser that gives no file says why in the player's language, its numbers filled in.
TEST(OwnDrawingTest, AChooserWithoutAFileSaysWhyInThePlayersLanguage) {
    OwnDrawing h;
    auto& page = h.Panel<UI_Panel::PanelDrawings>();
    auto& strings = h.world.GetSystem<Engine::Localisation>();
    // Each choice has no file, only a message key and perhaps values to fill in: "MB" with "64"
    // becomes "64 MB" in the German sentence.
    const struct {
        const char* language;
        UI_Panel::PanelDrawings::Choice choice;
        std::string shown;
    } cases[] = {
        {"fr",
         {std::nullopt, "DRAWINGS_NO_CHOOSER"},
         "Aucun sélecteur de fichiers n'est installé : dépose plutôt une image."},
        {"de",
         {std::nullopt, "DRAWINGS_FILE_TOO_LARGE", {{"MB", "64"}}},
         "Die Datei ist größer als 64 MB: versuch eine kleinere."},
        {"en", {std::nullopt, "DRAWINGS_CHOOSER_FAILED"}, "The file chooser could not start."},
    };
    page.GetObject().SetActive(true);
    for (const auto& c : cases) {
        ASSERT_TRUE(strings.SetLanguage(c.language));
        // Emptied for each case, because the wait below ends on any text and would otherwise stop
        // at once on the previous language's message.
        page.message->SetText("");
        // The choice is copied into the function, since the page keeps it beyond this pass and
        // lives longer than `cases`.
        page.choose = [choice = c.choice] { return choice; };
        page.OnAdd();
        // The answer may take some frames to arrive, so the loop draws on for up to 200 of them,
        // at least a second in all.
        for (int i = 0; i < 200 && page.message->Text().empty(); ++i) {
            h.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(page.message->Text(), c.shown) << c.language;
    }
}

// The drawings page and the preview are layers over home: a drop there still opens the
// picture, and one while an advert covers home is not taken.
TEST(OwnDrawingTest, APictureDroppedOnTheDrawingsPagesOpensItsPreview) {
    OwnDrawing h;
    // One closed circle is enough for a picture. Each copy is written under a different name,
    // since the name shown is what tells the drops apart.
    const std::string ring = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 9 9">)"
                             R"(<circle cx="4.5" cy="4.5" r="3" fill="none" stroke="#000"/></svg>)";
    auto& page = h.Panel<UI_Panel::PanelDrawings>();
    auto& preview = h.Panel<UI_Panel::PanelDrawing>();
    page.GetObject().SetActive(true);
    h.Frame();
    h.world.GetInput().PushDroppedFile(h.Write("first.svg", ring));
    h.Frame();
    ASSERT_TRUE(preview.GetObject().ActiveSelf()) << "a drop on the drawings page";
    ASSERT_TRUE(h.AwaitPreview(preview));
    EXPECT_EQ(preview.nameText->Text(), "first");

    // Dropped while the preview is still open, so the new picture has to replace the one on show
    // without a trip back to home.
    h.world.GetInput().PushDroppedFile(h.Write("second.svg", ring));
    h.Frame();
    ASSERT_TRUE(h.AwaitPreview(preview));
    EXPECT_EQ(preview.nameText->Text(), "second") << "a drop on the preview takes its place";

    // Both pages are closed first, leaving home alone under the advert. A preview that is open
    // afterwards could then only come from the third drop.
    preview.OnBack();
    page.GetObject().SetActive(false);
    Engine::Object& advert = h.world.CreateObject("Advert");
    // A bare input layer at a high depth is enough to play the advert's part: what matters is that
    // it sits on top, not what it draws.
    advert.Add<Engine::InputLayer>().depth = 1000;
    h.Frame();
    h.world.GetInput().PushDroppedFile(h.Write("third.svg", ring));
    h.Frame();
    EXPECT_FALSE(preview.GetObject().ActiveSelf()) << "an advert over home takes the drop";
}

TEST(OwnDrawingTest, APictureThatGivesNoLevelSaysWhyInThePlayersLanguageAndKeepsNothing) {
    OwnDrawing h;
    std::string shapes;
    // 700 circles go past the limit of 600 that the expected message names.
    for (int i = 0; i < 700; ++i) shapes += R"(<circle cx="5" cy="5" r="3" stroke="#000"/>)";
    // The four cases fail for different reasons: nothing drawn, a line that encloses nothing, a
    // PNG that ends after its eight-byte signature, and too many shapes.
    const struct {
        std::string name, bytes, en, fr;
    } cases[] = {
        {"blank.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 9 9"/>)",
         "The picture draws nothing.", "L'image ne dessine rien."},
        {"line.svg",
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 9 9"><path d="M1 1 L8 8" stroke="#000"/></svg>)",
         "No closed regions found: close the gaps in the lines.",
         "Aucune zone fermée : referme les trous dans les traits."},
        {"cut.png", "\x89PNG\r\n\x1a\n", "The picture is damaged or cut short.",
         "L'image est abîmée ou incomplète."},
        {"shapes.svg",
         R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 9 9">)" + shapes + "</svg>",
         "The picture has too many shapes (700, at most 600): try a simpler one.",
         "L'image a trop de formes (700, 600 au plus) : essaie une image plus simple."},
    };
    auto& preview = h.Panel<UI_Panel::PanelDrawing>();
    auto& strings = h.world.GetSystem<Engine::Localisation>();
    // The language is set before each round of pictures is opened, so the messages are made in it.
    // One preview serves all eight openings, so a message left from the case before would fail the
    // comparison.
    for (const char* language : {"en", "fr"}) {
        ASSERT_TRUE(strings.SetLanguage(language));
        for (const auto& c : cases) {
            preview.Open(h.Write(c.name, c.bytes));
            ASSERT_TRUE(h.AwaitPreview(preview)) << c.name;
            EXPECT_FALSE(preview.Ready()) << c.name;
            // `language` is a plain character pointer, so one side is made a std::string to
            // compare the text and not the addresses.
            EXPECT_EQ(h.Message(preview), language == std::string("en") ? c.en : c.fr)
                << language << ": " << c.name;
            EXPECT_FALSE(preview.playButton->GetObject().ActiveSelf()) << c.name;
        }
    }
    ASSERT_TRUE(strings.SetLanguage("en"));
    // Writing the file and removing it gives a path in the test's own folder that is sure to lead
    // nowhere.
    const std::string gone = h.Write("gone.png", "");
    fs::remove(gone);
    preview.Open(gone);
    ASSERT_TRUE(h.AwaitPreview(preview));
    EXPECT_FALSE(preview.Ready());
    // Checked last, so it covers every failed opening above: none of them may create the drawings
    // folder.
    EXPECT_FALSE(fs::exists(Data::PlayerLevels().Folder()));
}

}  // namespace

namespace {

TEST(OwnDrawingTest, AFullDrawingsFolderSaysSoInThePlayersLanguageOnPlay) {
    OwnDrawing h;
    const std::vector<uint8_t> png = Engine::EncodePng(DrawnPage::Draw(640, 480));
    auto& preview = h.Panel<UI_Panel::PanelDrawing>();
    ASSERT_TRUE(h.world.GetSystem<Engine::Localisation>().SetLanguage("de"));
    preview.Open(h.Write("cat.png", {png.begin(), png.end()}));
    ASSERT_TRUE(h.AwaitPreview(preview));
    ASSERT_TRUE(preview.Ready()) << h.Message(preview);
    // The folder is filled only after the preview is ready, so the limit is met at the tap on Play
    // and not during the import.
    const fs::path folder = Data::PlayerLevels().Folder();
    fs::create_directories(folder);
    // The files take consecutive ids from kFirstId up to kFirstId + kMaxLevels - 1, which uses up
    // every place. Their content is a bare "{}", so the count checked at the end can't depend on a
    // playable level inside.
    for (int i = 0; i < Data::PlayerLevels::kMaxLevels; ++i)
        std::ofstream(folder /
                      ("drawing_" + std::to_string(Data::PlayerLevels::kFirstId + i) + ".json"))
            << "{}";
    h.Tap(preview.playButton);
    h.Frames(2);
    EXPECT_TRUE(preview.GetObject().ActiveSelf()) << "nothing to play";
    EXPECT_EQ(h.Message(preview), "Du hast 500 Bilder, mehr passen nicht: lösch zuerst eines.");
    // The count is unchanged after the tap: the refused drawing was not added, and no older one
    // was dropped to make room.
    EXPECT_EQ(Data::PlayerLevels().Ids().size(),
              static_cast<size_t>(Data::PlayerLevels::kMaxLevels));
}

// Linux lists one directory per thread of the process under /proc/self/task, so counting the
// entries counts the running threads.
int Threads() {
    int count = 0;
    for ([[maybe_unused]] const auto& task : fs::directory_iterator("/proc/self/task")) ++count;
    return count;
}

// Quitting while a big photo is read: the game ends with the import, and no worker is left
// running on into a torn-down process.
TEST(OwnDrawingTest, QuittingMidImportLeavesNoWorkerRunning) {
    // At 3000 by 2250 this has about 22 times the pixels of the 640 by 480 page used elsewhere,
    // which keeps the import busy past the single frame drawn below.
    const std::vector<uint8_t> png = Engine::EncodePng(DrawnPage::Draw(3000, 2250));
    // Taken before the game exists, so the final comparison covers every thread the game starts,
    // not just the import's.
    const int before = Threads();
    {
        // The end of this block destroys the game, and that is the quit being tested.
        OwnDrawing h;
        const std::string path = h.Write("big.png", {png.begin(), png.end()});
        h.world.GetInput().PushDroppedFile(path);
        h.Frame();
        auto& preview = h.Panel<UI_Panel::PanelDrawing>();
        // If the import had already ended, the test would prove nothing about quitting in the
        // middle, so it stops here.
        ASSERT_TRUE(preview.import->Busy());
        EXPECT_GT(Threads(), before);
    }
    // Equal counts straight after the block mean the destructor waited for the worker to end and
    // did not leave it to finish by itself.
    EXPECT_EQ(Threads(), before);
}

}  // namespace
