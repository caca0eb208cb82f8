#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A letter tree of words made of "A" to "Z": every node knows which letters follow it and
// whether a word ends there. Built once from a sorted list; afterwards it is only read.
// Node 0 is the root; letters are 0 for "A" to 25 for "Z".
class TLetterTree {
 public:
  static constexpr std::uint32_t NoNode = 0xFFFFFFFFu;

  // The words must be sorted, without duplicates, and consist of "A" to "Z" only.
  void Build(const std::vector<std::string>& sortedWords);
  void Clear();

  // The node reached from a node by a letter, or NoNode.
  std::uint32_t Child(std::uint32_t node, int letter) const {
    const std::uint32_t mask = Nodes[node].Letters;
    const std::uint32_t bit = std::uint32_t{1} << letter;
    if ((mask & bit) == 0) return NoNode;
    return Nodes[node].FirstChild + static_cast<std::uint32_t>(std::popcount(mask & (bit - 1)));
  }
  bool EndsWord(std::uint32_t node) const { return (Nodes[node].Letters & WordEnd) != 0; }
  bool Empty() const { return Nodes.size() <= 1 && !EndsWord(0); }
  std::size_t NodesCount() const { return Nodes.size(); }
  std::size_t MemoryBytes() const { return Nodes.capacity() * sizeof(TNode); }

 private:
  static constexpr std::uint32_t WordEnd = std::uint32_t{1} << 31;
  // The children of a node lie side by side, in letter order, from FirstChild on.
  struct TNode {
    std::uint32_t Letters = 0;  // bit n: letter n follows; WordEnd: a word ends here
    std::uint32_t FirstChild = 0;
  };
  void BuildNode(std::uint32_t node, const std::vector<std::string>& words, std::size_t begin,
                 std::size_t end, std::size_t depth);

  std::vector<TNode> Nodes{TNode{}};
};
