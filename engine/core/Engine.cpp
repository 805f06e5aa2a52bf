#include "engine/core/Engine.h"

#include <algorithm>
#include <random>

#include "engine/app/App.h"
#include "engine/app/Log.h"
#include "engine/app/Preferences.h"
#include "engine/app/Random.h"
#include "engine/app/Settings.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Check.h"
#include "engine/net/Http.h"
#include "engine/resources/Resources.h"
#include "engine/services/ClipboardShare.h"
#include "engine/services/FileNotifications.h"
#include "engine/services/SimulatedStore.h"
#include "engine/services/SimulatedAds.h"
#include "engine/store/Store.h"
#include "engine/widgets/Camera.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Layout.h"

namespace lumo {

Engine* Engine::current_ = nullptr;

namespace {

// The store is one plain file inside the data folder: a setting must not be
// able to point the game at any other file of the player's, which the store
// would move aside as damaged and replace.
std::string store_file_name(const Settings& settings) {
  constexpr const char* fallback = "lumo.db";
  const std::string name = settings.text("store.file", fallback);
  const bool plain = !name.empty() && name != "." && name != ".." &&
                     name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
  if (plain) return name;
  log_error("settings: 'store.file' must be a plain file name inside the data folder, not '" + name +
            "'; using " + fallback);
  return fallback;
}

}  // namespace

Engine::Engine(EngineConfig config) {
  LUMO_CHECK(current_ == nullptr, "only one engine at a time");
  current_ = this;
  settings_ = std::make_unique<Settings>();
  settings_->load(config.content_dir / "settings.toml", config.user_settings);
  for (const auto& [key, value] : config.setting_flags) settings_->set(key, value);
  data_dir_ = config.data_dir;
  std::filesystem::path store_file = ":memory:";
  if (config.store_file)
    store_file = *config.store_file;
  else if (config.data_dir)
    store_file = *config.data_dir / store_file_name(*settings_);
  store_ = std::make_unique<Store>(store_file,
                                   config.store_checks_later ? Store::Checks::later : Store::Checks::at_open);
  resources_ = std::make_unique<Resources>(config.content_dir);
  app_ = std::make_unique<App>(*settings_);
  random_ = std::make_unique<Random>(config.seed ? config.seed : std::random_device{}());
  HttpOptions http;
  http.connect_timeout_ms = settings_->integer("http.connect_timeout_ms", http.connect_timeout_ms);
  http.total_timeout_ms = settings_->integer("http.total_timeout_ms", http.total_timeout_ms);
  http.max_answer_bytes = static_cast<size_t>(settings_->integer("http.max_answer_bytes", static_cast<long long>(http.max_answer_bytes)));
  http_ = std::make_unique<Http>(http);
  if (config.audio)
    audio_ = std::make_unique<AudioDevice>(config.audio_later ? AudioDevice::Opening::later
                                                              : AudioDevice::Opening::in_background);
  preferences_ = std::make_unique<Preferences>(
      config.data_dir ? std::optional<std::filesystem::path>(*config.data_dir / "preferences.json") : std::nullopt);
  for (const auto& [name, value] : config.preference_flags)
    if (const std::string problem = preferences_->set_from_text(name, value); !problem.empty())
      log_warning("preferences: " + problem);
  ads_ = std::make_unique<SimulatedAds>(*this);
  share_ = std::make_unique<ClipboardShare>(*this);
  // The services' own files sit beside the store, outside it.
  using OptPath = std::optional<std::filesystem::path>;
  purchases_ = std::make_unique<SimulatedStore>(*this, data_dir_ ? OptPath(*data_dir_ / "purchases.json") : OptPath());
  notifications_ = std::make_unique<FileNotifications>(
      data_dir_ ? OptPath(*data_dir_ / FileNotifications::file_name) : OptPath());
}

void Engine::set_purchases(std::unique_ptr<PurchaseService> purchases) { purchases_ = std::move(purchases); }
void Engine::set_notifications(std::unique_ptr<NotificationService> notifications) {
  notifications_ = std::move(notifications);
}

void Engine::set_ads(std::unique_ptr<AdService> ads) { ads_ = std::move(ads); }

bool Engine::sound_on() const { return preferences_->sound(); }

void Engine::set_sound_on(bool on) {
  preferences_->set_sound(on);
  if (!on && audio_) audio_->stop_all();
  log_info(on ? "sound on" : "sound off");
}

bool Engine::fullscreen() const { return preferences_->fullscreen(); }

void Engine::set_fullscreen(bool on) {
  preferences_->set_fullscreen(on);
  if (fullscreen_handler_) fullscreen_handler_(on);
}

void Engine::set_background(bool background) {
  if (background == background_) return;
  background_ = background;
  if (audio_) audio_->set_suspended(background);
  log_info(background ? "in the background: game time waits" : "back in the foreground");
}

Engine::~Engine() {
  // Everything goes through its full lifecycle, so single instances let go.
  // The scene goes first, as it does when another scene loads: its teardown
  // (saving what the player did, say) may still reach the kept-alive
  // controllers, which go after it. Closing the window ends the run this way.
  auto roots = roots_;
  for (auto& r : roots)
    if (!r->kept_alive_) destroy_now(*r);
  apply_destroys();
  roots = roots_;
  for (auto& r : roots) destroy_now(*r);
  roots_.clear();
  current_ = nullptr;
}

// --- scenes ---------------------------------------------------------------

void Engine::register_scene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }

