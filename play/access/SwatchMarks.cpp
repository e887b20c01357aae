#include "play/access/SwatchMarks.h"

#include <vector>

#include "frame/data/PlayOptions.h"
#include "platform/localisation.h"
#include "play/access/NamedColors.h"
#include "play/color/ColorItem.h"
#include "play/ui/UI.h"

namespace Item {

void SwatchMarks::OnEnable() {
    // Settings change on the home screen; the palette is shown afresh for every region.
    names_ = Data::PlayOptions::ColorNames();
    marks_ = Data::PlayOptions::ColorBlindAid();
    Refresh();
}

void SwatchMarks::Update() {
    // The mark follows the whole row, which the palette fills after it is shown.
    if (names_ || marks_) Refresh();
}

void SwatchMarks::Refresh() {
    const ColorItem* swatch = item.Get();
    if (!swatch) return;
    const auto show = [](Engine::Label& label, bool active, const std::string& text) {
        if (label.GetObject().ActiveSelf() != active) label.GetObject().SetActive(active);
        if (active && label.Text() != text) label.SetText(text);
    };
    if (Engine::Label* label = nameLabel.Get())
        show(*label, names_,
             names_ ? GetWorld().GetSystem<Engine::Localisation>().Get(
                          Data::NamedColors::Nearest(swatch->color).term)
                    : std::string());
    Engine::Label* label = markLabel.Get();
    if (!label) return;
    if (!marks_) {
        show(*label, false, {});
        return;
    }
    // The mark depends on the row: two blues on offer are B and B2.
    std::vector<Engine::Color> row;
    size_t index = 0;
    if (const Controller::UI* ui = Controller::UI::Instance.Get())
        for (const auto& ref : ui->colorItems)
            if (const ColorItem* other = ref.Get(); other && other->GetObject().ActiveSelf()) {
                if (other == swatch) index = row.size();
                row.push_back(other->color);
            }
    if (row.empty()) row.push_back(swatch->color);
    show(*label, true, Data::NamedColors::Mark(row, index));
    // Dark ink on light colours, white on dark ones.
    const Engine::Color c = swatch->color;
    const float light = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    label->color = light > 0.55f ? Engine::Color{0.1f, 0.1f, 0.12f, 1.0f}
                                 : Engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
}

}  // namespace Item
