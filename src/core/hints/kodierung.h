// Encoding and line-end hints: what the bytes of an input file look like beside the
// Windows-1252 text with CR LF line ends that the checks expect, told in German with an example
// from the file. The checks themselves read every file as Windows-1252 whatever it holds; a hint
// only explains their findings to the user and never enters the protocol.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vk::hints {

/// How the bytes of a file are encoded, as far as they tell.
enum class Kodierung : std::uint8_t {
  Windows1252,  ///< single bytes: plain ASCII, Windows-1252, or anything that is not valid UTF-8
  Utf8,         ///< valid UTF-8 with at least one multi-byte sequence, no byte order mark
  Utf8MitBom,   ///< begins with the UTF-8 byte order mark EF BB BF
  Utf16LE,      ///< UTF-16, little endian: by its byte order mark FF FE or by its NUL bytes
  Utf16BE,      ///< UTF-16, big endian: FE FF or NUL bytes
  Utf32LE,      ///< UTF-32, little endian: FF FE 00 00 or NUL bytes
  Utf32BE,      ///< UTF-32, big endian: 00 00 FE FF or NUL bytes
};

/// What PruefeKodierung found in one file.
struct Kodierungshinweis {
  Kodierung Art = Kodierung::Windows1252;
  /// Line ends that are a bare LF in a file whose other lines end with CR LF. The checks read
  /// such a file by CR, so each bare LF joins two rows into one line.
  std::size_t NurLfZeilenenden = 0;
  /// The line (counted from 1 as the checks count lines) that holds the first bare LF; 0 when
  /// there is none.
  std::size_t ErsteNurLfZeile = 0;
  /// An example from the file, both in UTF-8: a word as it was meant ("Römische") and as the
  /// checks read it ("RÃ¶mische"; a NUL byte shows as "␀"). Empty when the encoding needs none.
  std::string Gemeint;
  std::string Gelesen;
  /// The hint in German (UTF-8): what was found, the example and what to do. Empty for a plain
  /// Windows-1252 file with consistent line ends.
  std::string Text;

  [[nodiscard]] bool empty() const { return Text.empty(); }
  /// Stable identifiers of what was found: "utf8", "utf8_bom", "utf16le", "utf16be", "utf32le",
  /// "utf32be", "zeilenenden_gemischt".
  [[nodiscard]] std::vector<std::string_view> Kennungen() const;
};

/// Looks at the bytes of a file: a byte order mark, the NUL pattern of UTF-16 and UTF-32, valid
/// UTF-8 with multi-byte sequences, and CR LF line ends mixed with bare LF ones (up to a Ctrl-Z,
/// where the checks stop reading). One pass over the bytes; no allocation beyond the example.
Kodierungshinweis PruefeKodierung(std::string_view inhalt);

/// The same look at the bytes of a file that is read in blocks: each block is looked at once, and
/// only the first few kilobytes and a word's worth of bytes around the example are kept. Any cut
/// into blocks gives the hint of the whole content.
class Kodierungspruefer {
 public:
  /// The next bytes of the file.
  void Nimm(std::string_view block);
  /// The hint for all bytes taken; asked once, after the last block.
  [[nodiscard]] Kodierungshinweis Ergebnis();

 private:
  // The first 4096 bytes, which decide the byte order mark and the NUL pattern; the scans
  // below begin once they are known.
  std::string mAnfang;
  bool mAnfangFertig = false;
  std::size_t mBom = 0;
  std::uint64_t mGesehen = 0;  // bytes scanned below

  // UTF-8 after the byte order mark: continuation bytes still expected, the range allowed for the
  // next one, whether a byte broke a sequence, and where the first byte >= 0x80 stands.
  int mFolgebytes = 0;
  unsigned char mVon = 0x80;
  unsigned char mBis = 0xBF;
  bool mKeinUtf8 = false;
  bool mHoch = false;
  // The word around the first byte >= 0x80: the bytes before it (at most 64, after the mark)
  // and from it on, still growing while mWortOffen.
  std::string mVorher;
  std::string mWort;
  bool mWortOffen = false;
  std::size_t mWortVorn = 0;  // bytes of mWort before the first byte >= 0x80

  // Line ends before the first Ctrl-Z.
  bool mStrgZ = false;
  bool mCr = false;
  bool mNul = false;
  char mLetztes = '\0';
  std::size_t mMitCr = 0;
  std::size_t mNurLf = 0;
  std::size_t mCrVorErstemNurLf = 0;
  std::size_t mErsteNurLfZeile = 0;

  void Beginne();
  void Scanne(std::string_view bytes);
};

/// The same for the file at the native path. Throws platform::PlattformFehler when it cannot be
/// read.
Kodierungshinweis PruefeKodierungVonDatei(const std::string& pfad);

}  // namespace vk::hints
