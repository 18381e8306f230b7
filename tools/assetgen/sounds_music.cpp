// The music: nine looping tracks composed from patterns. A track is a whole number of
// bars rendered into a circular buffer, so a note or echo that rings past the end
// continues at the start and the loop has no seam. Drums, bass, pads, arpeggios and a
// lead follow a chord progression per section; the lead's phrases come from a seeded
// motif generator (statement, answer, contrast, return).
#include <algorithm>
#include <array>

#include "sounds.h"

namespace {

// Selects one of eight fixed sixteenth-step patterns in RenderDrums. DRUMS_SOFT and DRUMS_LOFI are
// the only styles that get no crash at a section start.
enum DrumStyle {
    DRUMS_SOFT,
    DRUMS_LOFI,
    DRUMS_POP,
    DRUMS_FOUR,
    DRUMS_ROCK,
    DRUMS_BREAK,
    DRUMS_HALF,
    DRUMS_MARCH
};
// Selects the bass rhythm in RenderBass. BASS_LONG and BASS_WALK also switch the bass to a soft
// triangle shape, BASS_GALLOP to a square and the rest to a filtered saw.
enum BassStyle { BASS_LONG, BASS_WALK, BASS_EIGHTHS, BASS_OFFBEAT, BASS_SYNC, BASS_GALLOP };
// Indexes Osc. W_FM is that switch's default branch, and as a pad or arpeggio wave it also
// replaces the whole NoteShape in RenderHarmony.
enum Wave { W_SINE, W_TRI, W_SAW, W_SQUARE, W_PULSE, W_FM };

// Everything that differs between tracks. Plan fills it by position, so the field order here must
// match the order of values in every case there.
struct SongPlan {
    double bpm;
    int bars;
    int root;                  // MIDI note of the key's tonic (octave 3)
    std::array<int, 7> scale;  // semitones of the mode
    std::array<int, 8> progA;  // scale degree of each bar's chord, section A (8 bars, cycled)
    std::array<int, 8> progB;  // section B
    // A DrumStyle value.
    int drums;
    // A BassStyle value.
    int bass;
    // Wave values for the three pitched layers.
    int padWave, arpWave, leadWave;
    // When true, each chord stacks four scale thirds (root, third, fifth, seventh) instead of
    // three.
    bool sevenths;
    double swing;  // 0..0.5 delay of odd sixteenths, as a fraction of a sixteenth
    int arpRate;   // steps per arpeggio note (1 = sixteenths, 2 = eighths, 0 = none)
    // Seeds the drum noise in MakeMusic. RenderLead derives its own generator from it, so the
    // lead's phrases do not depend on how many noise samples the drums drew.
    uint32_t seed;
    // Per-layer gain multipliers. Each render function scales them again by its own constants.
    double leadLevel, arpLevel, padLevel, bassLevel, drumLevel;
};

// Modes as semitone offsets from the tonic. Song::Pitch indexes them by scale degree modulo 7.
constexpr std::array<int, 7> AEOLIAN = {0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> DORIAN = {0, 2, 3, 5, 7, 9, 10};
constexpr std::array<int, 7> PHRYGIAN = {0, 1, 3, 5, 7, 8, 10};
// Aeolian with a raised seventh (harmonic minor).
constexpr std::array<int, 7> HARMONIC = {0, 2, 3, 5, 7, 8, 11};
constexpr std::array<int, 7> LYDIAN = {0, 2, 4, 6, 7, 9, 11};

// Returns the fixed plan of a track; any number other than 0 to 7 gets the default plan. Section A
// covers bars 0 to 7, B covers bars 8 to 15, and a 20-bar track returns to A for bars 16 to 19.
SongPlan Plan(int track) {
    switch (track) {
        case 0:  // title: slow, wide and a little sad
            return {96,
                    16,
                    50,
                    AEOLIAN,
                    {0, 5, 2, 6, 0, 5, 3, 4},
                    {5, 6, 2, 4, 5, 3, 6, 6},
                    DRUMS_SOFT,
                    BASS_LONG,
                    W_SAW,
                    W_FM,
                    W_SAW,
                    false,
                    0.0,
                    2,
                    11,
                    0.55,
                    0.35,
                    0.5,
                    0.8,
                    0.55};
        case 1:  // configuration and help: relaxed, jazzy chords
            // Only 12 bars with arpRate 0, so this track has no arpeggio, swings its odd
            // sixteenths by 0.28, and its lead starts at bar 4.
            return {84,
                    12,
                    53,
                    LYDIAN,
                    {0, 3, 1, 4, 0, 3, 5, 4},
                    {3, 2, 1, 4, 5, 3, 1, 4},
                    DRUMS_LOFI,
                    BASS_WALK,
                    W_FM,
                    W_TRI,
                    W_TRI,
                    true,
                    0.28,
                    0,
                    12,
                    0.4,
                    0.3,
                    0.55,
                    0.8,
                    0.6};
        case 2:  // selection: expectant, moving
            return {116,
                    16,
                    57,
                    DORIAN,
                    {0, 3, 0, 4, 5, 3, 6, 4},
                    {3, 4, 0, 0, 3, 4, 6, 4},
                    DRUMS_POP,
                    BASS_EIGHTHS,
                    W_SAW,
                    W_PULSE,
                    W_SQUARE,
                    false,
                    0.0,
                    1,
                    13,
                    0.45,
                    0.4,
                    0.4,
                    0.8,
                    0.75};
        case 3:  // map 0: driving four to the floor
            return {138,
                    20,
                    52,
                    AEOLIAN,
                    {0, 0, 5, 6, 0, 0, 3, 4},
                    {5, 6, 0, 0, 5, 6, 3, 4},
                    DRUMS_FOUR,
                    BASS_OFFBEAT,
                    W_SAW,
                    W_SAW,
                    W_SAW,
                    false,
                    0.0,
                    1,
                    21,
                    0.5,
                    0.35,
                    0.35,
                    0.9,
                    0.9};
        case 4:  // map 1: hard rock backbeat, phrygian menace
            return {150,
                    20,
                    49,
                    PHRYGIAN,
                    {0, 1, 0, 6, 0, 1, 5, 6},
                    {5, 6, 0, 1, 3, 1, 0, 6},
                    DRUMS_ROCK,
                    BASS_GALLOP,
                    W_SAW,
                    W_SQUARE,
                    W_PULSE,
                    false,
                    0.0,
                    2,
                    22,
                    0.5,
                    0.3,
                    0.35,
                    0.95,
                    0.95};
        case 5:  // map 2: breakbeat, syncopated
            return {128,
                    20,
                    55,
                    AEOLIAN,
                    {0, 6, 5, 6, 0, 6, 3, 4},
                    {3, 4, 5, 5, 3, 4, 6, 6},
                    DRUMS_BREAK,
                    BASS_SYNC,
                    W_SAW,
                    W_PULSE,
                    W_SQUARE,
                    false,
                    0.0,
                    1,
                    23,
                    0.5,
                    0.4,
                    0.35,
                    0.9,
                    0.9};
        case 6:  // map 3: half-time weight over running bass
            return {145,
                    20,
                    47,
                    HARMONIC,
                    {0, 5, 3, 4, 0, 5, 1, 4},
                    {5, 3, 0, 4, 5, 3, 4, 4},
                    DRUMS_HALF,
                    BASS_EIGHTHS,
                    W_SAW,
                    W_SAW,
                    W_PULSE,
                    false,
                    0.0,
                    1,
                    24,
                    0.5,
                    0.3,
                    0.4,
                    0.95,
                    0.9};
        case 7:  // map 4: fast breaks
            return {160,
                    24,
                    50,
                    DORIAN,
                    {0, 3, 0, 3, 6, 5, 6, 4},
                    {2, 3, 4, 3, 2, 3, 6, 4},
                    DRUMS_BREAK,
                    BASS_SYNC,
                    W_SAW,
                    W_SQUARE,
                    W_SAW,
                    false,
                    0.0,
                    1,
                    25,
                    0.45,
                    0.35,
                    0.35,
                    0.9,
                    0.95};
        default:  // map 5: industrial march
            return {132,
                    20,
                    53,
                    AEOLIAN,
                    {0, 0, 6, 6, 5, 5, 4, 4},
                    {0, 3, 6, 4, 0, 3, 5, 4},
                    DRUMS_MARCH,
                    BASS_GALLOP,
                    W_SQUARE,
                    W_SAW,
                    W_SAW,
                    false,
                    0.0,
                    2,
                    26,
                    0.5,
                    0.3,
                    0.4,
                    0.95,
                    0.95};
    }
}

// The track being rendered: a circular stereo buffer plus a mono send to the reverb
// and a send to the lead's echo.
struct Mix {
    // Frames in the loop. Every write index is wrapped into 0..length-1.
    int length;
    // reverbSend is mono; the echo sends keep the note's stereo placement.
    std::vector<float> l, r, reverbSend, echoSendL, echoSendR;
    // Cache of the last pan seen by Add on any call, with centre gains to match the initial 0.
    double lastPan = 0.0;
    float gl = static_cast<float>(std::sqrt(0.5)), gr = static_cast<float>(std::sqrt(0.5));
    explicit Mix(int n) : length(n), l(n), r(n), reverbSend(n), echoSendL(n), echoSendR(n) {}
    // `at` may be negative or beyond the loop and wraps: with length 1000, at -3 gives ((-3 %
    // 1000) + 1000) % 1000 = 997. Equal-power panning keeps gl² + gr² = 1, so pan -1 gives gl 1
    // and gr 0. The cache only skips the square roots while consecutive calls share a pan.
    void Add(long long at, double v, double pan, double reverb, double echo = 0.0) {
        int i = static_cast<int>(((at % length) + length) % length);
        if (pan != lastPan) {  // a note keeps its pan: the gains are worked out once
            lastPan = pan;
            gl = static_cast<float>(std::sqrt(0.5 * (1.0 - pan)));
            gr = static_cast<float>(std::sqrt(0.5 * (1.0 + pan)));
        }
        l[i] += static_cast<float>(v) * gl;
        r[i] += static_cast<float>(v) * gr;
        reverbSend[i] += static_cast<float>(v * reverb);
        // The echo send uses the same pan gains, so echoes start where the note sits before
        // ping-ponging.
        if (echo > 0) {
            echoSendL[i] += static_cast<float>(v * echo) * gl;
            echoSendR[i] += static_cast<float>(v * echo) * gr;
        }
    }
};

// Phase is in cycles. dt is the phase step per sample, which the polyBLEP waves need. t is seconds
// since the note began and is used only by the FM tone.
double Osc(int wave, double phase, double dt, double t) {
    switch (wave) {
        case W_SINE:
            return OscSine(phase);
        case W_TRI:
            return OscTriangle(phase);
        case W_SAW:
            return OscSaw(phase, dt);
        case W_SQUARE:
            return OscPulse(phase, dt, 0.5);
        case W_PULSE:
            return OscPulse(phase, dt, 0.25);
        default: {  // a struck electric-piano tone: frequency modulation that fades
            // The modulation index starts at 2.0 and decays toward 0.2 with a 0.25 s time
            // constant, so the attack is bright and the tail nearly a sine.
            double index = 0.2 + 1.8 * std::exp(-t / 0.25);
            return std::sin(TAU * phase + index * std::sin(TAU * phase));
        }
    }
}

// ---- Drums ----

void Kick(Mix* m, long long at, double level) {
    // Pitch sweeps from 155 Hz down toward 45 Hz with a 30 ms time constant. A fading third
    // harmonic adds the click, and tanh(1.5 v) rounds the peak.
    double phase = 0;
    for (int i = 0; i < Frames(0.35); ++i) {
        double t = static_cast<double>(i) / SR;
        phase += (45 + 110 * std::exp(-t / 0.03)) / SR;
        double v =
            OscSine(phase) * EnvAD(t, 0.001, 0.16) + 0.3 * OscSine(phase * 3) * EnvExp(t, 0.004);
        m->Add(at + i, level * std::tanh(1.5 * v), 0.0, 0.02);
    }
}

void Snare(Mix* m, Rng& rng, long long at, double level, double reverb) {
    // Band-passed noise around 1900 Hz for the rattle plus a 185 Hz sine for the body. Each call
    // draws one random value per sample from the shared generator.
    Svf f;
    f.Set(1900, 0.7);
    double phase = 0;
    for (int i = 0; i < Frames(0.3); ++i) {
        double t = static_cast<double>(i) / SR;
        phase += 185.0 / SR;
        double v = f.Band(rng.Bipolar()) * 1.6 * EnvAD(t, 0.001, 0.07) +
                   OscSine(phase) * 0.5 * EnvExp(t, 0.03);
        m->Add(at + i, level * v, 0.05, reverb);
    }
}

void Clap(Mix* m, Rng& rng, long long at, double level) {
    Svf f;
    f.Set(1300, 1.0);
    for (int i = 0; i < Frames(0.25); ++i) {
        double t = static_cast<double>(i) / SR;
        // Three bursts 10 ms apart, the last with a 60 ms tail. EnvAD returns 0 for negative t, so
        // the later bursts stay silent until their start.
        double env = EnvAD(t, 0.0005, 0.006) + EnvAD(t - 0.01, 0.0005, 0.006) +
                     EnvAD(t - 0.02, 0.0005, 0.06);
        m->Add(at + i, level * f.Band(rng.Bipolar()) * env * 2.0, -0.05, 0.3);
    }
}

void Hat(Mix* m, Rng& rng, long long at, double level, bool open, double pan) {
    Svf f;
    f.Set(8000, 0.8);
    // Open hats decay with a 0.12 s time constant and closed ones with 0.018 s. The note runs six
    // time constants (0.72 s or 0.108 s), by which point the envelope has fallen to about e^-6.
    double tau = open ? 0.12 : 0.018;
    for (int i = 0; i < Frames(tau * 6); ++i) {
        double t = static_cast<double>(i) / SR;
        m->Add(at + i, level * f.High(rng.Bipolar()) * EnvAD(t, 0.0005, tau) * 0.6, pan, 0.05);
    }
}

void Crash(Mix* m, Rng& rng, long long at, double level) {
    Svf f;
    f.Set(5000, 0.6);
    for (int i = 0; i < Frames(1.8); ++i) {
        double t = static_cast<double>(i) / SR;
        // The pan alternates between ±0.4 on every sample, which spreads the noise across both
        // sides. It also makes Mix::Add recompute its gains on every sample.
        m->Add(at + i, level * f.High(rng.Bipolar()) * EnvAD(t, 0.002, 0.5) * 0.5,
               (i & 1) ? 0.4 : -0.4, 0.2);
    }
}

void Tom(Mix* m, long long at, double level, double hz) {
    // Pitch starts at 1.6 × hz and settles to hz. The pan follows the pitch: 120 Hz is centre, 180
    // Hz is 0.3 and 110 Hz is -0.05.
    double phase = 0;
    for (int i = 0; i < Frames(0.3); ++i) {
        double t = static_cast<double>(i) / SR;
        phase += (hz + hz * 0.6 * std::exp(-t / 0.02)) / SR;
        m->Add(at + i, level * OscSine(phase) * EnvAD(t, 0.001, 0.09), (hz - 120) / 200.0, 0.15);
    }
}

// ---- Pitched parts ----

struct NoteShape {
    // wave is a Wave value. attack and release are in seconds.
    int wave;
    double attack, release;
    // Filter cutoff in Hz, plus cutoffEnv Hz added at note start that decays with time constant
    // cutoffTau seconds. q is the filter's resonance.
    double cutoff, cutoffEnv, cutoffTau, q;
    double detune;  // cents between the two oscillators (0: one oscillator)
    // Vibrato depth in semitones. It starts 0.18 s into the note at 5.5 Hz.
    double vibrato;
};

// Renders one note from its onset through its release. It holds for `seconds`, then ramps linearly
// to zero over s.release, so the note lasts seconds + release. The filter is retuned every 16
// samples, and cutoffFall is the decay per 16 samples, so the sweep still has time constant
// cutoffTau. For example, 0.07 s gives exp(-16 / 3087) ≈ 0.9948.
void Note(Mix* m, long long at, double seconds, double midi, double level, const NoteShape& s,
          double pan, double reverb, double echo = 0.0) {
    const double hz = MidiHz(midi);
    const double detuneRatio = std::pow(2.0, s.detune / 1200.0);
    const double cutoffFall = std::exp(-16.0 / (s.cutoffTau * SR));  // per 16 samples
    double cutoffEnv = s.cutoffEnv;
    // The second oscillator starts 0.37 of a cycle ahead, so detuned pairs do not begin in phase.
    double p1 = 0, p2 = 0.37;
    Svf f;
    int n = Frames(seconds + s.release);
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / SR;
        double f1 = hz;
        if (s.vibrato > 0 && t > 0.18) {
            // A semitone fraction as a frequency ratio (first-order, small depths).
            f1 *= 1.0 + 0.0578 * s.vibrato * std::sin(TAU * 5.5 * (t - 0.18));
        }
        double f2 = f1 * detuneRatio;
        p1 += f1 / SR;
        p2 += f2 / SR;
        double v = Osc(s.wave, p1, f1 / SR, t);
        if (s.detune != 0)
            v = 0.6 * (v + Osc(s.wave, p2, f2 / SR, t));
        if ((i & 15) == 0) {
            f.Set(s.cutoff + cutoffEnv, s.q);
            cutoffEnv *= cutoffFall;
        }
        v = f.Low(v);
        double env = EnvAHR(t, s.attack, seconds, s.release);
        m->Add(at + i, level * v * env, pan, reverb, echo);
    }
}

// Applies a feedback delay to a send and adds it to the mix, going round the loop
// twice so the echoes of the end fall on the start.
void CircularEcho(Mix* m, int delay, double feedback) {
    std::vector<float> bufL(delay, 0.0f), bufR(delay, 0.0f);
    // p carries over between passes, which keeps the delay line continuous across the wrap.
    int p = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < m->length; ++i) {
            float dl = bufL[p], dr = bufR[p];
            bufL[p] = static_cast<float>(m->echoSendL[i] + dr * feedback);  // ping-pong
            bufR[p] = static_cast<float>(m->echoSendR[i] + dl * feedback);
            if (++p >= delay)
                p = 0;
            if (pass == 1) {
                m->l[i] += dl * 0.6f;
                m->r[i] += dr * 0.6f;
                m->reverbSend[i] += (dl + dr) * 0.15f;
            }
        }
    }
}

