#pragma once

// Guards on the engine's misuse points (an empty Ref dereferenced, a component added to a
// destroyed object, a second destroy). Live where NDEBUG is not set, that is in Debug and
// sanitizer builds; INKDOTS_ASSERTS=0 or 1 decides it elsewhere.
#ifndef INKDOTS_ASSERTS
#ifdef NDEBUG
#define INKDOTS_ASSERTS 0
#else
#define INKDOTS_ASSERTS 1
#endif
#endif

namespace Engine::detail {

// Prints "misuse: <what> (file:line)" to stderr and aborts.
[[noreturn]] void MisuseFailed(const char* what, const char* file, int line);

}  // namespace Engine::detail

#if INKDOTS_ASSERTS
#define INKDOTS_ASSERT(condition, what) \
    ((condition) ? static_cast<void>(0) : ::Engine::detail::MisuseFailed(what, __FILE__, __LINE__))
#else
#define INKDOTS_ASSERT(condition, what) static_cast<void>(0)
#endif
