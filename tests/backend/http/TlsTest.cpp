/*
 * Runs HttpServer and HttpTransport against each other over TLS on the local machine, with a
 * certificate made for each test. The certificate file plays two parts: the server presents it,
 * and the client that should succeed names it as its CA file. Clients that lack it, expect another
 * host or speak plain HTTP must not get an answer of 200. A server with no usable key must fail
 * when it starts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include "backend/http/HttpServer.h"
#include "backend/http/HttpTransport.h"

namespace mageborn::backend {
namespace {

// Returns the request's path in its body, so a batch can show which request an answer belongs to.
class Echo : public ApiHandler {
 public:
  ApiResponse Handle(const ApiRequest& r) override { return {200, "{\"path\":\"" + r.path + "\"}", {}}; }
};

// A throw-away self-signed certificate for 127.0.0.1 and localhost, made with the OpenSSL API.
struct TestCertificate {
  std::filesystem::path dir, cert, key;

  TestCertificate() {
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / ("mageborn-tls-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    cert = dir / "cert.pem";
    key = dir / "key.pem";
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> x509(X509_new(), X509_free);
    if (!pkey || !x509) throw std::runtime_error("openssl: cannot make a key");
    // The version field counts from zero, so 2 means X.509 version 3, the version that may carry
    // the extensions added below.
    X509_set_version(x509.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x509.get()), 1);
    // Valid from a minute ago, so a small difference in clock readings cannot make it not yet
    // valid, and for an hour from now.
    X509_gmtime_adj(X509_getm_notBefore(x509.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(x509.get()), 3600);
    X509_set_pubkey(x509.get(), pkey.get());
    X509_NAME* name = X509_get_subject_name(x509.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1,
                               0);
    // Issuer and subject are the same, as a self-signed certificate requires.
    X509_set_issuer_name(x509.get(), name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x509.get(), x509.get(), nullptr, nullptr, 0);
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1"},
                              std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
      X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
      X509_add_ext(x509.get(), ext, -1);
      // X509_add_ext stores a copy, so this one still belongs to the loop and has to be freed.
      X509_EXTENSION_free(ext);
    }
    // Comes after all fields and extensions are in place, because the signature covers them; a
    // later change would make it invalid.
    if (X509_sign(x509.get(), pkey.get(), EVP_sha256()) == 0) throw std::runtime_error("openssl: cannot sign");
    // Both files are closed when the constructor ends, so the PEM text is complete on disk before
    // a server or client reads it.
    std::unique_ptr<FILE, decltype(&fclose)> c(fopen(cert.c_str(), "w"), fclose), k(fopen(key.c_str(), "w"), fclose);
    PEM_write_X509(c.get(), x509.get());
    PEM_write_PrivateKey(k.get(), pkey.get(), nullptr, nullptr, 0, nullptr, nullptr);
  }
  ~TestCertificate() { std::filesystem::remove_all(dir); }
};

TEST(Tls, HttpsThroughTheTransportVerifiesTheServerCertificate) {
  TestCertificate certificate;
  Echo echo;
  HttpServerOptions options;
  options.tlsCert = certificate.cert;
  options.tlsKey = certificate.key;
  HttpServer server(echo, options);
  const std::string url = "https://127.0.0.1:" + std::to_string(server.Start());

  auto trusted = HttpTransport::ParseUrl(url);
  ASSERT_TRUE(trusted && trusted->tls);
  trusted->caFile = certificate.cert;
  HttpTransport transport(*trusted);
  // Two requests and a pipelined batch over the one encrypted keep-alive connection.
  EXPECT_EQ(transport.Send({"GET", "/health", {}, {}, {}, {}}).status, 200);
  // Answers come back in the order of the requests, so the second one must carry /b.
  auto answers = transport.SendBatch({{"GET", "/a", {}, {}, {}, {}}, {"GET", "/b", {}, {}, {}, {}}});
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1].body, "{\"path\":\"/b\"}");

  // A certificate nobody vouches for, or one for another name, is refused before any request.
  auto untrusted = *HttpTransport::ParseUrl(url);
  auto otherName = *trusted;
  otherName.host = "127.0.0.2";
  auto plain = *HttpTransport::ParseUrl("http://127.0.0.1:" + std::to_string(server.Port()));
  for (const auto& o : {untrusted, otherName, plain}) {
    auto res = HttpTransport(o).Send({"GET", "/health", {}, {}, {}, {}});
    EXPECT_NE(res.status, 200) << o.host << " tls " << o.tls;
  }
}

TEST(Tls, ServerRefusesToStartWithoutItsKey) {
  TestCertificate certificate;
  Echo echo;
  HttpServerOptions options;
  // Only the certificate is set. The constructor accepts that; the error comes from Start, as it
  // does below for a key path with no file behind it.
  options.tlsCert = certificate.cert;
  HttpServer onlyCert(echo, options);
  EXPECT_THROW(onlyCert.Start(), std::exception);
  options.tlsKey = (certificate.dir / "missing.pem").string();
  HttpServer missingKey(echo, options);
  EXPECT_THROW(missingKey.Start(), std::exception);
}

}  // namespace
}  // namespace mageborn::backend
