/*
 * Reads small files whole and replaces files by renaming a finished copy over them. Both functions
 * report through a text in `why`, and they share no state.
 */
#include "engine/app/SafeFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lumo {

std::optional<std::string> read_small_file(const std::filesystem::path& file, size_t limit, std::string& why) {
  why.clear();
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) why = std::strerror(errno);
    return std::nullopt;
  }
  struct stat st {};
  std::optional<std::string> text;
  // The checks ask the open descriptor, not the path, so the file that was checked is the one that
  // is read.
  if (::fstat(fd, &st) != 0) {
    why = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    why = "not a regular file";
  } else if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > limit) {
    why = "larger than " + std::to_string(limit) + " bytes";
  } else {
    // Read to one byte past the limit: a file that grows meanwhile is refused too.
    std::string bytes(static_cast<size_t>(st.st_size) + 1, '\0');
    size_t got = 0;
    while (true) {
      // The spare byte lets end of file show without growing the buffer. With a limit of 100 and a
      // file of 100 bytes, 101 are asked for: 100 arrive, then 0. A 101st byte means the file
      // grew, and it is refused.
      if (got == bytes.size()) {
        if (got > limit) break;
        bytes.resize(std::min(limit + 1, bytes.size() * 2));
      }
      const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        why = std::strerror(errno);
        break;
      }
      if (n == 0) break;
      got += size_t(n);
    }
    if (why.empty() && got > limit) why = "larger than " + std::to_string(limit) + " bytes";
    if (why.empty()) {
      bytes.resize(got);
      text = std::move(bytes);
    }
  }
  ::close(fd);
  return text;
}

bool replace_file(const std::filesystem::path& file, const std::string& text, std::string& why, bool sync) {
  // The copy sits in the same folder because rename cannot cross file systems. mkostemp fills in
  // the X's in place, so temp then holds the real name.
  std::string temp = file.string() + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    why = "cannot make a new file beside it: " + std::string(std::strerror(errno));
    return false;
  }
  size_t done = 0;
  bool ok = true;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    done += size_t(n);
  }
  ok = ok && (!sync || ::fsync(fd) == 0);
  // Kept before close, which may set errno itself.
  int saved_errno = errno;
  ::close(fd);
  if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
    ok = false;
    saved_errno = errno;
  }
  if (!ok) {
    why = std::strerror(saved_errno);
    ::unlink(temp.c_str());
  }
  return ok;
}

}  // namespace lumo
