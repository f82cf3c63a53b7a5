// The few file-system steps the delivery search and the unpacking need beside the check's own
// platform layer: the beginning of a file, joining and comparing paths, the unpacking's paths.
// What the search reads goes through the platform layer, so that it works wherever the check
// does; the rest is written on std::filesystem, with native paths given as UTF-8 (POSIX: the
// bytes themselves).
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/dateisystem.h"

namespace vk::delivery {

/// The std::filesystem form of a native path given as UTF-8.
std::filesystem::path NativerPfad(std::string_view pfad);

/// The native path (UTF-8) of a std::filesystem path.
std::string PfadText(const std::filesystem::path& pfad);

/// At most max bytes from the beginning of a regular file, read through the platform layer;
/// nullopt when it cannot be read.
std::optional<std::string> LiesAnfang(const std::string& pfad, std::size_t max);

/// verzeichnis and name joined by the native separator (none added after one).
std::string HaengeAn(std::string_view verzeichnis, std::string_view name);

/// Whether two native paths name the same existing file or folder.
bool GleicheDatei(const std::string& a, const std::string& b);

/// The system's reason for a failure, in German where it is known (UTF-8).
std::string Grund(const std::error_code& fehler);

}  // namespace vk::delivery