// Uses the same two-pass method as CircularEcho: the first pass charges the combs with the whole
// loop, and only the second adds wet signal. The right channel's spread of 23 lengthens its delay
// lines so the two sides decorrelate.
void CircularReverb(Mix* m, double level) {
    Reverb rl(1.4, 0.84, 0.35, 0), rr(1.4, 0.84, 0.35, 23);
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < m->length; ++i) {
            float in = m->reverbSend[i];
            float wl = rl.Tick(in), wr = rr.Tick(in);
            if (pass == 1) {
                m->l[i] += static_cast<float>(wl * level);
                m->r[i] += static_cast<float>(wr * level);
            }
        }
    }
}

// Aggregate of plan, frames per sixteenth and loop length in frames. MakeMusic fills stepFrames
// after construction.
struct Song {
    SongPlan plan;
    double stepFrames;  // one sixteenth
    int length;
    // Frame of a sixteenth, with odd steps delayed by the swing fraction. At 84 bpm stepFrames is
    // 7875, so bar 0 step 1 with swing 0.28 lands at 1.28 × 7875 = 10080. Steps past 15 or bars
    // past the end are allowed because Mix wraps them.
    long long StepAt(int bar, int step) const {
        double s = bar * 16 + step;
        if (step % 2 == 1)
            s += plan.swing;
        return std::llround(s * stepFrames);
    }
    int Degree(int bar) const {
        // Bars 0-7 use progA, 8-15 progB and 16-23 progA again. The section comes from the bar
        // number itself, not from the bar modulo the track length.
        int section = (bar / 8) % 2;
        return section == 0 ? plan.progA[bar % 8] : plan.progB[bar % 8];
    }
    // MIDI note of scale degree d (may exceed the octave) above the tonic in octave o.
    int Pitch(int d, int octave) const {
        // Floor division, so negative degrees move down an octave. d = -2 gives oct -1 and idx 5.
        // d = 9 gives oct 1 and idx 2.
        int oct = (d >= 0 ? d / 7 : (d - 6) / 7);
        int idx = d - oct * 7;
        return plan.root + 12 * (octave - 3 + oct) + plan.scale[idx];
    }
};

