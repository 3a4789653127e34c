#pragma once

namespace lorx {

// A tone through the sound card, or silence for the same time when no sound device
// opens. Returns after about `durationMs` and never much later.
void playTone(unsigned frequency, unsigned durationMs);
// Waits without a sound.
void waitSilently(unsigned durationMs);

}  // namespace lorx
