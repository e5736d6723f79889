#include "platform/audio/audio_decoder.hpp"

#include <algorithm>
#include <limits>
#include <thread>

#include <sndfile.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/core/bounded_file.hpp"
#include "platform/core/log.hpp"

namespace zen {
namespace {

// Bounds that keep a lying header from asking for absurd allocations.
constexpr int kMaxChannels = 16;
constexpr int kMaxRate = 384000;
constexpr std::int64_t kMaxFrames = std::int64_t(48000) * 60 * 60;  // one hour at 48 kHz

// What libsndfile reads from: bytes in memory, or an open file read in place (`fd` >= 0).
struct MemoryFile {
    std::span<const std::uint8_t> bytes;
    sf_count_t pos = 0;
    int fd = -1;
    sf_count_t fileSize = 0;
    sf_count_t Size() const { return fd >= 0 ? fileSize : sf_count_t(bytes.size()); }
    // Copies up to n bytes from `at`; the count copied (short at the end of the file or on an error).
    sf_count_t ReadAt(void* out, sf_count_t n, sf_count_t at) const {
        n = std::min(n, Size() - at);
        if (n <= 0) return 0;
        if (fd < 0) {
            std::memcpy(out, bytes.data() + at, std::size_t(n));
            return n;
        }
        sf_count_t done = 0;
        while (done < n) {
            const ssize_t got = ::pread(fd, static_cast<char*>(out) + done, std::size_t(n - done), off_t(at + done));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            done += got;
        }
        return done;
    }
};

sf_count_t VioLength(void* user) { return static_cast<MemoryFile*>(user)->Size(); }

sf_count_t VioSeek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->pos : f->Size();
    sf_count_t to = base + offset;
    if (to < 0 || to > f->Size()) return -1;
    f->pos = to;
    return f->pos;
}

sf_count_t VioRead(void* ptr, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t n = f->ReadAt(ptr, count, f->pos);
    f->pos += n;
    return n;
}

sf_count_t VioWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t VioTell(void* user) { return static_cast<MemoryFile*>(user)->pos; }

std::uint32_t Le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// libsndfile quietly shortens a RIFF WAV whose data chunk runs past the end of the file, so a cut
// file would pass as a shorter sound; the chunk's declared size tells.
bool WavDataCutShort(const MemoryFile& f) {
    std::uint8_t head[12];
    if (f.ReadAt(head, 12, 0) < 12 || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) {
        return false;
    }
    const std::uint64_t size = std::uint64_t(f.Size());
    std::uint64_t pos = 12;
    std::uint8_t chunk[8];
    while (pos + 8 <= size && f.ReadAt(chunk, 8, sf_count_t(pos)) == 8) {
        std::uint32_t len = Le32(chunk + 4);
        if (std::memcmp(chunk, "data", 4) == 0) {
            // 0 and 0xFFFFFFFF are what streaming writers leave when they never learned the size.
            return len != 0 && len != 0xFFFFFFFFu && pos + 8 + std::uint64_t(len) > size;
        }
        pos += 8 + std::uint64_t(len) + (len & 1u);
    }
    return false;
}

// An Ogg stream is a chain of pages that ends with an end-of-stream page. Checking that chain
// before decoding catches files cut short, which the Vorbis decoder would otherwise play up to
// the cut (or fail on while leaking its state).
const char* OggDamage(std::span<const std::uint8_t> b) {
    if (b.size() < 4 || std::memcmp(b.data(), "OggS", 4) != 0) return nullptr;
    std::size_t pos = 0;
    bool lastWasEnd = false;
    while (pos < b.size()) {
        if (b.size() - pos < 27 || std::memcmp(b.data() + pos, "OggS", 4) != 0) return "broken page chain";
        const std::size_t segments = b[pos + 26];
        if (b.size() - pos < 27 + segments) return "truncated inside a page header";
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) body += b[pos + 27 + i];
        const std::size_t page = 27 + segments + body;
        if (b.size() - pos < page) return "truncated inside a page";
        lastWasEnd = (b[pos + 5] & 0x04) != 0;
        pos += page;
    }
    return lastWasEnd ? nullptr : "truncated: no end-of-stream page";
}

