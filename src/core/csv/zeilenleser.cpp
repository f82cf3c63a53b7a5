#include "csv/zeilenleser.h"

#include <algorithm>
#include <cstring>

namespace vk::csv {

Zeilenleser::Zeilenleser(const std::string& pfad)
    : mDatei(std::make_unique<platform::LeseDatei>(pfad)), mGroesse(mDatei->Groesse()) {
  platform::LeseDatei* datei = mDatei.get();
  mQuelle = [datei](char* ziel, std::size_t laenge) { return datei->Lies(ziel, laenge); };
}

Zeilenleser::Zeilenleser(Quelle quelle, std::uint64_t groesse, std::size_t blockGroesse)
    : mQuelle(std::move(quelle)),
      mGroesse(groesse),
      mBlock(std::max<std::size_t>(1, blockGroesse)) {}

std::size_t Zeilenleser::Fuelle() {
  const std::size_t verschoben = mAnfang;
  if (mAnfang > 0) {
    std::memmove(mPuffer.data(), mPuffer.data() + mAnfang, mFuellung - mAnfang);
    mFuellung -= mAnfang;
    mVorPuffer += mAnfang;
    mAnfang = 0;
  }
  // A line longer than the buffer makes it grow; otherwise the same memory is read into again.
  if (mPuffer.size() - mFuellung < std::max<std::size_t>(1, mBlock / 2)) {
    mPuffer.resize(std::max(mPuffer.size() * 2, mFuellung + mBlock));
  }
  char* ziel = mPuffer.data() + mFuellung;
  std::size_t gelesen = mQuelle(ziel, mPuffer.size() - mFuellung);
  if (gelesen == 0) {
    mQuelleLeer = true;
    mDateiende = true;
    return verschoben;
  }
  mBytes += gelesen;
  if (mBeobachter) mBeobachter(std::string_view(ziel, gelesen));
  if (const void* strgZ = std::memchr(ziel, '\x1A', gelesen)) {
    gelesen = static_cast<std::size_t>(static_cast<const char*>(strgZ) - ziel);
    mQuelleLeer = true;
  }
  mFuellung += gelesen;
  return verschoben;
}

void Zeilenleser::BestimmeZeilenende() {
  std::size_t geprueft = mAnfang;
  for (;;) {
    // An empty buffer may have no storage at all; memchr must not see its null pointer.
    if (mFuellung > geprueft &&
        std::memchr(mPuffer.data() + geprueft, '\r', mFuellung - geprueft) != nullptr) {
      mZeilenende = '\r';
      return;
    }
    if (mQuelleLeer) {
      mZeilenende = '\n';
      return;
    }
    geprueft = mFuellung;
    geprueft -= Fuelle();
  }
}

bool Zeilenleser::Naechste(std::string_view& zeile) {
  if (mZeilenende == '\0') BestimmeZeilenende();
  std::size_t suche = mAnfang;
  const char* ende = nullptr;
  for (;;) {
    ende = mFuellung > suche ? static_cast<const char*>(std::memchr(mPuffer.data() + suche,
                                                                    mZeilenende, mFuellung - suche))
                             : nullptr;
    if (ende != nullptr || mQuelleLeer) break;
    suche = mFuellung;
    suche -= Fuelle();
  }
  if (ende == nullptr) {
    // The rest of the file is the last line, unless nothing is left.
    if (mAnfang == mFuellung) {
      LiesRest();
      return false;
    }
    zeile = std::string_view(mPuffer.data() + mAnfang, mFuellung - mAnfang);
    mAnfang = mFuellung;
    mZeilenEnde = mGroesse;
    ++mZeilenzahl;
    return true;
  }
  std::size_t position = static_cast<std::size_t>(ende - mPuffer.data());
  std::size_t naechste = position + 1;
  // CR LF is one line end: the byte after a CR at the end of the buffer is read first.
  if (mZeilenende == '\r') {
    if (naechste == mFuellung && !mQuelleLeer) {
      const std::size_t verschoben = Fuelle();
      position -= verschoben;
      naechste -= verschoben;
    }
    if (naechste < mFuellung && mPuffer[naechste] == '\n') ++naechste;
  }
  // Whether this is the last line is known once the next bytes have been looked at.
  if (naechste == mFuellung && !mQuelleLeer) {
    const std::size_t verschoben = Fuelle();
    position -= verschoben;
    naechste -= verschoben;
  }
  zeile = std::string_view(mPuffer.data() + mAnfang, position - mAnfang);
  mZeilenEnde = naechste == mFuellung && mQuelleLeer ? mGroesse : mVorPuffer + naechste;
  mAnfang = naechste;
  ++mZeilenzahl;
  return true;
}

void Zeilenleser::LiesZuEnde() {
  std::string_view zeile;
  while (Naechste(zeile)) {
  }
}

void Zeilenleser::LiesRest() {
  if (mDateiende) return;
  // Read into the buffer behind the bytes of the lines; no line is given from them.
  if (mPuffer.size() - mFuellung < mBlock) mPuffer.resize(mFuellung + mBlock);
  for (;;) {
    const std::size_t gelesen = mQuelle(mPuffer.data() + mFuellung, mPuffer.size() - mFuellung);
    if (gelesen == 0) break;
    mBytes += gelesen;
    if (mBeobachter) mBeobachter(std::string_view(mPuffer.data() + mFuellung, gelesen));
  }
  mDateiende = true;
}

}  // namespace vk::csv
