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
/// The index is a trie of the folded terms, laid out in depth-first order. A query walks it with
/// one row of the edit-distance table per node, made from the parent's row, and skips every
/// node (with all below it) whose row is already more than 2 edits from the query: terms that
/// share a beginning share its rows, and a query looks only at the part of the trie near it,
/// never at every term.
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
  struct Knoten {
    char Zeichen;
    std::uint32_t Tiefe;   // length of the beginning the node stands for
    std::uint32_t Erster;  // the terms that end here: mNachGefaltet[Erster, Erster + Anzahl)
    std::uint32_t Anzahl;
    std::size_t Ende;  // the first node after the ones below this one
  };
  std::vector<Knoten> mKnoten;  // depth-first
};

/// The edit distance (insert, delete, replace one byte) between a and b when it is at most
/// grenze, otherwise grenze + 1.
std::size_t Editierabstand(std::string_view a, std::string_view b, std::size_t grenze);

/// a with a to z and the Windows-1252 letters with a capital form raised.
std::string FalteFuerVorschlag(std::string_view a);

}  // namespace vk::hints