// Long Vorbis songs decode in slices on several threads, each slice from its own reader seeked to
// its first frame (Vorbis seeks are sample exact); a song then loads several times faster. Any
// slice that does not come out whole makes the caller decode the plain way instead.
bool DecodeVorbisInParallel(std::span<const std::uint8_t> bytes, const SF_INFO& info, std::vector<float>& out) {
    if ((info.format & SF_FORMAT_SUBMASK) != SF_FORMAT_VORBIS) return false;
    const std::int64_t frames = info.frames;
    const int channels = info.channels;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const int slices = int(std::min<std::int64_t>({8, std::int64_t(cores), frames / (20 * std::int64_t(info.samplerate))}));
    if (slices < 2) return false;
    out.assign(std::size_t(frames) * std::size_t(channels), 0.f);
    std::vector<char> ok(std::size_t(slices), 0);
    std::vector<std::thread> workers;
    for (int k = 0; k < slices; ++k) {
        workers.emplace_back([&, k] {
            const std::int64_t from = frames * k / slices;
            const std::int64_t to = frames * (k + 1) / slices;
            MemoryFile file{bytes, 0};
            SF_VIRTUAL_IO vio{VioLength, VioSeek, VioRead, VioWrite, VioTell};
            SF_INFO mine{};
            SNDFILE* snd = sf_open_virtual(&vio, SFM_READ, &mine, &file);
            if (!snd) return;
            sf_command(snd, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
            if (sf_seek(snd, from, SEEK_SET) == from) {
                std::int64_t at = from;
                while (at < to) {
                    const sf_count_t want = std::min<std::int64_t>(4096, to - at);
                    const sf_count_t n = sf_readf_float(snd, out.data() + std::size_t(at) * std::size_t(channels), want);
                    if (n <= 0) break;
                    at += n;
                }
                ok[std::size_t(k)] = at == to && sf_error(snd) == SF_ERR_NO_ERROR;
            }
            sf_close(snd);
        });
    }
    for (auto& w : workers) w.join();
    for (char c : ok)
        if (!c) {
            out.clear();
            return false;
        }
    return true;
}

// Decodes `file` after the checks every decode makes: into `whole` when given (long Vorbis songs
// in slices on several threads), else chunk by chunk to `sink`. The stream's facts when it came
// out whole; none, with an error line, when it is damaged (the sink may have had chunks by then).
std::optional<AudioStreamFacts> Decode(MemoryFile& file, const std::string& name, double headSeconds,
                                       std::vector<float>* whole, const AudioDecoder::ChunkSink& sink) {
    SF_VIRTUAL_IO vio{VioLength, VioSeek, VioRead, VioWrite, VioTell};
    SF_INFO info{};
    SNDFILE* snd = sf_open_virtual(&vio, SFM_READ, &info, &file);
    if (!snd) {
        LogError("Audio file not decodable: " + name + " (" + sf_strerror(nullptr) + ")");
        return std::nullopt;
    }
    auto fail = [&](const std::string& why) -> std::optional<AudioStreamFacts> {
        LogError("Audio file damaged: " + name + " (" + why + ")");
        sf_close(snd);
        return std::nullopt;
    };
    if (info.channels <= 0 || info.channels > kMaxChannels) return fail("bad channel count");
    if (info.samplerate <= 0 || info.samplerate > kMaxRate) return fail("bad sample rate");
    // Ogg streams cut before their last page leave the length unknown.
    if (info.frames == SF_COUNT_MAX) return fail("length unknown, the stream is cut short or damaged");
    if (info.frames < 0 || info.frames > kMaxFrames) return fail("bad length");
    if (WavDataCutShort(file)) return fail("truncated: the data chunk ends past the end of the file");

    // Float reads come out in -1..1 for integer formats as well.
    sf_command(snd, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
    std::int64_t got = 0;
    // The head of a song: only its first frames, read the plain way.
    const std::int64_t wanted =
        headSeconds > 0 ? std::min<std::int64_t>(info.frames, std::int64_t(headSeconds * info.samplerate)) : info.frames;
    if (whole && wanted == info.frames && file.fd < 0 && DecodeVorbisInParallel(file.bytes, info, *whole)) {
        got = info.frames;
    } else {
        if (whole) whole->reserve(std::size_t(wanted) * std::size_t(info.channels));
        std::vector<float> chunk(std::size_t(4096) * std::size_t(info.channels));
        // A whole decode reads to the end (MP3 headers only estimate the length); a head stops at it.
        const std::int64_t limit = headSeconds > 0 ? wanted : std::numeric_limits<std::int64_t>::max();
        while (got < limit) {
            sf_count_t n = sf_readf_float(snd, chunk.data(), std::min<std::int64_t>(4096, limit - got));
            if (n <= 0) break;
            const std::span<const float> part(chunk.data(), std::size_t(n * info.channels));
            if (whole) whole->insert(whole->end(), part.begin(), part.end());
            else sink(part);
            got += n;
            if (got > kMaxFrames) return fail("too long");
        }
    }
    if (int err = sf_error(snd); err != SF_ERR_NO_ERROR) return fail(sf_error_number(err));
    // The header promised more frames than the data held: the file was cut short. MP3 headers
    // only estimate the length, so a shortfall of up to 2 % is theirs, not damage.
    bool mpeg = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG;
    std::int64_t needed = mpeg ? wanted - wanted / 50 : wanted;
    if (got < needed) {
        return fail("truncated: " + std::to_string(got) + " of " + std::to_string(info.frames) + " frames");
    }
    if (got == 0) return fail("no samples");
    sf_close(snd);
    return AudioStreamFacts{info.samplerate, info.channels, got};
}

}  // namespace

std::shared_ptr<AudioClip> AudioDecoder::DecodeFile(const std::filesystem::path& path, const std::string& name,
                                                    double headSeconds) {
    std::string why;
    const auto bytes = BoundedFile::Read(path, BoundedFile::kMaxAudioBytes, &why);
    if (!bytes) {
        LogError("Audio file not readable: " + path.string() + " (" + why + ")");
        return nullptr;
    }
    auto clip = DecodeMemory(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()),
                             path.string(), headSeconds);
    if (clip && !name.empty()) clip->name_ = name;
    return clip;
}