bool Engine::has_scene(const std::string& name) const { return scenes_.count(name) != 0; }

void Engine::load_scene(const std::string& name) { pending_scene_ = name; }

Node& Engine::create_root(std::string name) {
  tree_changed();
  roots_.push_back(std::make_shared<Node>(std::move(name)));
  return *roots_.back();
}

void Engine::keep_alive(Node& node) {
  tree_changed();
  if (!node.is_root()) {
    // Only whole trees survive a load: lift the node to the top level.
    std::shared_ptr<Node> self = node.shared_from_this();
    auto& sib = node.parent_->children_;
    node.parent_->check_not_walking("lifting a child to the top level");
    sib.erase(std::remove(sib.begin(), sib.end(), self), sib.end());
    node.parent_ = nullptr;
    roots_.push_back(self);
  }
  node.kept_alive_ = true;
}

bool Engine::kept_alive(const Node& node) const { return node.kept_alive_; }

void Engine::remove_root(Node& node) {
  tree_changed();
  roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &node; }),
               roots_.end());
}

std::vector<Node*> Engine::layers_in_draw_order() const {
  struct Layer {
    Node* node;
    int order;
  };
  std::vector<Layer> layers;
  auto order_of = [](const Node& n) {
    const Canvas* c = n.get<Canvas>();
    return c ? c->sort_order : 0;
  };
  std::function<void(Node&)> walk = [&](Node& n) {
    for (const auto& ch : n.children()) {
      if (!ch->active_self() || ch->destroy_pending_) continue;
      if (ch->get<Canvas>()) layers.push_back({ch.get(), order_of(*ch)});
      walk(*ch);
    }
  };
  for (const auto& r : roots_) {
    layers.push_back({r.get(), order_of(*r)});
    if (r->active_self() && !r->destroy_pending_) walk(*r);
  }
  std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.order < b.order; });
  std::vector<Node*> out;
  out.reserve(layers.size());
  for (const Layer& l : layers) out.push_back(l.node);
  return out;
}

void Engine::for_each_live_node(const std::function<bool(Node&)>& fn) const {
  std::function<bool(Node&)> walk = [&](Node& n) {
    if (!n.active_self() || n.destroy_pending_) return true;
    if (!fn(n)) return false;
    for (const auto& ch : n.children())
      if (!walk(*ch)) return false;
    return true;
  };
  for (const auto& r : roots_)
    if (!walk(*r)) return;
}

// --- cameras --------------------------------------------------------------

void Engine::add_camera(Camera& camera) { cameras_.push_back(&camera); }

void Engine::remove_camera(Camera& camera) {
  cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &camera), cameras_.end());
}

Camera* Engine::main_camera() const {
  Camera* found = nullptr;
  for (Camera* c : cameras_) {
    if (!c->is_main || !c->live()) continue;
    if (!c->node().root().kept_alive_) return c;  // the scene's own camera wins
    if (!found) found = c;
  }
  return found;
}

Camera* Engine::camera_for(const Node& root) const {
  if (const Canvas* canvas = root.get<Canvas>(); canvas && canvas->camera) return canvas->camera.get();
  return main_camera();
}

