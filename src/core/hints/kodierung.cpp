#include "hints/kodierung.h"

#include <algorithm>
#include <cstring>

#include "platform/dateisystem.h"
#include "text/ansi.h"
#include "text/text.h"

namespace vk::hints {

namespace {

// How a NUL byte is shown in an example: the Unicode symbol for NUL.
constexpr std::string_view kNulZeichen = "\xE2\x90\x80";
// Bytes looked at for the NUL pattern of UTF-16 and UTF-32.
constexpr std::size_t kProbe = 4096;
// Longest example word, in characters.
constexpr std::size_t kBeispielZeichen = 24;
constexpr std::string_view kRat =
    " Bitte die Datei in der Tabellenkalkulation als \"CSV (Windows-1252/ANSI)\" speichern.";

bool BeendetWort(unsigned char c) {
  return c == ';' || c == ',' || c == '\t' || c == '"' || c == '\r' || c == '\n' || c == ' ' ||
         c == 0;
}

// The bytes as the checks read them (Windows-1252), in UTF-8; NUL as a visible symbol.
std::string AlsGelesen(std::string_view bytes) {
  std::string ergebnis;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\0') {
      ergebnis.append(kNulZeichen);
    } else {
      text::HaengeUtf8An(ergebnis, bytes.substr(i, 1));
    }
  }
  return ergebnis;
}

// Whether the eight bytes hold one >= 0x80.
bool HatHohesByte(const char* p) {
  std::uint64_t wort = 0;
  std::memcpy(&wort, p, 8);
  return (wort & 0x8080808080808080ULL) != 0;
}

