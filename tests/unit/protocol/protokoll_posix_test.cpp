// Saving the protocol to a FIFO or a device, which only POSIX systems name as files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/dateisystem.h"
#include "platform/fehler.h"
#include "protocol/speichern.h"
#include "testhilfen.h"

namespace vk::protocol {
namespace {

TEST(Speichern, ADeviceOrFifoIsWrittenAsNamed) {
  test::TempVerzeichnis tmp;
  const std::string fifo = tmp.Datei("leitung");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(ProtokollPfad(fifo), fifo);
  EXPECT_EQ(ProtokollPfad(tmp.Datei("leitung2")), tmp.Datei("leitung2.txt"));
  if (platform::SonderdateiExistiert("/dev/full")) {
    EXPECT_EQ(ProtokollPfad("/dev/full"), "/dev/full");
    EXPECT_THROW(SpeichereProtokoll("/dev/full", {"x"}), platform::PlattformFehler);
    EXPECT_FALSE(std::filesystem::exists("/dev/full.txt"));
  }
}

}  // namespace
}  // namespace vk::protocol
