/*
 * Feeds the input bytes to the localisation table loader in one world kept across inputs; a
 * runtime_error counts as a refusal.
 */
#include <stdexcept>

#include "fuzz/FuzzInput.h"
#include "platform/engine/World.h"
#include "platform/localisation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    static Engine::World world;
    auto& strings = world.GetSystem<Engine::Localisation>();
    try {
        strings.LoadTable("xx", Fuzz::Text(data, size), "fuzz.json");
    } catch (const std::runtime_error&) {
    }
    return 0;
}
