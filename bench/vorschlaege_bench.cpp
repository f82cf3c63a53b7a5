// Measures term suggestions: an index over 100,000 terms and 100,000 unknown values looked up in
// it (a third one or two edits away from a term, a third with another letter case or read from
// UTF-8, a third unrelated).
// Usage: vk_vorschlaege_bench [terms] [values]   (default 100000 100000)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "hints/vorschlaege.h"
#include "text/ansi.h"

namespace {

// Each syllable must start with a lower-case ASCII letter, since Wort capitalises the first byte.
// Letters such as ö take two bytes here and stand further inside.
const char* const kSilben[] = {"ke", "ra",  "mik",  "gru",  "be",  "pfo", "sten",    "gra",  "ben",
                               "rö", "mi",  "sche", "zeit", "kul", "tur", "schicht", "bron", "ze",
                               "ei", "sen", "na",   "gel",  "fi",  "bel", "stein",   "holz", "koh",
                               "le", "zie", "gel",  "mör",  "tel", "la",  "tè",      "ne"};

std::string Wort(std::mt19937& zufall) {
  std::string wort;
  // Gives two to five syllables.
  const int silben = 2 + static_cast<int>(zufall() % 4);
  for (int i = 0; i < silben; ++i) wort += kSilben[zufall() % std::size(kSilben)];
  // Subtracting 32 turns an ASCII lower-case letter into its capital, k into K. On a byte of a
  // multi-byte letter it would break the UTF-8.
  wort[0] = static_cast<char>(wort[0] - 32);
  return wort;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t n = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100000;
  const std::size_t m = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 100000;
  // The fixed seed repeats the same terms and values in each run with the same counts, so that
  // timings can be compared. An added or removed draw changes all the data after it.
  std::mt19937 zufall(12345);
  std::vector<std::string> utf8Begriffe;
  std::vector<std::string> begriffe;
  for (std::size_t i = 0; i < n; ++i) {
    std::string begriff = Wort(zufall);
    if (zufall() % 2 == 0) begriff += " " + Wort(zufall);
    if (zufall() % 4 == 0) begriff += ", " + std::to_string(zufall() % 100);
    utf8Begriffe.push_back(begriff);
    // Both lists grow together, so index k means the same term in each; the UTF-8 case below
    // relies on it.
    begriffe.push_back(vk::text::Utf8NachAnsi(begriff));
  }
  std::vector<std::string> werte;
  for (std::size_t i = 0; i < m; ++i) {
    const std::size_t k = zufall() % n;
    std::string wert = begriffe[k];
    switch (i % 3) {
      case 0:
        // The limit is drawn anew at each test: e = 0 always passes, e = 1 passes for half of the
        // draws, e = 2 never does. That gives one or two edits, fewer if the value runs empty.
        for (int e = 0; e < 1 + static_cast<int>(zufall() % 2) && !wert.empty(); ++e) {
          const std::size_t pos = zufall() % wert.size();
          if (zufall() % 2 == 0) {
            wert.erase(pos, 1);
          } else {
            wert[pos] = static_cast<char>('a' + zufall() % 26);
          }
        }
        break;
      case 1:
        // Upper case, or the term's UTF-8 bytes as a file saved as UTF-8 gives them.
        if (zufall() % 2 == 0) {
          // Only a to z change; letters outside ASCII keep their case.
          for (char& c : wert) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
          }
        } else {
          wert = utf8Begriffe[k];
        }
        break;
      default:
        wert = Wort(zufall) + "x" + Wort(zufall);
        break;
    }
    werte.push_back(std::move(wert));
  }

  // All terms and values are ready by now, so the clock covers only building the index and then
  // the lookups.
  const auto start = std::chrono::steady_clock::now();
  const vk::hints::Vorschlagsindex index(begriffe);
  const auto gebaut = std::chrono::steady_clock::now();
  std::size_t mitVorschlag = 0;
  std::size_t vorschlaege = 0;
  for (const auto& wert : werte) {
    const auto v = index.Vorschlaege(wert);
    mitVorschlag += v.empty() ? 0 : 1;
    vorschlaege += v.size();
  }
  const auto ende = std::chrono::steady_clock::now();
  const double aufbau = std::chrono::duration<double>(gebaut - start).count();
  const double suche = std::chrono::duration<double>(ende - gebaut).count();
  std::printf("Begriffe: %zu (verschieden: %zu), Werte: %zu\n", n, index.size(), m);
  std::printf("Index aufbauen: %.3f s\n", aufbau);
  std::printf("Vorschläge suchen: %.3f s (%.1f µs je Wert)\n", suche,
              suche * 1e6 / static_cast<double>(m));
  std::printf("Werte mit Vorschlag: %zu, Vorschläge: %zu\n", mitVorschlag, vorschlaege);
  return 0;
}
