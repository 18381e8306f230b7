// Every sound effect but the gunshots: interface blips and chimes, the player's
// weapon handling and pick-ups, explosions, the enemies' attacks and summons, and the
// loading screen's lamp and end sounds.
#include <algorithm>

#include "sounds.h"

namespace {

// Divides a frame index by SR as a double, so each envelope and oscillator below is given its time
// counted from the start of its own event rather than from the start of the sound.
double T(int i) {
    return static_cast<double>(i) / SR;
}

// Adds v into the sound rather than overwriting it, so events mix together. An index outside the
// buffer is silently dropped, which lets callers start events near the end without clamping their
// lengths.
void Put(Sound* s, int i, double v, double pan = 0.0) {
    if (i < 0 || i >= s->Frames())
        return;
    // Mono sounds take the whole value in the left channel. Stereo uses equal-power panning: at
    // pan 0 each side gets about 0.707 of v, at pan -1 everything goes left, and the sum of the
    // squared gains stays 1 across the -1..1 range.
    if (s->channels == 1) {
        s->left[i] += static_cast<float>(v);
    } else {
        s->left[i] += static_cast<float>(v * std::sqrt(0.5 * (1.0 - pan)));
        s->right[i] += static_cast<float>(v * std::sqrt(0.5 * (1.0 + pan)));
    }
}

// A struck tone: partials of `hz` (ratios and levels), each decaying with its own time.
void Bell(Sound* s, double at, double hz, double level, const std::vector<double>& ratios,
          double tau, double pan = 0.0) {
    // Every partial is rendered for seven times tau, so the fundamental has decayed well away by
    // the time rendering stops.
    int start = Frames(at);
    int n = Frames(tau * 7);
    for (size_t p = 0; p < ratios.size(); ++p) {
        double f = hz * ratios[p];
        // Partials above 0.45 times SR are left out entirely instead of being rendered.
        if (f > SR * 0.45)
            continue;
        // Higher partials die faster and start quieter. For example, partial 2 decays with tau/2.6
        // and starts at level/2.8, which gives the struck tone a bright attack and a pure tail.
        double pt = tau / (1.0 + p * 0.8);
        double amp = level / (1.0 + p * 0.9);
        for (int i = 0; i < n; ++i) {
            double t = T(i);
            Put(s, start + i, amp * std::sin(TAU * f * t) * EnvAD(t, 0.001, pt), pan);
        }
    }
}

// A tone with a chosen waveform (0 sine, 1 triangle, 2 saw, 3 square), attack-decay.
void Tone(Sound* s, double at, double hz, double level, int wave, double attack, double tau,
          double pan = 0.0, double glideTo = 0.0, double glideTime = 0.1) {
    // Renders for the attack plus seven decay times.
    int start = Frames(at);
    int n = Frames(attack + tau * 7);
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        double t = T(i);
        // With a glide, the frequency starts at hz and approaches glideTo exponentially with time
        // constant glideTime. A glideTo of 0 keeps the pitch fixed. For example, 420 gliding to
        // 240 with a time constant of 0.02 is about 306 Hz after 20 ms.
        double f = glideTo > 0 ? glideTo + (hz - glideTo) * std::exp(-t / glideTime) : hz;
        double dt = f / SR;
        // Phase is accumulated one frame at a time instead of computed as f*t, so a changing
        // frequency bends the pitch without jumps in the waveform.
        phase += dt;
        // Any wave value other than 0, 1 or 2 falls through to the square, a pulse with duty 0.5.
        double w = wave == 0   ? OscSine(phase)
                   : wave == 1 ? OscTriangle(phase)
                   : wave == 2 ? OscSaw(phase, dt)
                               : OscPulse(phase, dt, 0.5);
        Put(s, start + i, level * w * EnvAD(t, attack, tau), pan);
    }
}

