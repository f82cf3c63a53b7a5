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
/// Terms within 2 edits are found through pieces: each term is cut into four, and a hash table
/// leads from each pair of pieces (with their places and the term's length) to the terms that
/// have it. Two edits leave two pieces of four untouched, so a query looks up the few pairs of
/// its own pieces that such a pair can be, and measures only the terms they lead to. Terms of
/// the prefix rule are found by a binary search in the folded terms.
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
  // A place of the hash table: the upper half of a key, and the number of its run plus one
  // (0: the place is free).
  struct Fach {
    std::uint32_t Marke = 0;
    std::uint32_t Lauf = 0;
  };

  std::vector<std::string> mBegriffe;        // unique, by bytes
  std::vector<std::string> mGefaltet;        // the same folded
  std::vector<std::uint32_t> mNachGefaltet;  // term numbers sorted by folded form, then bytes
  std::vector<std::uint64_t> mVorderteile;   // the first bytes of each, in the same order
  // Terms that fold alike form a group: mNachGefaltet[mGruppen[g].Erster, mGruppen[g + 1].Erster),
  // and their folded text is mGruppenTexte from mGruppen[g].Text to mGruppen[g + 1].Text. A last
  // entry closes the last group.
  struct Gruppe {
    std::uint32_t Erster;
    std::uint32_t Text;
  };
  std::vector<Gruppe> mGruppen;
  std::string mGruppenTexte;
  // The groups of each key of two pieces, the keys in order of their value: the groups of run r
  // are mStueckGruppen[mLaeufe[r], mLaeufe[r + 1]).
  std::vector<std::uint32_t> mStueckGruppen;
  std::vector<std::uint32_t> mLaeufe;
  std::vector<Fach> mFaecher;  // the runs by key, open addressing, a power of two in size
};

/// The edit distance (insert, delete, replace one byte) between a and b when it is at most
/// grenze, otherwise grenze + 1.
std::size_t Editierabstand(std::string_view a, std::string_view b, std::size_t grenze);

/// a with a to z and the Windows-1252 letters with a capital form raised.
std::string FalteFuerVorschlag(std::string_view a);

}  // namespace vk::hints
