/*
 * Decodes sound bytes with libsndfile, which reads them from memory through the Mem callbacks.
 * Decode opens the sound to learn its format; if the length is stated, it keeps the encoded bytes
 * and closes the file, otherwise it reads the samples at once. Data::Samples does the postponed
 * work on its first call and drops the encoded bytes. A clip is a thin handle on a shared Data,
 * whose destructor gives its OpenAL buffer back to AudioModule.
 */
#include "engine/audio/AudioClip.hpp"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioModule.hpp"
#include "engine/audio/detail/AudioVoice.hpp"
#include "engine/core/Log.hpp"
#include "engine/io/Files.hpp"

namespace engine {

namespace {

// libsndfile reads the clip straight from the bytes Resources handed us.
struct MemoryFile {
    // Only a reference: the string must outlive the SNDFILE opened on it.
    const std::string& bytes;
    sf_count_t pos = 0;
};

sf_count_t MemLength(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}
sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
    auto* m = static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(m->bytes.size());
    // SEEK_SET starts at 0. The result is clamped, so a seek of +50 from position 80 in 100 bytes
    // stops at 100.
    sf_count_t base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? size : 0;
    m->pos = std::clamp<sf_count_t>(base + offset, 0, size);
    return m->pos;
}
sf_count_t MemRead(void* out, sf_count_t count, void* user) {
    auto* m = static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(m->bytes.size());
    sf_count_t n = std::min(count, size - m->pos);
    if (n <= 0) return 0;
    std::memcpy(out, m->bytes.data() + m->pos, static_cast<std::size_t>(n));
    m->pos += n;
    return n;
}
// Fills the write slot of the callback table; sounds are opened with SFM_READ.
sf_count_t MemWrite(const void*, sf_count_t, void*) {
    return 0;
}
sf_count_t MemTell(void* user) {
    return static_cast<MemoryFile*>(user)->pos;
}

}  // namespace

AudioClip::Data::~Data() {
    AudioModule::ReleaseBuffer(*this);
}

float AudioClip::length() const {
    if (!data || data->sampleRate <= 0) return 0;
    // Divided in double, because a float cannot hold large frame counts exactly.
    return static_cast<float>(static_cast<double>(data->frames) / data->sampleRate);
}
int AudioClip::channels() const {
    return data ? data->channels : 0;
}
int AudioClip::sampleRate() const {
    return data ? data->sampleRate : 0;
}
std::int64_t AudioClip::frames() const {
    return data ? data->frames : 0;
}

namespace {

// Opens a clip's bytes; null (and a warning) when they are not a sound.
SNDFILE* OpenSound(MemoryFile& mem, SF_INFO& info, std::string_view name) {
    static SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
    // libsndfile expects a zeroed format field when opening for reading.
    info = SF_INFO{};
    SNDFILE* f = sf_open_virtual(&io, SFM_READ, &info, &mem);
    if (!f) {
        // There is no handle to ask after a failed open, so null fetches the library's general
        // error.
        Log::Warning("Cannot decode sound " + std::string(name) + ": " + sf_strerror(nullptr));
        return nullptr;
    }
    if (info.channels <= 0 || info.samplerate <= 0) {
        sf_close(f);
        Log::Warning("Cannot decode sound " + std::string(name) + ": no channels");
        return nullptr;
    }
    return f;
}

// Reads every frame of an open clip into `d` (mono or stereo) and closes it.
void ReadAll(SNDFILE* f, const SF_INFO& info, AudioClip::Data& d) {
    // Read in chunks: some streams report no (or a wrong) frame count up front.
    constexpr sf_count_t kChunk = 8192;
    std::vector<std::int16_t> raw;
    if (info.frames > 0 && info.frames < (sf_count_t{1} << 28))
        raw.reserve(static_cast<std::size_t>(info.frames * info.channels));
    std::vector<std::int16_t> chunk(static_cast<std::size_t>(kChunk * info.channels));
    sf_count_t got = 0;
    // sf_readf_short counts frames, not samples: 100 stereo frames fill 200 entries, hence n *
    // channels.
    for (sf_count_t n; (n = sf_readf_short(f, chunk.data(), kChunk)) > 0; got += n)
        raw.insert(raw.end(), chunk.begin(), chunk.begin() + n * info.channels);
    sf_close(f);

    d.sampleRate = info.samplerate;
    d.frames = got;
    if (info.channels <= 2) {
        d.channels = info.channels;
        d.samples = std::move(raw);
    } else {
        // OpenAL takes mono or stereo only: wider layouts are mixed down to mono.
        d.channels = 1;
        d.samples.resize(static_cast<std::size_t>(got));
        for (sf_count_t i = 0; i < got; ++i) {
            // Summed in a wider type, since several int16 channels can exceed 32767 before the
            // division.
            long sum = 0;
            for (int c = 0; c < info.channels; ++c)
                sum += raw[static_cast<std::size_t>(i * info.channels + c)];
            d.samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(sum / info.channels);
        }
    }
}

}  // namespace

// A non-empty encoded means the samples are still to be decoded. A failed decode is not tried
// again, because the bytes are already gone, and leaves the samples empty.
const std::vector<std::int16_t>& AudioClip::Data::Samples() {
    if (encoded.empty()) return samples;
    std::string bytes = std::move(encoded);
    // A moved-from string has no specified content, so it is cleared to make the test above hold
    // next time.
    encoded.clear();
    MemoryFile mem{bytes};
    SF_INFO info{};
    if (SNDFILE* f = OpenSound(mem, info, name)) {
        const std::int64_t stated = frames;
        ReadAll(f, info, *this);
        frames = stated;  // the length the clip has had since it was loaded
        const std::size_t want = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
        // Pads or cuts to the stated length: 1000 stereo frames stated and 990 decoded gives 1980
        // samples, padded with 20 zeros.
        samples.resize(want, 0);
    }
    return samples;
}

std::size_t AudioClip::unusedKeepBytes() const {
    if (!data) return 0;
    // Before decoding samples is empty, afterwards encoded is, so the sum counts whichever is
    // held.
    return data->samples.size() * sizeof(std::int16_t) + data->encoded.size();
}

std::shared_ptr<AudioClip> AudioClip::Decode(const std::string& bytes, std::string_view name) {
    MemoryFile mem{bytes};
    SF_INFO info{};
    SNDFILE* f = OpenSound(mem, info, name);
    if (!f) return nullptr;
    auto d = std::make_shared<Data>();
    if (info.frames > 0 && info.frames < (sf_count_t{1} << 28)) {
        // The file states its length: the samples wait until a device plays the clip.
        sf_close(f);
        d->sampleRate = info.samplerate;
        // Must agree with the mono mixdown in ReadAll, as Samples sizes its result by this count.
        d->channels = info.channels <= 2 ? info.channels : 1;
        d->frames = info.frames;
        d->encoded = bytes;
        d->name = std::string(name);
    } else {
        // With no usable length, reading the sound through is the way to learn it.
        ReadAll(f, info, *d);
    }
    auto clip = std::make_shared<AudioClip>();
    clip->data = std::move(d);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    auto clip = Resources::Load<AudioClip>(path);
    if (!clip) Log::Warning("No audio clip at \"" + std::string(path) + "\"");
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file) {
    auto bytes = Files::ReadAll(file);
    if (!bytes) {
        Log::Warning("No audio clip at \"" + file.string() + "\"");
        return nullptr;
    }
    return Decode(*bytes, file.string());
}

}  // namespace engine