std::shared_ptr<AudioClip> AudioDecoder::DecodeMemory(std::span<const std::uint8_t> bytes,
                                                      const std::string& name, double headSeconds) {
    if (const char* why = OggDamage(bytes)) {
        LogError("Audio file damaged: " + name + " (" + why + ")");
        return nullptr;
    }
    MemoryFile file{bytes, 0};
    std::vector<float> samples;
    const auto facts = Decode(file, name, headSeconds, &samples, {});
    if (!facts) return nullptr;
    return AudioClip::FromSamples(name, facts->frequency, facts->channels, std::move(samples));
}

std::optional<AudioStreamFacts> AudioDecoder::StreamFile(const std::filesystem::path& path, const ChunkSink& sink) {
    const std::string name = path.string();
    auto unreadable = [&](const std::string& why) -> std::optional<AudioStreamFacts> {
        LogError("Audio file not readable: " + name + " (" + why + ")");
        return std::nullopt;
    };
    // The same rules as a whole read: a regular file (opening a FIFO must not wait), within the cap.
    std::string why;
    const auto opened = BoundedFile::Open(path, BoundedFile::kMaxAudioBytes, &why);
    if (!opened) return unreadable(why);
    MemoryFile file{{}, 0, opened->fd(), sf_count_t(opened->size())};
    char magic[4] = {};
    if (file.ReadAt(magic, 4, 0) == 4 && std::memcmp(magic, "OggS", 4) == 0) {
        // An Ogg stream's page chain is checked before decoding: such files are read whole (they
        // are small beside the samples they hold).
        const auto bytes = BoundedFile::Read(path, BoundedFile::kMaxAudioBytes, &why);
        if (!bytes) return unreadable(why);
        const std::span<const std::uint8_t> span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
        if (const char* damage = OggDamage(span)) {
            LogError("Audio file damaged: " + name + " (" + damage + ")");
            return std::nullopt;
        }
        MemoryFile memory{span, 0};
        return Decode(memory, name, 0, nullptr, sink);
    }
    return Decode(file, name, 0, nullptr, sink);
}

}  // namespace zen
