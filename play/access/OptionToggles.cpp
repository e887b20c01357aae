/*
 * Bridges on-screen toggles and the static PlayOptions store, with Get and Set mapping each Option
 * to its own accessor pair. Awake subscribes one shared handler to the toggles, OnEnable copies
 * stored values into them, and OnChanged copies differing values back.
 */
#include "play/access/OptionToggles.h"

#include "frame/data/PlayOptions.h"

namespace Item {

using Data::PlayOptions;

bool OptionToggles::Get(Option option) {
    switch (option) {
        case Option::Hints:
            return PlayOptions::Hints();
        case Option::ColorNames:
            return PlayOptions::ColorNames();
        case Option::ColorBlindAid:
            return PlayOptions::ColorBlindAid();
        case Option::ReducedMotion:
            return PlayOptions::ReducedMotion();
        case Option::LeftHanded:
            return PlayOptions::LeftHanded();
        case Option::LargeText:
            return PlayOptions::LargeText();
    }
    // Reached only by a value outside the enumerators; it reads as off.
    return false;
}

void OptionToggles::Set(Option option, bool value) {
    switch (option) {
        case Option::Hints:
            return PlayOptions::SetHints(value);
        case Option::ColorNames:
            return PlayOptions::SetColorNames(value);
        case Option::ColorBlindAid:
            return PlayOptions::SetColorBlindAid(value);
        case Option::ReducedMotion:
            return PlayOptions::SetReducedMotion(value);
        case Option::LeftHanded:
            return PlayOptions::SetLeftHanded(value);
        case Option::LargeText:
            return PlayOptions::SetLargeText(value);
    }
}

void OptionToggles::Awake() {
    for (const Row& row : rows)
        if (Engine::Toggle* t = row.toggle.Get()) t->onChange.Add(this, &OptionToggles::OnChanged);
}

void OptionToggles::OnEnable() {
    // Values go in without notifying: otherwise OnChanged would run in mid-loop and save rows that
    // still show old values.
    for (const Row& row : rows)
        if (Engine::Toggle* t = row.toggle.Get()) t->SetValueWithoutNotify(Get(row.option));
}

// Comparing with the stored value first limits writes to rows that really differ, normally the one
// just flipped.
void OptionToggles::OnChanged(bool) {
    // The handler does not say which toggle flipped: every row saves what it shows.
    for (const Row& row : rows)
        if (const Engine::Toggle* t = row.toggle.Get(); t && t->Value() != Get(row.option))
            Set(row.option, t->Value());
}

}  // namespace Item
