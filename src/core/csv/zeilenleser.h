// Reading a text file line by line in blocks, with the line rules of DateiZeilen.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dateisystem.h"

namespace vk::csv {

/// The lines of a file one after the other, as DateiZeilen::AusInhalt splits them (Ctrl-Z ends the
/// file; with a carriage return anywhere CR and CR LF end lines, otherwise LF does; a final line
/// end makes no empty last line). Only a block of the file is held at a time, and the same
/// memory serves the whole file. A file without any carriage return is the exception: its line
/// end is known only once it has been read to its end, so it is held whole.
class Zeilenleser {
 public:
  /// Fills up to laenge bytes and returns how many; 0 at the end.
  using Quelle = std::function<std::size_t(char* ziel, std::size_t laenge)>;

  static constexpr std::size_t kBlock = std::size_t{1} << 18;

  /// Opens the file at the native path. Throws platform::PlattformFehler when it exists but
  /// cannot be read, also later while reading.
  explicit Zeilenleser(const std::string& pfad);
  /// Reads the groesse bytes of quelle in blocks of blockGroesse bytes (at least 1).
  Zeilenleser(Quelle quelle, std::uint64_t groesse, std::size_t blockGroesse = kBlock);

  /// Hands every byte read to beobachter, block by block in their order, also the bytes after a
  /// Ctrl-Z (read once the last line has been asked for).
  void BeobachteBloecke(std::function<void(std::string_view)> beobachter) {
    mBeobachter = std::move(beobachter);
  }

  /// The next line without its line end, valid until the next call; false after the last one.
  bool Naechste(std::string_view& zeile);
  /// Reads the lines not yet asked for, counting them.
  void LiesZuEnde();
  /// The lines given so far (all of them after LiesZuEnde).
  [[nodiscard]] std::size_t Zeilenzahl() const { return mZeilenzahl; }
  /// The bytes read from the file so far (all of them after the last line).
  [[nodiscard]] std::uint64_t Bytes() const { return mBytes; }
  /// Where the line last returned ends with its line end, in bytes from the start of the file;
  /// for the last line the size of the file.
  [[nodiscard]] std::uint64_t Ende() const { return mZeilenEnde; }
  /// The size of the file when it was opened.
  [[nodiscard]] std::uint64_t Groesse() const { return mGroesse; }
  /// About how many lines the file holds when its lines are as long as zeilenlaenge, counted as
  /// at least 32 bytes: a guess for reserving room, never a limit.
  [[nodiscard]] std::size_t GeschaetzteZeilen(std::size_t zeilenlaenge) const {
    return static_cast<std::size_t>(mGroesse / std::max<std::size_t>(32, zeilenlaenge + 1));
  }

 private:
  std::unique_ptr<platform::LeseDatei> mDatei;
  Quelle mQuelle;
  std::uint64_t mGroesse = 0;
  std::size_t mBlock = kBlock;
  std::vector<char> mPuffer;
  std::size_t mAnfang = 0;       // start of the unread lines in mPuffer
  std::size_t mFuellung = 0;     // end of the bytes read (up to Ctrl-Z)
  std::uint64_t mVorPuffer = 0;  // bytes of the file before mPuffer[0]
  bool mQuelleLeer = false;      // the end of the file or Ctrl-Z has been read
  bool mDateiende = false;       // the end of the file has been read
  std::function<void(std::string_view)> mBeobachter;
  std::size_t mZeilenzahl = 0;
  std::uint64_t mBytes = 0;
  char mZeilenende = '\0';  // '\r' or '\n' once known
  std::uint64_t mZeilenEnde = 0;

  void BestimmeZeilenende();
  // Keeps the bytes from mAnfang on (moved to the front) and reads more behind them; returns by
  // how much the kept bytes moved.
  std::size_t Fuelle();
  // Reads what follows a Ctrl-Z, for the count of bytes and the observer.
  void LiesRest();
};

}  // namespace vk::csv
