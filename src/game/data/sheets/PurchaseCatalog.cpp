/*
 * Translates the purchase sheet into the product configurations the back-end delivers. Build walks
 * the rows, asks IsLevelPassProduct whether the product belongs to a pass, and lets Product
 * assemble the limit and the grants. Product relies on GrantFor for reward kinds and Limit for the
 * buying limit, and adds one last grant that counts the purchase. No state is kept between calls,
 * so the result depends on the two sheets alone.
 */
#include "game/data/sheets/PurchaseCatalog.h"

#include "game/framework/GameTypes.h"

namespace mageborn {

namespace {

using backend::PurchaseGrant;
using backend::PurchasePeriod;

// The player tables and columns a delivery writes (their own classes name them for the game).
constexpr const char* kGoods = "Goods";
constexpr const char* kStatus = "Status";
constexpr const char* kMemory = "memory";
constexpr const char* kCostume = "Costume";
constexpr const char* kPet = "Pet";
constexpr const char* kHistory = "IAPHistory";

// Maps a reward kind to the table and column it is written to. Currencies leave the record fields
// at their defaults; costumes and pets instead set one field inside a separated record. Nullopt
// means the kind has no destination here.
std::optional<PurchaseGrant> GrantFor(int type, int amount) {
  PurchaseGrant g;
  g.itemType = type;
  g.amount = amount;
  switch (static_cast<Item_Type>(type)) {
    case Item_Type::Gold:
      g.table = kGoods, g.column = "Gold";
      return g;
    case Item_Type::BlueStone:
      g.table = kGoods, g.column = "BlueStone";
      return g;
    case Item_Type::MagicStone:
      g.table = kGoods, g.column = "MagicStone";
      return g;
    case Item_Type::Ticket:
      g.table = kGoods, g.column = "Ticket";
      return g;
    case Item_Type::Memory:
      g.table = kStatus, g.column = kMemory;
      return g;
    default:
      break;
  }
  // Costume records are "idx#hasCostume#...", pet records "idx,hasItem,level,remainSec".
  if (type >= static_cast<int>(Item_Type::costume0) && type <= static_cast<int>(Item_Type::costume3)) {
    // The distance from costume0 gives the column: a type two above costume0 writes "costume2".
    // This needs costume0 to costume3 to stay consecutive in Item_Type.
    g.table = kCostume, g.column = "costume" + std::to_string(type - static_cast<int>(Item_Type::costume0));
    // Fields count from 0, so field 1 is hasCostume. The flag is set to a fixed text rather than
    // added to.
    g.separator = '#', g.field = 1, g.set = true, g.value = "True";
    return g;
  }
  if (type >= static_cast<int>(Item_Type::pet0) && type <= static_cast<int>(Item_Type::pet3)) {
    g.table = kPet, g.column = "pet" + std::to_string(type - static_cast<int>(Item_Type::pet0));
    // Pet records use a comma and "1" where costume records use '#' and "True"; the two formats
    // must not be mixed.
    g.separator = ',', g.field = 1, g.set = true, g.value = "1";
    return g;
  }
  return std::nullopt;
}

// WeekOfTwo, for example, becomes limit 2 with period Week. A buytype outside the listed cases
// gets limit 0 over AllTime.
void Limit(int buyType, backend::ProductConfig& p) {
  switch (static_cast<BuyType>(buyType)) {
    case BuyType::DayOfOne:
      p.limit = 1, p.period = PurchasePeriod::Day;
      return;
    case BuyType::WeekOfTwo:
      p.limit = 2, p.period = PurchasePeriod::Week;
      return;
    case BuyType::MonthOfOne:
      p.limit = 1, p.period = PurchasePeriod::Month;
      return;
    case BuyType::AllTimeOne:
      p.limit = 1, p.period = PurchasePeriod::AllTime;
      return;
    case BuyType::MonthOfFive:
      p.limit = 5, p.period = PurchasePeriod::Month;
      return;
    case BuyType::WeekOfFive:
      p.limit = 5, p.period = PurchasePeriod::Week;
      return;
    case BuyType::DayOfFive:
      p.limit = 5, p.period = PurchasePeriod::Day;
      return;
    default:
      p.limit = 0, p.period = PurchasePeriod::AllTime;
  }
}

}  // namespace

bool PurchaseCatalog::IsLevelPassProduct(const Sheet<LevelPassData>& levelPass, const std::string& productId) {
  for (const auto& row : levelPass.dataArray) {
    if (row.shopid == productId) return true;
  }
  return false;
}

std::optional<backend::ProductConfig> PurchaseCatalog::Product(const InAppPurchaseData& row, bool levelPassProduct) {
  // Types and values pair by index, so the lengths must agree. This test also covers pass
  // products, although their rewards are not turned into grants.
  if (row.rewardtypes.empty() || row.rewardtypes.size() != row.rewardvalues.size()) return std::nullopt;
  backend::ProductConfig p;
  p.id = row.productid;
  Limit(row.buytype, p);
  // A pass pays through its own ladder, not as goods.
  if (!levelPassProduct) {
    for (size_t i = 0; i < row.rewardtypes.size(); ++i) {
      auto grant = GrantFor(row.rewardtypes[i], row.rewardvalues[i]);
      // One reward without a destination drops the whole product, so a buyer is never sold part of
      // a bundle.
      if (!grant) return std::nullopt;
      p.grants.push_back(*grant);
    }
  }
  // Adds 1 to field 1 of the history record in the column named after the product. Rewards of Gold
  // 1000 and Ticket 5 thus give three grants; a pass has just this one.
  PurchaseGrant count;
  count.table = kHistory, count.column = row.productid;
  count.separator = ',', count.field = 1, count.amount = 1;
  p.grants.push_back(count);
  return p;
}

std::vector<backend::ProductConfig> PurchaseCatalog::Build(const Sheet<InAppPurchaseData>& products,
                                                           const Sheet<LevelPassData>& levelPass) {
  std::vector<backend::ProductConfig> out;
  for (const auto& row : products.dataArray) {
    // Products that cannot be delivered are left out without a message; the others keep their
    // sheet order.
    if (auto p = Product(row, IsLevelPassProduct(levelPass, row.productid))) out.push_back(std::move(*p));
  }
  return out;
}

}  // namespace mageborn