// The word around position pos (bounded by separators, blanks and line ends), at most a few
// dozen bytes on each side.
std::string_view WortUm(std::string_view s, std::size_t pos) {
  std::size_t anfang = pos;
  while (anfang > 0 && pos - anfang < 64 &&
         !BeendetWort(static_cast<unsigned char>(s[anfang - 1]))) {
    --anfang;
  }
  std::size_t ende = pos;
  while (ende < s.size() && ende - pos < 64 && !BeendetWort(static_cast<unsigned char>(s[ende]))) {
    ++ende;
  }
  // Never cut a UTF-8 sequence in two at either end.
  const auto folgeByte = [&](std::size_t i) {
    return (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80;
  };
  while (anfang < pos && folgeByte(anfang)) ++anfang;
  while (ende > pos && ende < s.size() && folgeByte(ende)) --ende;
  return s.substr(anfang, ende - anfang);
}

Kodierung NachNulMuster(std::string_view s) {
  const std::string_view probe = s.substr(0, std::min(s.size(), kProbe));
  if (probe.find('\0') == std::string_view::npos) return Kodierung::Windows1252;
  std::size_t nul[4] = {0, 0, 0, 0};
  for (std::size_t i = 0; i < probe.size(); ++i) {
    if (probe[i] == '\0') ++nul[i % 4];
  }
  const std::size_t viertel = probe.size() / 4;
  const auto meist = [](std::size_t n, std::size_t von) { return n * 10 >= von * 9; };
  const auto selten = [](std::size_t n, std::size_t von) { return n * 2 < von; };
  if (viertel > 0) {
    if (meist(nul[1], viertel) && meist(nul[2], viertel) && meist(nul[3], viertel) &&
        selten(nul[0], viertel)) {
      return Kodierung::Utf32LE;
    }
    if (meist(nul[0], viertel) && meist(nul[1], viertel) && meist(nul[2], viertel) &&
        selten(nul[3], viertel)) {
      return Kodierung::Utf32BE;
    }
  }
  const std::size_t paare = probe.size() / 2;
  const std::size_t gerade = nul[0] + nul[2];
  const std::size_t ungerade = nul[1] + nul[3];
  if (paare > 0 && ungerade * 2 >= paare && gerade * 10 < paare) return Kodierung::Utf16LE;
  if (paare > 0 && gerade * 2 >= paare && ungerade * 10 < paare) return Kodierung::Utf16BE;
  return Kodierung::Windows1252;
}

// The first word of a UTF-16 or UTF-32 text from byte ab on: as meant (UTF-8) and its bytes.
void BreitesBeispiel(std::string_view s, std::size_t ab, Kodierung art, std::string& gemeint,
                     std::size_t& ende) {
  const std::size_t breite = (art == Kodierung::Utf16LE || art == Kodierung::Utf16BE) ? 2 : 4;
  const bool klein = art == Kodierung::Utf16LE || art == Kodierung::Utf32LE;
  std::size_t i = ab;
  std::size_t zeichen = 0;
  for (; i + breite <= s.size() && zeichen < kBeispielZeichen; i += breite) {
    std::uint32_t cp = 0;
    for (std::size_t k = 0; k < breite; ++k) {
      const auto b = static_cast<unsigned char>(s[klein ? i + breite - 1 - k : i + k]);
      cp = (cp << 8) | b;
    }
    if (cp < 0x80 && BeendetWort(static_cast<unsigned char>(cp))) break;
    // Only characters that have a Windows-1252 form, so that a surrogate or an odd code
    // ends the example rather than garbling it.
    const int ansi = text::AnsiByte(static_cast<char32_t>(cp));
    if (ansi < 0) break;
    const char byte = static_cast<char>(static_cast<unsigned char>(ansi));
    text::HaengeUtf8An(gemeint, std::string_view(&byte, 1));
    ++zeichen;
  }
  ende = i;
}

// s without a UTF-8 sequence that its end cuts short.
std::string_view OhneAngeschnittenesZeichen(std::string_view s) {
  std::size_t ende = s.size();
  std::size_t folge = 0;
  while (ende > 0 && folge < 3 && (static_cast<unsigned char>(s[ende - 1]) & 0xC0) == 0x80) {
    --ende;
    ++folge;
  }
  if (ende == 0) return s;
  const auto c = static_cast<unsigned char>(s[ende - 1]);
  const std::size_t laenge = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  return laenge > folge + 1 ? s.substr(0, ende - 1) : s;
}

std::string Anfuehrung(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

std::vector<std::string_view> Kodierungshinweis::Kennungen() const {
  std::vector<std::string_view> kennungen;
  switch (Art) {
    case Kodierung::Windows1252:
      break;
    case Kodierung::Utf8:
      kennungen.emplace_back("utf8");
      break;
    case Kodierung::Utf8MitBom:
      kennungen.emplace_back("utf8_bom");
      break;
    case Kodierung::Utf16LE:
      kennungen.emplace_back("utf16le");
      break;
    case Kodierung::Utf16BE:
      kennungen.emplace_back("utf16be");
      break;
    case Kodierung::Utf32LE:
      kennungen.emplace_back("utf32le");
      break;
    case Kodierung::Utf32BE:
      kennungen.emplace_back("utf32be");
      break;
  }
  if (NurLfZeilenenden > 0) kennungen.emplace_back("zeilenenden_gemischt");
  return kennungen;
}

Kodierungshinweis PruefeKodierung(std::string_view inhalt) {
  Kodierungspruefer pruefer;
  pruefer.Nimm(inhalt);
  return pruefer.Ergebnis();
}

void Kodierungspruefer::Nimm(std::string_view block) {
  if (!mAnfangFertig) {
    const std::size_t n = std::min(block.size(), kProbe - mAnfang.size());
    mAnfang.append(block.substr(0, n));
    block.remove_prefix(n);
    if (mAnfang.size() < kProbe) return;
    Beginne();
  }
  Scanne(block);
}

void Kodierungspruefer::Beginne() {
  const std::string_view anfang = mAnfang;
  if (anfang.starts_with("\xEF\xBB\xBF")) {
    mBom = 3;
  } else if (anfang.starts_with(std::string_view("\xFF\xFE\0\0", 4)) ||
             anfang.starts_with(std::string_view("\0\0\xFE\xFF", 4))) {
    mBom = 4;
  } else if (anfang.starts_with("\xFF\xFE") || anfang.starts_with("\xFE\xFF")) {
    mBom = 2;
  }
  mAnfangFertig = true;
  Scanne(anfang);
}

namespace {

// The carriage returns in text. They stand about once a line, so a library search from one to
// the next reads the bytes between them faster than a look at every byte.
std::size_t ZaehleCr(std::string_view text) {
  std::size_t anzahl = 0;
  const char* p = text.data();
  const char* const ende = p + text.size();
  while (p < ende) {
    const void* treffer = std::memchr(p, '\r', static_cast<std::size_t>(ende - p));
    if (treffer == nullptr) break;
    ++anzahl;
    p = static_cast<const char*>(treffer) + 1;
  }
  return anzahl;
}

}  // namespace

void Kodierungspruefer::Scanne(std::string_view bytes) {
  const std::uint64_t beginn = mGesehen;
  mGesehen += bytes.size();
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();

  // The word around the first byte >= 0x80 grows on from where the last block ended.
  std::size_t i = 0;
  if (mWortOffen) {
    for (; i < n && mWort.size() - mWortVorn < 64 && !BeendetWort(b[i]); ++i) {
      mWort.push_back(static_cast<char>(b[i]));
    }
    if (i < n || mWort.size() - mWortVorn >= 64) mWortOffen = false;
  }

  // UTF-8 after the byte order mark.
  std::size_t k =
      beginn < mBom ? static_cast<std::size_t>(std::min<std::uint64_t>(mBom - beginn, n)) : 0;
  const std::size_t abMarke = k;
  while (k < n && !mKeinUtf8) {
    const unsigned char c = b[k];
    if (mFolgebytes > 0) {
      if (c < mVon || c > mBis) {
        mKeinUtf8 = true;
        break;
      }
      --mFolgebytes;
      mVon = 0x80;
      mBis = 0xBF;
      ++k;
      continue;
    }
    if (c < 0x80) {
      ++k;
      while (k + 8 <= n && !HatHohesByte(bytes.data() + k)) k += 8;
      continue;
    }
    if (!mHoch) {
      // The example: up to 64 bytes before it (not before the mark), and it and what follows.
      mHoch = true;
      std::string davor = mVorher;
      davor.append(bytes.substr(abMarke, k - abMarke));
      std::size_t anfang = davor.size();
      while (anfang > 0 && davor.size() - anfang < 64 &&
             !BeendetWort(static_cast<unsigned char>(davor[anfang - 1]))) {
        --anfang;
      }
      mWort = davor.substr(anfang);
      mWortVorn = mWort.size();
      std::size_t ende = k;
      while (ende < n && ende - k < 64 && !BeendetWort(b[ende])) {
        mWort.push_back(static_cast<char>(b[ende++]));
      }
      mWortOffen = ende == n && ende - k < 64;
    }
    int folge = 0;
    unsigned char von = 0x80;
    unsigned char bis = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      folge = 1;
    } else if (c == 0xE0) {
      folge = 2;
      von = 0xA0;
    } else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) {
      folge = 2;
    } else if (c == 0xED) {
      folge = 2;
      bis = 0x9F;
    } else if (c == 0xF0) {
      folge = 3;
      von = 0x90;
    } else if (c >= 0xF1 && c <= 0xF3) {
      folge = 3;
    } else if (c == 0xF4) {
      folge = 3;
      bis = 0x8F;
    } else {
      mKeinUtf8 = true;
      break;
    }
    mFolgebytes = folge;
    mVon = von;
    mBis = bis;
    ++k;
  }
  if (!mHoch) {
    // The last bytes after the mark, for the word before a later first byte >= 0x80.
    mVorher.append(bytes.substr(abMarke));
    if (mVorher.size() > 64) mVorher.erase(0, mVorher.size() - 64);
  }

  // Line ends up to the first Ctrl-Z.
  if (mStrgZ) return;
  std::string_view zeilen = bytes;
  if (const auto strgZ = zeilen.find('\x1A'); strgZ != std::string_view::npos) {
    zeilen = zeilen.substr(0, strgZ);
    mStrgZ = true;
  }
  if (!mCr) mCr = zeilen.find('\r') != std::string_view::npos;
  if (!mNul) mNul = zeilen.find('\0') != std::string_view::npos;
  std::size_t geprueft = 0;
  for (std::size_t pos = zeilen.find('\n'); pos != std::string_view::npos;
       pos = zeilen.find('\n', pos + 1)) {
    const char davor = pos > 0 ? zeilen[pos - 1] : mLetztes;
    if (davor == '\r') {
      ++mMitCr;
    } else {
      if (mNurLf == 0) {
        mCrVorErstemNurLf += ZaehleCr(zeilen.substr(geprueft, pos - geprueft));
        geprueft = pos;
      }
      ++mNurLf;
    }
  }
  if (mNurLf == 0) {
    mCrVorErstemNurLf += ZaehleCr(zeilen.substr(geprueft));
  }
  if (!zeilen.empty()) mLetztes = zeilen.back();
}

