// A whole file read at once, on systems whose files are read through LeseDatei (the page holds
// its files in the browser and reads them its own way).
#include <cstddef>
#include <string>

#include "platform/dateisystem.h"

namespace vk::platform {

std::string LiesDatei(const std::string& pfad) {
  LeseDatei datei(pfad);
  // Read straight into the result, one byte more than the size, so that the end is seen without
  // a second buffer; a file that grew meanwhile is read on to its end.
  std::string inhalt(static_cast<std::size_t>(datei.Groesse()) + 1, '\0');
  std::size_t gefuellt = 0;
  for (;;) {
    if (gefuellt == inhalt.size()) inhalt.resize(inhalt.size() * 2);
    const std::size_t gelesen = datei.Lies(inhalt.data() + gefuellt, inhalt.size() - gefuellt);
    if (gelesen == 0) break;
    gefuellt += gelesen;
  }
  inhalt.resize(gefuellt);
  return inhalt;
}

}  // namespace vk::platform
