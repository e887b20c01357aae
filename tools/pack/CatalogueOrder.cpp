/*
 * Decides the sequence of the pack's levels as lists of indices into the entries, which stay
 * untouched. OrderCatalogue sorts by difficulty, fills the teaching slots and then draws the rest
 * greedily from near the easy end. KeepOrder puts an earlier order in front of such a list, and
 * KeepTeaching repairs the opening slots of a list by swaps. FitsAfter and LongSingleRun look back
 * over the tail of the order built so far, so a level has to be tested before it is appended.
 */
#include "tools/pack/CatalogueOrder.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace Pack {

namespace {

// Whether `next` may follow `order`: a different narrow subject from the last level, and no
// longer run of one broad subject than kMaxGroupRun. Unknown subjects always fit.
bool FitsAfter(const std::vector<CatalogueEntry>& entries, const std::vector<size_t>& order,
               size_t next) {
    if (order.empty()) return true;
    const CatalogueEntry& e = entries[next];
    const CatalogueEntry& last = entries[order.back()];
    if (!e.subgroup.empty() && e.subgroup == last.subgroup) return false;
    if (e.group.empty() || order.size() < static_cast<size_t>(kMaxGroupRun)) return true;
    // Refuses only when the last three levels all share the group of `next`: after food, food,
    // food a fourth food is turned down, while food, toy, food lets it in.
    for (size_t k = order.size() - kMaxGroupRun; k < order.size(); ++k)
        if (entries[order[k]].group != e.group) return true;
    return false;
}

// Whether `next` would make a longer run of single-region levels than allowed.
bool LongSingleRun(const std::vector<CatalogueEntry>& entries, const std::vector<size_t>& order,
                   size_t next) {
    if (entries[next].measure.fillRegions > 1 ||
        order.size() < static_cast<size_t>(kMaxSingleRegionRun))
        return false;
    for (size_t k = order.size() - kMaxSingleRegionRun; k < order.size(); ++k)
        if (entries[order[k]].measure.fillRegions > 1) return false;
    return true;
}

}  // namespace

std::vector<size_t> OrderCatalogue(const std::vector<CatalogueEntry>& entries) {
    std::vector<size_t> remaining(entries.size());
    for (size_t i = 0; i < remaining.size(); ++i) remaining[i] = i;
    std::sort(remaining.begin(), remaining.end(), [&](size_t a, size_t b) {
        if (entries[a].difficulty != entries[b].difficulty)
            return entries[a].difficulty < entries[b].difficulty;
        return entries[a].file < entries[b].file;
    });
    std::vector<size_t> order;
    order.reserve(entries.size());
    auto take = [&](std::vector<size_t>::iterator it) {
        order.push_back(*it);
        remaining.erase(it);
    };

    // Teaching levels: the easiest short outline with the slot's region count, each of a
    // subject not seen yet when one is left.
    std::set<std::string> taught;
    // A slot that no remaining level fits is skipped, so the following picks move up one place and
    // the teaching part can be shorter than ten levels.
    for (const int regions : kTeachingRegions) {
        std::vector<std::vector<size_t>::iterator> fits;
        for (auto it = remaining.begin(); it != remaining.end(); ++it) {
            const LevelMeasure& m = entries[*it].measure;
            if (m.fillRegions == regions && m.outlineDots <= kLongOutlineDots) fits.push_back(it);
        }
        if (fits.empty()) continue;
        // Weakest choice first: the easiest match, even if its subject repeats. A fitting one
        // overrides it, and a fresh one comes before both.
        auto chosen = fits.front();
        const auto fresh = std::find_if(fits.begin(), fits.end(), [&](auto it) {
            return FitsAfter(entries, order, *it) && !taught.count(entries[*it].subgroup);
        });
        const auto fitting = std::find_if(fits.begin(), fits.end(),
                                          [&](auto it) { return FitsAfter(entries, order, *it); });
        if (fresh != fits.end())
            chosen = *fresh;
        else if (fitting != fits.end())
            chosen = *fitting;
        // Must come before take, whose erase leaves `chosen` dangling.
        taught.insert(entries[*chosen].subgroup);
        take(chosen);
    }

    // The rest by difficulty, each the easiest of the next few that changes subject and
    // breaks a run of single regions.
    while (!remaining.empty()) {
        auto ahead = [&](size_t n) {
            return remaining.begin() + static_cast<std::ptrdiff_t>(std::min(n, remaining.size()));
        };
        auto fits = [&](size_t i) { return FitsAfter(entries, order, i); };
        auto fitsAndBreaks = [&](size_t i) { return fits(i) && !LongSingleRun(entries, order, i); };
        // Erasing keeps `remaining` sorted, so the first match is also the easiest one in the
        // window.
        auto chosen = std::find_if(remaining.begin(), ahead(kSubjectWindow), fitsAndBreaks);
        if (chosen == ahead(kSubjectWindow))
            chosen = std::find_if(remaining.begin(), ahead(kRegionWindow), fitsAndBreaks);
        if (chosen == ahead(kRegionWindow))
            chosen = std::find_if(remaining.begin(), ahead(kSubjectWindow), fits);
        if (chosen == ahead(kSubjectWindow)) {
            // Only near the end of a lopsided pack: any that fits, else the easiest.
            chosen = std::find_if(remaining.begin(), remaining.end(), fits);
            if (chosen == remaining.end()) chosen = remaining.begin();
        }
        take(chosen);
    }
    return order;
}

