/*
 * Turns resource paths into pictures, sounds, text and parsed JSON. A request is checked and
 * mapped to a file under the root, read whole into memory up to a size limit, and only then
 * decoded: PNG by cairo, WAV by the chunk reader here, JSON by nlohmann. The picture, sound and
 * JSON caches take their entry before the load begins, so a failed load leaves an empty entry that
 * answers the next request without touching the disk.
 */
#include "engine/resources/Resources.h"

#include <atomic>
#include <cstdint>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/app/Log.h"
#include "engine/app/SafeFile.h"

namespace lumo {

namespace {

// Our largest sound is a few seconds long; anything far beyond that is not
// one of ours and is not worth reading into memory.
constexpr size_t kMaxFileBytes = 64u * 1024 * 1024;
// The largest picture of a step is a few hundred kilobytes.
constexpr size_t kMaxPictureBytes = 16u * 1024 * 1024;

// Compares whole segments between either kind of slash, so "a/../b" is refused while "a..b"
// passes. An empty path counts as leaving too.
bool leaves_root(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return true;
  // File calls that take C strings stop at a NUL, so the name opened would differ from the name
  // checked here.
  if (path.find('\0') != std::string_view::npos) return true;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

// Looks at the last segment only: "v1.2/map" has no extension. A leading dot (".hidden") or a
// trailing one ("map.") does not count either.
bool has_extension(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  return dot != std::string_view::npos && dot != 0 && dot + 1 < name.size();
}

// Opened without blocking and only as a regular file: a FIFO among the
// pictures would hang the game (and autoplay) for good.
std::optional<std::string> read_file(const std::filesystem::path& file, std::string& why,
                                     size_t limit = kMaxFileBytes) {
  std::optional<std::string> bytes = read_small_file(file, limit, why);
  if (!bytes && why.empty()) why = "no such file";
  return bytes;
}

// Hands cairo a picture already read into memory.
struct PngReader {
  // Only a reference, so the string must outlive the reader; texture() keeps both as locals until
  // cairo is done.
  const std::string& bytes;
  size_t at = 0;
  static cairo_status_t read(void* self, unsigned char* data, unsigned int length) {
    auto* r = static_cast<PngReader*>(self);
    // The subtraction cannot wrap, because `at` moves only after this test has passed. A truncated
    // picture ends here as a read error, which cairo passes on in the surface's status.
    if (r->bytes.size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->bytes.data() + r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
  }
};

// Little-endian, built from the highest byte down: 0x44 0xAC gives 0xAC44, 44100. There is no
// bounds check, so callers must make sure that at + bytes lies within the string; four bytes is
// the most that fits.
uint32_t le(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}

// RIFF/WAVE with a PCM "fmt " chunk and a "data" chunk, in any order, other
// chunks skipped. A data chunk that claims more bytes than the file holds is
// read as far as it goes.
bool decode_wav(const std::string& b, AudioClip& clip, std::string& why) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
    why = "not a WAV file";
    return false;
  }
  bool have_format = false;
  uint32_t format = 0, channels = 0, rate = 0, bits = 0;
  size_t data_at = 0, data_size = 0;
  bool have_data = false;
  size_t at = 12;
  // Eight bytes hold a chunk's id and size, so both can be read below. The walk ends as soon as it
  // has both chunks.
  while (at + 8 <= b.size() && !(have_format && have_data)) {
    const std::string id = b.substr(at, 4);
    const uint64_t size = le(b, at + 4, 4);
    const size_t body = at + 8;
    const size_t available = b.size() - body;
    if (id == "fmt ") {
      // The bit depth sits at offsets 14 and 15, so sixteen bytes are the least that can be read
      // without running past the chunk.
      if (size < 16 || size > available) {
        why = "broken format chunk";
        return false;
      }
      format = le(b, body, 2);
      channels = le(b, body + 2, 2);
      rate = le(b, body + 4, 4);
      bits = le(b, body + 14, 2);
      // WAVE_FORMAT_EXTENSIBLE names the real format in its sub-format.
      if (format == 0xFFFE && size >= 26) format = le(b, body + 24, 2);
      have_format = true;
    } else if (id == "data") {
      data_at = body;
      data_size = static_cast<size_t>(size < available ? size : available);
      have_data = true;
    }
    // Chunks are padded to an even length: a size of 5 moves on by 6. The sum is 64-bit so that a
    // huge claimed size cannot wrap round to an earlier offset.
    const uint64_t next = body + size + (size & 1);
    if (next > b.size()) break;
    at = static_cast<size_t>(next);
  }
  if (!have_format || !have_data) {
    why = have_format ? "no data chunk" : "no format chunk";
    return false;
  }
  if (format != 1 || (bits != 8 && bits != 16)) {
    why = "not 8-bit or 16-bit PCM (format " + std::to_string(format) + ", " + std::to_string(bits) + " bits)";
    return false;
  }
  if (channels < 1 || channels > 2 || rate < 1 || rate > 384000) {
    why = std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz";
    return false;
  }
  const size_t sample_bytes = bits / 8;
  // Rounds down to whole frames, which keeps the sample loop inside the data: 10 bytes of 16-bit
  // stereo give 2 frames, and the last 2 bytes are dropped.
  const size_t frames = data_size / (sample_bytes * channels);
  if (frames == 0) {
    why = "no samples";
    return false;
  }
  clip.sample_rate = static_cast<int>(rate);
  clip.channels = static_cast<int>(channels);
  clip.samples.resize(frames * channels);
  // One pass over interleaved samples. An 8-bit 0 becomes -32768, 128 becomes 0 and 255 becomes
  // 32512.
  for (size_t i = 0; i < clip.samples.size(); ++i) {
    if (bits == 16)
      clip.samples[i] = static_cast<int16_t>(le(b, data_at + 2 * i, 2));
    else  // 8-bit WAV is unsigned around 128
      clip.samples[i] = static_cast<int16_t>((static_cast<int>(static_cast<unsigned char>(b[data_at + i])) - 128) * 256);
  }
  return true;
}

}  // namespace

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path Resources::file(std::string_view path, std::string_view ext) const {
  // Must come before the join below: operator/ drops the root when its right side is absolute.
  if (leaves_root(path)) {
    log_error("resources: refused path '" + std::string(path) + "': it must stay inside the content folder");
    return {};
  }
  std::string name(path);
  if (!ext.empty() && !name.ends_with(ext)) name += ext;
  return root_ / name;
}

// Returns a copy that shares the surface, and that copy is what marks the picture as in use. The
// key is the path as written, so "a" and "a.png" are two entries.
Texture Resources::texture(std::string_view path) {
  const std::string key(path);
  if (const auto found = textures_.find(key); found != textures_.end()) return found->second;
  Texture& loaded = textures_[key];
  loaded.path = key;
  const std::filesystem::path file = this->file(path, ".png");
  if (file.empty()) return loaded;
  std::string why;
  std::optional<std::string> bytes = read_file(file, why, kMaxPictureBytes);
  if (!bytes) {
    log_warning("resources: no picture '" + key + "' (" + file.string() + ": " + why + ")");
    return loaded;
  }
  PngReader reader{*bytes};
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(&PngReader::read, &reader);
  const cairo_status_t status = cairo_surface_status(surface);
  // Cairo reports failure through the status of the surface it returns, not by a null pointer, and
  // that surface still has to be destroyed.
  if (status != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    log_warning("resources: no picture '" + key + "' (" + file.string() + ": " + cairo_status_to_string(status) + ")");
    return loaded;
  }
  static std::atomic<uint64_t> loadings{0};
  // Incremented before use, so the first picture gets 1 and 0 stays free for "not loaded".
  loaded.serial = ++loadings;
  loaded.width = cairo_image_surface_get_width(surface);
  loaded.height = cairo_image_surface_get_height(surface);
  loaded.surface = std::shared_ptr<cairo_surface_t>(surface, cairo_surface_destroy);
  return loaded;
}

void Resources::let_go_of_unused_pictures() {
  std::erase_if(textures_, [](const auto& kept) {
    const std::shared_ptr<cairo_surface_t>& surface = kept.second.surface;
    // A count of 1 is the cache's own reference. Failed entries have no surface, so the first test
    // keeps them.
    return surface && surface.use_count() == 1;
  });
}

// Entries are not erased, and unordered_map keeps references valid when it grows, so the returned
// reference holds.
const AudioClip& Resources::clip(std::string_view path) {
  const std::string key(path);
  if (const auto found = clips_.find(key); found != clips_.end()) return found->second;
  AudioClip& loaded = clips_[key];
  loaded.path = key;
  const std::filesystem::path file = this->file(path, ".wav");
  if (file.empty()) return loaded;
  std::string why;
  const std::optional<std::string> bytes = read_file(file, why);
  if (!bytes || !decode_wav(*bytes, loaded, why)) {
    loaded = AudioClip{};
    loaded.path = key;
    log_warning("resources: no sound '" + key + "' (" + file.string() + ": " + why + ")");
  }
  return loaded;
}

std::optional<std::string> Resources::text(std::string_view path) {
  const std::filesystem::path file = this->file(path, has_extension(path) ? "" : ".json");
  if (file.empty()) return std::nullopt;
  std::string why;
  std::optional<std::string> bytes = read_file(file, why);
  if (!bytes) log_warning("resources: no text '" + std::string(path) + "' (" + file.string() + ": " + why + ")");
  return bytes;
}

// A new entry holds a null pointer until it is filled below. The false passed to parse turns a
// syntax error into a discarded value instead of an exception.
const nlohmann::json& Resources::json(std::string_view path) {
  auto [at, added] = jsons_.try_emplace(std::string(path));
  if (added) {
    const std::optional<std::string> bytes = text(path);
    at->second = std::make_shared<const nlohmann::json>(bytes ? nlohmann::json::parse(*bytes, nullptr, false)
                                                              : nlohmann::json());
  }
  return *at->second;
}

}  // namespace lumo
