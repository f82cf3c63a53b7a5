#include "ausgabe.h"

#include "text/ansi.h"

namespace vk::cli {

namespace {

// Text is converted and written in pieces of this size, so that a line of hundreds of megabytes
// needs no second copy of itself.
constexpr std::size_t kStueck = std::size_t{1} << 16;

}  // namespace

void Protokollausgabe::Leere() {
  std::fwrite(mPuffer.data(), 1, mPuffer.size(), mZiel);
  mPuffer.clear();
}

void Protokollausgabe::Schreibe(const protocol::Zeilenliste& zeilen) {
  for (const std::string_view zeile : zeilen) {
    for (std::size_t pos = 0; pos < zeile.size(); pos += kStueck) {
      text::HaengeUtf8An(mPuffer, zeile.substr(pos, kStueck));
      if (mPuffer.size() >= kStueck) Leere();
    }
    mPuffer.push_back('\n');
  }
  Leere();
  // The lines reach the reader as soon as they are known.
  std::fflush(mZiel);
  mGeschrieben = mGeschrieben || !zeilen.empty();
}

void Protokollausgabe::Nimm(const protocol::Zeilenliste& zeilen) {
  Schreibe(zeilen);
  if (mBehalten != nullptr) mBehalten->HaengeAn(zeilen);
}

}  // namespace vk::cli
