/*
 * Measures what objects cost the engine's World in time and memory, and how long a step takes when
 * few components have work to do. The replaced global operator new adds up requested bytes, and
 * the benchmarks add the engine's pool bytes to that sum; the difference between two readings
 * around a build gives the bytes per object.
 */
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/engine/World.h"

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Counts heap bytes so the benchmarks can report what one object costs.
namespace {
// Only grows: frees are not subtracted, so a difference also counts temporary blocks already
// released. Relaxed order is enough because no other data is published through it.
std::atomic<size_t> g_allocated{0};
}  // namespace

void* operator new(size_t n) {
    g_allocated.fetch_add(n, std::memory_order_relaxed);
    if (void* p = std::malloc(n)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
// The size is ignored, as the total counts requests only. Both deletes must use free because
// operator new takes its memory from malloc.
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

namespace {

struct SmallA : Engine::Component {
    int value = 0;
};
struct SmallB : Engine::Component {
    float weight = 1.0f;
};
struct Stepper : Engine::Component {
    int steps = 0;
    void Update() override { ++steps; }
};

void BM_CreateObjects(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine::World world;
    size_t bytes = 0;
    bool first = true;
    for (auto _ : state) {
        const size_t before = g_allocated.load() + Engine::detail::PoolBytesInUse();
        Engine::Object& parent = world.CreateObject("parent");
        world.Build([&] {
            for (int i = 0; i < n; ++i) {
                Engine::Object& o = world.CreateObject("dot", &parent);
                o.Add<SmallA>();
                o.Add<SmallB>();
            }
        });
        // Pooled blocks in use plus fresh heap bytes; later rounds reuse the heap of the first.
        if (first) bytes = g_allocated.load() + Engine::detail::PoolBytesInUse() - before;
        first = false;
        // Inside the timed loop, so the time per object covers destruction as well as creation.
        world.DestroyImmediate(parent);
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["us_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The counter becomes elapsed time divided by millions of objects, that is microseconds each:
    // 10 ms for one round of 20,000 gives 0.01 / 0.02 = 0.5.
    state.counters["us_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["bytes_per_object"] = static_cast<double>(bytes) / n;
}
BENCHMARK(BM_CreateObjects)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_FrameIdle(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine::World world;
    const size_t before = g_allocated.load() + Engine::detail::PoolBytesInUse();
    Engine::Object& parent = world.CreateObject("parent");
    world.Build([&] {
        for (int i = 0; i < n; ++i) {
            Engine::Object& o = world.CreateObject("dot", &parent);
            o.Add<SmallA>();
            // With n = 20,000 every 2,000th object gets a Stepper, ten in all. n must be at least
            // 10, or the divisor is zero.
            if (i % (n / 10) == 0) o.Add<Stepper>();
        }
    });
    const size_t bytes = g_allocated.load() + Engine::detail::PoolBytesInUse() - before;
    world.Step(1.0f / 60.0f);  // runs the starts
    for (auto _ : state) world.Step(1.0f / 60.0f);
    state.counters["bytes_per_object"] = static_cast<double>(bytes) / n;
}
BENCHMARK(BM_FrameIdle)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
