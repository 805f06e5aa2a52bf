#pragma once
// The mobile advertising service, as the game sees it. A phone build plugs
// its vendor library in behind this; the desktop has a simulated network.
#include <functional>
#include <memory>
#include <string>

namespace lumo {

// What an advert load asks for; it carries the content rating in force when
// it was built.
struct AdRequest {
  std::string max_content_rating;  // "T" or "MA"
};

class Advert {
 public:
  virtual ~Advert() = default;
  virtual void load(const AdRequest& request) = 0;
  virtual bool loaded() const = 0;
  virtual void show() = 0;
  // Delivered on the main thread.
  std::function<void()> on_closed;
  // The advert now covers the screen: what the game showed while it waited
  // for it (a loading card) can go.
  std::function<void()> on_opened;
  std::function<void()> on_reward;  // rewarded adverts, when watched to the end
  const std::string& unit() const { return unit_; }

 protected:
  explicit Advert(std::string unit) : unit_(std::move(unit)) {}
  std::string unit_;
};

class AdService {
 public:
  virtual ~AdService() = default;
  virtual void initialize(std::function<void()> done) = 0;
  virtual void set_max_content_rating(const std::string& rating) = 0;
  virtual const std::string& max_content_rating() const = 0;
  AdRequest build_request() const { return {max_content_rating()}; }
  virtual std::shared_ptr<Advert> create_interstitial(const std::string& unit) = 0;
  virtual std::shared_ptr<Advert> create_rewarded(const std::string& unit) = 0;
  // Called once a frame on the main thread.
  virtual void tick(double now) = 0;
};

}  // namespace lumo
