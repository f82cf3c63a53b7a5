#include "text/text.h"

#include <charconv>

namespace vk::text {

std::string Gross(std::string_view s) {
  std::string ergebnis(s);
  for (char& c : ergebnis) c = GrossAscii(c);
  return ergebnis;
}

bool GleichOhneFall(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (GrossAscii(a[i]) != GrossAscii(b[i])) return false;
  }
  return true;
}

bool BeginntMitOhneFall(std::string_view s, std::string_view praefix) {
  return s.size() >= praefix.size() && GleichOhneFall(s.substr(0, praefix.size()), praefix);
}

bool EnthaeltOhneFall(std::string_view s, std::string_view teil) {
  if (teil.empty()) return true;
  if (s.size() < teil.size()) return false;
  return Gross(s).find(Gross(teil)) != std::string::npos;
}

std::string_view Trimme(std::string_view s) {
  std::size_t anfang = 0;
  std::size_t ende = s.size();
  while (anfang < ende && IstLeerraum(s[anfang])) ++anfang;
  while (ende > anfang && IstLeerraum(s[ende - 1])) --ende;
  return s.substr(anfang, ende - anfang);
}

std::string ZahlText(std::int64_t zahl) {
  char puffer[24];
  auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof(puffer), zahl);
  (void)fehler;
  return std::string(puffer, ende);
}

std::string Verbinde(std::initializer_list<std::string_view> teile) {
  std::size_t laenge = 0;
  for (auto t : teile) laenge += t.size();
  std::string ergebnis;
  ergebnis.reserve(laenge);
  for (auto t : teile) ergebnis.append(t);
  return ergebnis;
}

std::int64_t SchluesselListe::Finde(std::string_view s) const {
  mSuchPuffer.assign(s);
  for (char& c : mSuchPuffer) c = GrossAscii(c);
  auto it = mIndex.find(mSuchPuffer);
  return it == mIndex.end() ? -1 : it->second;
}

void SchluesselListe::Fuege(std::string_view s) {
  mIndex.emplace(Gross(s), static_cast<std::int64_t>(mEintraege.size()));
  mEintraege.emplace_back(s);
}

bool SchluesselListe::FuegeNeu(std::string_view s) {
  if (Finde(s) >= 0) return false;
  mIndex.emplace(mSuchPuffer, static_cast<std::int64_t>(mEintraege.size()));
  mEintraege.emplace_back(s);
  return true;
}

void SchluesselListe::Leere() {
  mEintraege.clear();
  mIndex.clear();
}

}  // namespace vk::text
