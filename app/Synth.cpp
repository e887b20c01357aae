#include "app/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace App::Synth {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Partial {
    double ratio;
    double gain;
};

double MidiToHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Deterministic noise, so every run makes the same sounds.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

// One note: partials of a sine made by rotating phasors (cheaper than sin per sample; the
// partials run side by side so their multiplications overlap), a linear attack, an
// exponential decay and a fade at its end. With `wrap` the tail runs past the end of the
// buffer into its start, which keeps a loop seamless.
void AddTone(std::vector<float>& out, int rate, double start, double duration, double hz,
             double amp, double attack, double tau, std::initializer_list<Partial> partials,
             bool wrap = false) {
    const size_t n = out.size();
    if (n == 0) return;
    struct Osc {
        double c = 1.0, s = 0.0, cr = 1.0, sr = 0.0, gain = 0.0;
    };
    constexpr size_t kMaxPartials = 4;
    Osc osc[kMaxPartials];
    size_t m = 0;
    for (const Partial& p : partials) {
        const double w = 2.0 * kPi * hz * p.ratio / rate;
        if (w >= kPi || m == kMaxPartials) continue;  // above Nyquist
        osc[m].cr = std::cos(w);
        osc[m].sr = std::sin(w);
        osc[m].gain = p.gain;
        ++m;
    }
    const size_t first = static_cast<size_t>(start * rate);
    const size_t count = static_cast<size_t>(duration * rate);
    const size_t attackN = std::max<size_t>(1, static_cast<size_t>(attack * rate));
    const size_t fadeN =
        std::min(count, std::max(static_cast<size_t>(0.03 * rate), count * 15 / 100) + 1);
    const double decay = std::exp(-1.0 / (tau * rate));
    double env = amp;
    for (size_t i = 0; i < count; ++i) {
        size_t at = first + i;
        if (at >= n) {
            if (!wrap) break;
            at %= n;
        }
        double v = 0.0;
        for (size_t k = 0; k < m; ++k) {
            Osc& o = osc[k];
            v += o.gain * o.s;
            const double c = o.c * o.cr - o.s * o.sr;
            o.s = o.c * o.sr + o.s * o.cr;
            o.c = c;
        }
        double e = env;
        if (i < attackN) e *= static_cast<double>(i) / attackN;
        if (i + fadeN > count) e *= static_cast<double>(count - i) / fadeN;
        out[at] += static_cast<float>(e * v);
        env *= decay;
    }
}

void Normalise(std::vector<float>& out, float peak) {
    float most = 0.0f;
    for (float v : out) most = std::max(most, std::fabs(v));
    if (most <= 0.0f) return;
    const float k = peak / most;
    for (float& v : out) v *= k;
}

}  // namespace

size_t FrameCount(float seconds, int sampleRate) {
    return static_cast<size_t>(std::lround(static_cast<double>(seconds) * sampleRate));
}

std::vector<float> DrawingLoop(int rate) {
    std::vector<float> out(FrameCount(kDrawingLoopSeconds, rate), 0.0f);
    struct Stroke {
        double start, length, amp;
    };
    // Strokes leave silence at both ends of the loop, so the filters restart unheard.
    static constexpr Stroke kStrokes[] = {
        {0.05, 0.20, 0.9}, {0.30, 0.12, 0.6}, {0.50, 0.22, 1.0}, {0.78, 0.14, 0.7},
        {1.05, 0.20, 0.9}, {1.30, 0.12, 0.6}, {1.50, 0.25, 1.0}, {1.80, 0.12, 0.5},
    };
    Noise noise(0x5eed1234u);
    Noise grainNoise(0x0badcafeu);
    for (size_t k = 0; k < std::size(kStrokes); ++k) {
        const Stroke& st = kStrokes[k];
        // Up and down strokes differ a little in brightness.
        const double lowHz = k % 2 ? 2000.0 : 1500.0;
        const double highHz = k % 2 ? 6500.0 : 5000.0;
        const double aLow = 1.0 - std::exp(-2.0 * kPi * lowHz / rate);
        const double aHigh = 1.0 - std::exp(-2.0 * kPi * highHz / rate);
        const double aGrain = 1.0 - std::exp(-2.0 * kPi * 30.0 / rate);
        double low = 0.0, high = 0.0, grain = 0.0;
        const size_t first = static_cast<size_t>(st.start * rate);
        const size_t count = static_cast<size_t>(st.length * rate);
        for (size_t i = 0; i < count && first + i < out.size(); ++i) {
            const double x = noise.Next();
            high += aHigh * (x - high);
            low += aLow * (x - low);
            grain += aGrain * (grainNoise.Next() - grain);
            const double u = static_cast<double>(i) / count;
            const double env = std::sin(kPi * u) * st.amp * (0.75 + 2.0 * grain);
            out[first + i] += static_cast<float>((high - low) * env);
        }
    }
    Normalise(out, 0.35f);
    return out;
}

