#include "play/access/SwatchMarks.h"

#include "frame/data/PlayOptions.h"
#include "platform/localisation.h"
#include "play/access/NamedColors.h"
#include "play/access/Patterns.h"
#include "play/color/ColorItem.h"

namespace Item {

namespace {

// Made once per pattern, at a size that stays sharp on the largest swatch.
const Engine::Sprite& SwatchPattern(Pattern pattern) {
    static const Engine::Sprite sprites[kPatternCount] = {
        Engine::Sprite::FromImage(SwatchPatternImage(Pattern::Stripes, 192)),
        Engine::Sprite::FromImage(SwatchPatternImage(Pattern::Dots, 192)),
        Engine::Sprite::FromImage(SwatchPatternImage(Pattern::Hatch, 192))};
    return sprites[static_cast<size_t>(pattern)];
}

}  // namespace

void SwatchMarks::OnEnable() {
    // Settings change on the home screen; the palette is shown afresh for every region.
    names_ = Data::PlayOptions::ColorNames();
    patterns_ = Data::PlayOptions::ColorBlindAid();
    Refresh();
}

void SwatchMarks::Update() {
    // The palette fills its swatches after it is shown.
    if (names_ || patterns_) Refresh();
}

void SwatchMarks::Refresh() {
    const ColorItem* swatch = item.Get();
    if (!swatch) return;
    if (Engine::Label* label = nameLabel.Get()) {
        if (label->GetObject().ActiveSelf() != names_) label->GetObject().SetActive(names_);
        if (names_) {
            const std::string text = GetWorld().GetSystem<Engine::Localisation>().Get(
                Data::NamedColors::Nearest(swatch->color).term);
            if (label->Text() != text) label->SetText(text);
        }
    }
    Engine::SpriteWidget* face = pattern.Get();
    if (!face) return;
    if (face->GetObject().ActiveSelf() != patterns_) face->GetObject().SetActive(patterns_);
    if (!patterns_) return;
    const Engine::Sprite& sprite = SwatchPattern(PatternOfSlot(slot));
    if (!(face->GetSprite() == sprite)) face->SetSprite(sprite);
    face->color = SwatchInk(swatch->color);
}

}  // namespace Item