// Every fourth bar (bar % 4 == 3) fills its last four sixteenths, and every eighth bar starts with
// a crash. All noise comes from the one generator in step order, so reordering hits changes every
// later sample of noise.
void RenderDrums(Mix* m, const Song& song, Rng& rng) {
    const SongPlan& p = song.plan;
    double lv = p.drumLevel;
    for (int bar = 0; bar < p.bars; ++bar) {
        bool fill = bar % 4 == 3;
        bool sectionStart = bar % 8 == 0;
        if (sectionStart && p.drums != DRUMS_SOFT && p.drums != DRUMS_LOFI)
            Crash(m, rng, song.StepAt(bar, 0), lv * 0.7);
        for (int st = 0; st < 16; ++st) {
            long long at = song.StepAt(bar, st);
            bool inFill = fill && st >= 12;
            switch (p.drums) {
                case DRUMS_SOFT:
                    if (st == 0 || st == 10)
                        Kick(m, at, lv * 0.8);
                    if (st == 8)
                        Snare(m, rng, at, lv * 0.45, 0.5);
                    if (st % 4 == 2)
                        Hat(m, rng, at, lv * 0.3, false, 0.3);
                    break;
                case DRUMS_LOFI:
                    if (st == 0 || st == 7 || st == 10)
                        Kick(m, at, lv * 0.75);
                    if (st == 4 || st == 12)
                        Snare(m, rng, at, lv * 0.45, 0.25);
                    if (st % 2 == 0)
                        Hat(m, rng, at, lv * (st % 4 == 0 ? 0.35 : 0.22), false, 0.25);
                    break;
                case DRUMS_POP:
                    if (st == 0 || st == 6 || st == 8)
                        Kick(m, at, lv);
                    if (st == 4 || st == 12)
                        Snare(m, rng, at, lv * 0.6, 0.2);
                    if (st % 2 == 0)
                        Hat(m, rng, at, lv * 0.35, st == 14, 0.3);
                    if (inFill && st % 2 == 1)
                        Snare(m, rng, at, lv * 0.35, 0.2);
                    break;
                case DRUMS_FOUR:
                    if (st % 4 == 0)
                        Kick(m, at, lv);
                    if (st == 4 || st == 12)
                        Clap(m, rng, at, lv * 0.6);
                    if (st % 4 == 2)
                        Hat(m, rng, at, lv * 0.5, true, 0.3);
                    else
                        Hat(m, rng, at, lv * 0.25, false, -0.3);
                    if (inFill)
                        Snare(m, rng, at, lv * (0.25 + 0.08 * (st - 12)), 0.2);
                    break;
                case DRUMS_ROCK:
                    if (st == 0 || st == 3 || st == 8 || st == 10)
                        Kick(m, at, lv);
                    if (st == 4 || st == 12)
                        Snare(m, rng, at, lv * 0.75, 0.25);
                    if (st % 2 == 0)
                        Hat(m, rng, at, lv * 0.35, false, 0.35);
                    if (inFill)
                        Tom(m, at, lv * 0.7, 180 - 20 * (st - 12));
                    break;
                case DRUMS_BREAK:
                    if (st == 0 || st == 10 || (st == 7 && bar % 2 == 1))
                        Kick(m, at, lv);
                    if (st == 4 || st == 12 || (st == 15 && bar % 2 == 0))
                        Snare(m, rng, at, lv * (st == 15 ? 0.3 : 0.7), 0.2);
                    Hat(m, rng, at, lv * (st % 2 == 0 ? 0.35 : 0.18), st == 6, 0.3);
                    if (inFill && st % 2 == 1)
                        Snare(m, rng, at, lv * 0.4, 0.2);
                    break;
                case DRUMS_HALF:
                    if (st == 0 || st == 3 || st == 14)
                        Kick(m, at, lv);
                    if (st == 8)
                        Snare(m, rng, at, lv * 0.85, 0.35);
                    Hat(m, rng, at, lv * (st % 2 == 0 ? 0.3 : 0.15), false, 0.3);
                    if (inFill)
                        Tom(m, at, lv * 0.7, 200 - 25 * (st - 12));
                    break;
                default:  // march
                    if (st % 4 == 0)
                        Kick(m, at, lv);
                    if (st == 4 || st == 12 || st == 14)
                        Snare(m, rng, at, lv * (st == 14 ? 0.35 : 0.7), 0.25);
                    if (st == 6 || st == 7)
                        Tom(m, at, lv * 0.45, 110);
                    if (st % 2 == 0)
                        Hat(m, rng, at, lv * 0.3, false, 0.3);
                    if (inFill)
                        Snare(m, rng, at, lv * (0.2 + 0.07 * (st - 12)), 0.2);
                    break;
            }
        }
    }
}

