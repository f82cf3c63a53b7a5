// The page module's memchr, memcmp and memcpy against plain byte loops: every length up to 80
// from every start within a 16-byte block, the byte sought or the first difference at every
// position or nowhere, bytes above 127 (compared as unsigned), and memcpy writing neither before
// nor after its n bytes. Built with the module's byte functions and run under node by
// scripts/web-test.sh; prints each difference and ends with status 1 when there is one.
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

const void* SucheEinfach(const unsigned char* p, int c, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (p[i] == static_cast<unsigned char>(c)) return p + i;
  }
  return nullptr;
}

int Vorzeichen(int x) { return x < 0 ? -1 : (x > 0 ? 1 : 0); }

int VergleicheEinfach(const unsigned char* a, const unsigned char* b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

int fehler = 0;

void Melde(const char* was, std::size_t anfang, std::size_t n, std::size_t stelle) {
  if (++fehler <= 20) {
    std::printf("FEHLER %s: Anfang %zu, Länge %zu, Stelle %zu\n", was, anfang, n, stelle);
  }
}

// Bytes that are neither 0 nor the ones sought: a pattern with values above 127.
unsigned char Fuellung(std::size_t i) { return static_cast<unsigned char>(0x41 + (i * 37) % 150); }

}  // namespace

int main() {
  constexpr std::size_t kPlatz = 128;
  constexpr std::size_t kMaxLaenge = 80;
  alignas(16) unsigned char a[kPlatz];
  alignas(16) unsigned char b[kPlatz];
  // The byte sought as the caller passes it, and the byte it stands for: memchr converts its
  // argument to unsigned char.
  const int gesucht[][2] = {{0, 0},       {0x2F, 0x2F}, {0x80, 0x80},
                            {0xFF, 0xFF}, {-1, 0xFF},   {0x13B, 0x3B}};
  for (std::size_t anfang = 0; anfang < 16; ++anfang) {
    for (std::size_t n = 0; n <= kMaxLaenge; ++n) {
      for (const auto& [argument, byte] : gesucht) {
        // Absent, then at each position, then twice (the first counts); a copy of the byte just
        // behind the end must not be found.
        for (std::size_t stelle = 0; stelle <= n; ++stelle) {
          for (std::size_t i = 0; i < kPlatz; ++i) {
            a[i] = Fuellung(i) == byte ? 0x41 : Fuellung(i);
          }
          a[anfang + n] = static_cast<unsigned char>(byte);
          if (stelle < n) a[anfang + stelle] = static_cast<unsigned char>(byte);
          if (stelle + 3 < n) a[anfang + stelle + 3] = static_cast<unsigned char>(byte);
          if (std::memchr(a + anfang, argument, n) != SucheEinfach(a + anfang, argument, n)) {
            Melde("memchr", anfang, n, stelle);
          }
        }
      }
      // Equal, then the first difference at each position, each way round and across 127.
      for (std::size_t stelle = 0; stelle <= n; ++stelle) {
        for (const auto& [x, y] : {std::pair{0x10, 0x11}, std::pair{0x7F, 0x80},
                                   std::pair{0x01, 0xFF}, std::pair{0xFE, 0x00}}) {
          for (std::size_t i = 0; i < kPlatz; ++i) a[i] = b[i] = Fuellung(i);
          if (stelle < n) {
            a[anfang + stelle] = static_cast<unsigned char>(x);
            b[anfang + stelle] = static_cast<unsigned char>(y);
          }
          if (stelle + 5 < n) b[anfang + stelle + 5] ^= 0x55;  // a later difference counts not
          const int erwartet = VergleicheEinfach(a + anfang, b + anfang, n);
          if (Vorzeichen(std::memcmp(a + anfang, b + anfang, n)) != erwartet ||
              Vorzeichen(std::memcmp(b + anfang, a + anfang, n)) != -erwartet) {
            Melde("memcmp", anfang, n, stelle);
          }
        }
      }
      // From every start to every other start, so source and target are aligned differently.
      for (std::size_t ziel = 0; ziel < 16; ++ziel) {
        for (std::size_t i = 0; i < kPlatz; ++i) {
          a[i] = Fuellung(i);
          b[i] = 0xEE;
        }
        if (std::memcpy(b + ziel, a + anfang, n) != b + ziel)
          Melde("memcpy Rückgabe", anfang, n, ziel);
        for (std::size_t i = 0; i < kPlatz; ++i) {
          const bool kopiert = i >= ziel && i < ziel + n;
          if (b[i] != (kopiert ? a[anfang + i - ziel] : 0xEE)) {
            Melde("memcpy", anfang, n, i);
            break;
          }
        }
      }
    }
  }
  std::printf("Bytefunktionen: %s\n", fehler == 0 ? "1 passed, 0 failed" : "0 passed, 1 failed");
  return fehler == 0 ? 0 : 1;
}
