// Anchor for the level build: 20,000 plain objects with two heap components each, created
// and deleted, timed per object. No engine, only the allocator.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The virtual destructor is required: a Thing deletes its parts through pointers to Part, though
// they are really Look and Spot objects.
struct Part {
    virtual ~Part() = default;
    float value = 0.0f;
};
struct Look : Part {
    float r = 1, g = 1, b = 1, a = 1;
};
struct Spot : Part {
    float x = 0, y = 0;
};
struct Thing {
    std::string name;
    float x = 0, y = 0, z = 0;
    std::vector<std::unique_ptr<Part>> parts;
};

// The things vector lives inside the loop body, so each round's time covers deleting all objects
// as well as creating them. Its storage is reserved up front, so it never regrows while being
// filled.
void BM_PlainObjects(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<std::unique_ptr<Thing>> things;
        things.reserve(n);
        for (int i = 0; i < n; ++i) {
            auto t = std::make_unique<Thing>();
            t->name = "Dot";
            t->x = static_cast<float>(i);
            t->parts.push_back(std::make_unique<Look>());
            t->parts.push_back(std::make_unique<Spot>());
            things.push_back(std::move(t));
        }
        benchmark::DoNotOptimize(things.data());
    }
    // The inverted rate gives seconds per object: a round of 2 ms for 20,000 objects reads as 100
    // ns.
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainObjects)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
