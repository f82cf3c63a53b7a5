// memchr, memcmp and memcpy for the page's check module, 16 bytes at a time with WebAssembly's
// vector instructions. The C library of the toolchain goes through memory four bytes at a time at
// best, and the check spends a fifth of its time in these three: finding the ends of lines and
// fields, comparing keys and copying fields. These definitions take the library's place when the
// module is linked. Each reads only the bytes it is given (whole 16-byte blocks, then the rest
// one by one), so no load reaches past the end of a buffer. The file is compiled without
// built-in knowledge of these functions, so that the compiler cannot turn their loops back into
// calls of themselves.
#include <wasm_simd128.h>

#include <cstddef>
#include <cstdint>

extern "C" {

void* memchr(const void* quelle, int zeichen, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(quelle);
  const auto c = static_cast<unsigned char>(zeichen);
  const v128_t gesucht = wasm_i8x16_splat(static_cast<std::int8_t>(c));
  for (; n >= 16; n -= 16, p += 16) {
    const std::uint32_t treffer = wasm_i8x16_bitmask(wasm_i8x16_eq(wasm_v128_load(p), gesucht));
    if (treffer != 0) return const_cast<unsigned char*>(p + __builtin_ctz(treffer));
  }
  for (; n > 0; --n, ++p) {
    if (*p == c) return const_cast<unsigned char*>(p);
  }
  return nullptr;
}

int memcmp(const void* links, const void* rechts, std::size_t n) {
  const auto* a = static_cast<const unsigned char*>(links);
  const auto* b = static_cast<const unsigned char*>(rechts);
  for (; n >= 16; n -= 16, a += 16, b += 16) {
    const std::uint32_t anders =
        wasm_i8x16_bitmask(wasm_i8x16_ne(wasm_v128_load(a), wasm_v128_load(b)));
    if (anders != 0) {
      const int k = __builtin_ctz(anders);
      return a[k] - b[k];
    }
  }
  for (; n > 0; --n, ++a, ++b) {
    if (*a != *b) return *a - *b;
  }
  return 0;
}

void* memcpy(void* __restrict ziel, const void* __restrict quelle, std::size_t n) {
  auto* z = static_cast<unsigned char*>(ziel);
  const auto* q = static_cast<const unsigned char*>(quelle);
  for (; n >= 16; n -= 16, z += 16, q += 16) wasm_v128_store(z, wasm_v128_load(q));
  for (; n > 0; --n) *z++ = *q++;
  return ziel;
}

}  // extern "C"
