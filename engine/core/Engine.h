#pragma once
// The engine: the scene tree, the frame, and the platform services the game
// reaches through it. One engine is current at a time (engine()).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/time/Clock.h"
#include "engine/time/Coroutine.h"
#include "engine/time/Timers.h"

namespace lumo {

class Store;
class Resources;
class Settings;
class App;
class Random;
class Http;
class AudioDevice;
class Preferences;
class Camera;
class Layout;
class AdService;
class ShareSheet;
class PurchaseService;
class NotificationService;

struct EngineConfig {
  std::filesystem::path content_dir = LUMO_CONTENT_DIR;
  // Where the player's data lives. Neither set: the store lives in memory (tests).
  std::optional<std::filesystem::path> data_dir;
  std::optional<std::filesystem::path> store_file;  // overrides data_dir's store
  std::optional<std::filesystem::path> user_settings;
  std::vector<std::pair<std::string, std::string>> setting_flags;
  // The player's choices given on the command line (--prefer), made as the
  // settings panel makes them; checked before the engine is made.
  std::vector<std::pair<std::string, std::string>> preference_flags;
  bool audio = false;  // open a sound device
  bool audio_later = false;  // ... only when audio()->start_opening() is called
  // The store's checks after the first frame (Store::Checks::later), for the
  // desktop window; the program then calls Store::finish_checks().
  bool store_checks_later = false;
  uint64_t seed = 0;   // 0: seed from the system
};

using SceneBuilder = std::function<void(Engine&)>;
using Template = std::function<Node&(Node& parent)>;

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* current() { return current_; }

  // --- scenes ---
  void register_scene(const std::string& name, SceneBuilder builder);
  bool has_scene(const std::string& name) const;
  void load_scene(const std::string& name);  // takes effect at the end of the frame
  const std::string& active_scene() const { return active_scene_; }
  // How many scenes have been loaded so far: changes at each load, the same scene again included.
  uint64_t scenes_loaded() const { return scenes_loaded_; }
  Node& create_root(std::string name);
  void keep_alive(Node& node);  // moves it to the top level if needed
  bool kept_alive(const Node& node) const;
  Node& instantiate(const Template& tmpl, Node& parent) { return tmpl(parent); }
  const std::vector<std::shared_ptr<Node>>& roots() const { return roots_; }
  // What draws, bottom to top: every root, and every active node below a root
  // that holds a canvas of its own (a dialog, a tip layer), each by its
  // canvas's sort order. A layer's subtree is drawn and hit-tested with its
  // layer, not with its parent; equal orders keep tree order.
  std::vector<Node*> layers_in_draw_order() const;

  // The one component of type T in the active scene (kept-alive objects included).
  template <class T>
  T* find_one() const;

  // --- the frame ---
  void frame(float dt);
  // Whether a frame `ahead` seconds on could change anything. It could not
  // when the last frame settled (nothing arrived, fired or changed in the
  // tree during it), no pointer is held, no timer or delay comes due by
  // then, no coroutine polls, nothing is on its way (an answer from the
  // network, a purchase) and no component is busy. A frontend that knows no
  // input arrived may then rest().
  bool frame_due(double ahead = 0) const;
  // Time in which nothing is due: game time and the services' clocks go on,
  // the tree is neither updated nor laid out (nor drawn), input is left for
  // the next frame.
  void rest(float dt);
  void layout_pass();
  const Clock& clock() const { return clock_; }
  Input& input() { return input_; }
  EventSystem& events() { return events_; }
  Coroutines& coroutines() { return coroutines_; }
  Timers& timers() { return timers_; }
  // Game seconds until a coroutine's delay ends or a timer fires, or `none`
  // when nothing waits on the clock: how long a still screen may sleep.
  double seconds_to_next_wake(double none) const;
  Vec2 screen_size() const { return screen_size_; }
  void set_screen_size(Vec2 s) {
    if (s != screen_size_) tree_changed();
    screen_size_ = s;
  }
  Camera* main_camera() const;
  // The camera a root is seen through: its canvas's camera, else the main camera.
  Camera* camera_for(const Node& root) const;
  // The world rectangle the camera sees on the current screen.
  WorldRect view_rect(const Camera* camera) const;
  Vec2 screen_to_world(const Node& root, Vec2 screen) const;
  Vec2 world_to_screen(const Node& root, Vec2 world) const;
  uint64_t frame_count() const { return clock_.frame; }

