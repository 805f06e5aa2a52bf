#pragma once
// The families our labels are set in, by role. This is the one place the game's
// typefaces are named; everything else asks for a FontRole.
#include <pango/pango.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/widgets/Text.h"

namespace lumo {

class Fonts {
 public:
  // Points fontconfig at the game's own faces before any font map is made, so
  // that neither the first label nor any later one searches the machine's
  // whole font collection. Once per process; a face that is not there is
  // logged and left out, and with none there at all the machine's fonts stay.
  static void use_game_faces();
  // The files of the faces the game draws with, best first within each family.
  static const std::vector<std::string>& face_files();
  // Every file the look of the game's text comes from, once use_game_faces()
  // has set the faces up (it is called, or waited for): the machine's
  // rendering rules it read and the face files (whether there or not). Empty
  // where it fell back on the machine's fonts, whose files are not the
  // game's to list.
  static const std::vector<std::filesystem::path>& drawn_from();

  // Picks, for each role, the preferred families that fontconfig actually has.
  explicit Fonts(PangoFontMap* font_map);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // Opens, through `context`, the faces the game's labels draw with (the
  // font files read, HarfBuzz's faces and shaping plans made), so that the
  // first screen finds them ready. One small step at a time, each begun
  // only while `stop` is false. Emoji are left undrawn: each is a picture
  // that would be decoded at a size no label may use.
  void open_faces(PangoContext* context, const std::atomic<bool>& stop) const;

  // A comma-separated family list for Pango, best first ("Lemonada,Noto Kufi Arabic,...").
  const std::string& families(FontRole role) const;
  // A description of the role at `pixels` high, owned by the caller. With the
  // game's own faces it names the first family only, and a fontconfig rule
  // puts the others behind it, so that it asks for what Pango's own
  // measuring of that face asks for.
  PangoFontDescription* describe(FontRole role, double pixels, bool bold, bool italic) const;

 private:
  static constexpr int kRoles = 2;
  static int slot(FontRole role);
  std::string families_[kRoles];
  PangoFontDescription* base_[kRoles] = {};
};

}  // namespace lumo