// Filtered noise with a band centre that moves from hz0 to hz1 along a bell envelope.
void Whoosh(Sound* s, Rng& rng, double at, double length, double hz0, double hzMid, double hz1,
            double level, double q = 2.0, double pan0 = 0.0, double pan1 = 0.0) {
    Svf f;
    int start = Frames(at);
    int n = Frames(length);
    for (int i = 0; i < n; ++i) {
        // u runs from 0 toward 1 across the event. It drives the filter centre, the envelope and
        // the pan.
        double u = static_cast<double>(i) / n;
        // Piecewise-linear centre: hz0 to hzMid over the first half, then hzMid to hz1 over the
        // second. For example, at u = 0.25 with 2500, 4000, 3000 the centre is 3250 Hz.
        double hz = u < 0.5 ? hz0 + (hzMid - hz0) * (u * 2) : hzMid + (hz1 - hzMid) * (u * 2 - 1);
        // The filter is retuned every frame because its centre moves.
        f.Set(hz, q);
        // sin squared of pi*u is zero at both ends and 1 at the middle, so the noise fades in and
        // out with no clicks.
        double env = std::pow(std::sin(M_PI * u), 2.0);
        Put(s, start + i, level * f.Band(rng.Bipolar()) * env, pan0 + (pan1 - pan0) * u);
    }
}

// A short band-passed noise click (mechanisms, latches, teeth).
void Click(Sound* s, Rng& rng, double at, double level, double hz, double tau, double q = 3.0,
           double pan = 0.0) {
    Svf f;
    f.Set(hz, q);
    int start = Frames(at);
    // The extra 2 ms keeps a minimum length when tau is tiny.
    int n = Frames(tau * 8 + 0.002);
    for (int i = 0; i < n; ++i) {
        double t = T(i);
        // The envelope shapes the noise before the band-pass, so the filter's own ringing decays
        // naturally after the burst. The factor of 2 makes up for the level the narrow band
        // removes.
        Put(s, start + i, level * f.Band(rng.Bipolar() * EnvAD(t, 0.0004, tau)) * 2.0, pan);
    }
}

// Low-passed noise burst (thuds, splats, bodies).
void Thud(Sound* s, Rng& rng, double at, double level, double cutoff, double tau,
          double pan = 0.0) {
    Svf f;
    // A low-pass with a low q of 0.8 gives a dull body with no resonant peak. Here the envelope is
    // applied after the filter.
    f.Set(cutoff, 0.8);
    int start = Frames(at);
    int n = Frames(tau * 7);
    for (int i = 0; i < n; ++i) {
        Put(s, start + i, level * f.Low(rng.Bipolar()) * EnvAD(T(i), 0.001, tau) * 2.0, pan);
    }
}

// A plucked string (Karplus-Strong), for bow strings.
void Pluck(Sound* s, Rng& rng, double at, double hz, double level, double decay) {
    // The delay line holds one period of the string, at least 2 samples. For example, 185 Hz gives
    // a line SR/185 samples long, truncated to an integer.
    int period = std::max(2, static_cast<int>(SR / hz));
    std::vector<float> line(period);
    for (float& v : line)
        v = rng.Bipolar();
    int start = Frames(at);
    // Renders for five decay times.
    int n = Frames(decay * 5);
    int p = 0;
    float prev = 0;
    // Each stored sample is rewritten once per period, so it passes through this loss decay*hz
    // times in decay seconds. That makes the string fall by a factor of e every decay seconds.
    double loss = std::exp(-1.0 / (decay * hz));
    for (int i = 0; i < n; ++i) {
        float v = line[p];
        // Averaging each sample with the one read before it is a two-point low-pass, so high
        // harmonics die sooner than the fundamental.
        float avg = 0.5f * (v + prev);
        prev = v;
        line[p] = static_cast<float>(avg * loss);
        if (++p >= period)
            p = 0;
        // The output is the value read before the averaging, and it is always centred because no
        // pan is given.
        Put(s, start + i, level * v);
    }
}

// Takes the sound by value and returns the processed copy. The fade is applied before normalising,
// so the peak is measured on the final shape.
Sound Finish(Sound s, float peak, double fadeOut = 0.03) {
    FadeEdges(&s, 0.0, fadeOut);
    Normalize(&s, peak);
    return s;
}

}  // namespace

