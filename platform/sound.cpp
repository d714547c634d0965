// WAV files played through the sound card. The file is read and checked on
// the caller's thread; its samples go to the system's ALSA library, loaded
// when a sound is first played, on a thread of their own for SND_ASYNC. A
// machine without that library or without a sound card plays nothing.
#include <dlfcn.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/prompt.h"

namespace {

struct Wave {
  unsigned channels = 0;
  unsigned rate = 0;
  unsigned bits = 0;
  std::vector<unsigned char> data;
};

// A sound longer than this is no voice file; it is refused rather than read.
constexpr long MOST_BYTES = 64L * 1024 * 1024;

unsigned Le16(const unsigned char* p) { return static_cast<unsigned>(p[0] | (p[1] << 8)); }
std::uint32_t Le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool ReadWave(const char* path, Wave* wave) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  std::vector<unsigned char> bytes;
  unsigned char block[65536];
  std::size_t n = 0;
  while ((n = std::fread(block, 1, sizeof block, f)) > 0) {
    bytes.insert(bytes.end(), block, block + n);
    if (static_cast<long>(bytes.size()) > MOST_BYTES) break;
  }
  std::fclose(f);
  if (bytes.size() < 12 || static_cast<long>(bytes.size()) > MOST_BYTES) return false;
  if (std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) return false;
  bool format = false;
  bool data = false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const unsigned char* chunk = bytes.data() + at;
    const std::size_t left = bytes.size() - at - 8;
    const std::size_t size = Le32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || size > left) return false;
      const unsigned tag = Le16(chunk + 8);
      wave->channels = Le16(chunk + 10);
      wave->rate = Le32(chunk + 12);
      wave->bits = Le16(chunk + 22);
      // Plain PCM, or the extensible header that carries PCM.
      if (tag != 1 && tag != 0xFFFE) return false;
      if (wave->channels < 1 || wave->channels > 8 || wave->rate < 1000 || wave->rate > 384000) return false;
      if (wave->bits != 8 && wave->bits != 16) return false;
      format = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!format) return false;
      // A file cut short plays what it holds.
      const std::size_t taken = size < left ? size : left;
      wave->data.assign(chunk + 8, chunk + 8 + taken);
      data = true;
      break;
    }
    if (size > left) break;
    at += 8 + size + (size & 1);
  }
  if (!format || !data) return false;
  const std::size_t frame = wave->channels * (wave->bits / 8);
  wave->data.resize(wave->data.size() - wave->data.size() % frame);
  return true;
}

// The few calls of the ALSA library that playing needs.
struct Alsa {
  int (*open)(void** pcm, const char* name, int stream, int mode) = nullptr;
  int (*set_params)(void* pcm, int format, int access, unsigned channels, unsigned rate, int resample,
                    unsigned latency) = nullptr;
  long (*writei)(void* pcm, const void* buffer, unsigned long frames) = nullptr;
  int (*recover)(void* pcm, int error, int silent) = nullptr;
  int (*drain)(void* pcm) = nullptr;
  int (*drop)(void* pcm) = nullptr;
  int (*close)(void* pcm) = nullptr;
  bool loaded = false;
};

const Alsa& Library() {
  static Alsa alsa;
  static std::once_flag once;
  std::call_once(once, [] {
    void* lib = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return;
    alsa.open = reinterpret_cast<decltype(alsa.open)>(::dlsym(lib, "snd_pcm_open"));
    alsa.set_params = reinterpret_cast<decltype(alsa.set_params)>(::dlsym(lib, "snd_pcm_set_params"));
    alsa.writei = reinterpret_cast<decltype(alsa.writei)>(::dlsym(lib, "snd_pcm_writei"));
    alsa.recover = reinterpret_cast<decltype(alsa.recover)>(::dlsym(lib, "snd_pcm_recover"));
    alsa.drain = reinterpret_cast<decltype(alsa.drain)>(::dlsym(lib, "snd_pcm_drain"));
    alsa.drop = reinterpret_cast<decltype(alsa.drop)>(::dlsym(lib, "snd_pcm_drop"));
    alsa.close = reinterpret_cast<decltype(alsa.close)>(::dlsym(lib, "snd_pcm_close"));
    alsa.loaded = alsa.open && alsa.set_params && alsa.writei && alsa.recover && alsa.drain && alsa.drop && alsa.close;
  });
  return alsa;
}

constexpr int PCM_STREAM_PLAYBACK = 0;
constexpr int PCM_FORMAT_U8 = 1;
constexpr int PCM_FORMAT_S16_LE = 2;
constexpr int PCM_ACCESS_RW_INTERLEAVED = 3;

// Each new sound takes a new number; a sound playing stops when it is no longer the newest.
std::atomic<unsigned> newest{0};

bool Play(const Wave& wave, unsigned number) {
  const Alsa& alsa = Library();
  if (!alsa.loaded) return false;
  void* pcm = nullptr;
  if (alsa.open(&pcm, "default", PCM_STREAM_PLAYBACK, 0) < 0 || !pcm) return false;
  const int format = wave.bits == 8 ? PCM_FORMAT_U8 : PCM_FORMAT_S16_LE;
  if (alsa.set_params(pcm, format, PCM_ACCESS_RW_INTERLEAVED, wave.channels, wave.rate, 1, 200000) < 0) {
    alsa.close(pcm);
    return false;
  }
  const std::size_t frame = wave.channels * (wave.bits / 8);
  const std::size_t frames = wave.data.size() / frame;
  // A twentieth of a second at a time, so that a newer sound cuts this one off soon.
  const std::size_t step = wave.rate / 20 > 0 ? wave.rate / 20 : 1;
  std::size_t done = 0;
  bool cut = false;
  while (done < frames) {
    if (newest.load() != number) {
      cut = true;
      break;
    }
    const std::size_t now = frames - done < step ? frames - done : step;
    long written = alsa.writei(pcm, wave.data.data() + done * frame, now);
    if (written < 0) written = alsa.recover(pcm, static_cast<int>(written), 1) < 0 ? -1 : 0;
    if (written < 0) break;
    done += static_cast<std::size_t>(written);
  }
  if (cut)
    alsa.drop(pcm);
  else
    alsa.drain(pcm);
  alsa.close(pcm);
  return done >= frames;
}

}  // namespace

BOOL PlaySound(const char* sound, HMODULE, DWORD flags) {
  if (PromptResponder* responder = GetPromptResponder()) {
    Prompt prompt;
    prompt.kind = PromptKind::Sound;
    prompt.text = sound ? sound : "";
    prompt.flags = flags;
    responder->Answer(prompt);
    return TRUE;
  }
  const unsigned number = ++newest;
  if (!sound || (flags & SND_PURGE)) return TRUE;
  auto wave = std::make_shared<Wave>();
  if (!ReadWave(sound, wave.get())) return FALSE;
  if (!(flags & SND_ASYNC)) return Play(*wave, number) ? TRUE : FALSE;
  std::thread([wave, number] { Play(*wave, number); }).detach();
  return TRUE;
}
