#pragma once
// The sound device and our mixer, inside the real backend. The rest of the backend
// starts and stops it and, on the virtual clock, drives it by hand.

// Opens the sound device (16-bit stereo 44.1 kHz) and starts mixing; headless: no
// device, the mixer only runs through AudioAdvanceVirtual. False when it cannot start.
bool AudioInit(bool headless);
// Stops mixing and releases every sound.
void AudioShutdown();
// Virtual clock only: mixes (and discards) ms milliseconds of sound, so playing
// sounds advance and end exactly as they would in real time.
void AudioAdvanceVirtual(int ms);