Sound MakeEffect(int id) {
    // The seed depends only on id, so each effect renders identically every run. The
    // multiplication is unsigned and wraps rather than overflowing.
    Rng rng(1000 + static_cast<uint32_t>(id) * 7919u);
    switch (id) {
        case FX_HIT: {  // menu hover: a short soft blip
            Sound s(Frames(0.09), 1);
            Tone(&s, 0, 1480, 0.6, 0, 0.002, 0.018);
            // An octave above the main blip, quieter and shorter, to brighten the attack.
            Tone(&s, 0, 2960, 0.2, 0, 0.001, 0.01);
            return Finish(s, 0.55f, 0.01);
        }
        case FX_GO: {  // confirm: a rising bright two-note chime
            Sound s(Frames(0.3), 2);
            Bell(&s, 0.0, 1318.5, 0.5, {1, 2, 3.01}, 0.08, -0.2);
            // The second note enters 70 ms later, higher and panned to the opposite side.
            Bell(&s, 0.07, 1975.5, 0.6, {1, 2, 3.01}, 0.12, 0.2);
            AddReverb(&s, 0.2, 0.7, 0.75, 0.4, 0.3);
            return Finish(s, 0.7f);
        }
        case FX_BACK: {  // back: a soft falling pair
            Sound s(Frames(0.25), 2);
            Tone(&s, 0.0, 880, 0.5, 1, 0.003, 0.04, 0.15);
            Tone(&s, 0.06, 587.3, 0.5, 1, 0.003, 0.06, -0.15);
            AddReverb(&s, 0.15, 0.6, 0.7, 0.4, 0.2);
            return Finish(s, 0.6f);
        }
        case FX_GLASS: {  // a struck glass: inharmonic partials, long shimmer
            Sound s(Frames(0.6), 2);
            Bell(&s, 0.0, 2150, 0.6, {1, 2.32, 4.25, 6.63, 9.38}, 0.22, -0.1);
            // Detuned 13 Hz from the first bell, so the two beat at about 13 Hz as the shimmer.
            Bell(&s, 0.004, 2163, 0.3, {1, 2.32, 4.25}, 0.18, 0.3);
            Click(&s, rng, 0, 0.3, 6000, 0.002);
            AddReverb(&s, 0.3, 1.0, 0.8, 0.3, 0.5);
            return Finish(s, 0.7f);
        }
        case FX_LSHIT: {  // a firm switch click of the configuration rows
            Sound s(Frames(0.15), 1);
            Click(&s, rng, 0, 0.6, 2400, 0.003);
            // The body is a short sine falling from 420 toward 240 Hz, started 2 ms after the
            // first click.
            Tone(&s, 0.002, 420, 0.7, 0, 0.001, 0.025, 0, 240, 0.02);
            Click(&s, rng, 0.035, 0.25, 3500, 0.002);
            return Finish(s, 0.65f, 0.02);
        }
        case FX_REGLASS: {  // the skill wears off: a glass swell played backwards, then a faint
                            // ping
            Sound g(Frames(0.7), 2);
            Bell(&g, 0.0, 1760, 0.6, {1, 2.32, 4.25, 6.63}, 0.25, 0.0);
            // Reverb is added before reversing, so the reversed tail becomes a swell leading into
            // the strike.
            AddReverb(&g, 0.35, 1.1, 0.8, 0.3, 0.3);
            std::reverse(g.left.begin(), g.left.end());
            std::reverse(g.right.begin(), g.right.end());
            // The output is 0.5 s longer than the swell to leave room for the ping.
            Sound s(g.Frames() + Frames(0.5), 2);
            for (int i = 0; i < g.Frames(); ++i) {
                s.left[i] = g.left[i];
                s.right[i] = g.right[i];
            }
            // The ping starts exactly at the frame where the reversed swell ends.
            Bell(&s, T(g.Frames()), 1318.5, 0.25, {1, 2.32, 4.25}, 0.12, 0.2);
            return Finish(s, 0.65f, 0.1);
        }
        case FX_RELOAD: {  // magazine out, magazine in, charging handle back and home
            Sound s(Frames(0.85), 1);
            // Timeline of the reload: release click, magazine slide at 0.06 s, seat at 0.30 s,
            // then the handle pulled at 0.58 s and home at 0.68 s.
            Click(&s, rng, 0.00, 0.5, 1800, 0.006);
            Whoosh(&s, rng, 0.06, 0.12, 2500, 4000, 3000, 0.12, 3.0);
            Thud(&s, rng, 0.30, 0.35, 900, 0.02);
            Click(&s, rng, 0.30, 0.8, 1400, 0.008);
            Click(&s, rng, 0.33, 0.4, 3200, 0.004);
            Click(&s, rng, 0.58, 0.5, 2600, 0.006);
            Whoosh(&s, rng, 0.60, 0.06, 3000, 5000, 4000, 0.1, 4.0);
            Click(&s, rng, 0.68, 0.9, 2000, 0.009);
            Thud(&s, rng, 0.68, 0.25, 700, 0.02);
            return Finish(s, 0.8f);
        }
        case FX_DAM: {  // the player is hurt: a body blow and a grunt
            Sound s(Frames(0.4), 1);
            // A sine dropping from 130 toward 55 Hz gives the weight of the blow.
            Tone(&s, 0, 130, 1.0, 0, 0.002, 0.07, 0, 55, 0.05);
            Thud(&s, rng, 0, 0.8, 1400, 0.05);
            Svf formant;
            formant.Set(650, 3.0);
            double phase = 0;
            for (int i = 0; i < Frames(0.22); ++i) {
                double t = T(i);
                // The grunt's pitch falls linearly from 125 to 85 Hz over its 0.22 s. A saw
                // through a 650 Hz band-pass gives a vowel-like tone.
                double hz = 125 - 40 * t / 0.22;
                phase += hz / SR;
                double v = formant.Band(OscSaw(phase, hz / SR)) * EnvAHR(t, 0.02, 0.08, 0.12);
                // The grunt starts 15 ms after the blow.
                Put(&s, i + Frames(0.015), 0.9 * v);
            }
            // Soft saturation of the whole mix. The sound is mono, so the left channel holds all
            // of it.
            for (float& v : s.left)
                v = std::tanh(1.6f * v);
            return Finish(s, 0.85f);
        }
        case FX_EQUIP: {  // switching weapons: a rustle and a latch
            Sound s(Frames(0.4), 1);
            // A low-q sweep around 1.5 to 3 kHz for the rustle, then the latch clicks at 0.14 and
            // 0.21 s.
            Whoosh(&s, rng, 0.0, 0.14, 1500, 3000, 2000, 0.3, 1.0);
            Click(&s, rng, 0.14, 0.8, 2200, 0.006);
            Click(&s, rng, 0.21, 0.6, 3000, 0.005);
            Thud(&s, rng, 0.14, 0.2, 600, 0.02);
            return Finish(s, 0.75f);
        }
        case FX_EMPTY: {  // dry fire: the hammer falls on nothing
            Sound s(Frames(0.12), 1);
            // A high-q click is the hammer and a lower, quieter one 4 ms later is the frame.
            Click(&s, rng, 0.0, 1.0, 2600, 0.003, 5.0);
            Click(&s, rng, 0.004, 0.4, 900, 0.004);
            return Finish(s, 0.7f, 0.02);
        }
        case FX_HEARTBEAT: {  // a heartbeat under the skill, about as long as a skill lasts
            Sound s(Frames(12.5), 1);
            // 60/88 s, about 0.68 s, gives 88 beats a minute. The loop places 18 beats, the last
            // at about 11.61 s.
            double period = 60.0 / 88.0;
            for (double at = 0.02; at < 12.2; at += period) {
                Tone(&s, at, 85, 1.0, 0, 0.006, 0.07, 0, 48, 0.04);
                // The second, lighter beat of each pair follows 0.27 s after the first.
                Tone(&s, at + 0.27, 95, 0.7, 0, 0.006, 0.06, 0, 56, 0.04);
            }
            OnePole lp;
            // A 300 Hz one-pole low-pass over the mono buffer takes away the click of each sine
            // onset.
            lp.Set(300);
            for (float& v : s.left)
                v = lp.Tick(v);
            return Finish(s, 0.9f, 0.2);
        }
        case FX_GET_A: {  // ammunition: brass and steel clinks
            Sound s(Frames(0.45), 2);
            Click(&s, rng, 0.0, 0.6, 1800, 0.008, 3.0, -0.2);
            Bell(&s, 0.01, 2480, 0.35, {1, 2.7, 5.1}, 0.05, -0.3);
            // The clinks alternate sides: first left at 10 ms, then right at 75 ms.
            Bell(&s, 0.075, 3120, 0.35, {1, 2.7, 5.1}, 0.06, 0.3);
            Click(&s, rng, 0.12, 0.8, 2400, 0.007, 3.0, 0.1);
            AddReverb(&s, 0.15, 0.7, 0.7, 0.4, 0.2);
            return Finish(s, 0.75f);
        }
        case FX_GET_S: {  // skill energy: a rising sparkle
            Sound s(Frames(0.55), 2);
            const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0, 2637.0};
            for (int k = 0; k < 5; ++k) {
                // Five rising notes 45 ms apart, panned from -0.6 to 0.6 in steps of 0.3.
                Bell(&s, 0.045 * k, notes[k], 0.4, {1, 2, 3}, 0.09, -0.6 + 0.3 * k);
            }
            Whoosh(&s, rng, 0.0, 0.3, 3000, 7000, 9000, 0.08, 2.0, -0.5, 0.5);
            AddReverb(&s, 0.3, 1.0, 0.8, 0.3, 0.4);
            return Finish(s, 0.7f, 0.1);
        }
        case FX_GET_H: {  // health: a warm major chord that swells and settles
            Sound s(Frames(0.8), 2);
            const double chord[] = {523.25, 659.25, 783.99, 1046.5};
            for (int k = 0; k < 4; ++k) {
                Tone(&s, 0.02 * k, chord[k], 0.25, 1, 0.06, 0.2, -0.3 + 0.2 * k);
                // Each chord note is doubled by a sine 0.3% higher with a mirrored pan. At 523.25
                // Hz that is about 1.6 Hz of slow beating, which widens the chord.
                Tone(&s, 0.02 * k, chord[k] * 1.003, 0.15, 0, 0.06, 0.25, 0.3 - 0.2 * k);
            }
            AddReverb(&s, 0.3, 1.0, 0.8, 0.35, 0.4);
            return Finish(s, 0.7f, 0.15);
        }
        case FX_XPL: {  // explosion: crack, roaring body, sub-bass and debris
            Sound s(Frames(1.6), 2);
            Svf bodyL, bodyR;
            double phase = 0;
            for (int i = 0; i < s.Frames(); ++i) {
                double t = T(i);
                // The body's cutoff falls from 3650 Hz toward 150 Hz with a time constant of 0.12
                // s, so the roar darkens as it fades.
                double cut = 150 + 3500 * std::exp(-t / 0.12);
                bodyL.Set(cut, 0.7);
                // The right filter sits 5% higher and each channel draws its own noise, which
                // makes the body wide in stereo.
                bodyR.Set(cut * 1.05, 0.7);
                double env = EnvAD(t, 0.002, 0.35);
                // The sub-bass sweeps from 82 Hz down toward 32 Hz.
                phase += (32 + 50 * std::exp(-t / 0.08)) / SR;
                double sub = OscSine(phase) * EnvAD(t, 0.004, 0.3) * 0.9;
                double l = bodyL.Low(rng.Bipolar()) * env * 3.0 + sub;
                double r = bodyR.Low(rng.Bipolar()) * env * 3.0 + sub;
                // Assignment, not mixing: this loop sets every frame, and the debris and crack are
                // added on top afterwards.
                s.left[i] = static_cast<float>(std::tanh(1.8 * l));
                s.right[i] = static_cast<float>(std::tanh(1.8 * r));
            }
            for (int k = 0; k < 40; ++k) {  // falling debris
                double at = 0.08 + rng.Uniform() * 1.0;
                // Debris is spread from 0.08 to 1.08 s, and later pieces are quieter. A piece at
                // 0.1 s gets level 0.15, while one at 1.0 s gets 0.015.
                Click(&s, rng, at, 0.15 * (1.1 - at), 800 + rng.Uniform() * 3000, 0.004, 2.0,
                      rng.Bipolar() * 0.8);
            }
            // The opening crack uses a low q of 0.7 for a broad, loud transient.
            Click(&s, rng, 0, 1.0, 4000, 0.004, 0.7);
            AddReverb(&s, 0.35, 1.6, 0.84, 0.5, 0.8);
            return Finish(s, 0.95f, 0.3);
        }
        case FX_BITE: {  // jaws snapping shut with a growl
            Sound s(Frames(0.35), 1);
            Svf growlF;
            growlF.Set(500, 1.5);
            double phase = 0;
            for (int i = 0; i < Frames(0.3); ++i) {
                double t = T(i);
                // The growl's pitch wobbles 10 Hz around 75 Hz at 23 Hz, and its level is
                // modulated at 31 Hz between 0.2 and 1.0.
                double hz = 75 + 10 * std::sin(TAU * 23 * t);
                phase += hz / SR;
                double am = 0.6 + 0.4 * std::sin(TAU * 31 * t);
                Put(&s, i,
                    0.6 * growlF.Low(OscSaw(phase, hz / SR) + 0.3 * rng.Bipolar()) * am *
                        EnvAHR(t, 0.02, 0.12, 0.15));
            }
            // Two snaps 25 ms apart, with a thud under the first.
            Click(&s, rng, 0.05, 1.0, 2200, 0.006, 2.0);
            Click(&s, rng, 0.075, 0.8, 1600, 0.008, 2.0);
            Thud(&s, rng, 0.05, 0.4, 900, 0.02);
            return Finish(s, 0.85f);
        }
        case FX_BOW:  // bow string released, the arrow leaves
        case FX_BOW2: {
            // The heavy variant adds a low sine thump, a lower string (110 instead of 185 Hz) and
            // a longer, darker whoosh.
            bool heavy = id == FX_BOW2;
            Sound s(Frames(heavy ? 0.5 : 0.4), 1);
            if (heavy) {
                Tone(&s, 0, 160, 0.8, 0, 0.001, 0.03, 0, 90, 0.02);
                Click(&s, rng, 0, 0.8, 1200, 0.006);
            } else {
                Click(&s, rng, 0, 0.5, 2000, 0.003);
            }
            Pluck(&s, rng, 0.003, heavy ? 110 : 185, 0.6, heavy ? 0.05 : 0.04);
            Whoosh(&s, rng, 0.02, heavy ? 0.3 : 0.22, 1500, heavy ? 3500 : 5000, 2500, 0.5, 3.0);
            return Finish(s, 0.8f);
        }
        case FX_GAS: {  // a spray of gas: a hiss that opens and fades
            Sound s(Frames(1.2), 2);
            Svf l, r;
            for (int i = 0; i < s.Frames(); ++i) {
                double t = T(i);
                // The main envelope is multiplied by a 7 Hz flutter of plus or minus 15%.
                double env = EnvAHR(t, 0.06, 0.5, 0.6) * (0.85 + 0.15 * std::sin(TAU * 7 * t));
                // The band opens over the first 0.3 s, from 2500 (left) and 2600 (right) up to
                // 5000 Hz on both sides.
                l.Set(2500 + 2500 * std::min(1.0, t / 0.3), 0.9);
                r.Set(2600 + 2400 * std::min(1.0, t / 0.3), 0.9);
                s.left[i] = static_cast<float>(l.Band(rng.Bipolar()) * env);
                s.right[i] = static_cast<float>(r.Band(rng.Bipolar()) * env);
            }
            return Finish(s, 0.6f, 0.1);
        }
        case FX_SWING:  // a melee swing through the air
        case FX_SWING2: {
            bool heavy = id == FX_SWING2;
            Sound s(Frames(heavy ? 0.5 : 0.32), 1);
            // Every parameter is switched by heavy: a longer sweep, lower centres and a lower q,
            // plus a 70 Hz tone under the middle.
            Whoosh(&s, rng, 0.0, heavy ? 0.42 : 0.26, heavy ? 200 : 400, heavy ? 1100 : 1900,
                   heavy ? 350 : 700, 1.0, heavy ? 1.5 : 2.0);
            if (heavy)
                Tone(&s, 0.15, 70, 0.4, 0, 0.05, 0.12);
            return Finish(s, 0.75f);
        }
        case FX_WET: {  // an enemy dies: a wet splat
            Sound s(Frames(0.45), 1);
            Thud(&s, rng, 0.0, 0.9, 700, 0.05);
            Tone(&s, 0.0, 110, 0.6, 0, 0.002, 0.05, 0, 60, 0.04);
            for (int k = 0; k < 7; ++k) {
                // Seven small splats about 35 ms apart with up to 20 ms of random delay. Their
                // levels fall as 0.45/(1+0.4k), down to about 0.13 for the last.
                double at = 0.02 + 0.035 * k + rng.Uniform() * 0.02;
                Thud(&s, rng, at, 0.45 / (1 + k * 0.4), 500 + rng.Uniform() * 900, 0.012);
                Tone(&s, at, 300 + rng.Uniform() * 400, 0.12, 0, 0.001, 0.01, 0, 150, 0.01);
            }
            return Finish(s, 0.8f);
        }
        case FX_WHIP:  // whip: a swish ending in a crack
        case FX_WHIP2:
        case FX_WHIP3: {
            // Only FX_WHIP2 is pitched up by 1.3. FX_WHIP3 differs by a second crack at 0.22 s.
            double pitch = id == FX_WHIP2 ? 1.3 : 1.0;
            Sound s(Frames(0.4), 1);
            Whoosh(&s, rng, 0.0, 0.14, 600 * pitch, 1800 * pitch, 3500 * pitch, 0.5, 2.0);
            Click(&s, rng, 0.13, 1.2, 3500 * pitch, 0.0025, 0.8);
            Thud(&s, rng, 0.13, 0.3, 1500, 0.01);
            if (id == FX_WHIP3)
                Click(&s, rng, 0.22, 0.8, 3000, 0.0025, 0.8);
            AddReverb(&s, 0.15, 0.9, 0.7, 0.4, 0.2);
            return Finish(s, 0.85f);
        }
        case FX_ROCKET: {  // a rocket fired: ignition, roar and a passing hiss
            Sound s(Frames(1.3), 2);
            Svf hiss, roar;
            double phase = 0;
            for (int i = 0; i < s.Frames(); ++i) {
                double t = T(i);
                // One noise sample feeds both filters, so the hiss and the roar share the same
                // texture.
                float n = rng.Bipolar();
                // The hiss centre falls from 4000 to 2000 Hz over the first second, then holds.
                hiss.Set(4000 - 2000 * std::min(1.0, t / 1.0), 1.0);
                roar.Set(300, 0.9);
                double env = EnvAHR(t, 0.03, 0.5, 0.7);
                // The ignition sine starts near 100 Hz and settles to 60 Hz within about 50 ms,
                // under its own short envelope.
                phase += (60 + 40 * std::exp(-t / 0.05)) / SR;
                double v = hiss.Band(n) * env * 0.8 + roar.Low(n) * env * 2.0 +
                           OscSine(phase) * EnvAD(t, 0.002, 0.08) * 0.8;
                // The pan moves linearly from -0.6 to 0.6 over 1.1 s and stays there.
                double pan = -0.6 + 1.2 * std::min(1.0, t / 1.1);
                Put(&s, i, std::tanh(1.4 * v), pan);
            }
            return Finish(s, 0.85f, 0.15);
        }
        case FX_HITAT: {  // a shot striking an enemy: a short thwack
            Sound s(Frames(0.12), 1);
            Thud(&s, rng, 0, 0.8, 1600, 0.015);
            Tone(&s, 0, 210, 0.7, 0, 0.001, 0.025, 0, 90, 0.02);
            Click(&s, rng, 0, 0.3, 3000, 0.002);
            return Finish(s, 0.6f, 0.02);
        }
        case FX_NEEDLE: {  // needles spat out: a puff and a thin whistle
            Sound s(Frames(0.25), 1);
            Click(&s, rng, 0, 0.5, 5000, 0.006, 1.0);
            Tone(&s, 0.005, 3800, 0.35, 0, 0.002, 0.05, 0, 6200, 0.05);
            Whoosh(&s, rng, 0.0, 0.12, 4000, 7000, 5000, 0.3, 3.0);
            return Finish(s, 0.65f);
        }
        case FX_SUMMON:  // a summoning: an eerie rising chord and shimmer
        case FX_SUMMON2: {
            bool big = id == FX_SUMMON2;
            double len = big ? 1.8 : 1.3;
            Sound s(Frames(len), 2);
            // The ratios approximate a minor third, a fifth and a minor seventh above the base.
            const double ratios[] = {1.0, 1.189, 1.498, 1.782};  // a minor seventh chord
            double base = big ? 110 : 220;
            for (int k = 0; k < 4; ++k) {
                double phase = 0;
                for (int i = 0; i < s.Frames(); ++i) {
                    double t = T(i);
                    // Each voice rises by up to 50% over the whole length and carries a 0.6%
                    // vibrato at 5+k Hz, so the four voices drift against each other.
                    double hz = base * ratios[k] * (1.0 + 0.5 * std::min(1.0, t / len)) *
                                (1 + 0.006 * std::sin(TAU * (5 + k) * t));
                    phase += hz / SR;
                    // The big variant uses saws at half level, an octave lower. The envelope
                    // attack takes 40% of the length.
                    double v = (big ? OscSaw(phase, hz / SR) * 0.5 : OscSine(phase)) *
                               EnvAHR(t, len * 0.4, len * 0.6, len * 0.35) * 0.25;
                    // The voices sit at -0.6, -0.2, 0.2 and 0.6.
                    Put(&s, i, v, -0.6 + 0.4 * k);
                }
            }
            if (big)
                Tone(&s, 0, 55, 0.7, 2, 0.3, 0.6);
            // The shimmer sweeps from right to left, against the order of the voices.
            Whoosh(&s, rng, 0.1, len * 0.8, 2000, 8000, 4000, 0.12, 4.0, 0.5, -0.5);
            AddReverb(&s, 0.4, 1.5, 0.85, 0.35, 0.6);
            return Finish(s, 0.75f, 0.3);
        }
        case FX_SAW: {  // a saw blade running up and down
            Sound s(Frames(0.9), 1);
            Svf body;
            double phase = 0;
            for (int i = 0; i < s.Frames(); ++i) {
                double t = T(i);
                // The throttle rises from 0 to 1 by 0.425 s and falls back to 0 at 0.85 s. It
                // drives the pitch (70 to 130 Hz, with 6 Hz jitter), the cutoff and the level.
                double throttle = std::sin(M_PI * std::min(1.0, t / 0.85));
                double hz = 70 + 60 * throttle + 6 * rng.Bipolar();
                phase += hz / SR;
                body.Set(1500 + 2000 * throttle, 1.5);
                double v = OscSaw(phase, hz / SR) + 0.35 * rng.Bipolar();
                v = body.Low(v) * (0.7 + 0.3 * std::sin(TAU * 37 * t)) * (0.3 + 0.7 * throttle);
                Put(&s, i, std::tanh(2.0 * v));
            }
            return Finish(s, 0.75f, 0.08);
        }
        case FX_LS_END: {  // loading done: a rising sweep into a bright chord
            Sound s(Frames(1.4), 2);
            Whoosh(&s, rng, 0.0, 0.45, 400, 3000, 8000, 0.35, 1.5, -0.6, 0.6);
            const double chord[] = {587.33, 880.0, 1174.66, 1760.0};
            for (int k = 0; k < 4; ++k) {
                // The bells start at 0.38 s, as the 0.45 s sweep nears its end, and are strummed
                // 12 ms apart from left to right.
                Bell(&s, 0.38 + 0.012 * k, chord[k], 0.4, {1, 2, 3.01, 4.2}, 0.35, -0.45 + 0.3 * k);
            }
            Tone(&s, 0.38, 146.8, 0.5, 1, 0.005, 0.3);
            AddReverb(&s, 0.35, 1.4, 0.84, 0.3, 0.6);
            return Finish(s, 0.8f, 0.3);
        }
        case FX_LS_LAMP: {  // a loading lamp switches: relay click and a short mains hum
            Sound s(Frames(0.3), 1);
            Click(&s, rng, 0, 0.9, 2800, 0.003, 2.0);
            Click(&s, rng, 0.012, 0.5, 1500, 0.004, 2.0);
            double phase = 0;
            for (int i = 0; i < Frames(0.2); ++i) {
                double t = T(i);
                // A 120 Hz saw plus a sine read at twice the phase, so at 240 Hz. The hum starts
                // 10 ms into the sound.
                phase += 120.0 / SR;
                double hum = (OscSaw(phase, 120.0 / SR) * 0.4 + OscSine(phase * 2) * 0.3) *
                             EnvAHR(t, 0.01, 0.08, 0.1);
                Put(&s, i + Frames(0.01), 0.5 * hum);
            }
            Bell(&s, 0.01, 1760, 0.2, {1, 2.01}, 0.05);
            return Finish(s, 0.65f);
        }
        default:
            // Unknown ids give 0.1 s of mono silence and skip Finish.
            return Sound(Frames(0.1), 1);
    }
}
