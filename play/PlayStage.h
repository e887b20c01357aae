#pragma once

#include <cstddef>
#include <cstdint>

// The words the drawing controller and the game screen share, so neither includes the other:
// the controller announces its stage in these terms and the screen's parts listen.
namespace Controller {

// The stage of play.
enum class Stat : int32_t { Draw = 0, FillColor = 1 };

// Where the play of a level stands: what the controller's flags (`win`, `stat`,
// `canFillColor`, `isTapping`) say together. Only the controller moves it.
enum class Stage {
    None,            // no level in play: none built, or the one built cannot be played
    Outline,         // the outline waits for a press
    Drawing,         // the finger draws the outline
    AwaitingColour,  // a fill layer waits for a swatch tap
    ColourChosen,    // a colour is picked; the layer waits for a press
    Painting,        // the finger paints the layer
    Complete,        // every layer is done; the completion panel follows
    ComingSoon,      // past the last playable level
};

// What moves the stage; each event changes the flags one way (GameController::Apply).
enum class PlayEvent {
    Load,           // a level is being built: the outline, nothing won, no colour
    Press,          // the finger went down on the picture
    Release,        // the finger came up, or the layer ran out of dots
    FillLayer,      // a layer is done and a fill layer follows: it waits for a colour
    Pick,           // a swatch tap
    Undo,           // undo within the fill stage: the layer waits for a colour again
    UndoToOutline,  // undo from the first fill layer
    Complete,       // the last layer is done
    ComingSoon,     // nothing left that can be played
};

constexpr bool InPlay(Stage s) {
    return s == Stage::Outline || s == Stage::Drawing || s == Stage::AwaitingColour ||
           s == Stage::ColourChosen || s == Stage::Painting;
}
// The fill stage of a level in play.
constexpr bool Filling(Stage s) {
    return s == Stage::AwaitingColour || s == Stage::ColourChosen || s == Stage::Painting;
}
// A colour is picked for the fill layer in play.
constexpr bool ColourPicked(Stage s) {
    return s == Stage::ColourChosen || s == Stage::Painting;
}

// How the play of one level went, for the praise that ends it.
struct LevelRun {
    int undos = 0;
    double seconds = 0.0;  // from the build to the last dot
    size_t outlineDots = 0;
    size_t fillDots = 0;
    size_t regions = 0;
};

// What the game screen's helpers read of the play each frame: the press is rewritten by every
// input that draws (the finger, the keys), so it is read, not announced.
struct PlayView {
    Stage stage = Stage::None;
    bool tapping = false;  // the pen is held down, in any stage
    size_t dotsLeft = 0;   // of the outline or the fill layer in play
};

}  // namespace Controller
