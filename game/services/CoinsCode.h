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
//
// A code is typed as the player likes ("gift-5", "GIFT 5") and sent in its
// printed form: Latin letters upper case, spaces and dashes removed.
//
// A check is safe to repeat: before it is sent, the code is kept as pending
// with a random request id, and what the game never saw answered (it closed,
// or the service could not be reached) is sent again, with the same id, at
// the next start. The service answers a request id it already paid with the
// same grant, which pays here once, as the code's record allows. A service
// that knows no request id answers as before.
//
// Only a refusal by the service (a 4xx answer) says the code is wrong or
// used; a service that cannot be reached, is busy (429) or broken (5xx, a
// malformed answer) says to try again later, and the code stays pending.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/resources/Result.h"
#include "engine/time/Coroutine.h"

namespace lumo {
class Engine;
class InputField;
class Text;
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
  lumo::Ref<lumo::Text> err_text;  // the mark's line: wrong or used, or try later
  // The menu's own two social links, set by the scene.
  std::function<void()> instagram_link, facebook_link;

  void onInputFieldChange(const std::string& s);
  // request_id empty: a new check, made pending here. quiet: a resend at
  // start, which shows no panel and no mark.
  lumo::Co check(std::string code, std::string request_id = "", bool quiet = false);
  void storeCode(const std::string& code);
  bool checkIfCodeStore(const std::string& code);
  void goToInstagram();
  void goToFacebook();

  // The coins of a well-formed answer, or nullopt with the reason it is
  // refused. `balance` is what the wallet holds now.
  static std::optional<int> granted_coins(const CoinsCodeItem& item, int balance, std::string& why);
  // Reads a 200 answer's body; an error (the reason) when it is not a JSON
  // object or a member present is not a text.
  static lumo::Result<CoinsCodeItem> read_answer(const std::string& body);
  // What is sent for a typed code.
  static std::string printed_form(const std::string& typed);

  // The checks sent and never seen answered, oldest first.
  struct Pending {
    std::string code, request_id;
  };
  std::vector<Pending> pending() const;

  const char* kind() const override { return "CoinsCode"; }

 protected:
  void on_start() override;
  void on_destroy() override;

 private:
  enum class Outcome { paid, refused, later };
  Outcome handle(const lumo::HttpAnswer& answer, const std::string& request_id, bool quiet);
  void show_mark(Outcome why);
  std::string add_pending(const std::string& code);
  void drop_pending(const std::string& request_id);
  void loading(bool waiting);
  int waiting_ = 0;      // checks whose answer has not come yet
  bool reopen_ = false;  // the panel was open when the waiting began
};

// The panel, hidden, in a layer of its own of the scene being built.
CoinsCode& build_coins_code_panel(lumo::Engine& engine);

}  // namespace game
