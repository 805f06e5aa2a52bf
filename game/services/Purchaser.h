#pragma once
// The coin store: sells the three coin packs through the phone's store and
// pays each completed purchase into the coin wallet. Every scene brings one;
// the connection and its two handles are shared by all of them and live for
// the whole run. Outcomes go to the debug log only: the player sees the coins
// arrive, or nothing.
//
// A purchase is paid exactly once: its coins and its transaction id go into
// the store in one transaction, the id into a ledger the step wipe leaves
// alone, before the purchase is answered complete. A delivery whose id is in
// the ledger is answered complete and pays nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/services/PurchaseService.h"

namespace lumo {
class Engine;
}

namespace game {

class Purchaser : public lumo::Component {
 public:
  static inline std::string coin_100, coin_250, coin_1000;
  static inline lumo::ProductList* m_StoreController = nullptr;
  static inline lumo::StoreExtras* m_StoreExtensionProvider = nullptr;

  void InitializePurchasing();
  static bool IsInitialized();
  void BuyCoin_100();
  void BuyCoin_250();
  void BuyCoin_1000();
  void BuyProductID(const std::string& productId);
  void RestorePurchases();

  // The store's answers (through the listener that InitializePurchasing
  // hands over). They read only the shared state and the wallet.
  static void OnInitialized(lumo::ProductList& controller, lumo::StoreExtras& extensions);
  static void OnInitializeFailed(const std::string& reason);
  static lumo::Processing ProcessPurchase(const lumo::Product& product);
  static void OnPurchaseFailed(const lumo::Product& product, const std::string& reason);

  // Forgets the connection (a new engine in tests, or a store that went away).
  static void reset();

  const char* kind() const override { return "Purchaser"; }

 protected:
  void on_start() override;
};

// The one Purchaser of the active scene, for the buy buttons of the wallet's
// panel (which outlives every scene).
Purchaser* active_purchaser(lumo::Engine& engine);

// Adds the scene's Purchaser.
void build_purchaser(lumo::Engine& engine);

}  // namespace game
