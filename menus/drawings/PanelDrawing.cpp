/*
 * Drives the preview from a chosen path to a kept level. Opening the panel or moving the slider
 * sends a request to the importer, and the frame update polls for the answer, which then fills the
 * picture, swatches and message. The last answer is held in shown_, which decides whether Play is
 * offered and supplies the text that gets kept. Widgets and collaborators are checked before use,
 * so a scene may leave some out.
 */
#include "menus/drawings/PanelDrawing.h"

#include <cstdio>
#include <stdexcept>

#include "level/data/PlayerLevels.h"
#include "platform/engine/Log.h"
#include "platform/localisation.h"
#include "platform/render/Sprite.h"

namespace UI_Panel {

namespace {
constexpr Engine::Color kMarkOn{0.23f, 0.27f, 0.38f, 1.0f};
constexpr Engine::Color kMarkOff{0.23f, 0.27f, 0.38f, 0.25f};
}  // namespace

void PanelDrawing::Awake() {
    if (Engine::Button* b = playButton.Get()) b->onClick.Add(this, &PanelDrawing::OnPlay);
    if (Engine::Button* b = backButton.Get()) b->onClick.Add(this, &PanelDrawing::OnBack);
    for (size_t i = 0; i < stops.size(); ++i)
        if (Engine::Button* b = stops[i].Get())
            b->onClick.Add([this, i] { OnStop(static_cast<int>(i)); }, this);
}

// Dropping the earlier answer makes Ready() false, so the previous picture can't be kept under the
// new one's preview.
void PanelDrawing::Open(const std::string& path) {
    path_ = path;
    stop_ = 0;
    shown_.reset();
    GetObject().SetActive(true);
    if (Engine::ImageWidget* image = picture.Get()) image->Clear();
    for (auto& s : swatches)
        if (s) s->GetObject().SetActive(false);
    if (Engine::Label* name = nameText.Get()) name->SetText("");
    MarkStops();
    Say(GetWorld().GetSystem<Engine::Localisation>().Get("DRAWING_READING"));
    if (import) import->Request(path_, Simplicity());
}

void PanelDrawing::Update() {
    if (!import) return;
    if (std::optional<Item::ImportedDrawing> done = import->Take()) Show(*done);
    // Set on every update, so Play follows shown_ without each change of it having to touch the
    // button.
    if (Engine::Button* play = playButton.Get()) play->GetObject().SetActive(Ready());
}

// Tapping the current stop, or any stop before a path was opened, asks for nothing. Stop 2 of 0 to
// 4 imports at simplicity 0.5. The earlier answer stays in shown_ until the new one arrives.
void PanelDrawing::OnStop(int stop) {
    if (stop == stop_ || path_.empty()) return;
    stop_ = stop;
    MarkStops();
    Say(GetWorld().GetSystem<Engine::Localisation>().Get("DRAWING_READING_AGAIN"));
    if (import) import->Request(path_, Simplicity());
}

// A failed keep returns before the panel closes, so the preview and its answer stay and Play can
// be tapped again.
void PanelDrawing::OnPlay() {
    if (!Ready() || !keep) return;
    int id = 0;
    try {
        id = keep(shown_->text);
    } catch (const Data::KeepError& e) {
        Engine::Log::Error(std::string("Own drawing not kept: ") + e.what());
        Say(GetWorld().GetSystem<Engine::Localisation>().Format(e.term, e.values));
        return;
    } catch (const std::runtime_error& e) {
        Engine::Log::Error(std::string("Own drawing not kept: ") + e.what());
        Say(e.what());
        return;
    }
    // The panel is hidden before the signal, so listeners run with it already closed.
    GetObject().SetActive(false);
    onKept(id);
}

void PanelDrawing::OnBack() {
    GetObject().SetActive(false);
    onClosed();
}

// A refused answer is stored too, which turns Ready() false. It returns before the lines below,
// which read drawing.level without a null check.
void PanelDrawing::Show(const Item::ImportedDrawing& drawing) {
    shown_ = drawing;
    if (!drawing.ok) {
        if (Engine::ImageWidget* image = picture.Get()) image->Clear();
        for (auto& s : swatches)
            if (s) s->GetObject().SetActive(false);
        Engine::Log::Info("Own drawing refused: " + drawing.why);
        // The player reads it in their language; an answer without a term says it as it is.
        Say(drawing.whyTerm.empty() ? drawing.why
                                    : GetWorld().GetSystem<Engine::Localisation>().Format(
                                          drawing.whyTerm, drawing.whyValues));
        return;
    }
    if (Engine::Label* name = nameText.Get()) name->SetText(drawing.title);
    if (Engine::ImageWidget* image = picture.Get(); image && render) {
        // The size is put back after the sprite is set, so the widget keeps its place in the
        // layout whatever the image measures.
        const Engine::Vec2 size = image->size;
        image->SetSprite(Engine::Sprite::FromImage(render(drawing.level, pictureSize)));
        image->size = size;
    }
    const auto& lists = drawing.level->colorInfo.levelColors;
    for (size_t i = 0; i < swatches.size(); ++i) {
        Engine::SpriteWidget* s = swatches[i].Get();
        if (!s) continue;
        // Swatch 7 is region 2, colour 1. A region with fewer than three colours leaves its
        // remaining swatches hidden.
        const size_t region = i / 3, k = i % 3;
        const bool shown = region < lists.size() && k < lists[region].colors.size();
        s->GetObject().SetActive(shown);
        if (shown) s->color = lists[region].colors[k];
    }
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%.1f", drawing.seconds);
    Say(GetWorld().GetSystem<Engine::Localisation>().Format(
        drawing.regions == 1 ? "DRAWING_SUMMARY_ONE" : "DRAWING_SUMMARY",
        {{"REGIONS", std::to_string(drawing.regions)},
         {"DOTS", std::to_string(drawing.dots)},
         {"SECONDS", seconds}}));
}

void PanelDrawing::Say(const std::string& text) {
    if (Engine::Label* m = message.Get()) m->SetText(text);
}

// The marks fill up like a bar: at stop 2, marks 0 to 2 are dark and the rest faint.
void PanelDrawing::MarkStops() {
    for (size_t i = 0; i < stopMarks.size(); ++i)
        if (Engine::SpriteWidget* mark = stopMarks[i].Get())
            mark->color = static_cast<int>(i) <= stop_ ? kMarkOn : kMarkOff;
}

}  // namespace UI_Panel
