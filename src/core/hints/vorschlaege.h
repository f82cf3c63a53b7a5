// Suggestions for a term that is not in its list: the list's terms that come closest to it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vk::hints {

/// An index over the terms of one list (Windows-1252 bytes) that suggests up to three of them
/// for a term the list does not hold:
///  1. the term re-read as UTF-8 (the bytes "RÃ¶mische" of a file saved as UTF-8 give
///     "Römische"), when the list holds exactly that;
///  2. terms within an edit distance of 2, letters compared without case (a to z and the
///     letters of Windows-1252 such as ä/Ä), nearest first;
///  3. terms that share a beginning of at least 5 characters with it (without case); of those
///     only the few nearest to it in sorted order are weighed, so that a long run of terms
///     with the same beginning costs no more than a short one.
/// Within 2 and 3 the order is: smaller edit distance, longer common beginning, then the
/// terms' bytes. The result depends only on the list and the term.
///
/// Building costs about 30 entries per term (all ways to delete up to two characters from the
/// term's first seven, folded); a query looks up the same for the query and measures the edit
/// distance only to the candidates found, so no query compares with every term.
class Vorschlagsindex {
 public:
  Vorschlagsindex() = default;
  /// The terms in any order; repeated terms count once.
  explicit Vorschlagsindex(std::vector<std::string> begriffe);

  /// Up to hoechstens suggestions for begriff (Windows-1252; trimmed of bytes 0 to 32 and cut
  /// to 255 bytes as the checks do), best first; never begriff itself.
  [[nodiscard]] std::vector<std::string> Vorschlaege(std::string_view begriff,
                                                     std::size_t hoechstens = 3) const;

  [[nodiscard]] std::size_t size() const { return mBegriffe.size(); }

 private:
  std::vector<std::string> mBegriffe;        // unique, by bytes
  std::vector<std::string> mGefaltet;        // the same folded
  std::vector<std::uint32_t> mNachGefaltet;  // term numbers sorted by folded form, then bytes
  // (hash of a deletion variant of the folded beginning, term number), sorted.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> mVarianten;
};

/// The edit distance (insert, delete, replace one byte) between a and b when it is at most
/// grenze, otherwise grenze + 1.
std::size_t Editierabstand(std::string_view a, std::string_view b, std::size_t grenze);

/// a with a to z and the Windows-1252 letters with a capital form raised.
std::string FalteFuerVorschlag(std::string_view a);

}  // namespace vk::hints