  // --- services ---
  Store& store() { return *store_; }
  Resources& resources() { return *resources_; }
  Settings& settings() { return *settings_; }
  App& app() { return *app_; }
  Random& random() { return *random_; }
  Http& http() { return *http_; }
  AudioDevice* audio() { return audio_.get(); }
  Preferences& preferences() { return *preferences_; }
  // The player's sound switch (kept in the preferences): off, no cue plays.
  bool sound_on() const;
  void set_sound_on(bool on);
  // Full screen, kept in the preferences; the window, when there is one,
  // follows through the handler it sets (and clears when it goes).
  bool fullscreen() const;
  void set_fullscreen(bool on);
  void set_fullscreen_handler(std::function<void(bool)> handler) { fullscreen_handler_ = std::move(handler); }
  // The window is minimised or has lost the focus: game time stands still
  // (advert countdowns and reward timers wait, as a phone app's do in the
  // background) and the sound device pauses.
  void set_background(bool background);
  bool background() const { return background_; }
  AdService& ads() { return *ads_; }
  void set_ads(std::unique_ptr<AdService> ads);
  ShareSheet& share() { return *share_; }
  PurchaseService& purchases() { return *purchases_; }
  void set_purchases(std::unique_ptr<PurchaseService> purchases);
  NotificationService& notifications() { return *notifications_; }
  void set_notifications(std::unique_ptr<NotificationService> notifications);
  // Empty when the game runs without a data folder (tests).
  const std::optional<std::filesystem::path>& data_dir() const { return data_dir_; }

  // Visits active nodes that are not on their way out, parents first, until fn returns false.
  void for_each_live_node(const std::function<bool(Node&)>& fn) const;

  // Called by Node; not for game code.
  void schedule_destroy(Node& node);
  void component_added(Component& c);
  // A node shown, moved or a component enabled: a waiting component may start.
  void activity_changed() {
    starts_due_ = true;
    tree_changed();
  }
  // A node added, moved, reordered, shown or hidden, a component added or
  // enabled: the walks kept from frame to frame are made again.
  void tree_changed() { ++tree_version_; }
  void remove_root(Node& node);
  // Cameras announce themselves, so finding the main one needs no tree walk.
  void add_camera(Camera& camera);
  void remove_camera(Camera& camera);

 private:
  // What frame_due() says, whether the last frame settled or not.
  bool due_now(double ahead) const;
  void start_pending();
  void update_live();
  static void collect_post_order(Node& n, std::vector<Component*>& out);
  static void collect_updaters(Node& n, std::vector<Component*>& out);
  static void collect_layouts(Node& n, std::vector<Layout*>& out);
  void apply_destroys();
  void apply_scene_load();
  void destroy_now(Node& node);

  static Engine* current_;
  std::map<std::string, SceneBuilder> scenes_;
  std::string active_scene_;
  uint64_t scenes_loaded_ = 0;
  std::optional<std::string> pending_scene_;
  std::vector<std::shared_ptr<Node>> roots_;
  std::vector<Ref<Node>> pending_destroy_;
  std::vector<Ref<Component>> pending_start_;
  bool starts_due_ = false;  // pending_start_ is worth a look this frame
  std::vector<Camera*> cameras_;
  // The walks kept from frame to frame, each made again when the tree's
  // version moved on: the components with an update of their own, parents
  // first, and the layouts, children first. A node that goes changes the
  // version, so neither holds anything freed.
  uint64_t tree_version_ = 1;
  std::vector<Component*> update_order_;
  uint64_t update_order_version_ = 0;
  std::vector<Layout*> layout_order_;
  uint64_t layout_order_version_ = 0;
  // The last frame changed nothing in the tree and had nothing due.
  bool settled_ = false;
  Clock clock_;
  Input input_;
  EventSystem events_;
  Coroutines coroutines_;
  Timers timers_;
  Vec2 screen_size_{414, 896};

  std::optional<std::filesystem::path> data_dir_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<App> app_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<Http> http_;
  std::unique_ptr<AudioDevice> audio_;
  std::unique_ptr<Preferences> preferences_;
  bool background_ = false;
  std::function<void(bool)> fullscreen_handler_;
  std::unique_ptr<AdService> ads_;
  std::unique_ptr<ShareSheet> share_;
  std::unique_ptr<PurchaseService> purchases_;
  std::unique_ptr<NotificationService> notifications_;
};

inline Engine& engine() { return *Engine::current(); }

template <class T>
T* Engine::find_one() const {
  T* found = nullptr;
  for_each_live_node([&](Node& n) {
    if (!found) found = n.get<T>();
    return found == nullptr;
  });
  return found;
}

}  // namespace lumo
