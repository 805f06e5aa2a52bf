#include "game/services/Purchaser.h"

#include <memory>
#include <optional>

#include "engine/app/App.h"
#include "engine/app/Log.h"
#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "game/shell/CoinsManger.h"
#include "game/shell/GameData.h"
#include "game/shell/SoundsManger.h"

using namespace lumo;

namespace game {

namespace {

void click() {
  if (SoundsManger::instance) SoundsManger::instance->clickSquare();
}

// The store answers whichever Purchaser connected, possibly after its scene
// is gone, so the listener holds nothing of it. The store holds the listener
// as long as its handles are good: when it lets go, the handles go too.
class Listener;
Listener* current_listener = nullptr;

class Listener : public PurchaseListener {
 public:
  ~Listener() override {
    if (current_listener != this) return;
    current_listener = nullptr;
    Purchaser::reset();
  }
  void on_ready(ProductList& products, StoreExtras& extras) override { Purchaser::OnInitialized(products, extras); }
  void on_connect_failed(const std::string& reason) override { Purchaser::OnInitializeFailed(reason); }
  Processing on_purchased(const Product& product) override { return Purchaser::ProcessPurchase(product); }
  void on_purchase_failed(const Product& product, const std::string& reason) override {
    Purchaser::OnPurchaseFailed(product, reason);
  }
};

// Pays `coins` for the delivery once: the ledger line, the balance and its
// stored value commit together or not at all.
Processing pay_once(const Product& product, int coins) {
  CoinsManger* wallet = CoinsManger::instance;
  if (!wallet) {
    log_warning("ProcessPurchase: no wallet to pay into; the store will deliver '" + product.id + "' again");
    return Processing::pending;
  }
  Store& store = lumo::engine().store();
  if (product.transaction_id.empty()) {
    // Every store we know gives one; without it a second delivery cannot be
    // told from the first, so this one is paid as it comes.
    log_warning("ProcessPurchase: '" + product.id + "' came without a transaction id; paid without a ledger line");
    if (wallet->addCoins(coins)) wallet->tell_arrival(coins);
    return Processing::complete;
  }
  const std::optional<bool> paid_before = store.ledger_has(product.transaction_id);
  if (!paid_before) {
    // Paying on a doubt could pay twice; the store delivers it again later.
    log_error("ProcessPurchase: FAIL. Cannot tell whether '" + product.transaction_id + "' was paid; left for later");
    return Processing::pending;
  }
  if (*paid_before) {
    log_info("ProcessPurchase: transaction '" + product.transaction_id + "' was already paid; nothing added");
    return Processing::complete;
  }
  if (!wallet->addCoins(coins, [&] { store.ledger_add(product.transaction_id); })) {
    // Nothing was written: the wallet shows what it had, and the store
    // delivers the purchase again.
    log_error("ProcessPurchase: FAIL. Could not save the coins of '" + product.id + "'; left for the store to deliver again");
    return Processing::pending;
  }
  wallet->tell_arrival(coins);
  return Processing::complete;
}

}  // namespace

void Purchaser::on_start() {
  if (GameData* data = engine().find_one<GameData>()) {
    coin_100 = data->coin_100;
    coin_250 = data->coin_250;
    coin_1000 = data->coin_1000;
  }
  if (!m_StoreController) InitializePurchasing();
}

bool Purchaser::IsInitialized() { return m_StoreController != nullptr && m_StoreExtensionProvider != nullptr; }

void Purchaser::InitializePurchasing() {
  if (IsInitialized()) return;
  PurchaseSetup setup;
  setup.module = "standard";
  for (const std::string* id : {&coin_100, &coin_250, &coin_1000}) setup.products.push_back({*id, ProductKind::consumable});
  auto listener = std::make_shared<Listener>();
  current_listener = listener.get();
  engine().purchases().connect(setup, listener);
}

void Purchaser::BuyCoin_100() {
  BuyProductID(coin_100);
  click();
}

void Purchaser::BuyCoin_250() {
  BuyProductID(coin_250);
  click();
}

void Purchaser::BuyCoin_1000() {
  BuyProductID(coin_1000);
  click();
}

void Purchaser::BuyProductID(const std::string& productId) {
  click();
  if (!IsInitialized()) {
    log_info("BuyProductID FAIL. Not initialized.");
    return;
  }
  const Product* product = m_StoreController->find(productId);
  if (!product || !product->available) {
    log_info("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    return;
  }
  log_info("Purchasing product asynchronously: '" + product->id + "'");
  m_StoreController->purchase(*product);
}

void Purchaser::RestorePurchases() {
  if (!IsInitialized()) {
    log_info("RestorePurchases FAIL. Not initialized.");
    return;
  }
  App& app = engine().app();
  if (app.is_ios() || app.platform() == "osx") {
    log_info("RestorePurchases started ...");
    m_StoreExtensionProvider->restore_transactions([](bool result) {
      log_info(std::string("RestorePurchases continuing: ") + (result ? "True" : "False") +
               ". If no further messages, no purchases available to restore.");
    });
    return;
  }
  log_info("RestorePurchases FAIL. Not supported on this platform. Current = " + app.platform());
}

void Purchaser::OnInitialized(ProductList& controller, StoreExtras& extensions) {
  log_info("OnInitialized: PASS");
  m_StoreController = &controller;
  m_StoreExtensionProvider = &extensions;
}

void Purchaser::OnInitializeFailed(const std::string& reason) {
  log_info("OnInitializeFailed InitializationFailureReason:" + reason);
}

Processing Purchaser::ProcessPurchase(const Product& product) {
  // Ordinal comparison: an id that differs only in letter case is another product.
  int coins = 0;
  if (product.id == coin_100)
    coins = 100;
  else if (product.id == coin_250)
    coins = 250;
  else if (product.id == coin_1000)
    coins = 1000;
  if (coins == 0) {
    log_info("ProcessPurchase: FAIL. Unrecognized product: '" + product.id + "'");
    return Processing::complete;
  }
  return pay_once(product, coins);
}

void Purchaser::OnPurchaseFailed(const Product& product, const std::string& reason) {
  log_info("OnPurchaseFailed: FAIL. Product: '" + product.store_id + "', PurchaseFailureReason: " + reason);
}

void Purchaser::reset() {
  m_StoreController = nullptr;
  m_StoreExtensionProvider = nullptr;
}

Purchaser* active_purchaser(Engine& engine) { return engine.find_one<Purchaser>(); }

void build_purchaser(Engine& engine) { engine.create_root("Purchaser").add<Purchaser>(); }

}  // namespace game
