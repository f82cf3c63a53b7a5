// The term lists shipped with the program, built into the page's check module.
#pragma once

#include <span>
#include <string_view>

namespace vk::web {

/// The directory under which the built-in lists lie in the page's file system.
inline constexpr std::string_view kEingebauteListen = "Begriffslisten";

struct EingebauteListe {
  std::string_view Name;
  std::string_view Inhalt;
};

/// Every list of data/, under its file name, with its bytes.
std::span<const EingebauteListe> EingebauteBegriffslisten();

}  // namespace vk::web
