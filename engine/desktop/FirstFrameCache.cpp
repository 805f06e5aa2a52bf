#include "engine/desktop/FirstFrameCache.h"

#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Log.h"
#include "engine/app/SafeFile.h"
#include "engine/render/Fonts.h"

namespace lumo {

namespace {

constexpr char kMagic[8] = {'L', 'U', 'M', 'O', 'F', 'R', 'M', '3'};

// The file: this header, the items (each a print and its bounds), the pixels.
// `sum` is a hash of the items and the pixels: a file damaged on the disk is
// refused rather than shown at every start.
struct Header {
  char magic[8];
  uint64_t key;
  int32_t width, height, stride, items;
  Color background;
  uint64_t sum;
};
static_assert(sizeof(Header) == 56);
struct KeptItem {
  uint64_t print;
  PxRect bounds;
};
static_assert(sizeof(KeptItem) == 40);
// More than any screen holds: a bigger count is a damaged file.
constexpr int32_t kMostItems = 100000;

// FNV-1a, as the display list's own fingerprint.
struct Hash {
  uint64_t h = 0xcbf29ce484222325ull;
  void bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  }
  void text(std::string_view s) {
    const uint64_t n = s.size();
    bytes(&n, sizeof n);
    bytes(s.data(), s.size());
  }
  template <class T>
  void value(const T& v) {
    bytes(&v, sizeof v);
  }
  // A file by its name, size and times (a file that is not there counts too).
  void file(const std::string& path) {
    text(path);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
      value(uint8_t{0});
      return;
    }
    for (auto v : {uint64_t(st.st_dev), uint64_t(st.st_ino), uint64_t(st.st_size), uint64_t(st.st_mtim.tv_sec),
                   uint64_t(st.st_mtim.tv_nsec), uint64_t(st.st_ctim.tv_sec), uint64_t(st.st_ctim.tv_nsec)})
      value(v);
  }
};

// A word at a time: a frame is a megabyte and a half. Given in pieces (the
// items, then the pixels), each but the last a whole number of words.
class Sum {
 public:
  explicit Sum(size_t bytes) : h_(0x9e3779b97f4a7c15ull ^ bytes) {}
  void add(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      uint64_t w;
      std::memcpy(&w, p + i, 8);
      h_ = (h_ ^ w) * 0xff51afd7ed558ccdull;
      h_ ^= h_ >> 32;
    }
    for (; i < n; ++i) h_ = (h_ ^ p[i]) * 0x100000001b3ull;
  }
  uint64_t result() const { return h_; }

 private:
  uint64_t h_;
};
static_assert(sizeof(KeptItem) % 8 == 0);

// The program and the libraries it was started with (what the first frame
// is painted by): read once, the first time, which is before the program's
// own threads start loading anything of their own.
const std::vector<std::string>& started_with() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
          if (info->dlpi_name && info->dlpi_name[0] == '/')
            static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
          return 0;
        },
        &found);
    char exe[4096];
    if (const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1); n > 0) found.emplace_back(exe, size_t(n));
    return found;
  }();
  return files;
}

}  // namespace

void FirstFrameCache::note_libraries() { started_with(); }

uint64_t FirstFrameCache::surroundings(const std::vector<std::filesystem::path>& fonts) {
  Hash h;
  h.text(LUMO_VERSION);
  for (const std::string& file : started_with()) h.file(file);
  for (const std::filesystem::path& file : fonts) h.file(file.string());
  for (const char* name :
       {"LANG", "LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANGUAGE", "PANGO_LANGUAGE", "FREETYPE_PROPERTIES"}) {
    const char* v = std::getenv(name);
    h.text(name);
    h.text(v ? v : "\n(unset)");
  }
  return h.h;
}

uint64_t FirstFrameCache::key_from(int width, int height, uint64_t surroundings) {
  Hash h;
  for (uint64_t v : {uint64_t(width), uint64_t(height), surroundings}) h.value(v);
  return h.h;
}

std::optional<uint64_t> FirstFrameCache::key_of(int width, int height) {
  const std::vector<std::filesystem::path>& fonts = Fonts::drawn_from();
  if (fonts.empty()) return std::nullopt;
  return key_from(width, height, surroundings(fonts));
}

