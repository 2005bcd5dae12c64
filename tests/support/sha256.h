#ifndef VORDANE_TESTS_SUPPORT_SHA256_H_
#define VORDANE_TESTS_SUPPORT_SHA256_H_

#include <nettle/sha2.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace vordane::testing {

// The SHA-256 digest of `bytes` in lower-case hex, for records of files too
// long to keep whole.
inline std::string Sha256Hex(const std::string& bytes) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data()));
  uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&context, sizeof digest, digest);
  std::string hex;
  for (const uint8_t byte : digest) {
    char two[3];
    std::snprintf(two, sizeof two, "%02x", byte);
    hex += two;
  }
  return hex;
}

}  // namespace vordane::testing

#endif  // VORDANE_TESTS_SUPPORT_SHA256_H_