Kodierungshinweis Kodierungspruefer::Ergebnis() {
  if (!mAnfangFertig) Beginne();
  const std::string_view inhalt = mAnfang;
  Kodierungshinweis h;
  const std::size_t bom = mBom;
  if (inhalt.starts_with("\xEF\xBB\xBF")) {
    h.Art = Kodierung::Utf8MitBom;
  } else if (inhalt.starts_with(std::string_view("\xFF\xFE\0\0", 4))) {
    h.Art = Kodierung::Utf32LE;
  } else if (inhalt.starts_with(std::string_view("\0\0\xFE\xFF", 4))) {
    h.Art = Kodierung::Utf32BE;
  } else if (inhalt.starts_with("\xFF\xFE")) {
    h.Art = Kodierung::Utf16LE;
  } else if (inhalt.starts_with("\xFE\xFF")) {
    h.Art = Kodierung::Utf16BE;
  } else {
    h.Art = NachNulMuster(inhalt);
  }
  std::string text;
  if (h.Art != Kodierung::Windows1252 && h.Art != Kodierung::Utf8MitBom) {
    // UTF-16 or UTF-32: the first word of the text and its bytes as the checks see them.
    std::size_t ende = bom;
    BreitesBeispiel(inhalt, bom, h.Art, h.Gemeint, ende);
    h.Gelesen = AlsGelesen(inhalt.substr(0, ende));
    const bool sechzehn = h.Art == Kodierung::Utf16LE || h.Art == Kodierung::Utf16BE;
    const bool klein = h.Art == Kodierung::Utf16LE || h.Art == Kodierung::Utf32LE;
    text = std::string("Die Datei ist in ") + (sechzehn ? "UTF-16" : "UTF-32") + " (Unicode, " +
           (klein ? "Little Endian" : "Big Endian") +
           ") gespeichert, die Prüfung liest sie aber als Windows-1252 (ANSI): jedes Zeichen "
           "belegt mehrere Bytes, darunter Null-Bytes";
    if (!h.Gemeint.empty()) {
      text += ", so erscheint " + Anfuehrung(h.Gemeint) + " als " + Anfuehrung(h.Gelesen);
    }
    text += ".";
    text += kRat;
    h.Text = std::move(text);
    return h;
  }

  const bool utf8 = mHoch && !mKeinUtf8 && mFolgebytes == 0;
  if (h.Art == Kodierung::Windows1252 && utf8) h.Art = Kodierung::Utf8;
  if (utf8) {
    // A word cut at its longest never ends inside a character.
    h.Gemeint = OhneAngeschnittenesZeichen(mWort);
    h.Gelesen = AlsGelesen(h.Gemeint);
  } else if (h.Art == Kodierung::Utf8MitBom) {
    const std::string_view wort = WortUm(inhalt, bom);
    h.Gemeint = AlsGelesen(wort.substr(std::min(wort.size(), bom)));
    h.Gelesen = AlsGelesen(wort);
  }
  if (h.Art == Kodierung::Utf8MitBom) {
    text =
        "Die Datei ist in UTF-8 mit Byte-Order-Mark (BOM) gespeichert, die Prüfung liest sie aber "
        "als Windows-1252 (ANSI): die erste Zeile beginnt deshalb mit \"ï»¿\"";
    text += utf8 ? ", und Umlaute und andere Sonderzeichen erscheinen verfälscht: " : ": ";
    text += Anfuehrung(h.Gemeint) + " erscheint als " + Anfuehrung(h.Gelesen) + ".";
  } else if (h.Art == Kodierung::Utf8) {
    text =
        "Die Datei ist in UTF-8 gespeichert, die Prüfung liest sie aber als Windows-1252 (ANSI): "
        "Umlaute und andere Sonderzeichen erscheinen verfälscht, " +
        Anfuehrung(h.Gemeint) + " erscheint als " + Anfuehrung(h.Gelesen) + ".";
  }

  // Line ends, up to the Ctrl-Z where the checks stop reading. A file with NUL bytes is no
  // text, and its line ends say nothing.
  if (mCr && !mNul && mMitCr > 0 && mNurLf > 0) {
    h.NurLfZeilenenden = mNurLf;
    h.ErsteNurLfZeile = mCrVorErstemNurLf + 1;
    if (!text.empty()) text += " ";
    const bool eine = h.NurLfZeilenenden == 1;
    text += (eine ? std::string("Ein Zeilenende besteht")
                  : text::ZahlText(static_cast<std::int64_t>(h.NurLfZeilenenden)) +
                        " Zeilenenden bestehen") +
            " nur aus LF statt aus CR LF, zuerst in Zeile " +
            text::ZahlText(static_cast<std::int64_t>(h.ErsteNurLfZeile)) +
            "; die Prüfung liest dort zwei Zeilen als eine (vermutlich von einem anderen "
            "Programm angehängt).";
  }
  if (!text.empty()) {
    text += kRat;
    h.Text = std::move(text);
  }
  return h;
}

Kodierungshinweis PruefeKodierungVonDatei(const std::string& pfad) {
  return PruefeKodierung(platform::LiesDatei(pfad));
}

}  // namespace vk::hints
