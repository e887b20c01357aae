// The player's own drawings: the "My drawings" button of the home panel, the page listing
// them, the preview of a new picture, and the window taking dropped files.
#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/FileChooser.h"
#include "app/scenes/GameScene.h"
#include "app/scenes/HomeKit.h"
#include "app/scenes/OwnLevelScene.h"
#include "app/scenes/SceneKit.h"
#include "level/data/PlayerLevels.h"
#include "menus/drawings/DrawingImport.h"
#include "menus/drawings/DropTarget.h"
#include "menus/drawings/PanelDrawing.h"
#include "menus/drawings/PanelDrawings.h"
#include "platform/engine/Log.h"
#include "platform/localisation.h"
#include "platform/names.h"
#include "play/GameUtils.h"
#include "play/picture/PictureStage.h"
#include "play/record/FinishRecord.h"
#include "tools/image/Drawing.h"

namespace App::HomeKit {

namespace {

using Engine::Object;
using Engine::Pivot;
using Engine::World;

// The page's paper goes one below this, at kPageDepth + 4, so it covers the gallery row built
// here, which uses kPageDepth + 1 and + 2.
constexpr int kDrawingsDepth = kPageDepth + 5;
constexpr int kPreviewDepth = kPictureDepth + 5;
// Row centres step down by 175 from 220, so the fifth sits at -480. A sixth would land at -655,
// past the message line at -560.
constexpr int kRows = 5;
// Twelve regions fill two swatch rows, at -140 and -190. A third row at -240 would run into the
// simplicity heading at -260.
constexpr int kMaxRegions = 12;

// The whole import, as the worker thread runs it: nothing here touches the world. Its stages
// watch `cancel` and the time budget as they go.
Item::ImportedDrawing Import(const std::string& path, double simplify,
                             const std::atomic<bool>& cancel) {
    // One budget carries both the time limit and the address of `cancel` through the import. As a
    // local it outlives the call below, but the caller must keep `cancel` alive until this
    // function returns.
    const Svg::Budget budget(Photo::kBudgetSeconds, &cancel);
    const Photo::DrawingResult r = Photo::ImportDrawingFile(path, simplify, &budget);
    Item::ImportedDrawing out;
    out.ok = r.ok;
    out.why = r.why;
    // A refusal does not return early: the reason is filled in here and the remaining fields are
    // still copied below. `ok` therefore has to be tested before the level or text is used.
    if (!r.ok) {
        out.whyTerm = r.refusal.Term();
        out.whyValues = r.refusal.values;
    }
    out.text = r.text;
    out.title = r.title;
    out.level = r.level;
    out.regions = r.regions;
    // The total covers both kinds of dot: 300 outline dots and 700 fill dots give 1000.
    out.dots = r.outlineDots + r.fillDots;
    return out;
}

// The level as it will play: its dots built in a world of their own, each region in the
// picture's own colour, drawn `size` pixels square.
Engine::Image RenderLevel(std::shared_ptr<Data::LevelDataInfo> level, int size) {
    // The stage takes a catalogue and a level number, so the level is wrapped in a catalogue of
    // its own and asked for as number 1, whatever id it may later be stored under.
    auto catalogue = std::make_shared<Data::LevelData>();
    catalogue->lvDataList.push_back(std::move(level));
    // The look comes from the game scene, so dot sizes, paper and fill match a picture finished in
    // play. Changing them there changes this preview too.
    Data::PictureStage stage(catalogue, 1, std::nullopt, FinishedPictureLook());
    // A level that cannot be built still yields an image of the requested size, so the caller has
    // no separate failure to handle.
    if (!stage.Built()) return Engine::Image(size, size);
    stage.ShowAll();
    return stage.Render(size);
}

// Builds the page whole and leaves it switched off. The panel keeps references to the widgets it
// fills, and reaches the importer, the renderer and the store through the three functions set at
// the end.
UI_Panel::PanelDrawing& BuildPreview(World& world, Object& root) {
    Object& page = Kit::Node(world, "PanelDrawing", &root, {});
    auto& panel = page.Add<UI_Panel::PanelDrawing>();
    Paper(world, page, kPreviewDepth - 1);
    Object& area = Kit::Node(world, "Area", &page, {});
    Kit::AnchorTo(area, Pivot::Center, {});
    panel.nameText =
        Kit::Text(world, "Name", &area, {0.0f, 540.0f}, "", 52, Kit::kInk, kPreviewDepth + 1);
    Kit::Sliced(world, "Frame", &area, {0.0f, 200.0f}, "picture_blue", {600.0f, 600.0f}, 40.0f,
                0.6f, kPreviewDepth);
    // At 560 inside a 600 frame, the picture leaves a border of 20 on each side.
    auto& image = Kit::Node(world, "Picture", &area, {0.0f, 200.0f}).Add<Engine::ImageWidget>();
    image.size = {560.0f, 560.0f};
    image.depth = kPreviewDepth + 1;
    panel.picture = image;
    // Matches the side of the widget above; change the two together.
    panel.pictureSize = 560;

    // Each region's three offered colours, six regions a row.
    for (int region = 0; region < kMaxRegions; ++region) {
        // Region 7, for example, is column 1 of row 1: x is -275 + 110 = -165 and y is -140 - 50 =
        // -190. Its swatches then stand at -195, -165 and -135. Three of them span 90 of the 110
        // step, leaving 20 between regions.
        const float x = -275.0f + static_cast<float>(region % 6) * 110.0f;
        const float y = -140.0f - static_cast<float>(region / 6) * 50.0f;
        // Swatches go into one flat list, three to a region, so colour k of region r is at index
        // 3r + k: region 7's last colour is entry 23 of 36.
        for (int k = 0; k < 3; ++k)
            panel.swatches.emplace_back(Kit::Sprite(world, "Swatch", &area,
                                                    {x + static_cast<float>(k - 1) * 30.0f, y},
                                                    "swatch", {30.0f, 30.0f}, kPreviewDepth + 1));
    }

    Kit::Term(world, "Simplicity", &area, {0.0f, -260.0f}, "DRAWING_SIMPLICITY", 34, Kit::kInk,
              kPreviewDepth + 1);
    for (int i = 0; i < UI_Panel::PanelDrawing::kStops; ++i) {
        // Discs 84 wide at steps of 100 leave 16 between neighbouring taps. The row is centred for
        // five stops, running from -200 to 200; another count needs a new starting x.
        const float x = -200.0f + static_cast<float>(i) * 100.0f;
        // A faint disc takes the tap; the mark inside grows with the setting.
        Engine::SpriteWidget& hit =
            Kit::Sprite(world, "Stop" + std::to_string(i), &area, {x, -320.0f}, "swatch",
                        {84.0f, 84.0f}, kPreviewDepth + 1);
        hit.color = {0.23f, 0.27f, 0.38f, 0.08f};
        Object& stop = hit.GetObject();
        auto& button = Kit::Clicks(stop.Add<Engine::Button>());
        panel.stops.emplace_back(button);
        // Marks grow by 8 a stop: 30, 38, 46 and so on. They stay inside the 84 disc up to index
        // 6, which gives 78.
        const float side = 30.0f + 8.0f * static_cast<float>(i);
        // The mark is a child of the disc, so it follows it, and is pushed in the same order:
        // stops[i] and stopMarks[i] belong together.
        panel.stopMarks.emplace_back(
            Kit::Sprite(world, "Mark", &stop, {}, "swatch", {side, side}, kPreviewDepth + 2));
    }
    panel.message =
        Kit::Text(world, "Message", &area, {0.0f, -400.0f}, "", 30, Kit::kInk, kPreviewDepth + 1);
    panel.message->SetMaxWidth(640.0f);

    Engine::Button& back =
        Kit::PillButton(world, Names::kBackButton, &area, {-160.0f, -510.0f}, "button_gray",
                        {260.0f, 110.0f}, "PICTURE_BACK", kPreviewDepth + 1);
    Kit::BackTo(back);
    panel.backButton = back;
    panel.playButton =
        Kit::PillButton(world, Names::kPlayButton, &area, {160.0f, -510.0f}, "button_green",
                        {260.0f, 110.0f}, "DRAWINGS_PLAY", kPreviewDepth + 1);
    // Import is a plain function with no captures, so the worker thread is handed nothing that
    // belongs to this scene.
    panel.import = std::make_shared<Item::DrawingImport>(&Import);
    panel.render = &RenderLevel;
    // What gets stored is the drawing's text, not the built level or the rendered preview.
    panel.keep = [](const std::string& text) { return Data::PlayerLevels().Add(text); };
    page.SetActive(false);
    return panel;
}

// The panel gets its widgets and a set of functions for choosing, listing, renaming and removing,
// so file and store access is wired here in one place. Both ways of adding a picture are built,
// whether or not the platform has a chooser.
UI_Panel::PanelDrawings& BuildList(World& world, Object& root) {
    Object& page = Kit::Node(world, "PanelDrawings", &root, {});
    auto& panel = page.Add<UI_Panel::PanelDrawings>();
    Paper(world, page, kDrawingsDepth - 1);
    panel.homeButton = PageHeader(world, page, "DRAWINGS_TITLE", kDrawingsDepth);
    Object& area = Kit::Node(world, "Area", &page, {});
    // Hung from the top, under the header: a screen shorter than the design (a page with a
    // banner below it) keeps the controls clear of the title.
    Kit::AnchorTo(area, Pivot::Top, {0.0f, -640.0f});

    // The add button and the path field share the line at y 430 and overlap, so they cannot both
    // show; this flag tells the panel which case it is in.
    panel.hasChooser = HasFileChooser();
    panel.choose = [] {
        const ChosenFile chosen = ChoosePictureFile();
        // The reason and its values travel with the path, so a choice that gave no usable file can
        // still be explained on the page.
        return UI_Panel::PanelDrawings::Choice{chosen.path, chosen.why, chosen.values};
    };
    panel.addButton = Kit::PillButton(world, "AddButton", &area, {0.0f, 430.0f}, "button_green",
                                      {420.0f, 110.0f}, "DRAWINGS_ADD", kDrawingsDepth + 1);
    // Without a chooser, a path typed in.
    Engine::SpriteWidget& field =
        Kit::Sliced(world, "PathField", &area, {-80.0f, 430.0f}, "button_gray", {480.0f, 90.0f},
                    44.0f, 0.75f, kDrawingsDepth + 1);
    field.color = {1.0f, 1.0f, 1.0f, 0.6f};
    auto& input = Kit::Node(world, "PathInput", &area, {-80.0f, 430.0f}).Add<Engine::TextInput>();
    input.size = {480.0f, 90.0f};
    input.depth = kDrawingsDepth + 2;
    input.label = Kit::Text(world, "InputText", &input.GetObject(), {0.0f, 2.0f}, "", 28, Kit::kInk,
                            kDrawingsDepth + 3);
    input.label->SetMaxWidth(460.0f);
    // The input takes finished text rather than a term, so the string is looked up here, in the
    // language current when the page is built.
    input.placeholder = world.GetSystem<Engine::Localisation>().Get("DRAWINGS_PATH");
    input.characterLimit = 1024;
    panel.pathInput = input;
    // The field was made under the area, before the input existed. Moving it under the input lets
    // the two be shown and hidden as one, and the zero position centres it behind the text instead
    // of keeping its old offset.
    field.GetObject().SetParent(&input.GetObject());
    field.GetObject().SetLocalPosition({});
    panel.openButton = Kit::PillButton(world, "OpenButton", &area, {240.0f, 430.0f}, "button_blue",
                                       {140.0f, 90.0f}, "DRAWINGS_OPEN", kDrawingsDepth + 1);
    Kit::Term(world, "DropHint", &area, {0.0f, 350.0f}, "DRAWINGS_DROP", 30, Kit::kInk,
              kDrawingsDepth + 1);

    for (int i = 0; i < kRows; ++i) {
        // Centres run 220, 45, -130, -305, -480. Frames are 160 high, so 15 stays free between
        // rows.
        const float y = 220.0f - static_cast<float>(i) * 175.0f;
        Object& row = Kit::Node(world, "Drawing" + std::to_string(i), &area, {0.0f, y});
        UI_Panel::PanelDrawings::Row r;
        r.root = row;
        Kit::Sliced(world, "Frame", &row, {-240.0f, 0.0f}, "picture_gray", {160.0f, 160.0f}, 40.0f,
                    0.3f, kDrawingsDepth + 1);
        auto& picture =
            Kit::Node(world, "Picture", &row, {-240.0f, 0.0f}).Add<Engine::ImageWidget>();
        picture.size = {130.0f, 130.0f};
        picture.depth = kDrawingsDepth + 2;
        r.picture = picture;
        auto& name = Kit::Node(world, "Name", &row, {0.0f, 0.0f}).Add<Engine::TextInput>();
        name.size = {280.0f, 70.0f};
        name.depth = kDrawingsDepth + 2;
        name.label = Kit::Text(world, "NameText", &name.GetObject(), {}, "", 34, Kit::kInk,
                               kDrawingsDepth + 3);
        name.label->SetMaxWidth(270.0f);
        // The limit comes from the store's own constant, so the field and the store agree on how
        // long a title may be.
        name.characterLimit = static_cast<int>(Data::PlayerLevels::kMaxTitle);
        r.name = name;
        // This button spans 0 to 70 above the row's centre and the delete button -70 to -10, which
        // leaves 10 between two taps of very different consequence.
        r.playButton =
            Kit::PillButton(world, Names::kPlayButton, &row, {230.0f, 35.0f}, "button_green",
                            {180.0f, 70.0f}, "DRAWINGS_PLAY", kDrawingsDepth + 2);
        r.deleteButton =
            Kit::PillButton(world, "DeleteButton", &row, {230.0f, -40.0f}, "button_red",
                            {180.0f, 60.0f}, "DRAWINGS_DELETE", kDrawingsDepth + 2);
        // Rows are added top to bottom, so index 0 is the highest on the page.
        panel.rows.push_back(r);
    }
    panel.message =
        Kit::Text(world, "Message", &area, {0.0f, -560.0f}, "", 30, Kit::kInk, kDrawingsDepth + 1);

    // The store is read again at each call, so drawings added or removed since the last one are
    // reflected. The page receives just the id and title.
    panel.list = [] {
        std::vector<UI_Panel::PanelDrawings::Drawing> out;
        for (const auto& e : Data::PlayerLevels().List()) out.push_back({e.id, e.title});
        return out;
    };
    panel.snapshot = [](int id) {
        // With an error code, the check does not throw: a path that cannot be examined counts as
        // missing and gives an empty sprite.
        std::error_code error;
        if (!std::filesystem::exists(Core::GameUtils::SnapshotPath(id), error))
            return Engine::Sprite();
        return Core::GameUtils::LevelSprite(id);
    };
    panel.rename = [](int id, const std::string& name) {
        // A failed rename ends here as a log line, so the exception does not escape into the
        // panel's event handling. The panel gets no result back.
        try {
            Data::PlayerLevels().Rename(id, name);
        } catch (const std::exception& e) {
            Engine::Log::Error(Engine::Str("Drawing ", id, " not renamed: ", e.what()));
        }
    };
    // A drawing goes with its snapshot and finish record; nothing of the pack's is touched.
    panel.remove = [](int id) {
        std::error_code error;
        // The store entry goes first: if this throws, the files of a drawing that is still listed
        // are left in place.
        Data::PlayerLevels().Remove(id);
        // The error code keeps these removals from throwing, and an absent file is no error: a
        // drawing never finished may have no record to delete.
        std::filesystem::remove(Core::GameUtils::SnapshotPath(id), error);
        std::filesystem::remove(Data::FinishRecord::PathOf(id), error);
    };
    page.SetActive(false);
    return panel;
}

// The newest drawings in the gallery, above the pack's rows: a tap plays one, the arrow opens
// their page.
void BuildGalleryRow(World& world, Object& root, const std::function<void(int)>& play) {
    // The gallery page must already be under the root, or no row is made. HasOwnDrawings is the
    // same test BuildGallery uses to leave room, so the row and its space come and go together.
    Object* gallery = root.Find(Names::kPanelLevel);
    if (!gallery || !HasOwnDrawings()) return;
    std::vector<int> ids = Data::PlayerLevels().Ids();
    // Reversing puts the newest first as long as the store lists ids oldest first: 1, 2, 3, 4
    // shows 4, 3, 2.
    std::reverse(ids.begin(), ids.end());
    Object& row = Kit::Node(world, "OwnDrawings", gallery, {});
    // The row's top edge is at 445 and its bottom at 445 less its height, exactly where
    // BuildGallery starts the level list. Move one and the other has to follow.
    Kit::AnchorTo(row, Pivot::Center, {0.0f, 445.0f - kOwnDrawingsRowHeight * 0.5f});
    Kit::Term(world, "Title", &row, {-250.0f, 96.0f}, "DRAWINGS_TITLE", 30, Kit::kInk,
              kPageDepth + 2)
        .pivot = Pivot::Left;
    for (size_t i = 0; i < ids.size() && i < 3; ++i) {
        // Frames stand at -225, -40 and 145. The third ends at 230, just short of the arrow, whose
        // left edge is at 245.
        const float x = -225.0f + static_cast<float>(i) * 185.0f;
        Engine::SpriteWidget& frame =
            Kit::Sliced(world, "Drawing" + std::to_string(i), &row, {x, -14.0f}, "picture_gray",
                        {170.0f, 170.0f}, 40.0f, 0.3f, kPageDepth + 1);
        auto& picture =
            Kit::Node(world, "Picture", &frame.GetObject(), {}).Add<Engine::ImageWidget>();
        picture.size = {140.0f, 140.0f};
        picture.depth = kPageDepth + 2;
        std::error_code error;
        // Without a snapshot the frame stays empty but still gets its button below, so the drawing
        // can be played.
        if (std::filesystem::exists(Core::GameUtils::SnapshotPath(ids[i]), error))
            if (const Engine::Sprite shot = Core::GameUtils::LevelSprite(ids[i])) {
                picture.SetSprite(shot);
                // Set again after the sprite, so the picture stays 140 square whatever size
                // SetSprite leaves.
                picture.size = {140.0f, 140.0f};
            }
        auto& tap = Kit::Clicks(frame.GetObject().Add<Engine::Button>());
        // Both captures are copies: `play` is a reference parameter and `ids` a local, and neither
        // can be relied on by the time of a tap.
        tap.onClick.Add([play, id = ids[i]] { play(id); }, &tap);
    }
    Engine::Button& more = Kit::IconButton(world, "MoreButton", &row, {290.0f, -14.0f}, "icon_next",
                                           90.0f, kPageDepth + 2);
    // The page is looked up at the tap, and nothing happens if it is not found. `root` is held by
    // reference, which works because the button sits beneath it.
    more.onClick.Add(
        [&root] {
            if (Object* page = root.Find("PanelDrawings")) page->SetActive(true);
        },
        &more);
}

}  // namespace

bool HasOwnDrawings() {
    return !Data::PlayerLevels().Ids().empty();
}

// Call this after the gallery and the home panel are built: it looks both up by name and skips
// their additions when they are absent. The list comes before the gallery row, whose arrow opens
// it.
void BuildDrawings(World& world, Object& root, std::shared_ptr<OwnPlay> own) {
    UI_Panel::PanelDrawings& list = BuildList(world, root);
    UI_Panel::PanelDrawing& preview = BuildPreview(world, root);
    list.preview = preview;

    // The id is written to the shared `own` before the scene load, which is how the next scene
    // learns what to play. The captured pointer keeps that object alive; without one, a tap does
    // nothing.
    auto play = [&world, own](int id) {
        if (!own) return;
        own->id = id;
        world.LoadScene(kOwnLevelScene);
    };
    list.onPlay.Add(play, &list);
    // A newly kept picture takes the same path as a tap in the list, so it goes straight into
    // play.
    preview.onKept.Add(play, &preview);
    BuildGalleryRow(world, root, play);

    // The home panel's way in, under play.
    if (Object* center = root.Find("PanelHome/Center")) {
        Engine::Button& open =
            Kit::PillButton(world, "DrawingsButton", center, {0.0f, -295.0f}, "button_purple",
                            {330.0f, 78.0f}, "HOME_DRAWINGS", kHomeDepth + 1);
        // A checked reference rather than a raw pointer: if the page is gone by the time of a tap,
        // Get returns null and the tap is ignored.
        const Engine::Ref<Object> page(&list.GetObject());
        open.onClick.Add(
            [page] {
                if (Object* p = page.Get()) p->SetActive(true);
            },
            &open);
    }
    // A picture dropped anywhere on home, or on the drawings pages while they show (each a
    // layer of its own), opens its preview.
    for (Object* target : {&root, &list.GetObject(), &preview.GetObject()})
        target->Add<Item::DropTarget>().onDrop.Add(
            [ref = Engine::Ref<UI_Panel::PanelDrawing>(&preview)](const std::string& path) {
                if (UI_Panel::PanelDrawing* p = ref.Get()) p->Open(path);
            },
            &preview);
    // A one-time request to come back to this page. It is cleared before the page is shown, so a
    // later build of home does not open it again.
    if (own && own->openDrawings) {
        own->openDrawings = false;
        list.GetObject().SetActive(true);
    }
}

}  // namespace App::HomeKit
