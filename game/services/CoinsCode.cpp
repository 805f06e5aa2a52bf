/*
 * Turns a typed gift code into coins. A full-length input starts a check coroutine, which stores
 * the code as pending, posts it to the service and passes the answer to handle(). A paid or
 * refused outcome removes the pending entry, while a later one keeps it for on_start() to send
 * again. waiting_ counts the visible checks in flight and drives the loading panel, and reopen_
 * remembers whether the code panel has to come back. The last function builds the panel and
 * connects its nodes to the component.
 */
#include "game/services/CoinsCode.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <memory>
#include <random>
#include <nlohmann/json.hpp>

#include "engine/app/Log.h"
#include "engine/app/Settings.h"
#include "engine/core/Engine.h"
#include "engine/net/Http.h"
#include "engine/store/Store.h"
#include "engine/text/Utf16.h"
#include "engine/widgets/Animation.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/InputField.h"
#include "game/shell/CoinsManger.h"
#include "game/shell/Manger_base.h"
#include "game/shell/PopIn.h"
#include "game/shell/SavedState.h"
#include "game/shell/SoundsManger.h"
#include "game/shell/Theme.h"
#include "game/shell/Ui.h"

using namespace lumo;

namespace game {

namespace {

constexpr const char* pending_key = game::saved::gift_pending;
constexpr const char* refused_line = "رمز غير صحيح أو مستخدم من قبل";
constexpr const char* later_line = "تعذّر التحقق الآن، حاول لاحقاً";

// Four random numbers of eight hex digits each make an id of 32 characters; the zero padding keeps
// that length fixed.
std::string random_request_id() {
  std::random_device random;
  std::string id;
  for (int i = 0; i < 4; ++i) {
    // Eight digits and the terminating zero.
    char part[9];
    std::snprintf(part, sizeof part, "%08x", unsigned(random()));
    id += part;
  }
  return id;
}

}  // namespace

// The resend passes the stored request id, so check() adds no second pending entry for it.
void CoinsCode::on_start() {
  if (InputField* field = inputField.get())
    field->on_value_changed = [this](const std::string& s) { onInputFieldChange(s); };
  // What the last run sent and never saw answered goes again, as it was.
  for (const Pending& p : pending()) start_coroutine(check(p.code, p.request_id, true));
}

// Only a to z are shifted; other bytes, such as those of Arabic letters in UTF-8, pass unchanged.
// "gift-5" becomes "GIFT5".
std::string CoinsCode::printed_form(const std::string& typed) {
  std::string out;
  for (const char c : typed) {
    if (c == ' ' || c == '-') continue;
    out += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
  }
  return out;
}

std::vector<CoinsCode::Pending> CoinsCode::pending() const {
  std::vector<Pending> out;
  // With exceptions turned off, damaged text parses to a discarded value, which is not an array,
  // so it reads as an empty list. Entries without both texts are skipped below and disappear at
  // the next write.
  const nlohmann::json j = nlohmann::json::parse(engine().store().get_text(pending_key, "[]"), nullptr, false);
  if (!j.is_array()) return out;
  for (const auto& e : j)
    if (e.is_object() && e.value("code", nlohmann::json()).is_string() && e.value("request_id", nlohmann::json()).is_string())
      out.push_back({e["code"].get<std::string>(), e["request_id"].get<std::string>()});
  return out;
}

static void write_pending(Store& store, const std::vector<CoinsCode::Pending>& list) {
  nlohmann::json j = nlohmann::json::array();
  for (const auto& p : list) j.push_back({{"code", p.code}, {"request_id", p.request_id}});
  if (!store.set_text(pending_key, j.dump())) log_warning("gift code: the pending checks could not be saved");
}

// The list is read from the store, extended and written back whole, with no copy kept in the
// component. A failed write is only logged, and the check still goes out with the new id.
std::string CoinsCode::add_pending(const std::string& code) {
  std::vector<Pending> list = pending();
  list.push_back({code, random_request_id()});
  write_pending(engine().store(), list);
  return list.back().request_id;
}

// Matches the request id and not the code, because one code can be pending several times, once for
// each check.
void CoinsCode::drop_pending(const std::string& request_id) {
  std::vector<Pending> list = pending();
  std::erase_if(list, [&](const Pending& p) { return p.request_id == request_id; });
  write_pending(engine().store(), list);
}

void CoinsCode::on_destroy() {
  // A check cut short with its scene must not leave the loading panel up.
  if (waiting_ > 0) {
    // Setting the count to 1 lets a single loading(false) bring it to 0 and hide the loading
    // panel, however many checks were running.
    waiting_ = 1;
    loading(false);
  }
}

// The length is tested after cleaning: "gift-5" is six characters as typed but counts as five, so
// it starts a check.
void CoinsCode::onInputFieldChange(const std::string& s) {
  const std::string code = printed_form(s);
  if (utf16_length(code) != code_length) return;
  start_coroutine(check(code));
  // If clearing the field calls back into this method, the empty text has the wrong length and
  // goes no further.
  if (InputField* field = inputField.get()) field->set_value("");
}

void CoinsCode::loading(bool waiting) {
  Node* panel = coins_code_panel.get();
  // The increment sits in the condition, so it also counts later checks, which skip the body. Only
  // the step from 0 to 1 records reopen_; a second check would find the panel already hidden and
  // overwrite it with false.
  if (waiting && waiting_++ == 0) {
    // The loading panel stands alone while the service thinks: one dialog
    // and one dim backdrop at a time. The code panel comes back after a
    // refusal, with its error mark.
    reopen_ = panel && panel->active_self();
    if (panel) panel->set_active(false);
  } else if (!waiting && waiting_ > 0) {
    --waiting_;
  }
  if (Manger_base* base = Manger_base::instance)
    if (Node* p = base->panel_loading.get()) p->set_active(waiting_ > 0);
}

// The strings are taken by value because the coroutine outlives the caller's own, which may be
// gone by the time the answer comes.
Co CoinsCode::check(std::string code, std::string request_id, bool quiet) {
  if (!quiet)
    if (Node* e = err.get()) e->set_active(false);
  // Kept before it is sent: a run that ends before the answer sends it again.
  if (request_id.empty()) request_id = add_pending(code);
  std::string url = engine().settings().text("gift_codes.service_url");
  // "/check" brings its own slash, so one at the end of the setting would be doubled.
  if (!url.empty() && url.back() == '/') url.pop_back();
  // Shared with the callback, so the answer has somewhere to go even if this coroutine has ended
  // with its scene.
  auto answer = std::make_shared<Async<HttpAnswer>>();
  if (!quiet) loading(true);
  engine().http().post_form(url + "/check", {{"code", code}, {"request_id", request_id}},
                            [answer](const HttpAnswer& a) { answer->set(a); });
  const HttpAnswer& a = co_await wait_for<HttpAnswer>(answer);
  // Counted down before the test of waiting_ below, which must not include this check.
  if (!quiet) loading(false);
  const Outcome outcome = handle(a, request_id, quiet);
  if (quiet) co_return;
  // A payment also cancels the reopening for checks still waiting: if the first of two pays and
  // the second is refused, the panel stays closed.
  if (outcome == Outcome::paid) reopen_ = false;
  if (waiting_ == 0 && reopen_ && outcome != Outcome::paid)
    if (Node* p = coins_code_panel.get()) p->set_active(true);
}

void CoinsCode::show_mark(Outcome why) {
  if (Text* t = err_text.get()) t->text = why == Outcome::later ? later_line : refused_line;
  if (Node* e = err.get()) e->set_active(true);
}

// Tests go from the outside in: transport error, then status, then body, then amount. A 404 drops
// the pending entry, while a 503 or a body that cannot be read keeps it.
CoinsCode::Outcome CoinsCode::handle(const HttpAnswer& a, const std::string& request_id, bool quiet) {
  // The service said no: the code is wrong or used, and there is nothing
  // to send again.
  const auto refuse = [&] {
    drop_pending(request_id);
    if (!quiet) show_mark(Outcome::refused);
    return Outcome::refused;
  };
  // No answer to go by: the code stays pending, for the next start.
  const auto later = [&] {
    if (!quiet) show_mark(Outcome::later);
    return Outcome::later;
  };
  if (!a.error.empty()) {
    log_warning("gift code check failed: " + a.error);
    return later();
  }
  if (a.status >= 400) log_warning("gift code check failed: HTTP " + std::to_string(a.status));
  // 408 and 429 are 4xx answers about timing, not about the code, so they fall through to later().
  if (a.status >= 400 && a.status < 500 && a.status != 408 && a.status != 429) return refuse();
  if (a.status != 200) return later();

  const lumo::Result<CoinsCodeItem> answer = read_answer(a.body);
  const std::optional<CoinsCodeItem>& item = answer.value;
  std::string why = answer.error;
  CoinsManger* wallet = CoinsManger::instance;
  std::optional<int> coins;
  if (item) {
    // A recorded code was already paid on this device, so its pending entry goes and no coins are
    // added.
    if (checkIfCodeStore(item->code)) return refuse();
    // Without a wallet the balance of 0 is only a filler; the next test stops before anything is
    // paid.
    coins = granted_coins(*item, wallet ? wallet->coins : 0, why);
  }
  if (!coins || !wallet) {
    log_warning("gift code answer refused: " + (wallet ? why : std::string("no wallet to pay into")));
    return later();
  }
  if (!quiet)
    if (Node* p = coins_code_panel.get()) p->set_active(false);
  Store& store = engine().store();
  // Undoing the store transaction does not put back the wallet's own number, so the old value is
  // kept for restore().
  const int before = wallet->coins;
  // The pending entry goes in the same transaction as the payment. If the save fails it is still
  // there, and the next start asks again with the same id.
  const bool kept = store.transaction([&] {
    wallet->addCoins(*coins);
    storeCode(item->code);
    drop_pending(request_id);
  });
  if (!kept) {
    wallet->restore(before);
    log_error("gift code '" + item->code + "': the coins could not be saved; nothing paid");
    if (!quiet)
      if (Node* p = coins_code_panel.get()) p->set_active(true);
    return later();
  }
  // Told only after the save has succeeded, so no arrival is announced for coins that were taken
  // back.
  wallet->tell_arrival(*coins);
  return Outcome::paid;
}

// A missing member is no error here; its empty text is turned down later by granted_coins(). An
// answer with a code but no coins therefore passes this step and fails that one.
lumo::Result<CoinsCodeItem> CoinsCode::read_answer(const std::string& body) {
  const nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  if (!j.is_object()) return {std::nullopt, "not a JSON object"};
  CoinsCodeItem item;
  for (auto [name, field] : {std::pair{"code", &item.code}, std::pair{"coins", &item.coins}}) {
    const auto it = j.find(name);
    if (it == j.end()) continue;  // keeps its empty default
    if (!it->is_string()) return {std::nullopt, std::string("'") + name + "' is not a text"};
    *field = it->get<std::string>();
  }
  return {item, {}};
}

std::optional<int> CoinsCode::granted_coins(const CoinsCodeItem& item, int balance, std::string& why) {
  if (item.code.empty()) {
    why = "no code";
    return std::nullopt;
  }
  const std::string& c = item.coins;
  // Digits alone are accepted, which rules out signs, spaces and fractions: "+5" and "1.5" are
  // refused, "007" gives 7.
  if (c.empty() || c.find_first_not_of("0123456789") != std::string::npos) {
    why = "coins '" + c + "' is not a whole number of coins";
    return std::nullopt;
  }
  long long value = 0;
  const auto [end, ec] = std::from_chars(c.data(), c.data() + c.size(), value);
  // Compares with the room left instead of adding, so nothing overflows. A balance of 2147483600
  // leaves 47: "47" passes and "48" is refused. A text too long for long long sets ec, and a
  // negative balance counts as 0.
  if (ec != std::errc() || end != c.data() + c.size() || value > (long long)INT_MAX - std::max(0, balance)) {
    why = "coins '" + c + "' is more than the balance can hold";
    return std::nullopt;
  }
  return int(value);
}

// Codes lie under numbered keys from 0, so the old count is the next free index: with 2 stored,
// the new one goes to index 2 and the count becomes 3. handle() calls this inside its transaction,
// which keeps count and entry in step.
void CoinsCode::storeCode(const std::string& code) {
  Store& store = engine().store();
  const int n = store.get_int(saved::countcodes, 0);
  store.set_int(saved::countcodes, n + 1);
  store.set_text(saved::key(saved::code, n), code);
}

// Compares exact text, so the code has to be in the same form in which storeCode() wrote it, the
// form the service answered with.
bool CoinsCode::checkIfCodeStore(const std::string& code) {
  const Store& store = engine().store();
  for (int i = 0; i < store.get_int(saved::countcodes, 0); ++i)
    if (store.get_text(saved::key(saved::code, i), "") == code) return true;
  return false;
}

void CoinsCode::goToInstagram() {
  if (instagram_link) instagram_link();
}

void CoinsCode::goToFacebook() {
  if (facebook_link) facebook_link();
}

CoinsCode& build_coins_code_panel(Engine& engine) {
  // Its own layer above the shell's top row: nothing under the panel reacts
  // while it is open. The component stays live while the panel is hidden, so
  // the menu can find it and a check can finish after the panel closed.
  Node& holder = engine.create_root("CoinsCode");
  holder.rect.fill();
  holder.add<Canvas>().sort_order = 70;
  CoinsCode& cc = holder.add<CoinsCode>();
  Node& panel = ui::modal(holder, "coins_code_panel", {370, 470});
  Node& card = ui::card_of(panel);
  cc.coins_code_panel = panel.ref();

  ui::label(card, "Title", "رمز الهدية", {0, 195}, {330, 50}, theme::title_size, theme::ink).bold = true;
  ArabicText& hint = ui::label(card, "Text", "اكتب رمز الهدية المكوّن من خمسة أحرف لتحصل على عملاتها",
                               {0, 140}, {320, 60}, 18, theme::soft_ink);
  hint.font = FontRole::body;

  // The field: a white box with a thin border, its value, and a placeholder.
  Image& box = ui::panel(card, "inputField", {0, 60}, {280, 64}, theme::field, 16);
  box.outline = theme::field_edge;
  box.outline_width = 2;
  InputField& field = box.node().add<InputField>();
  ArabicText& value = ui::label(box.node(), "Text", "", {0, 2}, {260, 56}, 30, theme::ink);
  value.bold = true;
  value.wrap = false;
  value.shrink_to_fit = true;
  ArabicText& placeholder = ui::label(box.node(), "Placeholder", "الرمز هنا", {0, 2}, {260, 56}, 22,
                                      theme::placeholder);
  field.label = value.ref<Text>();
  field.placeholder = placeholder.ref<Text>();
  cc.inputField = field.ref<InputField>();

  // The error mark: a red cross and a short line under the field.
  Node& err = ui::box(card, "err", {0, 0}, {320, 40});
  Image& cross = ui::panel(err, "Mark", {132, 0}, {30, 30}, theme::warn);
  cross.sprite = Sprite::circle;
  ui::label(cross.node(), "X", "✕", {0, 1}, {30, 30}, 17, Color::white()).bold = true;
  // The refused line is only a first text; show_mark() sets the fitting one each time it shows the
  // mark.
  ArabicText& why = ui::label(err, "Text", refused_line, {-20, 0}, {270, 36}, 17, theme::warn);
  why.bold = true;
  why.wrap = false;
  why.shrink_to_fit = true;
  err.set_active(false);
  cc.err = err.ref();
  cc.err_text = why.ref<Text>();

  ui::label(card, "Follow", "تابعنا لتصلك رموز جديدة", {0, -55}, {320, 32}, 17, theme::soft_ink).font =
      FontRole::body;
  // The button callbacks hold plain pointers to the component and the panel, which live in the
  // same layer as the buttons.
  CoinsCode* c = &cc;
  Button& insta = ui::button(card, "Instagram", "انستغرام", {75, -110}, {130, 52}, theme::instagram,
                             [c] { c->goToInstagram(); });
  // Relies on ui::button() giving its node a child named "Label" with a Text; renaming it there
  // would break this line and its twin below.
  insta.node().find_child("Label")->get<Text>()->font_size = 19;
  Button& fb = ui::button(card, "Facebook", "فيسبوك", {-75, -110}, {130, 52}, theme::facebook,
                          [c] { c->goToFacebook(); });
  fb.node().find_child("Label")->get<Text>()->font_size = 19;
  Node* p = &panel;
  ui::button(card, "Close", "إغلاق", {0, -187}, {160, 56}, theme::soft_ink, [p] { p->set_active(false); });
  card.add<Animation>();
  card.add<PopIn>();
  return cc;
}

}  // namespace game