WorldRect Engine::view_rect(const Camera* camera) const {
  if (camera) return camera->view_rect(screen_size_);
  const float h = 896, w = h * screen_size_.x / std::max(1.0f, screen_size_.y);
  return {-w / 2, -h / 2, w, h};
}

Vec2 Engine::screen_to_world(const Node& root, Vec2 screen) const {
  const WorldRect v = view_rect(camera_for(root));
  return {v.x + screen.x / screen_size_.x * v.w, v.y + v.h - screen.y / screen_size_.y * v.h};
}

Vec2 Engine::world_to_screen(const Node& root, Vec2 world) const {
  const WorldRect v = view_rect(camera_for(root));
  return {(world.x - v.x) / v.w * screen_size_.x, (v.y + v.h - world.y) / v.h * screen_size_.y};
}

// --- the frame --------------------------------------------------------------

double Engine::seconds_to_next_wake(double none) const {
  const double far = clock_.now + none;
  const double next = std::min(coroutines_.next_wake(far), timers_.next_due(far));
  return std::max(0.0, next - clock_.now);
}

bool Engine::frame_due(double ahead) const { return !settled_ || due_now(ahead); }

bool Engine::due_now(double ahead) const {
  if (starts_due_ || pending_scene_ || !pending_destroy_.empty()) return true;
  if (update_order_version_ != tree_version_ || layout_order_version_ != tree_version_) return true;
  if (input_.held() || input_.pressed() || input_.released() || input_.any_key()) return true;
  if (seconds_to_next_wake(ahead + 1.0) <= ahead || coroutines_.polling()) return true;
  if (http_->pending() > 0 || purchases_->waiting()) return true;
  return std::any_of(update_order_.begin(), update_order_.end(),
                     [](const Component* c) { return c->started_ && c->busy() && c->live(); });
}

void Engine::rest(float dt) {
  clock_.advance(background_ ? 0.0f : dt);
  // What these do on their own (an advert's loading ends, a reminder is
  // handed to the desktop) is not seen until the player asks for it.
  ads_->tick(clock_.now);
  notifications_->tick();
  if (audio_) audio_->update();
  store_->checkpoint();  // the player is looking, not playing
}

void Engine::frame(float dt) {
  const uint64_t version = tree_version_;
  clock_.advance(background_ ? 0.0f : dt);
  const bool due = due_now(0);
  http_->poll();
  ads_->tick(clock_.now);
  purchases_->tick(clock_.now);
  notifications_->tick();
  start_pending();
  events_.process(*this);
  update_live();
  timers_.tick(clock_.now);
  coroutines_.tick(clock_.now);
  layout_pass();
  coroutines_.tick_end_of_frame();
  apply_destroys();
  apply_scene_load();
  if (audio_) audio_->update();
  input_.end_frame();
  settled_ = !due && version == tree_version_;
}

void Engine::component_added(Component& c) {
  pending_start_.push_back(c.ref<Component>());
  activity_changed();
}

// Starting goes children first; updating parents first. A walk from the
// roots stops at a node on its way out, so each node's own mark is enough.
void Engine::collect_post_order(Node& n, std::vector<Component*>& out) {
  if (!n.active_ || n.destroy_pending_) return;
  Node::WalkGuard guard(n);
  for (const auto& ch : n.children()) collect_post_order(*ch, out);
  for (const auto& c : n.components()) out.push_back(c.get());
}

void Engine::collect_updaters(Node& n, std::vector<Component*>& out) {
  if (!n.active_ || n.destroy_pending_) return;
  for (const auto& c : n.components())
    if (c->updates_ && !c->destroyed_) out.push_back(c.get());
  Node::WalkGuard guard(n);
  for (const auto& ch : n.children()) collect_updaters(*ch, out);
}

void Engine::collect_layouts(Node& n, std::vector<Layout*>& out) {
  if (!n.active_) return;
  {
    Node::WalkGuard guard(n);
    for (const auto& ch : n.children()) collect_layouts(*ch, out);
  }
  if (Layout* l = n.get<Layout>()) out.push_back(l);
}