// Octave 2 puts the bass an octave below the tonic's octave. Each note sounds for 90% of its steps
// plus the shape's release, so repeated notes stay detached. The default shape is a saw or square
// with a fast 1400 Hz filter sweep.
void RenderBass(Mix* m, const Song& song) {
    const SongPlan& p = song.plan;
    NoteShape shape{
        p.bass == BASS_GALLOP ? W_SQUARE : W_SAW, 0.004, 0.03, 220, 1400, 0.07, 1.1, 0, 0};
    if (p.bass == BASS_LONG || p.bass == BASS_WALK)
        shape = {W_TRI, 0.01, 0.08, 600, 400, 0.2, 0.7, 0, 0};
    double step = song.stepFrames / SR;
    for (int bar = 0; bar < p.bars; ++bar) {
        int d = song.Degree(bar);
        int root = song.Pitch(d, 2);
        // `steps` is the written length in sixteenths; `vel` scales bassLevel.
        auto play = [&](int st, double steps, int midi, double vel) {
            Note(m, song.StepAt(bar, st), steps * step * 0.9, midi, p.bassLevel * vel, shape, 0.0,
                 0.03);
        };
        switch (p.bass) {
            case BASS_LONG:
                play(0, 10, root, 0.9);
                // The second note is the chord's fifth (degree d + 4). The arithmetic reduces to
                // Pitch(d + 4, 2).
                play(10, 6, root + 12 * 0 + (song.Pitch(d + 4, 2) - root), 0.7);
                break;
            case BASS_WALK:
                // Root, third, fifth and sixth of the chord, one per beat.
                for (int b = 0; b < 4; ++b)
                    play(b * 4, 3.5,
                         song.Pitch(d + (b == 0   ? 0
                                         : b == 1 ? 2
                                         : b == 2 ? 4
                                                  : 5),
                                    2),
                         0.8);
                break;
            case BASS_EIGHTHS:
                for (int st = 0; st < 16; st += 2)
                    play(st, 1.6, root + (st == 6 || st == 14 ? 12 : 0), st % 4 == 0 ? 1.0 : 0.8);
                break;
            case BASS_OFFBEAT:
                // A long root on each offbeat (steps 2, 6, 10, 14), then a soft octave one
                // sixteenth later.
                for (int st = 2; st < 16; st += 4)
                    play(st, 1.8, root, 1.0);
                for (int st = 3; st < 16; st += 4)
                    play(st, 0.8, root + 12, 0.5);
                break;
            case BASS_SYNC: {
                // Seven onsets. Onset 4 (step 10) is an octave up and onset 6 (step 14) seven
                // semitones up, a fixed fifth outside the scale.
                const int steps[] = {0, 3, 6, 8, 10, 11, 14};
                for (int k = 0; k < 7; ++k)
                    play(steps[k], k == 0 ? 2.5 : 1.6,
                         root + (k == 4   ? 12
                                 : k == 6 ? 7
                                          : 0),
                         k == 0 ? 1.0 : 0.75);
                break;
            }
            default:  // gallop
                // Skips the second sixteenth of every beat, leaving the three-note pattern on
                // steps 0, 2 and 3 of each beat.
                for (int st = 0; st < 16; ++st) {
                    if (st % 4 == 1)
                        continue;
                    play(st, 0.9, root, st % 4 == 0 ? 1.0 : 0.7);
                }
                break;
        }
    }
}

