/*
 * Runs directory listings and one handed-over task on two threads, with one mutex guarding the
 * orders and the task slot. Liste moves an order from offen through laeuft to fertig; Hole then
 * takes it, or takes it straight from offen and reads the directory itself. Uebergib fills the
 * slot, Arbeite runs the task, and Warte collects its outcome. Both threads work with the mutex
 * released and keep exceptions for Hole or Warte to rethrow.
 */
#include "run/nebenlauf.h"

#include <utility>

namespace vk::run {

Nebenlauf::Nebenlauf(std::vector<std::string> verzeichnisse) {
  for (std::string& verzeichnis : verzeichnisse) {
    mAuftraege.push_back({std::move(verzeichnis), Stand::offen, std::nullopt, nullptr});
  }
  // The threads start last because they use mAuftraege at once, and a later push_back could move
  // its entries.
  mLister = std::thread(&Nebenlauf::Liste, this);
  mFaden = std::thread(&Nebenlauf::Arbeite, this);
}

Nebenlauf::~Nebenlauf() {
  {
    const std::lock_guard<std::mutex> sperre(mSperre);
    mEnde = true;
  }
  mSignal.notify_all();
  mFaden.join();
  mLister.join();
}

void Nebenlauf::Liste() {
  std::unique_lock<std::mutex> sperre(mSperre);
  for (;;) {
    if (mEnde) return;
    Auftrag* naechster = nullptr;
    for (Auftrag& auftrag : mAuftraege) {
      if (auftrag.Zustand == Stand::offen) {
        naechster = &auftrag;
        break;
      }
    }
    if (naechster == nullptr) return;
    naechster->Zustand = Stand::laeuft;
    const std::string verzeichnis = naechster->Verzeichnis;
    sperre.unlock();
    std::optional<documents::Verzeichnisinhalt> inhalt;
    std::exception_ptr fehler;
    try {
      inhalt.emplace(documents::Verzeichnisinhalt::Lies(verzeichnis));
    } catch (...) {
      fehler = std::current_exception();
    }
    sperre.lock();
    // The vector does not change size after construction, so the pointer is still good.
    naechster->Inhalt = std::move(inhalt);
    naechster->Fehler = fehler;
    naechster->Zustand = Stand::fertig;
    mSignal.notify_all();
  }
}

void Nebenlauf::Arbeite() {
  std::unique_lock<std::mutex> sperre(mSperre);
  for (;;) {
    // A task still in the slot when mEnde is set is run first; the thread returns only once the
    // slot is empty.
    mSignal.wait(sperre, [this] { return mEnde || static_cast<bool>(mAufgabe); });
    if (!mAufgabe) return;
    std::function<void()> aufgabe = std::move(mAufgabe);
    mAufgabe = nullptr;
    sperre.unlock();
    std::exception_ptr fehler;
    try {
      aufgabe();
    } catch (...) {
      fehler = std::current_exception();
    }
    sperre.lock();
    mAufgabeFehler = fehler;
    // The flag stays true from Uebergib until here, so Warte cannot return while the task is still
    // waiting in the slot.
    mAufgabeLaeuft = false;
    mSignal.notify_all();
  }
}

documents::Verzeichnisinhalt Nebenlauf::Hole(const std::string& verzeichnis) {
  std::unique_lock<std::mutex> sperre(mSperre);
  for (Auftrag& auftrag : mAuftraege) {
    // Taken entries are passed over, so a directory asked for once more than it was listed is read
    // afresh below.
    if (auftrag.Verzeichnis != verzeichnis || auftrag.Zustand == Stand::genommen) continue;
    if (auftrag.Zustand == Stand::offen) {
      // Not begun: listed here rather than waiting for the thread.
      auftrag.Zustand = Stand::genommen;
      break;
    }
    mSignal.wait(sperre, [&auftrag] { return auftrag.Zustand == Stand::fertig; });
    auftrag.Zustand = Stand::genommen;
    if (auftrag.Fehler) std::rethrow_exception(auftrag.Fehler);
    documents::Verzeichnisinhalt inhalt = std::move(*auftrag.Inhalt);
    auftrag.Inhalt.reset();
    return inhalt;
  }
  sperre.unlock();
  return documents::Verzeichnisinhalt::Lies(verzeichnis);
}

void Nebenlauf::Uebergib(std::function<void()> aufgabe) {
  {
    const std::lock_guard<std::mutex> sperre(mSperre);
    mAufgabe = std::move(aufgabe);
    mAufgabeLaeuft = true;
    mAufgabeFehler = nullptr;
  }
  mSignal.notify_all();
}

void Nebenlauf::Warte() {
  std::unique_lock<std::mutex> sperre(mSperre);
  mSignal.wait(sperre, [this] { return !mAufgabeLaeuft; });
  if (mAufgabeFehler) {
    const std::exception_ptr fehler = mAufgabeFehler;
    // Cleared before the throw, so a second Warte does not report the same failure again.
    mAufgabeFehler = nullptr;
    std::rethrow_exception(fehler);
  }
}

}  // namespace vk::run
