#pragma once
// The phone's store purchase service, as the game sees it: connect once with
// a list of products, then start purchases; every answer comes back later
// through the listener, on the main thread. A phone build plugs its vendor
// library in behind this; the desktop has a simulated store.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

enum class ProductKind { consumable };

struct ProductDefinition {
  std::string id;
  ProductKind kind = ProductKind::consumable;
};

// What connect() is given: the store module to use and the products to sell.
struct PurchaseSetup {
  std::string module = "standard";
  std::vector<ProductDefinition> products;
};

struct Product {
  std::string id;           // the game's identifier
  std::string store_id;     // the store's own identifier for it
  bool available = false;   // can be bought now
  // The store's transaction of the purchase being handed over; empty outside
  // a delivery. The same purchase delivered again carries the same id.
  std::string transaction_id;
};

// A delivery answered complete is finished for good; one answered pending is
// delivered again (at the latest when the game next connects).
enum class Processing { complete, pending };

// The handle for the product list and for starting purchases.
class ProductList {
 public:
  virtual ~ProductList() = default;
  // nullptr when the store has no such product (ids compare exactly).
  virtual const Product* find(std::string_view id) const = 0;
  virtual void purchase(const Product& product) = 0;
};

// The handle for a store's own extras; the restore belongs to Apple's stores.
class StoreExtras {
 public:
  virtual ~StoreExtras() = default;
  // Restored purchases arrive as deliveries; `done` says whether the store
  // answered the request.
  virtual void restore_transactions(std::function<void(bool)> done) = 0;
};

class PurchaseListener {
 public:
  virtual ~PurchaseListener() = default;
  virtual void on_ready(ProductList& products, StoreExtras& extras) = 0;
  virtual void on_connect_failed(const std::string& reason) = 0;
  virtual Processing on_purchased(const Product& product) = 0;
  virtual void on_purchase_failed(const Product& product, const std::string& reason) = 0;
};

class PurchaseService {
 public:
  virtual ~PurchaseService() = default;
  // The answer comes later through on_ready or on_connect_failed. The
  // listener is held until the next connect.
  virtual void connect(const PurchaseSetup& setup, std::shared_ptr<PurchaseListener> listener) = 0;
  // Called once a frame on the main thread.
  virtual void tick(double now) = 0;
  // Something is on its way to the listener: the frames must go on.
  virtual bool waiting() const { return false; }
};

}  // namespace lumo
