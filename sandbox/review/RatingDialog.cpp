/*
 * Builds a modal five-star rating dialog out of widgets and reports the player's choice through a
 * callback. Tapping a star records the count, repaints the row and enables the submit button;
 * nothing is reported until the dialog closes. Submitting passes on the chosen count, while "Not
 * now", the back key or destruction from elsewhere passes 0. Each way out takes the callback from
 * its member before calling it, so it runs at most once.
 */
#include "sandbox/review/RatingDialog.h"

#include <string>

#include "platform/localisation.h"
#include "platform/names.h"
#include "platform/widgets/BackKey.h"
#include "platform/widgets/Build.h"
#include "platform/widgets/InputLayer.h"

namespace Sandbox {

namespace {

using Engine::Object;
using Engine::Vec2;
using Engine::World;

constexpr Engine::Color kInk{0.23f, 0.27f, 0.38f, 1.0f};
constexpr Engine::Color kMuted{0.45f, 0.5f, 0.6f, 1.0f};
constexpr Engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kCardWidth = 600.0f;
constexpr float kCardHeight = 620.0f;
constexpr float kStarSize = 88.0f;
// Distance between star centres, not edges: with stars 88 wide it leaves 16 units between
// neighbours.
constexpr float kStarGap = 104.0f;

using Engine::Build::Node;
using Engine::Build::Sliced;
using Engine::Build::Sprite;
using Engine::Build::Text;

// A star that chooses its count of stars when tapped.
class StarButton : public Engine::Component {
public:
    // A reference that is resolved at each tap, so a tap when the dialog can no longer be found
    // does nothing.
    Engine::Ref<RatingDialog> dialog;
    int stars = 0;
    void OnClick() {
        if (RatingDialog* d = dialog.Get()) d->Choose(stars);
    }
};

// A label that shows `term` in the player's language, as the store's own dialog would.
void Term(World& world, const std::string& name, Object* parent, Vec2 pos, const std::string& term,
          int fontSize, Engine::Color color, int depth) {
    Engine::Label& label = Text(world, name, parent, pos, "", fontSize, color, depth);
    // The label is created with no text of its own; the localisation component is given the term
    // to show.
    label.GetObject().Add<Engine::LocalizedLabel>().SetTerm(term);
}

}  // namespace

RatingDialog& RatingDialog::Open(World& world, std::function<void(int)> closed) {
    Object& root = world.CreateObject(Names::kRatingDialog);
    RatingDialog& dialog = root.Add<RatingDialog>();
    // Stored before any widget exists, so every later way of closing has it to call.
    dialog.closed_ = std::move(closed);
    // Every press, key and wheel turn is the dialog's while it shows.
    root.Add<Engine::InputLayer>().depth = kDepth;

    // Oversized so its rounded corners lie off any screen shape; it takes the pointer, so
    // nothing of the game below can be pressed.
    Engine::SpriteWidget& backdrop =
        Sliced(world, "Backdrop", &root, {}, "panel", {2400.0f, 3200.0f}, 64.0f, 1.0f, kDepth);
    backdrop.color = {0.12f, 0.14f, 0.22f, 0.55f};
    // The depths build upwards from here: backdrop at the base, panel one above, card contents two
    // above and button captions three above. A new widget must keep to this order to be drawn over
    // the panel.
    backdrop.raycastTarget = true;

    Object& card = Node(world, "Card", &root, {0.0f, 0.0f});
    Sliced(world, "Panel", &card, {}, "panel", {kCardWidth, kCardHeight}, 64.0f,
           kCardWidth / 512.0f, kDepth + 1);
    Sprite(world, "Store", &card, {0.0f, 200.0f}, "rate_store", {112.0f, 112.0f}, kDepth + 2);
    Term(world, "Title", &card, {0.0f, 100.0f}, "REVIEW_TITLE", 46, kInk, kDepth + 2);
    Term(world, "Subtitle", &card, {0.0f, 44.0f}, "REVIEW_TEXT", 28, kMuted, kDepth + 2);

    for (int i = 0; i < 5; ++i) {
        // Centres the row on the card: indices 0 to 4 give x of -208, -104, 0, 104 and 208. The
        // outermost edges reach 252, inside the card's half width of 300.
        const float x = (static_cast<float>(i) - 2.0f) * kStarGap;
        Engine::SpriteWidget& face =
            Sprite(world, "Star" + std::to_string(i + 1), &card, {x, -48.0f}, "rate_star_empty",
                   {kStarSize, kStarSize}, kDepth + 2);
        // Choose finds the stars to repaint by this index, so the slots must follow the left to
        // right order.
        dialog.starFaces_[static_cast<size_t>(i)] = face;
        auto& star = face.GetObject().Add<StarButton>();
        star.dialog = dialog;
        // Counts start at 1, which leaves 0 free to mean that no rating was given.
        star.stars = i + 1;
        face.GetObject().Add<Engine::Button>().onClick.Add(&star, &StarButton::OnClick);
    }

    Engine::SpriteWidget& notNow = Sliced(world, Names::kNotNow, &card, {-138.0f, -200.0f},
                                          "button_gray", {240.0f, 96.0f}, 44.0f, 1.0f, kDepth + 2);
    Engine::Button& notNowButton = notNow.GetObject().Add<Engine::Button>();
    notNowButton.onClick.Add(&dialog, &RatingDialog::NotNow);
    // The back key closes the dialog alone, as "Not now".
    notNow.GetObject().Add<Engine::BackKey>().button = notNowButton;
    Term(world, "NotNowText", &notNow.GetObject(), {0.0f, 4.0f}, "REVIEW_LATER", 34, kWhite,
         kDepth + 3);

    Engine::SpriteWidget& submitFace =
        Sliced(world, Names::kSubmit, &card, {138.0f, -200.0f}, "button_green", {240.0f, 96.0f},
               44.0f, 1.0f, kDepth + 2);
    Engine::Button& submit = submitFace.GetObject().Add<Engine::Button>();
    submit.onClick.Add(&dialog, &RatingDialog::Submit);
    // No star has been tapped yet, so submitting is blocked until Choose enables the button
    // through the reference stored next.
    submit.SetInteractable(false);
    dialog.submit_ = submit;
    Term(world, "SubmitText", &submitFace.GetObject(), {0.0f, 4.0f}, "REVIEW_SUBMIT", 34, kWhite,
         kDepth + 3);
    return dialog;
}

// May be called again and again before submitting; the last tap wins, and a lower count empties
// the stars above it.
void RatingDialog::Choose(int stars) {
    stars_ = stars;
    for (int i = 0; i < 5; ++i)
        if (Engine::SpriteWidget* face = starFaces_[static_cast<size_t>(i)].Get()) {
            // With a count of 3, indices 0 to 2 are filled and 3 and 4 are empty.
            const char* name = i < stars ? "rate_star" : "rate_star_empty";
            face->SetSprite(name);
            // The star's button would put its own face back as the pointer leaves it.
            if (Engine::Button* b = face->GetObject().Get<Engine::Button>())
                b->SetNormalSprite(name);
        }
    if (Engine::Button* submit = submit_.Get()) submit->SetInteractable(stars > 0);
}

void RatingDialog::Submit() {
    // Repeats the button's own condition, so a call without a chosen star neither closes the
    // dialog nor reports 0 as a submitted rating.
    if (stars_ > 0) Close(stars_);
}

void RatingDialog::NotNow() {
    Close(0);
}

void RatingDialog::Close(int stars) {
    // The member is emptied before the call, so neither a nested Close from inside the callback
    // nor the later OnDestroy can report a second time. The callback runs while the dialog still
    // exists, since destruction is requested only afterwards.
    if (auto closed = std::exchange(closed_, nullptr)) closed(stars);
    GetWorld().Destroy(GetObject());
}

// Covers removal that did not go through Close, so the opener still gets its answer. After a
// normal Close the member is already empty and nothing is called.
void RatingDialog::OnDestroy() {
    if (auto closed = std::exchange(closed_, nullptr)) closed(0);
}

}  // namespace Sandbox
