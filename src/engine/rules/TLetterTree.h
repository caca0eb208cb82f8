#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/Text.h"

class TWordsList;

// The letters of an index: "A" to "Z" are codes 0 to 25, and up to 38 more single bytes from
// 0x80 up (the letters of a code page) follow in byte order, so that the order of the codes
// is that of the bytes. Either case of a letter has its code, as the words list's fold table
// (its code page's case) folds them; a letter reads in upper case.
class TLetterAlphabet {
 public:
  static constexpr int MaxLetters = 64;
  static constexpr int NoLetter = -1;

  // "A" to "Z" only.
  TLetterAlphabet();
  // "A" to "Z" and the upper-case bytes from 0x80 up that are marked, the lowest first while
  // there is room; the fold table says which bytes are upper case and what each folds to.
  explicit TLetterAlphabet(const std::array<bool, 256>& bytes,
                           const std::array<unsigned char, 256>& fold = AnsiFoldTable);

  // True for the bytes that may be letters of a word: ASCII letters and bytes from 0x80 up.
  static bool IsLetterByte(char letter) {
    const auto byte = static_cast<unsigned char>(letter);
    return byte >= 0x80 || ((byte | 0x20u) >= 'a' && (byte | 0x20u) <= 'z');
  }
  // The letter in upper case.
  char Folded(char letter) const {
    return static_cast<char>((*Fold)[static_cast<unsigned char>(letter)]);
  }
  const std::array<unsigned char, 256>& FoldTable() const { return *Fold; }

  int Code(char letter) const { return Codes[static_cast<unsigned char>(letter)]; }
  // The letter of a code, "A" to "Z" in upper case.
  char Letter(int code) const { return Letters[static_cast<std::size_t>(code)]; }
  int Count() const { return Size; }
  bool Full() const { return Size == MaxLetters; }

 private:
  const std::array<unsigned char, 256>* Fold = &AnsiFoldTable;
  std::array<std::int8_t, 256> Codes{};
  std::array<char, MaxLetters> Letters{};
  int Size = 0;
};

// A letter tree of words: every node knows which letter codes follow it (a mask of up to 64
// bits) and whether a word ends there. Built once from sorted words; afterwards only read.
// Node 0 is the root.
class TLetterTree {
 public:
  static constexpr std::uint32_t NoNode = 0xFFFFFFFFu;

  // The entries of the list at the indexes given, each made of the alphabet's letters, 2 to
  // 30 long, in the order of their codes and without two that read alike; common[i], how
  // many letters entry i shares from the start with entry i - 1 (common[0] is 0), and
  // after[i] the letter of entry i that follows them; nodesCount, how many nodes they make,
  // the root included.
  void Build(const TLetterAlphabet& alphabet, const TWordsList& list,
             const std::vector<std::uint32_t>& entries, const std::vector<std::uint8_t>& common,
             const std::vector<char>& after, std::size_t nodesCount);
  void Clear();

  std::uint64_t Mask(std::uint32_t node) const {
    return Nodes[node].Low | std::uint64_t{Nodes[node].High} << 32;
  }
  // The child of a node reached by the letter that is rank letters after its first.
  std::uint32_t ChildAt(std::uint32_t node, int rank) const {
    return (Nodes[node].First & ~WordEnd) + static_cast<std::uint32_t>(rank);
  }
  // The node reached from a node by a letter code, or NoNode.
  std::uint32_t Child(std::uint32_t node, int letter) const {
    const std::uint64_t mask = Mask(node);
    const std::uint64_t bit = std::uint64_t{1} << letter;
    if ((mask & bit) == 0) return NoNode;
    return ChildAt(node, CountBits(mask & (bit - 1)));
  }
  bool EndsWord(std::uint32_t node) const { return (Nodes[node].First & WordEnd) != 0; }
  bool Empty() const { return Nodes.size() <= 1 && !EndsWord(0); }
  std::size_t NodesCount() const { return Nodes.size(); }
  std::size_t MemoryBytes() const { return Nodes.capacity() * sizeof(TNode); }

  static int CountBits(std::uint64_t bits);

 private:
  static constexpr std::uint32_t WordEnd = std::uint32_t{1} << 31;
  // The children of a node lie side by side, in letter order, from its first child on.
  struct TNode {
    std::uint32_t Low = 0;   // letters 0 to 31 that follow
    std::uint32_t High = 0;  // letters 32 to 63
    std::uint32_t First = 0;  // the first child; WordEnd: a word ends here
  };
  struct TSource;
  void BuildNode(std::uint32_t node, const TSource& source, std::size_t begin, std::size_t end,
                 std::size_t depth);

  std::vector<TNode> Nodes{TNode{}};
  std::size_t Used = 1;  // while building
};
