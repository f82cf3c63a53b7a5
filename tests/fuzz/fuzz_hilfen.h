// Shared pieces of the fuzz targets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace vk::fuzz {

/// Stops the run with a message when an invariant does not hold.
#define VK_FUZZ_PRUEFE(bedingung)                                                             \
  do {                                                                                        \
    if (!(bedingung)) {                                                                       \
      std::fprintf(stderr, "invariant failed: %s (%s:%d)\n", #bedingung, __FILE__, __LINE__); \
      std::abort();                                                                           \
    }                                                                                         \
  } while (false)

/// A private directory for the files a target writes, made once per process.
const std::string& ArbeitsVerzeichnis();

/// Writes bytes to a file in the working directory and returns its path.
std::string SchreibeDatei(std::string_view name, std::string_view inhalt);

}  // namespace vk::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse);
