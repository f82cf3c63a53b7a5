// A private scratch folder for a delivery unpacked from a zip file, removed with everything in
// it when the object goes.
#pragma once

#include <memory>
#include <string>

namespace vk::delivery {

class Arbeitsordner {
 public:
  /// Creates a new folder, readable only by its owner, in the system's folder for temporary
  /// files. When none can be made: nullptr, and meldung (UTF-8) says why.
  static std::unique_ptr<Arbeitsordner> Erzeuge(std::string& meldung);
  ~Arbeitsordner();
  Arbeitsordner(const Arbeitsordner&) = delete;
  Arbeitsordner& operator=(const Arbeitsordner&) = delete;

  /// Its native path, without a trailing separator.
  [[nodiscard]] const std::string& Pfad() const { return mPfad; }

 private:
  explicit Arbeitsordner(std::string pfad) : mPfad(std::move(pfad)) {}
  std::string mPfad;
};

}  // namespace vk::delivery
