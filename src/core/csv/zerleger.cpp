#include "csv/zerleger.h"

#include <algorithm>
#include <cstring>

#include "text/text.h"

namespace vk::csv {

bool HatSchlussBegrenzung(std::size_t laenge, std::string_view text, char begrenzung) {
  if (laenge <= 1) return false;
  if (laenge == 2) return text[1] == begrenzung;
  std::size_t anzahl = 0;
  for (std::size_t i = laenge; i > 0 && text[i - 1] == begrenzung; --i) ++anzahl;
  return anzahl % 2 == 1;
}

namespace {

std::string FehlendeBegrenzung(const std::string& begrenzung) {
  return std::string(
      text::Kuerze(text::Verbinde({"Feld mit Begrenzung ", begrenzung, " erwartet."})));
}

// The first position from i on that holds c, or n. Most fields are short: a plain loop finds
// their end sooner than a library search, which takes over for long ones.
std::size_t FindeAb(const char* text, std::size_t i, std::size_t n, char c) {
  const std::size_t kurz = std::min(n, i + 24);
  while (i < kurz && text[i] != c) ++i;
  if (i < kurz || i == n) return i;
  const void* treffer = std::memchr(text + i, c, n - i);
  return treffer == nullptr ? n
                            : static_cast<std::size_t>(static_cast<const char*>(treffer) - text);
}

// For an unenclosed field from i: the position of the separator c that ends it (or n), and
// whether the delimiter b occurs before it. Short fields are read in one pass; a long one is
// left to the library search for each of the two.
std::size_t FeldendeAb(const char* text, std::size_t i, std::size_t n, char c, char b,
                       bool& mitBegrenzung) {
  const std::size_t von = i;
  const std::size_t kurz = std::min(n, i + 24);
  bool gesehen = false;
  for (; i < kurz; ++i) {
    const char z = text[i];
    if (z == c) break;
    gesehen |= z == b;
  }
  if (i == kurz && i < n) {
    i = FindeAb(text, i, n, c);
    gesehen = gesehen || std::memchr(text + von, b, i - von) != nullptr;
  }
  mitBegrenzung = gesehen;
  return i;
}

}  // namespace

void ZerlegeCSVZeile(std::string_view zeile, const CSVParamRec& parameter, Felder& felder,
                     std::string& meldung) {
  meldung.clear();
  const std::string& s = parameter.Trennzeichen;
  const bool mitTrenner = s.size() == 1;
  const char trenner = mitTrenner ? s[0] : '\0';
  if (mitTrenner) {
    while (!zeile.empty() && zeile.back() == trenner) zeile.remove_suffix(1);
  }
  const std::string& d = parameter.Feldbegrenzung;
  const bool einzeichen = d.size() == 1;
  const char b = einzeichen ? d[0] : '\0';
  // Under "alle Felder" every unenclosed field sets the same message.
  const bool alleFelder = !d.empty() && parameter.BegrenzungAlleFelder == d;
  const char* const text = zeile.data();
  const std::size_t n = zeile.size();
  const auto trennerAb = [&](std::size_t i) {
    return mitTrenner ? FindeAb(text, i, n, trenner) : n;
  };

  // A field is the text from its start up to a separator at which it is complete; an open
  // enclosed field takes the separator into its text and runs on to the next one.
  std::size_t anzahl = 0;
  std::size_t anfang = 0;
  for (;;) {
    // An unenclosed field under a one-character delimiter is read in one pass, which also tells
    // whether the delimiter occurs in it.
    bool mitBegrenzung = true;
    const bool einfach =
        einzeichen && mitTrenner && trenner != b && (anfang == n || text[anfang] != b);
    std::size_t ende =
        einfach ? FeldendeAb(text, anfang, n, trenner, b, mitBegrenzung) : trennerAb(anfang);
    bool umschlossen = false;
    if (!einfach && einzeichen && ende > anfang && text[anfang] == b) {
      while (!HatSchlussBegrenzung(ende - anfang, zeile.substr(anfang), b)) {
        // An enclosed last field without its closing delimiter is dropped.
        if (ende == n) {
          felder.resize(std::min(anzahl, kMaxFelder));
          return;
        }
        ende = trennerAb(ende + 1);
      }
      umschlossen = true;
    } else if (alleFelder && meldung.empty()) {
      meldung = FehlendeBegrenzung(d);
    }
    if (anzahl < kMaxFelder) {
      if (anzahl >= felder.size()) felder.emplace_back();
      // Stored without its delimiters, trimmed, every run of delimiters made one.
      std::size_t von = umschlossen ? anfang + 1 : anfang;
      std::size_t bis = umschlossen ? ende - 1 : ende;
      while (von < bis && text::IstLeerraum(text[von])) ++von;
      while (bis > von && text::IstLeerraum(text[bis - 1])) --bis;
      std::string& ziel = felder[anzahl];
      if (!einzeichen || !mitBegrenzung || FindeAb(text, von, bis, b) == bis) {
        ziel.assign(text + von, bis - von);
      } else {
        ziel.clear();
        for (std::size_t i = von; i < bis; ++i) {
          if (text[i] == b && i > von && text[i - 1] == b) continue;
          ziel.push_back(text[i]);
        }
      }
    }
    ++anzahl;
    if (ende >= n) break;
    anfang = ende + 1;
  }
  felder.resize(std::min(anzahl, kMaxFelder));
}

}  // namespace vk::csv
