#pragma once
// The gift-code panel: the player types a five-character code, the gift-code
// service answers with the code and the coins it grants, and the coins go
// into the wallet once per recorded code on this device.
//
// The service's answer is outside input: only a well-formed answer pays
// (`code` a non-empty text, `coins` decimal digits whose value fits beside the
// balance). The coins and the code's record are one store transaction, so
// neither is ever kept without the other; answers are handled one at a time
// on the game's thread, so two checks in flight never pay one code twice.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Coroutine.h"

namespace lumo {
class Engine;
class InputField;
class Image;
struct HttpAnswer;
}  // namespace lumo

namespace game {

// The service's answer.
struct CoinsCodeItem {
  std::string code;
  std::string coins;
};

class CoinsCode : public lumo::Component {
 public:
  static constexpr size_t code_length = 5;  // UTF-16 code units

  lumo::Ref<lumo::Node> coins_code_panel;
  lumo::Ref<lumo::Node> err;
  lumo::Ref<lumo::InputField> inputField;
  // The menu's own two social links, set by the scene.
  std::function<void()> instagram_link, facebook_link;

  void onInputFieldChange(const std::string& s);
  lumo::Co check(std::string code);
  void storeCode(const std::string& code);
  bool checkIfCodeStore(const std::string& code);
  void goToInstagram();
  void goToFacebook();

  // The coins of a well-formed answer, or nullopt with the reason it is
  // refused. `balance` is what the wallet holds now.
  static std::optional<int> granted_coins(const CoinsCodeItem& item, int balance, std::string& why);
  // Reads a 200 answer's body; nullopt (with the reason) when it is not a
  // JSON object or a member present is not a text.
  static std::optional<CoinsCodeItem> read_answer(const std::string& body, std::string& why);

  const char* kind() const override { return "CoinsCode"; }

 protected:
  void on_start() override;
  void on_destroy() override;

 private:
  bool handle(const lumo::HttpAnswer& answer);  // true when it paid
  void loading(bool waiting);
  int waiting_ = 0;      // checks whose answer has not come yet
  bool reopen_ = false;  // the panel was open when the waiting began
};

// The panel, hidden, in a layer of its own of the scene being built.
CoinsCode& build_coins_code_panel(lumo::Engine& engine);

}  // namespace game