void RenderHarmony(Mix* m, const Song& song) {
    const SongPlan& p = song.plan;
    // By default the pad has two oscillators 9 cents apart, a 0.25 s attack and a slow filter
    // sweep. An FM pad or arpeggio gets a short attack, an open filter and no sweep.
    NoteShape pad{p.padWave, 0.25, 0.45, 900, 500, 0.6, 0.8, 9, 0};
    if (p.padWave == W_FM)
        pad = {W_FM, 0.005, 0.35, 4000, 0, 1, 0.7, 0, 0};
    NoteShape arp{p.arpWave, 0.003, 0.08, 900, 3200, 0.09, 1.3, 0, 0};
    if (p.arpWave == W_FM)
        arp = {W_FM, 0.003, 0.35, 5000, 0, 1, 0.7, 0, 0};
    double barSeconds = song.stepFrames * 16 / SR;
    for (int bar = 0; bar < p.bars; ++bar) {
        int d = song.Degree(bar);
        int tones = p.sevenths ? 4 : 3;
        // Pads: held chords, or two stabs per bar for the electric piano.
        for (int k = 0; k < tones; ++k) {
            // Chord tones are stacked scale thirds: d, d+2, d+4 and, with sevenths, d+6.
            int midi = song.Pitch(d + 2 * k, 4);
            // Spreads the tones evenly from -0.5 to 0.5. Three tones sit at -0.5, 0 and 0.5; four
            // sit at -0.5, about -0.17, about 0.17 and 0.5.
            double pan = -0.5 + k * (1.0 / std::max(1, tones - 1));
            if (p.padWave == W_FM) {
                Note(m, song.StepAt(bar, 0), barSeconds * 0.45, midi, p.padLevel * 0.35, pad,
                     pan * 0.6, 0.35);
                Note(m, song.StepAt(bar, 10), barSeconds * 0.3, midi, p.padLevel * 0.3, pad,
                     pan * 0.6, 0.35);
            } else {
                // Held for 95% of the bar plus a 0.45 s release, so each chord overlaps the next
                // one.
                Note(m, song.StepAt(bar, 0), barSeconds * 0.95, midi, p.padLevel * 0.3, pad, pan,
                     0.45);
            }
        }
        if (p.arpRate == 0)
            continue;
        // Arpeggio up and down over the chord, two octaves.
        const int order[8] = {0, 1, 2, 3, 4, 3, 2, 1};
        // Indices 0 to 4 walk the stacked thirds d to d+8 and back. At arpRate 2 one bar holds one
        // full up-and-down cycle of 8 notes; at arpRate 1 it holds two cycles. Downbeats are
        // louder, pans alternate, and each note feeds the echo.
        for (int st = 0, k = 0; st < 16; st += p.arpRate, ++k) {
            int idx = order[k % 8];
            int midi = song.Pitch(d + 2 * idx, 5);
            Note(m, song.StepAt(bar, st), p.arpRate * song.stepFrames / SR * 0.8, midi,
                 p.arpLevel * (st % 4 == 0 ? 0.3 : 0.22), arp, (k % 2) ? 0.35 : -0.35, 0.25, 0.15);
        }
    }
}

