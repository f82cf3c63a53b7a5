// The one exception of the core: a platform failure (a file that exists but cannot be read, a
// protocol that cannot be written). Thrown only in platform/, caught by the run and by saving.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace vk::platform {

class PlattformFehler : public std::runtime_error {
 public:
  /// meldung: Windows-1252 text for the error box.
  explicit PlattformFehler(const std::string& meldung) : std::runtime_error(meldung) {}
};

/// German text (Windows-1252) for an errno value, as the error box shows the system's reason.
std::string SystemGrund(int fehlerNummer);

}  // namespace vk::platform
