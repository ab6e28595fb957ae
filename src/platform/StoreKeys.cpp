/*
 * Keeps the store's signing key pair in a folder and signs messages with it. LoadOrCreate is the
 * way in: it reads the secret key or makes a new pair, brings the public key file into line, and
 * returns nothing but an error text if a step fails. Keys and signatures are raw bytes in memory
 * and hex text outside, with Hex and FromHex converting between them.
 */
#include "platform/StoreKeys.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace mageborn::platform {

namespace {

std::string Hex(const std::string& bytes) {
  std::string out(bytes.size() * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  out.pop_back();
  return out;
}

// Succeeds only if the text, less trailing spaces and line ends, is exactly two hex digits per
// expected byte: a 64-byte secret key needs 128. The trimming is needed because the key files are
// written with a closing newline.
std::optional<std::string> FromHex(std::string text, size_t bytes) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  std::string out(bytes, '\0');
  size_t used = 0;
  if (text.size() != bytes * 2 ||
      sodium_hex2bin(reinterpret_cast<unsigned char*>(out.data()), bytes, text.data(), text.size(), nullptr, &used,
                     nullptr) != 0 ||
      used != bytes) {
    return std::nullopt;
  }
  return out;
}

bool WriteFile(const std::filesystem::path& path, const std::string& text, mode_t mode) {
  // Created with its mode: the secret is never readable by others, not even for a moment.
  const std::filesystem::path temp = path.string() + ".new";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) return false;
  // The mode given to open is narrowed by the umask and ignored if a leftover temporary file
  // exists, so fchmod sets it exactly before the first byte is written.
  bool ok = ::fchmod(fd, mode) == 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
            ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  std::error_code ec;
  if (ok) std::filesystem::rename(temp, path, ec);
  if (!ok || ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace

std::optional<StoreKeys> StoreKeys::LoadOrCreate(const std::filesystem::path& folder, std::string& error) {
  if (sodium_init() < 0) {
    error = "libsodium failed to start";
    return std::nullopt;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = "cannot make the store folder " + folder.string() + ": " + ec.message();
    return std::nullopt;
  }
  StoreKeys keys;
  const std::filesystem::path secretPath = folder / SecretFile;
  struct stat st {};
  // A key file that is found but cannot be accepted ends the load with an error and is not
  // replaced: receipts signed with a new pair would fail against a public key already handed out.
  if (::stat(secretPath.c_str(), &st) == 0) {
    // Any permission bit for group or others is refused: 0600 passes, while 0640 leaves 040 after
    // the mask.
    if ((st.st_mode & 077) != 0) {
      error = secretPath.string() + " may be read by others; make it readable by its owner only (chmod 600)";
      return std::nullopt;
    }
    std::ifstream in(secretPath);
    std::stringstream text;
    text << in.rdbuf();
    auto secret = FromHex(text.str(), crypto_sign_SECRETKEYBYTES);
    if (!secret) {
      error = secretPath.string() + " does not hold a store key";
      return std::nullopt;
    }
    keys.secretKey_ = *secret;
    // libsodium's signing secret key ends with its public key, so the last 32 of the 64 bytes are
    // taken and the pair always matches.
    keys.publicKey_ = keys.secretKey_.substr(crypto_sign_SECRETKEYBYTES - crypto_sign_PUBLICKEYBYTES);
  } else {
    keys.secretKey_.assign(crypto_sign_SECRETKEYBYTES, '\0');
    keys.publicKey_.assign(crypto_sign_PUBLICKEYBYTES, '\0');
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(keys.publicKey_.data()),
                        reinterpret_cast<unsigned char*>(keys.secretKey_.data()));
    if (!WriteFile(secretPath, Hex(keys.secretKey_) + "\n", 0600)) {
      error = "cannot write " + secretPath.string();
      return std::nullopt;
    }
  }
  // The public half is written again each time, so a lost or stale copy heals itself.
  const std::filesystem::path publicPath = PublicKeyPath(folder);
  std::ifstream current(publicPath);
  std::stringstream existing;
  existing << current.rdbuf();
  const std::string publicText = Hex(keys.publicKey_) + "\n";
  // A missing file reads as empty text, differs, and is written; a copy that already matches is
  // left alone.
  if (existing.str() != publicText && !WriteFile(publicPath, publicText, 0644)) {
    error = "cannot write " + publicPath.string();
    return std::nullopt;
  }
  return keys;
}

// Returns a detached signature as 128 hex digits; the message itself is not included and must
// travel beside it, byte for byte.
std::string StoreKeys::Sign(const std::string& message) const {
  unsigned char signature[crypto_sign_BYTES];
  crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                       reinterpret_cast<const unsigned char*>(secretKey_.data()));
  return Hex(std::string(reinterpret_cast<const char*>(signature), sizeof signature));
}

}  // namespace mageborn::platform
