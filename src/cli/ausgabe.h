// Writing the protocol to standard output while the check runs.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "protocol/protokoll.h"

namespace vk::cli {

/// Writes protocol lines to a stream as UTF-8, each ended by "\n", as they come; keeps a copy of
/// them when the protocol is also to be saved.
class Protokollausgabe : public protocol::Zeilenabnehmer {
 public:
  /// behalten: where the lines written are kept as well, or nullptr.
  Protokollausgabe(std::FILE* ziel, protocol::Zeilenliste* behalten)
      : mZiel(ziel), mBehalten(behalten) {}

  void Nimm(const protocol::Zeilenliste& zeilen) override;
  /// Writes lines without keeping them.
  void Schreibe(const protocol::Zeilenliste& zeilen);
  /// Whether any line was written.
  [[nodiscard]] bool Geschrieben() const { return mGeschrieben; }

 private:
  std::FILE* mZiel;
  protocol::Zeilenliste* mBehalten;
  std::string mPuffer;
  bool mGeschrieben = false;

  void Leere();
};

}  // namespace vk::cli