std::vector<float> LayerDoneChime(int rate) {
    std::vector<float> out(FrameCount(kLayerDoneSeconds, rate), 0.0f);
    const auto bell = {Partial{1.0, 1.0}, Partial{2.0, 0.2}, Partial{3.0, 0.05}};
    AddTone(out, rate, 0.0, 1.1, MidiToHz(88), 0.8, 0.004, 0.35, bell);
    AddTone(out, rate, 0.09, 1.1, MidiToHz(95), 0.6, 0.004, 0.35, bell);
    Normalise(out, 0.5f);
    return out;
}

std::vector<float> CompletionFanfare(int rate) {
    std::vector<float> out(FrameCount(kFanfareSeconds, rate), 0.0f);
    const auto brass = {Partial{1.0, 1.0}, Partial{2.0, 0.3}, Partial{3.0, 0.12}};
    const int notes[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i)
        AddTone(out, rate, 0.14 * i, 0.5, MidiToHz(notes[i]), 0.7, 0.008, 0.25, brass);
    AddTone(out, rate, 0.42, 1.55, MidiToHz(84), 0.8, 0.008, 0.6, brass);
    AddTone(out, rate, 0.42, 1.55, MidiToHz(60), 0.25, 0.03, 0.8, brass);
    AddTone(out, rate, 0.42, 1.55, MidiToHz(67), 0.25, 0.03, 0.8, brass);
    Normalise(out, 0.6f);
    return out;
}

std::vector<float> ButtonClick(int rate) {
    std::vector<float> out(FrameCount(kClickSeconds, rate), 0.0f);
    AddTone(out, rate, 0.0, kClickSeconds, 1600.0, 1.0, 0.0005, 0.008, {Partial{1.0, 1.0}});
    Noise noise(0x00c11c4u);
    const double decay = std::exp(-1.0 / (0.002 * rate));
    double env = 0.3;
    for (float& v : out) {
        v += static_cast<float>(noise.Next() * env);
        env *= decay;
    }
    Normalise(out, 0.4f);
    return out;
}

std::vector<float> CoinTick(int rate) {
    std::vector<float> out(FrameCount(kCoinSeconds, rate), 0.0f);
    // Two inharmonic partials ring like a small coin; the second strike is softer.
    AddTone(out, rate, 0.0, kCoinSeconds, 2637.0, 1.0, 0.0008, 0.03,
            {Partial{1.0, 1.0}, Partial{1.5, 0.5}, Partial{2.76, 0.25}});
    AddTone(out, rate, 0.025, kCoinSeconds - 0.025, 3520.0, 0.5, 0.0008, 0.025,
            {Partial{1.0, 1.0}, Partial{2.76, 0.2}});
    Normalise(out, 0.35f);
    return out;
}

std::vector<float> MusicLoop(int rate) {
    std::vector<float> out(FrameCount(kMusicLoopSeconds, rate), 0.0f);
    constexpr double kBeat = 1.0;  // 60 beats a minute, four beats a chord
    // C, A minor, F, G: soft pads that swell in and ring into the next chord.
    static constexpr int kChords[4][4] = {
        {48, 55, 60, 64}, {45, 52, 60, 64}, {41, 53, 57, 60}, {43, 55, 59, 62}};
    for (int bar = 0; bar < 4; ++bar)
        for (int note : kChords[bar]) {
            const double hz = MidiToHz(note);
            const double start = bar * 4 * kBeat;
            // The slightly sharp third partial beats slowly against the first.
            AddTone(out, rate, start, 4.8, hz, 0.10, 0.8, 3.0,
                    {Partial{1.0, 1.0}, Partial{2.0, 0.15}, Partial{1.003, 0.5}}, true);
        }
    struct Note {
        double beat;
        int midi;
        double beats;
    };
    // Pentatonic; ends on D over G, which resolves to the E over C of the start.
    static constexpr Note kMelody[] = {
        {0.0, 76, 1.5},  {1.5, 74, 0.5},  {2.0, 72, 2.0},  {4.0, 72, 1.0},
        {5.0, 76, 1.0},  {6.0, 81, 2.0},  {8.0, 81, 1.5},  {9.5, 79, 0.5},
        {10.0, 76, 2.0}, {12.0, 74, 1.0}, {13.0, 79, 1.0}, {14.0, 74, 2.0},
    };
    for (const Note& n : kMelody)
        AddTone(out, rate, n.beat * kBeat, n.beats * kBeat + 0.8, MidiToHz(n.midi), 0.22, 0.02, 0.7,
                {Partial{1.0, 1.0}, Partial{2.0, 0.1}, Partial{3.0, 0.03}}, true);
    Normalise(out, 0.45f);
    return out;
}

}  // namespace App::Synth
