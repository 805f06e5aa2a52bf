#pragma once
// The desktop's store: it sells the products named in the settings and plays
// whichever road a real store may take. Connecting succeeds, fails with a
// reason or never answers; a purchase asks the player on a small confirm
// sheet (or, for tests and checks, completes, is cancelled, is declined,
// stays pending and arrives later, is already owned, or is delivered twice).
//
// Like a real store it remembers every purchase it has not been told is
// finished, in a file of the data folder, and delivers those again when the
// game next connects: a game killed after paying but before answering sees
// the same transaction again on its next start.
//
// Settings: purchases.store_products, store_titles, store_prices, unavailable,
// connect, connect_failure, connect_seconds, outcome, pending_seconds.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/services/PurchaseService.h"

namespace lumo {

class Engine;
class Node;

class SimulatedStore : public PurchaseService, private ProductList, private StoreExtras {
 public:
  // file: where unfinished purchases are kept; none keeps them in memory.
  SimulatedStore(Engine& engine, std::optional<std::filesystem::path> file);
  ~SimulatedStore() override;

  void connect(const PurchaseSetup& setup, std::shared_ptr<PurchaseListener> listener) override;
  void tick(double now) override;
  bool waiting() const override { return !events_.empty(); }

  // The roads, read from the settings; tests may set them by hand.
  std::string connect_road = "ready";  // "ready", "fail" or "silent" (never answers)
  std::string connect_failure = "store_unavailable";
  double connect_seconds = 0.5;
  // "confirm", "complete", "cancel", "decline", "pending", "owned" or "duplicate".
  std::string outcome = "confirm";
  double pending_seconds = 5;
  std::vector<std::string> catalogue;    // product ids the store sells
  std::vector<std::string> unavailable;  // sold, but not now

  // For tests: how often the game connected; the transactions the store still
  // counts as unfinished; the confirm sheet's two answers.
  int connects() const { return connects_; }
  std::vector<std::string> unfinished() const;
  bool sheet_open() const;
  void answer_sheet(bool buy);
  // For tests: runs after the game answered a delivery and before the store
  // notes the answer (a kill between the two is what it lets a test stage).
  std::function<void(const Product&, Processing)> after_answer;

 private:
  struct Open {
    std::string transaction;
    std::string product;
  };
  struct Event {
    double at;
    std::function<void()> run;
  };

  const Product* find(std::string_view id) const override;
  void purchase(const Product& product) override;
  void restore_transactions(std::function<void(bool)> done) override;

  void later(double delay, std::function<void()> run);
  void fail(const Product& product, const std::string& reason);
  std::string open_transaction(const std::string& product);
  bool id_taken(const std::string& id) const;
  void deliver(const std::string& transaction);
  void deliver_unfinished();
  void show_sheet(const Product& product);
  void close_sheet();
  std::string title_of(const std::string& id) const;
  std::string price_of(const std::string& id) const;
  void load();
  void save() const;

  Engine& engine_;
  std::optional<std::filesystem::path> file_;
  std::vector<std::string> titles_, prices_;
  std::shared_ptr<PurchaseListener> listener_;
  std::vector<Product> products_;
  bool ready_ = false;
  int connects_ = 0;
  long long next_transaction_ = 1;
  std::vector<Open> open_;
  std::map<std::string, std::string> finished_;  // this run's finished transactions, by product
  std::string busy_;  // the transaction of the purchase under way, or "sheet"
  std::vector<Event> events_;
  double now_ = 0;
  Ref<Node> sheet_;
  std::string sheet_product_;
};

}  // namespace lumo
