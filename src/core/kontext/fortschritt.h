// Progress of the file or directory under check, and the user's wish to stop the run. Row loops
// and directory scans report their position here; it costs a comparison per row and tells the
// front end only every few kilobytes.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>

namespace vk {

/// Thrown at a row or directory entry after the run was asked to stop; caught only by the run.
class PruefungAbgebrochen : public std::exception {
 public:
  [[nodiscard]] const char* what() const noexcept override { return "abgebrochen"; }
};

/// What is being counted: bytes of a list or data file, or the entries of a directory.
enum class FortschrittsEinheit { Bytes, Verzeichniseintraege };

/// Receives the position within the current file; called on the checking thread.
class FortschrittsZiel {
 public:
  virtual ~FortschrittsZiel() = default;
  /// erledigt of gesamt units done; posten: rows or directory entries done.
  virtual void Stand(FortschrittsEinheit einheit, std::uint64_t erledigt, std::uint64_t gesamt,
                     std::uint64_t posten) = 0;
};

class Fortschritt {
 public:
  Fortschritt() = default;
  Fortschritt(FortschrittsZiel* ziel, const std::atomic<bool>* abbruch)
      : mZiel(ziel), mAbbruch(abbruch) {}

  /// A file of gesamt bytes, or a directory of gesamt entries, begins.
  void Beginne(FortschrittsEinheit einheit, std::uint64_t gesamt) {
    mEinheit = einheit;
    mGesamt = gesamt;
    mPosten = 0;
    mSchritt = einheit == FortschrittsEinheit::Bytes ? kByteSchritt : kEintragSchritt;
    mNaechster = 0;
    Melde(0);
  }

  /// One more row (or entry) is done, ending at erledigt units. Stops the run by throwing
  /// PruefungAbgebrochen when it was asked to stop.
  void Weiter(std::uint64_t erledigt) {
    ++mPosten;
    if (erledigt >= mNaechster) Melde(erledigt);
  }

  /// Whether the run was asked to stop; for places between rows that cannot count.
  void PruefeAbbruch() const {
    if (mAbbruch != nullptr && mAbbruch->load(std::memory_order_relaxed)) {
      throw PruefungAbgebrochen();
    }
  }

 private:
  // Reports at most every 64 KiB of a file or 1024 directory entries (and at their end).
  static constexpr std::uint64_t kByteSchritt = 64 * 1024;
  static constexpr std::uint64_t kEintragSchritt = 1024;

  void Melde(std::uint64_t erledigt) {
    PruefeAbbruch();
    mNaechster = erledigt + mSchritt;
    if (mNaechster > mGesamt && erledigt < mGesamt) mNaechster = mGesamt;
    if (mZiel != nullptr) mZiel->Stand(mEinheit, erledigt, mGesamt, mPosten);
  }

  FortschrittsZiel* mZiel = nullptr;
  const std::atomic<bool>* mAbbruch = nullptr;
  FortschrittsEinheit mEinheit = FortschrittsEinheit::Bytes;
  std::uint64_t mGesamt = 0;
  std::uint64_t mPosten = 0;
  std::uint64_t mSchritt = kByteSchritt;
  std::uint64_t mNaechster = 0;
};

}  // namespace vk