// A two-bar phrase: onsets in sixteenths with lengths, and scale degrees.
struct Phrase {
    int count = 0;
    int step[16], len[16], degree[16];
};

// Picks one of five rhythms and starts on a chord tone: the bar's root degree plus 0, 2 or 4.
// Onsets on a multiple of 8 snap to the nearest root, third or fifth of that bar's chord; with
// equal distances the lowest candidate wins because of the strict <. Other onsets wander by -2 to
// +2 degrees. The degree is then clamped to -2..9.
Phrase MakePhrase(Rng& rng, const Song& song, int bar) {
    static const int rhythms[][8] = {
        {0, 4, 6, 8, 12, 16, 20, 24},  {0, 3, 6, 8, 10, 16, 19, 22},  {0, 2, 4, 8, 12, 14, 16, 24},
        {0, 6, 8, 12, 14, 16, 22, 28}, {0, 4, 8, 10, 12, 16, 18, 24},
    };
    const int* r = rhythms[rng.Below(5)];
    Phrase ph;
    int deg = song.Degree(bar) + 2 * rng.Below(3);
    for (int k = 0; k < 8; ++k) {
        int st = r[k];
        int next = k < 7 ? r[k + 1] : 32;
        int b = bar + st / 16;
        int chordRoot = song.Degree(b);
        if (st % 8 == 0) {
            // Strong beats land on a chord tone near the line.
            int best = deg, bestDist = 99;
            for (int c = -7; c <= 14; ++c) {
                int cand = chordRoot + c;
                int rel = ((c % 7) + 7) % 7;
                if (rel != 0 && rel != 2 && rel != 4)
                    continue;
                int dist = std::abs(cand - deg);
                if (dist < bestDist)
                    best = cand, bestDist = dist;
            }
            deg = best;
        } else {
            deg += rng.Below(5) - 2;
        }
        deg = std::clamp(deg, -2, 9);
        ph.step[ph.count] = st;
        // A note lasts until the next onset, capped at 6 sixteenths. For rhythm {0, 4, 6, ...} the
        // note at 0 lasts 4, the note at 4 lasts 2, and the note at 24 lasts min(8, 6) = 6.
        ph.len[ph.count] = std::max(1, std::min(next - st, 6));
        ph.degree[ph.count] = deg;
        ++ph.count;
    }
    return ph;
}

