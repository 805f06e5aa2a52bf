/*
 * Nearly everything the game hears from this store goes through one queue: a call checks its
 * request, queues an event with later(), and tick() runs it in a later frame, so the game is not
 * called back from inside its own purchase. A purchase becomes a record in open_, saved before its
 * delivery is queued, and leaves it when the listener answers complete. busy_ lets one purchase
 * run at a time. connect() must have been answered before anything can be bought or delivered.
 */
#include "engine/services/SimulatedStore.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>

#include "engine/app/Log.h"
#include "engine/app/Settings.h"
#include "engine/core/Engine.h"
#include "engine/input/KeyLayer.h"
#include "engine/services/StandInViews.h"
#include "engine/services/ServiceFile.h"
#include "engine/store/Store.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace lumo {

namespace {

const char* const kConnectRoads[] = {"ready", "fail", "silent"};
const char* const kOutcomes[] = {"confirm", "complete", "cancel", "decline", "pending", "owned", "duplicate"};

// The first entry of the list is the default, both for an unset key and for a value not in the
// list: an outcome of "refund" is logged and becomes "confirm".
template <size_t N>
std::string one_of(const Settings& s, const char* key, const char* const (&allowed)[N]) {
  const std::string value = s.text(key, allowed[0]);
  for (const char* a : allowed)
    if (value == a) return value;
  log_error(std::string("purchases: '") + key + "' is \"" + value + "\", not a road the store knows; using \"" +
            allowed[0] + "\"");
  return allowed[0];
}

bool listed(const std::vector<std::string>& list, std::string_view id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

Button& sheet_button(Node& parent, const std::string& name, const std::string& text, Vec2 pos, Color face,
                     std::function<void()> action) {
  Node& n = stand_in::box(parent, name, pos, {150, 56});
  auto& img = n.add<Image>();
  img.color = face;
  img.corner_radius = 14;
  Button& b = n.add<Button>();
  b.add_action(std::move(action));
  stand_in::label(n, "Label", text, {0, 1}, {140, 50}, 21, Color::white()).bold = true;
  return b;
}

}  // namespace

// The numbers and the failure reason pass their members' initial values as defaults, and negative
// times become 0. The saved record is read here, but its purchases wait in open_ until a connect
// succeeds.
SimulatedStore::SimulatedStore(Engine& engine, std::optional<std::filesystem::path> file)
    : engine_(engine), file_(std::move(file)) {
  const Settings& s = engine.settings();
  catalogue = s.text_list("purchases.store_products");
  titles_ = s.text_list("purchases.store_titles");
  prices_ = s.text_list("purchases.store_prices");
  unavailable = s.text_list("purchases.unavailable");
  connect_road = one_of(s, "purchases.connect", kConnectRoads);
  connect_failure = s.text("purchases.connect_failure", connect_failure);
  connect_seconds = std::max(0.0, s.number("purchases.connect_seconds", connect_seconds));
  outcome = one_of(s, "purchases.outcome", kOutcomes);
  pending_seconds = std::max(0.0, s.number("purchases.pending_seconds", pending_seconds));
  load();
}

// An open sheet's buttons call this store: the sheet goes with it.
SimulatedStore::~SimulatedStore() { close_sheet(); }

// --- connecting -------------------------------------------------------------

void SimulatedStore::connect(const PurchaseSetup& setup, std::shared_ptr<PurchaseListener> listener) {
  ++connects_;
  listener_ = std::move(listener);
  // Until the answer comes, purchase() fails with product_unavailable and deliver() leaves its
  // transaction open.
  ready_ = false;
  log_info("store: connecting (" + connect_road + ")");
  // Nothing is queued on this road, so ready_ stays false and the listener hears nothing from this
  // connect.
  if (connect_road == "silent") return;
  std::vector<ProductDefinition> wanted = setup.products;
  // The product list is captured by value, since the setup belongs to the caller and the event
  // runs after this call has returned.
  later(connect_seconds, [this, wanted] {
    if (!listener_) return;
    if (connect_road == "fail") {
      listener_->on_connect_failed(connect_failure);
      return;
    }
    products_.clear();
    for (const ProductDefinition& d : wanted) {
      // A product outside the catalogue is left out, so find() returns null for it; one listed as
      // unavailable stays in the list, marked as not for sale now.
      if (!listed(catalogue, d.id)) {
        log_warning("store: no product '" + d.id + "' in this store");
        continue;
      }
      products_.push_back({d.id, "sim." + d.id, !listed(unavailable, d.id), ""});
    }
    // Set before the listener is told, so a purchase made from inside on_ready is accepted.
    ready_ = true;
    listener_->on_ready(*this, *this);
    // Whatever was bought and never finished comes again now.
    deliver_unfinished();
  });
}

// The pointer leads into products_, which the next successful connect rebuilds: use it at once or
// copy the product.
const Product* SimulatedStore::find(std::string_view id) const {
  for (const Product& p : products_)
    if (p.id == id) return &p;
  return nullptr;
}

// --- purchases --------------------------------------------------------------

void SimulatedStore::purchase(const Product& asked) {
  // The store's own entry decides, not the one handed in: the caller's copy may say available when
  // the store does not.
  const Product* product = find(asked.id);
  if (!ready_ || !product) {
    fail(asked, "product_unavailable");
    return;
  }
  if (!product->available) {
    fail(*product, "product_unavailable");
    return;
  }
  // busy_ is "sheet" while the player decides and the transaction id from then until its delivery,
  // so a second purchase is refused all that time.
  if (!busy_.empty()) {
    fail(*product, "purchase_in_progress");
    return;
  }
  const Product p = *product;
  if (outcome == "confirm") {
    busy_ = "sheet";
    show_sheet(p);
  } else if (outcome == "cancel") {
    fail(p, "cancelled");
  } else if (outcome == "decline") {
    fail(p, "payment_declined");
  } else if (outcome == "owned") {
    // Bought before and never finished: the store refuses a new purchase and
    // hands the old one over at the next connect.
    const bool has_open = std::any_of(open_.begin(), open_.end(), [&](const Open& o) { return o.product == p.id; });
    // Repeating the purchase finds the open record and adds no second one. busy_ stays empty,
    // since nothing is delivered here.
    if (!has_open) open_transaction(p.id);
    fail(p, "already_owned");
  } else if (outcome == "pending") {
    const std::string t = open_transaction(p.id);
    // The record is already saved, so a game closed during the wait gets the purchase at its next
    // connect. Until the delivery, other purchases fail with purchase_in_progress.
    busy_ = t;
    log_info("store: purchase of '" + p.id + "' pending");
    later(pending_seconds, [this, t] { deliver(t); });
  } else {
    const std::string t = open_transaction(p.id);
    busy_ = t;
    later(0, [this, t] { deliver(t); });
    // A store that loses track of its answer hands the same purchase over twice.
    if (outcome == "duplicate") later(0, [this, t] { deliver(t); });
  }
}

// The answer goes to whichever listener is set when the event runs. A product the store did not
// find may come without a store id and gets one here: "coins" becomes "sim.coins".
void SimulatedStore::fail(const Product& product, const std::string& reason) {
  Product p = product;
  if (p.store_id.empty()) p.store_id = "sim." + p.id;
  later(0, [this, p, reason] {
    if (listener_) listener_->on_purchase_failed(p, reason);
  });
}

// The ledger is asked last: that reads the database and may first run the checks it has put off.
bool SimulatedStore::id_taken(const std::string& id) const {
  if (finished_.count(id)) return true;
  if (std::any_of(open_.begin(), open_.end(), [&](const Open& o) { return o.transaction == id; })) return true;
  // A real store's ids come from its servers and never repeat. This one's
  // counter lives in a file that can be lost, damaged or left unwritten on
  // a full disk, so it also steps past every id the game's ledger has paid:
  // a new purchase is never refused as one already paid. A ledger that
  // cannot be read refuses every payment anyway.
  return engine_.store().ledger_has(id).value_or(false);
}

// With the counter at 7 and "sim-7" already paid, the loop takes "sim-8" and leaves the counter at
// 9. The record and the moved counter are saved together, before the caller can queue a delivery.
std::string SimulatedStore::open_transaction(const std::string& product) {
  std::string id;
  do {
    // At the largest number the counter starts again from 1; the ids it
    // comes to are checked like every other.
    id = "sim-" + std::to_string(next_transaction_);
    next_transaction_ = next_transaction_ < LLONG_MAX ? next_transaction_ + 1 : 1;
  } while (id_taken(id));
  open_.push_back({id, product});
  save();
  return id;
}

// Hands one transaction to the game and closes it if the game answers complete. It looks the id up
// afresh, because the record may have been finished since the event was queued.
void SimulatedStore::deliver(const std::string& transaction) {
  // Freed before the listener is called, so the game can start its next purchase from inside
  // on_purchased. Delivering some other transaction leaves the purchase under way alone.
  if (busy_ == transaction) busy_.clear();
  if (!listener_ || !ready_) return;  // stays unfinished: the next connect delivers it
  std::string product_id;
  for (const Open& o : open_)
    if (o.transaction == transaction) product_id = o.product;
  if (product_id.empty()) {
    // Already finished; only a store that delivers twice gets here.
    const auto f = finished_.find(transaction);
    if (f == finished_.end()) return;
    product_id = f->second;
  }
  Product p;
  // A purchase kept from an earlier run may name a product this connect did not list; it is still
  // delivered, marked unavailable, so that the game can finish it.
  if (const Product* known = find(product_id))
    p = *known;
  else
    p = {product_id, "sim." + product_id, false, ""};
  p.transaction_id = transaction;
  const Processing answer = listener_->on_purchased(p);
  if (after_answer) after_answer(p, answer);
  // The record stays in open_ and in the file, and the next connect or restore queues it again.
  if (answer != Processing::complete) {
    log_info("store: " + transaction + " stays unfinished");
    return;
  }
  const auto before = open_.size();
  open_.erase(std::remove_if(open_.begin(), open_.end(), [&](const Open& o) { return o.transaction == transaction; }),
              open_.end());
  // Remembered with its product, so a second delivery of the same id can still be made after the
  // record has gone.
  finished_[transaction] = product_id;
  // A repeated delivery removes nothing, so the file is not written again.
  if (open_.size() != before) save();
}

// Only queues. The events carry ids rather than records, because open_ can change before they run.
void SimulatedStore::deliver_unfinished() {
  std::vector<std::string> ids;
  for (const Open& o : open_) ids.push_back(o.transaction);
  for (const std::string& id : ids) later(0, [this, id] { deliver(id); });
}

void SimulatedStore::restore_transactions(std::function<void(bool)> done) {
  later(connect_seconds, [this, done] {
    // The deliveries queued here wait for the next tick, so done hears true before the purchases
    // arrive.
    deliver_unfinished();
    if (done) done(true);
  });
}

std::vector<std::string> SimulatedStore::unfinished() const {
  std::vector<std::string> out;
  for (const Open& o : open_) out.push_back(o.transaction);
  return out;
}

// --- time -------------------------------------------------------------------

void SimulatedStore::later(double delay, std::function<void()> run) {
  // Counted from the last tick's time. A delay of 0 means the next tick, not now.
  events_.push_back({now_ + delay, std::move(run)});
}

void SimulatedStore::tick(double now) {
  now_ = now;
  // An event may add events; those wait for the next frame.
  std::vector<Event> due;
  // Events still to come move to the front and due ones to the back, both in the order they were
  // queued. At 10, events for 9.5, 12 and 10 leave 12 waiting and run 9.5, then 10. The due ones
  // are taken out before any runs, since a running event may add to events_.
  auto it = std::stable_partition(events_.begin(), events_.end(), [&](const Event& e) { return e.at > now; });
  std::move(it, events_.end(), std::back_inserter(due));
  events_.erase(it, events_.end());
  for (Event& e : due) e.run();
}

// --- the confirm sheet ----------------------------------------------------------

std::string SimulatedStore::title_of(const std::string& id) const {
  // Titles match the catalogue by position. With three products and two titles, the third shows
  // its id; price_of() gives an empty text there, and the sheet then shows no price.
  for (size_t i = 0; i < catalogue.size() && i < titles_.size(); ++i)
    if (catalogue[i] == id) return titles_[i];
  return id;
}

std::string SimulatedStore::price_of(const std::string& id) const {
  for (size_t i = 0; i < catalogue.size() && i < prices_.size(); ++i)
    if (catalogue[i] == id) return prices_[i];
  return "";
}

void SimulatedStore::show_sheet(const Product& product) {
  // The id is kept, not the product: a connect may rebuild the product list while the sheet is up.
  sheet_product_ = product.id;
  Node& root = engine_.create_root("StoreSheet");
  root.rect.fill();
  root.add<Canvas>().sort_order = 1000;
  engine_.keep_alive(root);
  // A clear layer takes every tap: nothing under the sheet reacts while it
  // is up. It adds no shade of its own; the game's panel below has one.
  root.add<Image>().color = Color::clear();

  Node& card = root.add_child("Card");
  card.rect.anchor({0.5f, 0});
  card.rect.pivot = {0.5f, 0};
  card.rect.pos = {0, 0};
  card.rect.size = {414, 300};
  auto& face = card.add<Image>();
  face.color = Color::hex("#f4f5f8");
  face.corner_radius = 22;
  face.shadow = 10;
  stand_in::label(card, "Store", "المتجر التجريبي", {0, 118}, {360, 36}, 17, Color::hex("#6b6f80"));
  stand_in::label(card, "Title", title_of(product.id), {0, 80}, {360, 50}, 28, Color::hex("#1d1f2b")).bold = true;
  const std::string price = price_of(product.id);
  stand_in::label(card, "Price", price.empty() ? "" : "السعر: " + price, {0, 38}, {360, 40}, 21,
              Color::hex("#1d1f2b"));
  stand_in::label(card, "Note", "شراء تجريبي على الحاسوب، لا يُدفع فيه مال", {0, 0}, {380, 34}, 16,
              Color::hex("#6b6f80"));
  // The buttons and the tests answer through the same answer_sheet(), so both take the same road.
  sheet_button(card, "Buy", "شراء", {85, -72}, Color::hex("#2f8f4e"), [this] { answer_sheet(true); });
  Button& cancel =
      sheet_button(card, "Cancel", "إلغاء", {-85, -72}, Color::hex("#8a8e9e"), [this] { answer_sheet(false); });
  // The keys: Escape cancels, and so does Enter unless Buy has the focus; a
  // purchase is never what a stray Enter makes.
  KeyLayer& keys = root.add<KeyLayer>();
  keys.main_button = cancel.ref<Button>();
  keys.back_button = cancel.ref<Button>();
  sheet_ = root.ref();
}

// Does nothing when no sheet is up. The reference is cleared at once, so a second answer in the
// same frame finds no sheet and is ignored. busy_ is left to answer_sheet().
void SimulatedStore::close_sheet() {
  if (Node* n = sheet_.get()) n->destroy();
  sheet_.reset();
}

bool SimulatedStore::sheet_open() const { return sheet_.get() != nullptr; }

void SimulatedStore::answer_sheet(bool buy) {
  if (!sheet_open()) return;
  close_sheet();
  // The "sheet" mark goes on both answers; buying replaces it below with the transaction id. No
  // transaction exists before this point, so cancelling leaves nothing to finish.
  busy_.clear();
  const Product* product = find(sheet_product_);
  Product p = product ? *product : Product{sheet_product_, "sim." + sheet_product_, false, ""};
  if (!buy) {
    fail(p, "cancelled");
    return;
  }
  const std::string t = open_transaction(p.id);
  busy_ = t;
  later(0, [this, t] { deliver(t); });
}

// --- the file -------------------------------------------------------------------

void SimulatedStore::load() {
  if (!file_) return;
  const auto text = read_service_file(*file_);
  if (!text) return;
  // Parsing without exceptions gives a value that is no object when the text is broken. That test
  // comes first because value() throws on anything but an object.
  const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  bool good = j.is_object() && j.value("next_transaction", nlohmann::json()).is_number_integer() &&
              j.value("open", nlohmann::json()).is_array();
  // Read into a local list, so one bad entry rejects the whole file and leaves the members at
  // their starting values: counter 1, nothing open.
  std::vector<Open> open;
  if (good)
    for (const auto& o : j["open"]) {
      if (!o.is_object() || !o.value("transaction", nlohmann::json()).is_string() ||
          !o.value("product", nlohmann::json()).is_string()) {
        good = false;
        break;
      }
      open.push_back({o["transaction"].get<std::string>(), o["product"].get<std::string>()});
    }
  if (!good) {
    log_error("store: " + file_->string() + " is not a store record; starting with no unfinished purchases");
    return;
  }
  // A saved counter of 0 or -3 becomes 1. A counter that is too low does no harm to ids, since
  // open_transaction() steps past those taken.
  next_transaction_ = std::max<long long>(1, j["next_transaction"].get<long long>());
  open_ = std::move(open);
}

// Runs whenever a record is opened or finished. After a first purchase "sim-1" the file holds a
// counter of 2 and that one record; finished ids are not written, so later runs know them by the
// game's ledger.
void SimulatedStore::save() const {
  if (!file_) return;
  nlohmann::json j;
  j["next_transaction"] = next_transaction_;
  j["open"] = nlohmann::json::array();
  for (const Open& o : open_) j["open"].push_back({{"transaction", o.transaction}, {"product", o.product}});
  write_service_file(*file_, j.dump(2) + "\n");
}

}  // namespace lumo
