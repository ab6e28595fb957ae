/*
 * Turns a signed receipt into claims, or into nothing when a step fails. The constructor fixes the
 * key, which KeyFromHex can first decode from text; Verify then decodes the signature, checks it
 * and only afterwards parses the payload. Verify keeps no record of receipts, so a repeated one
 * passes again and duplicates are the caller's to catch.
 */
#include "backend/service/ReceiptVerifier.h"

#include <sodium.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "backend/service/Utf8.h"

namespace mageborn::backend {

ReceiptVerifier::ReceiptVerifier(const std::string& publicKey) {
  if (publicKey.size() != key_.size()) throw std::invalid_argument("store public key must be 32 bytes");
  // sodium_init returns 1 when the library is already running, so only a negative result is a
  // failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium failed to start");
  std::copy(publicKey.begin(), publicKey.end(), key_.begin());
}

std::optional<std::string> ReceiptVerifier::KeyFromHex(const std::string& hex) {
  std::string text = hex;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  if (text.size() != 64) return std::nullopt;
  std::string key(32, '\0');
  size_t used = 0;
  if (sodium_hex2bin(reinterpret_cast<unsigned char*>(key.data()), key.size(), text.data(), text.size(), nullptr, &used,
                     nullptr) != 0 ||
      used != 32) {
    return std::nullopt;
  }
  return key;
}

std::optional<ReceiptClaims> ReceiptVerifier::Verify(const std::string& payload,
                                                     const std::string& signatureHex) const {
  unsigned char signature[crypto_sign_BYTES];
  size_t used = 0;
  if (signatureHex.size() != crypto_sign_BYTES * 2 ||
      sodium_hex2bin(signature, sizeof signature, signatureHex.data(), signatureHex.size(), nullptr, &used, nullptr) !=
          0 ||
      used != crypto_sign_BYTES) {
    return std::nullopt;
  }
  // Checked over the payload as received: JSON parsed and written out again could differ in
  // spacing or key order and no longer match the signature.
  if (crypto_sign_verify_detached(signature, reinterpret_cast<const unsigned char*>(payload.data()), payload.size(),
                                  key_.data()) != 0) {
    return std::nullopt;
  }
  // Signed by the store, yet read as carefully as any other input.
  auto body = nlohmann::json::parse(payload, nullptr, false);
  // With exceptions off, broken JSON parses to a discarded value, which is not an object and so
  // ends here too.
  if (!body.is_object()) return std::nullopt;
  auto text = [&](const char* key) -> std::optional<std::string> {
    auto it = body.find(key);
    if (it == body.end() || !it->is_string()) return std::nullopt;
    const auto& s = it->get_ref<const std::string&>();
    // The limit of 128 counts bytes, not characters.
    if (s.empty() || s.size() > 128 || !utf8::CleanId(s)) return std::nullopt;
    return s;
  };
  auto product = text("productId"), transaction = text("transactionId"), account = text("account");
  auto time = body.find("purchaseTime");
  // A time written as 1.7e12 parses as a float and is refused, even though its value is whole.
  if (!product || !transaction || !account || time == body.end() || !time->is_number_integer()) return std::nullopt;
  return ReceiptClaims{*product, *transaction, *account, time->get<std::int64_t>()};
}

}  // namespace mageborn::backend