std::vector<size_t> KeepOrder(const std::vector<CatalogueEntry>& entries,
                              const std::vector<std::string>& kept,
                              const std::vector<size_t>& order) {
    std::vector<size_t> out;
    // Marks entries by index, so a name listed twice in `kept` does not bring the same entry in
    // twice. With files a, b, c, `kept` {c, x} and `order` {0, 1, 2} the result is {2, 0, 1}.
    std::vector<bool> placed(entries.size(), false);
    for (const std::string& file : kept)
        for (size_t i = 0; i < entries.size(); ++i)
            if (!placed[i] && entries[i].file == file) {
                placed[i] = true;
                out.push_back(i);
                break;
            }
    // `placed` is not updated here: `order` has to name each entry once, or a repeat would come
    // through.
    for (const size_t i : order)
        if (!placed[i]) out.push_back(i);
    return out;
}

namespace {

bool Teaches(const CatalogueEntry& e, size_t slot) {
    return e.measure.fillRegions == kTeachingRegions[slot] &&
           e.measure.outlineDots <= kLongOutlineDots;
}

// The run of single-region levels through position `at` of `order`.
int SingleRunThrough(const std::vector<CatalogueEntry>& entries, const std::vector<size_t>& order,
                     size_t at) {
    auto single = [&](size_t k) { return entries[order[k]].measure.fillRegions == 1; };
    if (!single(at)) return 0;
    int run = 1;
    // k > 0 is asked first, as k - 1 would wrap around at the front.
    for (size_t k = at; k > 0 && single(k - 1); --k) ++run;
    for (size_t k = at + 1; k < order.size() && single(k); ++k) ++run;
    return run;
}

}  // namespace

std::vector<size_t> KeepTeaching(const std::vector<CatalogueEntry>& entries,
                                 std::vector<size_t> order) {
    constexpr size_t kSlots = std::size(kTeachingRegions);
    for (size_t slot = 0; slot < kSlots && slot < order.size(); ++slot) {
        if (Teaches(entries[order[slot]], slot)) continue;
        // Judges the level at j against the neighbours the slot has now; the first slot has none
        // before it and the last place none after it.
        auto subjectFits = [&](size_t j) {
            const std::string& s = entries[order[j]].subgroup;
            if (s.empty()) return true;
            if (slot > 0 && entries[order[slot - 1]].subgroup == s) return false;
            return slot + 1 >= order.size() || entries[order[slot + 1]].subgroup != s;
        };
        // The level sent away lands at j, so the run is measured there, on a swapped copy that
        // leaves `order` itself alone.
        auto leavesNoLongRun = [&](size_t j) {
            std::vector<size_t> swapped = order;
            std::swap(swapped[slot], swapped[j]);
            return SingleRunThrough(entries, swapped, j) <= kMaxSingleRegionRun;
        };
        size_t best = order.size(), fallback = order.size();
        // Starting past the slots keeps a swap from taking a level out of another teaching slot.
        // The first level that teaches is remembered as the fallback, and the search ends at the
        // first that also passes both tests; order.size() stands for none found.
        for (size_t j = kSlots; j < order.size() && best == order.size(); ++j) {
            if (!Teaches(entries[order[j]], slot)) continue;
            if (fallback == order.size()) fallback = j;
            if (subjectFits(j) && leavesNoLongRun(j)) best = j;
        }
        if (best == order.size()) best = fallback;
        if (best < order.size()) std::swap(order[slot], order[best]);
    }
    return order;
}

}  // namespace Pack