void RenderLead(Mix* m, const Song& song) {
    const SongPlan& p = song.plan;
    // Its own generator, seeded from the plan, so the drum noise cannot shift the melody.
    Rng rng(p.seed * 977u + 5);
    // A saw lead gets a second oscillator 6 cents away. Every lead has a quarter-semitone vibrato.
    NoteShape lead{p.leadWave, 0.01, 0.1, 1400, 2200, 0.15, 1.0, p.leadWave == W_SAW ? 6.0 : 0.0,
                   0.25};
    // The lead rests in the first section and sings from the second on; a short track
    // (12 bars) sings in its second half.
    int startBar = p.bars <= 12 ? 4 : 8;
    Phrase statement = MakePhrase(rng, song, startBar);
    Phrase contrast = MakePhrase(rng, song, startBar + 4);
    // Only whole two-bar slots inside the loop are used. With 20 bars and startBar 8 the slots are
    // 8, 10, 12, 14, 16 and 18, with parts 0, 1, 2, 3, 0 and 1. With 12 bars and startBar 4 they
    // are 4, 6, 8 and 10.
    for (int bar = startBar; bar + 1 < p.bars; bar += 2) {
        int part = ((bar - startBar) / 2) % 4;  // A, A', B, A
        // ph is a copy, so the answer's altered ending never changes the stored statement.
        Phrase ph = part == 2 ? contrast : statement;
        if (part == 1) {  // the answer ends differently
            ph.degree[ph.count - 1] += (rng.Below(2) ? 2 : -3);
            ph.degree[ph.count - 2] += 1;
        }
        for (int k = 0; k < ph.count; ++k) {
            int b = bar + ph.step[k] / 16;
            int st = ph.step[k] % 16;
            int midi = song.Pitch(ph.degree[k], 5);
            double seconds = ph.len[k] * song.stepFrames / SR * 0.92;
            Note(m, song.StepAt(b, st), seconds, midi, p.leadLevel * 0.3, lead, 0.1, 0.3, 0.35);
        }
    }
}

}  // namespace

