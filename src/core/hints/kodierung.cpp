#include "hints/kodierung.h"

#include <algorithm>
#include <bit>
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

// Position of the first byte >= 0x80 from ab on, or npos. Eight bytes at a time.
std::size_t ErstesHohesByte(std::string_view s, std::size_t ab) {
  std::size_t i = ab;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t wort = 0;
    std::memcpy(&wort, s.data() + i, 8);
    if ((wort & 0x8080808080808080ULL) != 0) break;
  }
  for (; i < s.size(); ++i) {
    if (static_cast<unsigned char>(s[i]) >= 0x80) return i;
  }
  return std::string_view::npos;
}

// Length of the valid UTF-8 multi-byte sequence at i, or 0.
std::size_t Utf8Folge(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = b(i);
  const auto folge = [&](std::size_t k) { return i + k < s.size() && (b(i + k) & 0xC0) == 0x80; };
  const auto zweites = [&](unsigned char von, unsigned char bis) {
    return i + 1 < s.size() && b(i + 1) >= von && b(i + 1) <= bis;
  };
  if (b0 >= 0xC2 && b0 <= 0xDF) return folge(1) ? 2 : 0;
  if (b0 == 0xE0) return zweites(0xA0, 0xBF) && folge(2) ? 3 : 0;
  if ((b0 >= 0xE1 && b0 <= 0xEC) || b0 == 0xEE || b0 == 0xEF) {
    return folge(1) && folge(2) ? 3 : 0;
  }
  if (b0 == 0xED) return zweites(0x80, 0x9F) && folge(2) ? 3 : 0;
  if (b0 == 0xF0) return zweites(0x90, 0xBF) && folge(2) && folge(3) ? 4 : 0;
  if (b0 >= 0xF1 && b0 <= 0xF3) return folge(1) && folge(2) && folge(3) ? 4 : 0;
  if (b0 == 0xF4) return zweites(0x80, 0x8F) && folge(2) && folge(3) ? 4 : 0;
  return 0;
}

// Whether every byte >= 0x80 belongs to a valid UTF-8 sequence and at least one does; erste
// receives the first sequence's position.
bool IstUtf8(std::string_view s, std::size_t& erste) {
  std::size_t i = ErstesHohesByte(s, 0);
  if (i == std::string_view::npos) return false;
  erste = i;
  while (i != std::string_view::npos) {
    const std::size_t laenge = Utf8Folge(s, i);
    if (laenge == 0) return false;
    i = ErstesHohesByte(s, i + laenge);
  }
  return true;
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

// The line ends of a text: eight bytes at a time, as the scan runs over every file the checks
// read. Bare LFs are rare, so only they are counted one by one.
struct Zeilenenden {
  bool MitCr = false;
  bool MitCrLf = false;
  std::size_t NurLf = 0;
  std::size_t ErstesNurLf = 0;  // position of the first bare LF
};

// 0x80 in each byte of x that equals the byte b (exact: no carries between bytes).
std::uint64_t GleicheBytes(std::uint64_t x, std::uint64_t b) {
  constexpr std::uint64_t kSieben = 0x7F7F7F7F7F7F7F7FULL;
  const std::uint64_t y = x ^ (b * 0x0101010101010101ULL);
  return ~(((y & kSieben) + kSieben) | y | kSieben);
}

Zeilenenden ZaehleZeilenenden(std::string_view s) {
  Zeilenenden z;
  // First pass: only whether there are CRs, CR LFs and bare LFs, without a branch or a value
  // carried from word to word: each LF is compared with the byte before it, read as the word
  // that begins one byte earlier.
  std::uint64_t crLf = 0;
  std::uint64_t crs = 0;
  std::uint64_t nurLf = 0;
  std::size_t i = 1;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= s.size(); i += 8) {
      std::uint64_t wort = 0;
      std::uint64_t davor = 0;
      std::memcpy(&wort, s.data() + i, 8);
      std::memcpy(&davor, s.data() + i - 1, 8);
      const std::uint64_t lf = GleicheBytes(wort, '\n');
      const std::uint64_t crDavor = GleicheBytes(davor, '\r');
      crLf |= lf & crDavor;
      nurLf |= lf & ~crDavor;
      crs |= GleicheBytes(wort, '\r');
    }
  }
  for (std::size_t k = 0; k < s.size(); k = (k + 1 == 1 ? i : k + 1)) {
    // The first byte and the bytes after the last whole word.
    if (s[k] == '\r') crs = 1;
    if (s[k] == '\n') (k > 0 && s[k - 1] == '\r' ? crLf : nurLf) = 1;
  }
  z.MitCr = crs != 0;
  z.MitCrLf = crLf != 0;
  if (nurLf != 0) {
    // Second pass, rare: where they are and how many.
    for (std::size_t pos = s.find('\n'); pos != std::string_view::npos;
         pos = s.find('\n', pos + 1)) {
      if (pos > 0 && s[pos - 1] == '\r') continue;
      if (z.NurLf++ == 0) z.ErstesNurLf = pos;
    }
  }
  return z;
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
  Kodierungshinweis h;
  std::size_t bom = 0;
  if (inhalt.starts_with("\xEF\xBB\xBF")) {
    h.Art = Kodierung::Utf8MitBom;
    bom = 3;
  } else if (inhalt.starts_with(std::string_view("\xFF\xFE\0\0", 4))) {
    h.Art = Kodierung::Utf32LE;
    bom = 4;
  } else if (inhalt.starts_with(std::string_view("\0\0\xFE\xFF", 4))) {
    h.Art = Kodierung::Utf32BE;
    bom = 4;
  } else if (inhalt.starts_with("\xFF\xFE")) {
    h.Art = Kodierung::Utf16LE;
    bom = 2;
  } else if (inhalt.starts_with("\xFE\xFF")) {
    h.Art = Kodierung::Utf16BE;
    bom = 2;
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

  const std::string_view rest = inhalt.substr(bom);
  std::size_t erste = 0;
  const bool utf8 = IstUtf8(rest, erste);
  if (h.Art == Kodierung::Windows1252 && utf8) h.Art = Kodierung::Utf8;
  if (utf8) {
    const std::string_view wort = WortUm(rest, erste);
    h.Gemeint = std::string(wort);
    h.Gelesen = AlsGelesen(wort);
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

  // Line ends, up to the Ctrl-Z where the checks stop reading.
  std::string_view zeilen = inhalt;
  if (const auto strgZ = zeilen.find('\x1A'); strgZ != std::string_view::npos) {
    zeilen = zeilen.substr(0, strgZ);
  }
  // A file with NUL bytes is no text, and its line ends say nothing.
  const Zeilenenden enden = ZaehleZeilenenden(zeilen);
  if (enden.MitCr && enden.MitCrLf && enden.NurLf > 0 &&
      zeilen.find('\0') == std::string_view::npos) {
    h.NurLfZeilenenden = enden.NurLf;
    const auto davor = std::count(
        zeilen.begin(), zeilen.begin() + static_cast<std::ptrdiff_t>(enden.ErstesNurLf), '\r');
    h.ErsteNurLfZeile = static_cast<std::size_t>(davor) + 1;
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
