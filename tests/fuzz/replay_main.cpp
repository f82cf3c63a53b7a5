// Runs a fuzz target over the files of a corpus: every file once, in name order.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "fuzz_hilfen.h"

// Directories are searched recursively, and any other argument is taken as a file. A broken
// invariant aborts inside the target, so the closing message is reached only after all inputs have
// returned.
int main(int argc, char** argv) {
  std::vector<std::filesystem::path> dateien;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path pfad = argv[i];
    if (std::filesystem::is_directory(pfad)) {
      for (const auto& e : std::filesystem::recursive_directory_iterator(pfad)) {
        if (e.is_regular_file()) dateien.push_back(e.path());
      }
    } else {
      dateien.push_back(pfad);
    }
  }
  std::sort(dateien.begin(), dateien.end());
  for (const auto& pfad : dateien) {
    std::ifstream datei(pfad, std::ios::binary);
    const std::vector<char> inhalt((std::istreambuf_iterator<char>(datei)),
                                   std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(inhalt.data()), inhalt.size());
  }
  std::cout << dateien.size() << " Eingaben ohne Befund\n";
  std::filesystem::remove_all(vk::fuzz::ArbeitsVerzeichnis());
  // An empty corpus gives status 1, so that a run which tested nothing does not count as passed.
  return dateien.empty() ? 1 : 0;
}
