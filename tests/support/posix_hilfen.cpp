/*
 * Lets a test give up root rights for a while, drains a FIFO in a background thread and creates
 * FIFOs for tests. The thread shares mFertig and mGelesen with its owner, and the text may be read
 * only after the join in Ende(). The destructor calls Ende() too, so the thread never outlives its
 * object.
 */
#include "posix_hilfen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "testhilfen.h"

namespace vk::test {

OhneRootRechte::OhneRootRechte() {
  if (::geteuid() != 0) return;
  constexpr unsigned kNiemand = 65534;
  if (::setegid(kNiemand) != 0 || ::seteuid(kNiemand) != 0) {
    throw std::runtime_error("cannot act as nobody");
  }
  mAktiv = true;
}

OhneRootRechte::~OhneRootRechte() {
  if (mAktiv && (::seteuid(0) != 0 || ::setegid(0) != 0)) std::abort();
}

FifoLeser::FifoLeser(const std::string& pfad, bool langsam)
    : mFd(::open(pfad.c_str(), O_RDONLY | O_NONBLOCK)) {
  if (mFd < 0) throw std::runtime_error("cannot open " + pfad);
  mFaden = std::thread([this, langsam] {
    char puffer[4096];
    for (;;) {
      const bool zuletzt = mFertig;
      const ssize_t n = ::read(mFd, puffer, sizeof(puffer));
      if (n > 0) {
        mGelesen.append(puffer, static_cast<std::size_t>(n));
        if (!langsam) continue;
      } else if (zuletzt) {
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
}

FifoLeser::~FifoLeser() { Ende(); }

std::string FifoLeser::Ende() {
  mFertig = true;
  if (mFaden.joinable()) mFaden.join();
  if (mFd >= 0) ::close(mFd);
  mFd = -1;
  return mGelesen;
}

// Only the owner may open the FIFO, and an existing name makes the creation fail. The destructor
// leaves the file to the temporary directory.
Leitung::Leitung(const TempVerzeichnis& ort, std::string_view name) : mName(name) {
  if (::mkfifo(ort.Datei(name).c_str(), 0600) != 0) throw std::runtime_error("no FIFO");
}

Leitung::~Leitung() = default;

}  // namespace vk::test