void Engine::start_pending() {
  // Components under a hidden node wait here, often for the whole scene (the
  // map's spare step buttons, parked until the column scrolls to them). They
  // are looked at only after something was added, shown, moved or enabled,
  // and the tree is walked only when one can start.
  if (!starts_due_) return;
  starts_due_ = false;
  std::erase_if(pending_start_, [](const Ref<Component>& r) { return !r || r->started_ || r->gone(); });
  if (std::none_of(pending_start_.begin(), pending_start_.end(), [](const Ref<Component>& r) { return r->live(); }))
    return;
  std::vector<Component*> order;
  for (const auto& r : roots_) collect_post_order(*r, order);
  // Components only ever run on the main thread and nothing is freed before
  // the end of the frame, so the raw pointers stay valid for this walk.
  for (Component* c : order)
    if (!c->started_ && c->live()) {
      c->started_ = true;
      c->on_start();
    }
  pending_start_.erase(std::remove_if(pending_start_.begin(), pending_start_.end(),
                                      [](const Ref<Component>& r) { return !r || r->started_ || r->gone(); }),
                       pending_start_.end());
}

void Engine::update_live() {
  // The walk is kept while the tree stays as it is, and holds only the
  // components that update: a still scene walks no tree here.
  if (update_order_version_ != tree_version_) {
    update_order_.clear();
    for (const auto& r : roots_) collect_updaters(*r, update_order_);
    update_order_version_ = tree_version_;
  }
  // What an update adds or changes in the tree waits for the next frame's walk.
  bool dropped = false;
  for (size_t i = 0, n = update_order_.size(); i < n; ++i) {
    Component* c = update_order_[i];
    if (!c->started_ || !c->live()) continue;
    c->on_update();
    dropped = dropped || !c->updates_;
  }
  if (dropped) std::erase_if(update_order_, [](const Component* c) { return !c->updates_; });
}

void Engine::layout_pass() {
  // Children first, so a fitted child has its size before its parent places it.
  if (layout_order_version_ != tree_version_) {
    layout_order_.clear();
    for (const auto& r : roots_) collect_layouts(*r, layout_order_);
    layout_order_version_ = tree_version_;
  }
  for (size_t i = 0, n = layout_order_.size(); i < n; ++i)
    if (layout_order_[i]->enabled()) layout_order_[i]->apply();
}

void Engine::schedule_destroy(Node& node) {
  tree_changed();  // it leaves the walks at once
  pending_destroy_.push_back(node.ref());
}

void Engine::apply_destroys() {
  // A destroy may schedule more (on_destroy of a controller); run until quiet.
  for (int round = 0; round < 8 && !pending_destroy_.empty(); ++round) {
    auto list = std::move(pending_destroy_);
    pending_destroy_.clear();
    for (auto& ref : list)
      if (Node* n = ref.get()) destroy_now(*n);
  }
}

void Engine::destroy_now(Node& node) {
  std::shared_ptr<Node> keep = node.shared_from_this();
  tree_changed();
  node.destroy_pending_ = true;
  {
    auto kids = node.children_;
    for (auto& k : kids) destroy_now(*k);
  }
  for (auto& c : node.components_) {
    if (c->destroyed_) continue;
    if (c->enable_sent_) {
      c->enable_sent_ = false;
      c->on_disable();
    }
    c->on_destroy();
    c->destroyed_ = true;
    coroutines_.stop_all(*c);
    timers_.cancel_all(*c);
  }
  if (node.parent_) {
    auto& sib = node.parent_->children_;
    node.parent_->check_not_walking("destroying a child");
    sib.erase(std::remove(sib.begin(), sib.end(), keep), sib.end());
    node.parent_ = nullptr;
  } else {
    remove_root(node);
  }
}

void Engine::apply_scene_load() {
  if (!pending_scene_) return;
  const std::string name = *pending_scene_;
  pending_scene_.reset();
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    log_error("no scene named '" + name + "'; staying in '" + active_scene_ + "'");
    return;
  }
  auto old = roots_;
  for (auto& r : old)
    if (!r->kept_alive_) destroy_now(*r);
  apply_destroys();
  active_scene_ = name;
  ++scenes_loaded_;
  log_info("scene " + name);
  it->second(*this);
  layout_pass();
  // The closed scene's pictures go now that its tree has; the new scene has
  // taken hold of those it shares with it.
  resources_->let_go_of_unused_pictures();
}

}  // namespace lumo