std::optional<FirstFrameCache::Kept> FirstFrameCache::load(uint64_t key, int width, int height) const {
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
  if (stride <= 0 || height <= 0) return std::nullopt;
  const size_t pixels = size_t(stride) * size_t(height);
  // Not blocking on whatever may sit at the name; a link is not followed.
  const int fd = ::open(file_.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;  // none kept yet
  const auto read_all = [fd](void* to, size_t n) {
    size_t got = 0;
    while (got < n) {
      const ssize_t r = ::read(fd, static_cast<char*>(to) + got, n - got);
      if (r <= 0) return false;
      got += size_t(r);
    }
    return true;
  };
  struct stat st {};
  Header header{};
  std::optional<Kept> kept;
  std::string why;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !read_all(&header, sizeof header) ||
      std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) {
    why = "not a kept frame";
  } else if (header.key != key || header.width != width || header.height != height) {
    // Another start's: this one paints its own.
  } else if (header.stride != stride || header.items < 0 || header.items > kMostItems ||
             size_t(st.st_size) != sizeof header + size_t(header.items) * sizeof(KeptItem) + pixels) {
    why = "its size does not match its header";
  } else {
    // Items and pixels, read whole and summed before anything is used.
    std::vector<KeptItem> items(size_t(header.items));
    kept.emplace();
    kept->picture.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    unsigned char* data = cairo_image_surface_get_data(kept->picture.get());
    const size_t item_bytes = items.size() * sizeof(KeptItem);
    if (!read_all(items.data(), item_bytes) || !data || cairo_image_surface_get_stride(kept->picture.get()) != stride ||
        !read_all(data, pixels)) {
      why = "it could not be read whole";
      kept.reset();
    } else {
      Sum sum(item_bytes + pixels);
      sum.add(items.data(), item_bytes);
      sum.add(data, pixels);
      if (sum.result() != header.sum) {
        why = "damaged";
        kept.reset();
      } else {
        kept->painted.width = width;
        kept->painted.height = height;
        kept->painted.background = header.background;
        for (const KeptItem& item : items) kept->painted.items.push_back({item.print, item.bounds});
        cairo_surface_mark_dirty(kept->picture.get());
      }
    }
  }
  ::close(fd);
  if (!why.empty()) log_warning("first frame: " + file_.string() + " is left unused (" + why + "); painting it");
  return kept;
}

bool FirstFrameCache::keep(uint64_t key, cairo_surface_t* picture, const Renderer::Painted& painted) const {
  cairo_surface_flush(picture);
  const unsigned char* data = cairo_image_surface_get_data(picture);
  if (!data || cairo_image_surface_get_format(picture) != CAIRO_FORMAT_RGB24) return false;
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.key = key;
  header.width = cairo_image_surface_get_width(picture);
  header.height = cairo_image_surface_get_height(picture);
  header.stride = cairo_image_surface_get_stride(picture);
  header.items = int32_t(painted.items.size());
  header.background = painted.background;
  if (painted.width != header.width || painted.height != header.height || painted.items.size() > kMostItems)
    return false;
  const size_t pixels = size_t(header.stride) * size_t(header.height);
  std::string bytes(sizeof header, '\0');
  bytes.reserve(sizeof header + painted.items.size() * sizeof(KeptItem) + pixels);
  for (const Renderer::Painted::Item& item : painted.items) {
    const KeptItem kept{item.print, item.bounds};
    bytes.append(reinterpret_cast<const char*>(&kept), sizeof kept);
  }
  bytes.append(reinterpret_cast<const char*>(data), pixels);
  Sum sum(bytes.size() - sizeof header);
  sum.add(bytes.data() + sizeof header, bytes.size() - sizeof header);
  header.sum = sum.result();
  std::memcpy(bytes.data(), &header, sizeof header);
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  std::string why;
  // Not synced: a frame cut short by a crash fails its sum and is painted.
  if (replace_file(file_, bytes, why, false)) return true;
  log_warning("first frame: could not keep it in " + file_.string() + ": " + why);
  return false;
}

}  // namespace lumo
