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

// The nodes of a letter tree as the search reads them: Node is one of the tree's two
// layouts.
template <class Node>
class TLetterTreeView {
 public:
  explicit TLetterTreeView(const Node* nodes) : Nodes(nodes) {}
  std::uint64_t Mask(std::uint32_t node) const { return Node::LettersAt(Nodes, node); }
  std::uint32_t ChildAt(std::uint32_t node, int rank) const {
    return (Nodes[node].First & Node::FirstBits) + static_cast<std::uint32_t>(rank);
  }
  bool EndsWord(std::uint32_t node) const { return (Nodes[node].First & Node::WordEnd) != 0; }
  // Asks for the node to be read into the cache, for a look at it soon.
  void Prefetch(std::uint32_t node) const { __builtin_prefetch(Nodes + node); }

 private:
  const Node* Nodes;
};

// A letter tree of words: every node knows which letter codes follow it (a mask of up to 64
// bits) and whether a word ends there. Built once from sorted words; afterwards only read.
// Node 0 is the root. An alphabet of at most 32 letters has nodes of half the masks, so
// that more of the tree stays in the cache.
class TLetterTree {
 public:
  static constexpr std::uint32_t NoNode = 0xFFFFFFFFu;
  static constexpr std::uint32_t WordEnd = std::uint32_t{1} << 31;

  // The children of a node lie side by side, in letter order, from its first child on.
  // Either layout keeps a node in 8 bytes.
  struct TNarrowNode {
    static constexpr std::uint32_t WordEnd = TLetterTree::WordEnd;
    static constexpr std::uint32_t FirstBits = ~WordEnd;
    std::uint32_t Low = 0;    // letters 0 to 31 that follow
    std::uint32_t First = 0;  // the first child; WordEnd: a word ends here
    static std::uint64_t LettersAt(const TNarrowNode* nodes, std::uint32_t node) {
      return nodes[node].Low;
    }
  };
  // For up to 64 letters: a node followed by letters 32 to 63 has them in the slot before
  // its first child.
  struct TWideNode {
    static constexpr std::uint32_t WordEnd = TLetterTree::WordEnd;
    static constexpr std::uint32_t HasHigh = std::uint32_t{1} << 30;
    static constexpr std::uint32_t FirstBits = ~(WordEnd | HasHigh);
    std::uint32_t Low = 0;
    std::uint32_t First = 0;
    static std::uint64_t LettersAt(const TWideNode* nodes, std::uint32_t node) {
      const TWideNode& at = nodes[node];
      std::uint64_t letters = at.Low;
      if ((at.First & HasHigh) != 0) {
        letters |= std::uint64_t{nodes[(at.First & FirstBits) - 1].Low} << 32;
      }
      return letters;
    }
  };
  using TNarrowView = TLetterTreeView<TNarrowNode>;
  using TWideView = TLetterTreeView<TWideNode>;

  // The entries of the list at the indexes given, each made of the alphabet's letters, 2 to
  // 30 long, in the order of their codes and without two that read alike; common[i], how
  // many letters entry i shares from the start with entry i - 1 (common[0] is 0), and
  // after[i] the letter of entry i that follows them; nodesCount, how many nodes they make,
  // the root included; prefixes, if given, the first eight letters of every entry in upper
  // case, one byte each from the highest, 0 past the end.
  void Build(const TLetterAlphabet& alphabet, const TWordsList& list,
             const std::vector<std::uint32_t>& entries, const std::vector<std::uint8_t>& common,
             const std::vector<char>& after, std::size_t nodesCount,
             const std::vector<std::uint64_t>* prefixes = nullptr);
  void Clear();

  bool Narrow() const { return Wide.empty(); }
  TNarrowView NarrowView() const { return TNarrowView(NarrowNodes.data()); }
  TWideView WideView() const { return TWideView(Wide.data()); }

  std::uint64_t Mask(std::uint32_t node) const {
    return Narrow() ? NarrowView().Mask(node) : WideView().Mask(node);
  }
  // The child of a node reached by the letter that is rank letters after its first.
  std::uint32_t ChildAt(std::uint32_t node, int rank) const {
    return Narrow() ? NarrowView().ChildAt(node, rank) : WideView().ChildAt(node, rank);
  }
  // The node reached from a node by a letter code, or NoNode.
  std::uint32_t Child(std::uint32_t node, int letter) const {
    const std::uint64_t mask = Mask(node);
    const std::uint64_t bit = std::uint64_t{1} << letter;
    if ((mask & bit) == 0) return NoNode;
    return ChildAt(node, CountBits(mask & (bit - 1)));
  }
  bool EndsWord(std::uint32_t node) const {
    return Narrow() ? NarrowView().EndsWord(node) : WideView().EndsWord(node);
  }
  bool Empty() const { return NodesCount() <= 1 && !EndsWord(0); }
  std::size_t NodesCount() const { return Narrow() ? NarrowNodes.size() : Wide.size(); }
  std::size_t MemoryBytes() const {
    return NarrowNodes.capacity() * sizeof(TNarrowNode) + Wide.capacity() * sizeof(TWideNode);
  }

  static int CountBits(std::uint64_t bits);

 private:
  struct TSource;
  template <class Node>
  void SetLetters(std::vector<Node>& nodes, std::uint32_t node, std::uint64_t letters);
  template <class Node>
  void BuildNode(std::vector<Node>& nodes, std::uint32_t node, const TSource& source,
                 std::size_t begin, std::size_t end, std::size_t depth);

  std::vector<TNarrowNode> NarrowNodes{TNarrowNode{}};
  std::vector<TWideNode> Wide;
  std::size_t Used = 1;  // while building
};
