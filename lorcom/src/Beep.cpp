#include "Beep.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace lorx {

namespace { namespace PX_UNIT_ID {

using Clock = std::chrono::steady_clock;

constexpr unsigned kRate = 48000;

void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

void sleepUntil(Clock::time_point deadline)
{
    std::this_thread::sleep_until(deadline);
}

// Opens the default device without waiting for it: a busy or absent device must not
// hold the caller (the sound editor plays tunes note by note).
snd_pcm_t* openDevice()
{
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
        return nullptr;
    // Keep the latency short so the tone starts and stops close to its time.
    if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kRate,
                           1, 20000) < 0) {
        snd_pcm_close(pcm);
        return nullptr;
    }
    return pcm;
}

}}  // namespace

void waitSilently(unsigned durationMs)
{
    PX_UNIT_ID::sleepUntil(PX_UNIT_ID::Clock::now() + std::chrono::milliseconds(durationMs));
}

void playTone(unsigned frequency, unsigned durationMs)
{
    const auto start = PX_UNIT_ID::Clock::now();
    const auto deadline = start + std::chrono::milliseconds(durationMs);
    if (durationMs == 0)
        return;

    // ALSA reports its own diagnostics on stderr; a machine without a sound card is
    // normal here and must stay quiet.
    snd_lib_error_set_handler(PX_UNIT_ID::quietAlsa);
    snd_pcm_t* pcm = PX_UNIT_ID::openDevice();
    if (!pcm) {
        PX_UNIT_ID::sleepUntil(deadline);
        return;
    }

    // A square wave: the watch's own beeper sounds like one.
    const std::size_t total = static_cast<std::size_t>(PX_UNIT_ID::kRate) * durationMs / 1000;
    std::vector<int16_t> samples(total);
    const double period = static_cast<double>(PX_UNIT_ID::kRate) / frequency;
    for (std::size_t i = 0; i < total; ++i)
        samples[i] = std::fmod(static_cast<double>(i), period) < period / 2 ? 6000 : -6000;

    std::size_t written = 0;
    while (written < total && PX_UNIT_ID::Clock::now() < deadline) {
        const snd_pcm_sframes_t n = snd_pcm_writei(pcm, samples.data() + written, total - written);
        if (n == -EAGAIN) {
            snd_pcm_wait(pcm, 5);
            continue;
        }
        if (n < 0) {
            if (snd_pcm_recover(pcm, static_cast<int>(n), 1) < 0)
                break;
            continue;
        }
        written += static_cast<std::size_t>(n);
    }
    // Let the tone play to its end, then cut what the device still buffers.
    PX_UNIT_ID::sleepUntil(deadline);
    snd_pcm_drop(pcm);
    snd_pcm_close(pcm);
}

}  // namespace lorx
