// Loading a term list that exists but cannot be read: POSIX permissions.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fehler.h"
#include "posix_hilfen.h"
#include "terms/begriffslisten.h"
#include "testhilfen.h"

namespace vk::terms {
namespace {

TEST(LadeBegriffslisten, UnreadableFileRaisesThePlatformFailure) {
  test::TempVerzeichnis tmp;
  const auto pfad = tmp.Schreibe("Liste_Datierungen.csv", "KodeNr;Begriff\r\n");
  std::filesystem::permissions(pfad, std::filesystem::perms::none);
  const test::OhneRootRechte ohneRoot;
  Begriffslisten listen;
  EXPECT_THROW(LadeBegriffslisten(listen, tmp.Pfad().string(), false, false),
               platform::PlattformFehler);
}

}  // namespace
}  // namespace vk::terms
