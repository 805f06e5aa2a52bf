#pragma once
// Resources by path under the content folder: pictures (PNG), sounds (WAV)
// and texts (JSON records and level sources). Paths are written without the
// extension, with forward slashes: "type1/web7/img1", "sounds/click".
//
// An absent or unreadable resource gives an empty one and a single warning;
// pictures, sounds and parsed JSON are cached by path, failures included, so a missing
// picture asked for every frame is reported once. A picture no longer held by
// anyone can be let go (see let_go_of_unused_pictures). Paths come from level files,
// so one that tries to leave the content folder ("..", an absolute path) is
// refused with an error line.
//
// Main thread only.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

#include "engine/resources/AudioClip.h"
#include "engine/resources/Texture.h"

namespace lumo {

class Resources {
 public:
  explicit Resources(std::filesystem::path root);

  // root/<path>.png, loaded once and kept while anyone holds it.
  Texture texture(std::string_view path);
  // Lets go of the pictures nobody but this cache holds any more (those of a
  // scene that has closed); one asked for again is loaded again, the same
  // pixels under a new serial. Pictures that failed stay known, so that a
  // missing one is still reported once.
  void let_go_of_unused_pictures();
  // root/<path>.wav: PCM, 16-bit or 8-bit (widened to 16), mono or stereo,
  // loaded once. The reference stays valid as long as this object.
  const AudioClip& clip(std::string_view path);
  // root/<path>.json, or exactly root/<path> when the path has an extension.
  // Read afresh each time.
  std::optional<std::string> text(std::string_view path);
  // The text of root/<path>.json, parsed once and shared by every reader (the
  // palette is asked for by three parts of the start): null when there is no
  // such text, discarded (is_discarded()) when it is not JSON.
  const nlohmann::json& json(std::string_view path);

  // root/<path> with ext appended unless the path already ends with it;
  // an empty path when the path is refused.
  std::filesystem::path file(std::string_view path, std::string_view ext) const;
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::unordered_map<std::string, Texture> textures_;
  std::unordered_map<std::string, AudioClip> clips_;
  std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> jsons_;
};

}  // namespace lumo
