/*
 * Shows the kept drawings in a fixed set of rows and passes new pictures to the preview. Refresh
 * reads the list again and rebuilds shown_, and row handlers find their drawing there by index, so
 * the two must stay in step. The file chooser runs on a thread of its own and leaves its answer in
 * a shared, locked slot, which the frame update empties. Typed paths and chosen files both end in
 * the same call to the preview.
 */
#include "menus/drawings/PanelDrawings.h"

#include <algorithm>
#include <thread>

#include "menus/drawings/PanelDrawing.h"
#include "platform/localisation.h"

namespace UI_Panel {

void PanelDrawings::Awake() {
    if (Engine::Button* b = addButton.Get()) b->onClick.Add(this, &PanelDrawings::OnAdd);
    if (Engine::Button* b = openButton.Get()) b->onClick.Add(this, &PanelDrawings::OnOpen);
    if (Engine::TextInput* input = pathInput.Get())
        input->onSubmit.Add(this, &PanelDrawings::OnOpen);
    if (Engine::Button* b = homeButton.Get())
        b->onClick.Add([this] { GetObject().SetActive(false); }, this);
    // Handlers capture the row's index, not its drawing, because Refresh can put another drawing
    // in the row. Each checks the index against shown_ first, since there may be fewer drawings
    // than rows.
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        if (Engine::Button* b = row.playButton.Get())
            b->onClick.Add(
                [this, i] {
                    if (i < shown_.size()) onPlay(shown_[i].id);
                },
                this);
        // A drawing is the player's own work: the first tap asks, a second one deletes.
        if (Engine::Button* b = row.deleteButton.Get())
            b->onClick.Add(
                [this, i] {
                    if (i >= shown_.size() || !remove) return;
                    // Tapping Delete on row 1 and then on row 2 only moves the question to row 2;
                    // a second tap in a row on the same one deletes.
                    if (armed_ != static_cast<int>(i)) {
                        armed_ = static_cast<int>(i);
                        if (Engine::Label* m = message.Get())
                            m->SetText(GetWorld().GetSystem<Engine::Localisation>().Format(
                                "DRAWINGS_DELETE_ASK", {{"NAME", shown_[i].title}}));
                        return;
                    }
                    // Refresh also disarms, so the drawing that moves up into this row needs two
                    // taps of its own.
                    remove(shown_[i].id);
                    Refresh();
                },
                this);
        if (Engine::TextInput* name = row.name.Get())
            name->onSubmit.Add(
                [this, i] {
                    const Engine::TextInput* field = rows[i].name.Get();
                    if (i >= shown_.size() || !rename || !field) return;
                    rename(shown_[i].id, field->Value());
                    Refresh();
                },
                this);
    }
}

// hasChooser has to be set before the page is enabled, as only here does it pick between the add
// button and the typed path.
void PanelDrawings::OnEnable() {
    if (Engine::Object* field = pathInput.Get() ? &pathInput->GetObject() : nullptr)
        field->SetActive(!hasChooser);
    if (Engine::Object* open = openButton.Get() ? &openButton->GetObject() : nullptr)
        open->SetActive(!hasChooser);
    if (Engine::Object* add = addButton.Get() ? &addButton->GetObject() : nullptr)
        add->SetActive(hasChooser);
    Refresh();
}

void PanelDrawings::Refresh() {
    // Rows may be about to change their drawings, so a pending delete must not carry over.
    armed_ = -1;
    if (Engine::Label* m = message.Get()) m->SetText("");
    shown_ = list ? list() : std::vector<Drawing>{};
    // This relies on list() giving the oldest first: ids 1, 2, 3 put 3 in row 0. With more
    // drawings than rows, the oldest have no row.
    std::reverse(shown_.begin(), shown_.end());  // newest first
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        Engine::Object* root = row.root.Get();
        if (!root) continue;
        const bool has = i < shown_.size();
        root->SetActive(has);
        if (!has) continue;
        if (Engine::TextInput* name = row.name.Get()) name->SetValue(shown_[i].title);
        if (Engine::ImageWidget* image = row.picture.Get()) {
            // Kept and put back, so neither a new snapshot nor clearing it alters the row's
            // layout.
            const Engine::Vec2 size = image->size;
            const Engine::Sprite picture = snapshot ? snapshot(shown_[i].id) : Engine::Sprite();
            if (picture)
                image->SetSprite(picture);
            else
                image->Clear();
            image->size = size;
        }
    }
}

void PanelDrawings::OnAdd() {
    if (!choose) return;
    {
        std::lock_guard lock(pending_->mutex);
        // One chooser at a time: further taps do nothing until the open one has answered.
        if (pending_->running) return;
        pending_->running = true;
        pending_->done.reset();
    }
    // The chooser is another program the player may keep open: the frames go on meanwhile.
    std::thread([pending = pending_, choose = choose] {
        // The thread holds its own copies of the slot and the function, not the panel, so it may
        // outlive the page. The lock is taken only after the choice, or Update would block while
        // the player browses.
        Choice choice = choose();
        std::lock_guard lock(pending->mutex);
        pending->running = false;
        pending->done = std::move(choice);
    }).detach();
}

void PanelDrawings::OnOpen() {
    Engine::TextInput* field = pathInput.Get();
    if (!field || field->Value().empty()) return;
    // Copied before the field is emptied, since the preview still needs it.
    const std::string path = field->Value();
    field->SetValue("");
    Bring(path);
}

void PanelDrawings::Bring(const std::string& path) {
    if (PanelDrawing* p = preview.Get()) p->Open(path);
}

void PanelDrawings::Update() {
    std::optional<Choice> choice;
    {
        std::lock_guard lock(pending_->mutex);
        // Moving from an optional leaves it engaged, so without the reset the same answer would be
        // taken again next frame.
        if (pending_->done) choice = std::move(pending_->done), pending_->done.reset();
    }
    if (!choice) return;
    // Tests whether there is a path at all; without one, the message gets the reason.
    if (choice->path)
        Bring(*choice->path);
    else if (Engine::Label* m = message.Get())
        // A chooser closed without a file says nothing: there is no term to look up.
        m->SetText(choice->why.empty() ? std::string()
                                       : GetWorld().GetSystem<Engine::Localisation>().Format(
                                             choice->why, choice->values));
}

}  // namespace UI_Panel
