#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// A small letter tree that grows word by word, for the words that join a words list after
// its big tree was built.
class TGrowingLetterTree {
 public:
  static constexpr std::uint32_t NoNode = 0xFFFFFFFFu;

  // The word must consist of "A" to "Z" only.
  void Add(std::string_view word);
  void Clear();
  std::uint32_t Child(std::uint32_t node, int letter) const {
    return Nodes[node].Children[static_cast<std::size_t>(letter)];
  }
  bool EndsWord(std::uint32_t node) const { return Nodes[node].EndsWord; }
  bool Empty() const { return Nodes.size() <= 1; }
  std::size_t MemoryBytes() const { return Nodes.capacity() * sizeof(TNode); }

 private:
  struct TNode {
    TNode() {
      for (auto& child : Children) child = NoNode;
    }
    std::uint32_t Children[26];
    bool EndsWord = false;
  };
  std::vector<TNode> Nodes{TNode{}};
};