// Bars × 16 sixteenths × seconds per sixteenth, rounded once. Track 0 gives 256 × 0.15625 s = 40
// s, or 1,764,000 frames.
int MusicLengthFrames(int track) {
    SongPlan p = Plan(track);
    return static_cast<int>(std::llround(p.bars * 16 * (60.0 / p.bpm / 4.0) * SR));
}

// Drums, bass, harmony and lead add into the mix. Echo then runs before reverb because its returns
// feed the reverb send. The mix is scaled so its peak reaches 1.1 before tanh, and the result is
// multiplied by 0.88, so the loudest sample comes out near tanh(1.1) × 0.88 ≈ 0.70. A silent mix
// keeps gain 1.
Sound MakeMusic(int track) {
    Song song{Plan(track), 0, MusicLengthFrames(track)};
    song.stepFrames = 60.0 / song.plan.bpm / 4.0 * SR;
    Mix mix(song.length);
    Rng rng(song.plan.seed);
    RenderDrums(&mix, song, rng);
    RenderBass(&mix, song);
    RenderHarmony(&mix, song);
    RenderLead(&mix, song);
    // The echo delay is three sixteenths, for example 23625 frames at 84 bpm.
    CircularEcho(&mix, static_cast<int>(std::llround(song.stepFrames * 3)), 0.4);
    CircularReverb(&mix, 0.5);
    Sound s(song.length, 2);
    float peak = 0.0f;
    for (int i = 0; i < song.length; ++i)
        peak = std::max({peak, std::fabs(mix.l[i]), std::fabs(mix.r[i])});
    float g = peak > 0 ? 1.1f / peak : 1.0f;
    for (int i = 0; i < song.length; ++i) {
        // Gentle bus saturation, then a fixed ceiling.
        s.left[i] = std::tanh(mix.l[i] * g) * 0.88f;
        s.right[i] = std::tanh(mix.r[i] * g) * 0.88f;
    }
    return s;
}
