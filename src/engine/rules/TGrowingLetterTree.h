#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A small letter tree that grows word by word, for the words that join a words list after
// its big tree was built. Letters are the codes of the big tree's alphabet (0 to 63).
class TGrowingLetterTree {
 public:
  static constexpr std::uint32_t NoNode = 0xFFFFFFFFu;

  // The word as letter codes.
  void Add(const std::vector<int>& codes);
  void Clear();
  std::uint64_t Mask(std::uint32_t node) const { return Nodes[node].Letters; }
  std::uint32_t ChildAt(std::uint32_t node, int rank) const {
    return Nodes[node].Children[static_cast<std::size_t>(rank)];
  }
  std::uint32_t Child(std::uint32_t node, int letter) const;
  bool EndsWord(std::uint32_t node) const { return Nodes[node].EndsWord; }
  bool Empty() const { return Nodes.size() <= 1; }
  std::size_t MemoryBytes() const;

 private:
  struct TNode {
    std::uint64_t Letters = 0;
    bool EndsWord = false;
    std::vector<std::uint32_t> Children;  // in letter order
  };
  std::vector<TNode> Nodes{TNode{}};
};
