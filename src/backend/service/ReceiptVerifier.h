#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace mageborn::backend {

// What a store receipt says once its signature holds.
struct ReceiptClaims {
  std::string productId;
  std::string transactionId;
  std::string account;            // the buyer's account inDate
  std::int64_t purchaseTime = 0;  // ms since the epoch
};

// Checks the store's Ed25519 signature over a receipt's payload (the exact bytes the store
// signed) and reads the payload. Anything that does not verify, or verifies but is not a
// complete receipt, is refused.
class ReceiptVerifier {
 public:
  // `publicKey`: the 32 raw key bytes. Throws std::invalid_argument for another size.
  explicit ReceiptVerifier(const std::string& publicKey);

  std::optional<ReceiptClaims> Verify(const std::string& payload, const std::string& signatureHex) const;

  // The key as the store's public key file holds it (64 hex digits); nullopt when it is not one.
  static std::optional<std::string> KeyFromHex(const std::string& hex);

 private:
  std::array<unsigned char, 32> key_{};
};

}  // namespace mageborn::backend
