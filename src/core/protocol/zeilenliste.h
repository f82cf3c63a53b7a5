// The lines of a protocol in one buffer: the bytes of all lines one after the other and where each
// line ends. A protocol of millions of lines costs little more than its bytes and one number per
// line, and it reads like a list of strings: size(), operator[] giving a std::string_view,
// range-for.
#pragma once

#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vk::protocol {

class Zeilenliste {
 public:
  /// A random-access iterator over the lines; it yields std::string_view.
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using iterator_concept = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using reference = std::string_view;
    using pointer = void;

    const_iterator() = default;
    const_iterator(const Zeilenliste* liste, std::size_t index) : mListe(liste), mIndex(index) {}

    std::string_view operator*() const { return (*mListe)[mIndex]; }
    std::string_view operator[](difference_type n) const {
      return (*mListe)[static_cast<std::size_t>(static_cast<difference_type>(mIndex) + n)];
    }
    const_iterator& operator++() {
      ++mIndex;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator alt = *this;
      ++mIndex;
      return alt;
    }
    const_iterator& operator--() {
      --mIndex;
      return *this;
    }
    const_iterator operator--(int) {
      const_iterator alt = *this;
      --mIndex;
      return alt;
    }
    const_iterator& operator+=(difference_type n) {
      mIndex = static_cast<std::size_t>(static_cast<difference_type>(mIndex) + n);
      return *this;
    }
    const_iterator& operator-=(difference_type n) { return *this += -n; }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return static_cast<difference_type>(a.mIndex) - static_cast<difference_type>(b.mIndex);
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) {
      return a.mIndex == b.mIndex;
    }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
      return a.mIndex <=> b.mIndex;
    }

   private:
    const Zeilenliste* mListe = nullptr;
    std::size_t mIndex = 0;
  };
  using iterator = const_iterator;
  using value_type = std::string_view;
  using reference = std::string_view;
  using const_reference = std::string_view;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;

  Zeilenliste() = default;
  Zeilenliste(std::initializer_list<std::string_view> zeilen) {
    for (const std::string_view zeile : zeilen) push_back(zeile);
  }
  explicit Zeilenliste(const std::vector<std::string>& zeilen) {
    for (const std::string& zeile : zeilen) push_back(zeile);
  }

  [[nodiscard]] std::size_t size() const { return mEnden.size(); }
  [[nodiscard]] bool empty() const { return mEnden.empty(); }
  [[nodiscard]] std::string_view operator[](std::size_t i) const {
    const std::size_t anfang = i == 0 ? 0 : mEnden[i - 1];
    return std::string_view(mText).substr(anfang, mEnden[i] - anfang);
  }
  [[nodiscard]] std::string_view at(std::size_t i) const {
    if (i >= size()) throw std::out_of_range("Zeilenliste::at");
    return (*this)[i];
  }
  [[nodiscard]] std::string_view front() const { return (*this)[0]; }
  [[nodiscard]] std::string_view back() const { return (*this)[size() - 1]; }
  [[nodiscard]] const_iterator begin() const { return {this, 0}; }
  [[nodiscard]] const_iterator end() const { return {this, size()}; }

  /// The bytes of all lines one after the other, without line ends.
  [[nodiscard]] std::string_view Text() const { return mText; }

  /// Appends one line (it may hold any byte).
  void push_back(std::string_view zeile) {
    mText.append(zeile);
    mEnden.push_back(mText.size());
  }
  void emplace_back(std::string_view zeile = {}) { push_back(zeile); }
  /// Appends one line joined from its pieces.
  void HaengeAn(std::initializer_list<std::string_view> teile) {
    for (const std::string_view teil : teile) mText.append(teil);
    mEnden.push_back(mText.size());
  }
  /// Appends every line of andere.
  void HaengeAn(const Zeilenliste& andere) {
    const std::size_t basis = mText.size();
    mText.append(andere.mText);
    mEnden.reserve(mEnden.size() + andere.mEnden.size());
    for (const std::size_t ende : andere.mEnden) mEnden.push_back(basis + ende);
  }

  /// Replaces anzahl lines from line ab on by the lines of neu.
  void Ersetze(std::size_t ab, std::size_t anzahl, const Zeilenliste& neu) {
    Zeilenliste ergebnis;
    ergebnis.reserve(size() - anzahl + neu.size(), mText.size() + neu.mText.size());
    for (std::size_t i = 0; i < ab; ++i) ergebnis.push_back((*this)[i]);
    ergebnis.HaengeAn(neu);
    for (std::size_t i = ab + anzahl; i < size(); ++i) ergebnis.push_back((*this)[i]);
    *this = std::move(ergebnis);
  }

  void clear() {
    mText.clear();
    mEnden.clear();
  }
  /// Room for so many lines of so many bytes in all.
  void reserve(std::size_t zeilen, std::size_t bytes) {
    mEnden.reserve(zeilen);
    mText.reserve(bytes);
  }

  /// A copy as separate strings.
  [[nodiscard]] std::vector<std::string> Kopie() const {
    std::vector<std::string> kopie;
    kopie.reserve(size());
    for (const std::string_view zeile : *this) kopie.emplace_back(zeile);
    return kopie;
  }

  friend bool operator==(const Zeilenliste& a, const Zeilenliste& b) {
    return a.mEnden == b.mEnden && a.mText == b.mText;
  }
  friend bool operator==(const Zeilenliste& a, const std::vector<std::string>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < b.size(); ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }

 private:
  std::string mText;
  // End of each line in mText; a line begins where the one before it ends.
  std::vector<std::size_t> mEnden;
};

}  // namespace vk::protocol
