// The threads beside a check run: one lists the document directories as soon as the request is
// accepted (a listing depends on nothing the lists hold), another takes over a check step that
// the run hands it. A listing costs the system about as much as it costs the program, so the
// step handed over and the run's own steps go on while a directory is read.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "documents/dateinamen.h"

namespace vk::run {

class Nebenlauf {
 public:
  /// Starts the threads; one lists the directories (native paths as the directory check leaves
  /// them) in their order.
  explicit Nebenlauf(std::vector<std::string> verzeichnisse);
  /// Waits for the work begun and ends the threads.
  ~Nebenlauf();
  Nebenlauf(const Nebenlauf&) = delete;
  Nebenlauf& operator=(const Nebenlauf&) = delete;

  /// The listing of a directory: the one made ahead (waiting for it when it is under way), or,
  /// when the thread has not begun it, one made now on the calling thread.
  documents::Verzeichnisinhalt Hole(const std::string& verzeichnis);

  /// Runs aufgabe on the thread for tasks, while the listings go on.
  void Uebergib(std::function<void()> aufgabe);
  /// Waits until the task handed over has ended and rethrows what it threw.
  void Warte();

 private:
  enum class Stand { offen, laeuft, fertig, genommen };
  struct Auftrag {
    std::string Verzeichnis;
    Stand Zustand = Stand::offen;
    std::optional<documents::Verzeichnisinhalt> Inhalt;
    std::exception_ptr Fehler;
  };

  std::mutex mSperre;
  std::condition_variable mSignal;
  std::vector<Auftrag> mAuftraege;
  std::function<void()> mAufgabe;
  bool mAufgabeLaeuft = false;
  std::exception_ptr mAufgabeFehler;
  bool mEnde = false;
  std::thread mLister;
  std::thread mFaden;

  void Liste();
  void Arbeite();
};

}  // namespace vk::run
