// Reading a text file as a list of lines, and the file-type test.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dateisystem.h"
#include "protocol/protokoll.h"

namespace vk::csv {

/// All lines of one file, each without its line end, as unconverted Windows-1252 bytes.
class DateiZeilen {
 public:
  DateiZeilen() : mInhalt(std::make_unique<std::string>()) {}

  /// Splits a file's content into lines. A file with at least one carriage return: CR ends a
  /// line, CR LF is one line end, a lone LF is an ordinary character. A file without any CR:
  /// LF ends a line. Ctrl-Z ends the file; a final line end makes no empty last line.
  static DateiZeilen AusInhalt(std::string inhalt);

  [[nodiscard]] std::size_t size() const { return mZeilen.size(); }
  [[nodiscard]] bool empty() const { return mZeilen.empty(); }
  [[nodiscard]] std::string_view operator[](std::size_t i) const { return mZeilen[i]; }
  [[nodiscard]] auto begin() const { return mZeilen.begin(); }
  [[nodiscard]] auto end() const { return mZeilen.end(); }
  /// The size of the file's content in bytes.
  [[nodiscard]] std::size_t Bytes() const { return mInhalt->size(); }
  /// The file's content as read, line ends included.
  [[nodiscard]] std::string_view Inhalt() const { return *mInhalt; }
  /// Where line i ends in the content with its line end, in bytes from the start: where the
  /// next line begins, Bytes() for the last line.
  [[nodiscard]] std::size_t EndeVon(std::size_t i) const {
    if (i + 1 >= mZeilen.size()) return mInhalt->size();
    return static_cast<std::size_t>(mZeilen[i + 1].data() - mInhalt->data());
  }

 private:
  // Held by pointer so that the views stay valid when the object moves.
  std::unique_ptr<std::string> mInhalt;
  std::vector<std::string_view> mZeilen;
};

/// Reads the whole file at the native path. Throws platform::PlattformFehler when it exists but
/// cannot be read.
DateiZeilen LiesDateiZeilen(const std::string& pfad);

/// Whether the extension of dateiname is one of erlaubt (".CSV;.MIF;"), letter case ignored.
/// When it is not, logs "Erlaubte Dateierweiterungen für " + beschreibung + ": " + the list
/// without its last ";" for dateiname and returns false.
bool PruefeDateiendung(protocol::Protokoll& protokoll, std::string_view dateiname,
                       std::string_view beschreibung, std::string_view erlaubt,
                       platform::PfadStil stil = platform::kNativerPfadStil);

}  // namespace vk::csv
