/*
 * Stores words as paths from node 0, with nodes linked by index into one vector. A node's bit mask
 * tells which letters follow it, and its children lie in letter order, so counting the lower bits
 * gives a child's place.
 */
#include "TGrowingLetterTree.h"

#include "engine/rules/TLetterTree.h"

// One blank node remains as the root that Add starts from.
void TGrowingLetterTree::Clear() { Nodes.assign(1, TNode{}); }

std::uint32_t TGrowingLetterTree::Child(std::uint32_t node, int letter) const {
  const std::uint64_t bit = std::uint64_t{1} << letter;
  if ((Nodes[node].Letters & bit) == 0) return NoNode;
  // With letters 0, 2 and 5 present, letter 5 has two lower bits set, so its child is at rank 2.
  return ChildAt(node, TLetterTree::CountBits(Nodes[node].Letters & (bit - 1)));
}

void TGrowingLetterTree::Add(const std::vector<int>& codes) {
  std::uint32_t node = 0;
  for (const int letter : codes) {
    std::uint32_t child = Child(node, letter);
    if (child == NoNode) {
      child = static_cast<std::uint32_t>(Nodes.size());
      const std::uint64_t bit = std::uint64_t{1} << letter;
      const int rank = TLetterTree::CountBits(Nodes[node].Letters & (bit - 1));
      Nodes[node].Letters |= bit;
      Nodes[node].Children.insert(Nodes[node].Children.begin() + rank, child);
      // Appending gives the new node the index stored above; it may move the vector, so nodes are
      // reached by index, not by a kept reference.
      Nodes.emplace_back();
    }
    node = child;
  }
  Nodes[node].EndsWord = true;
}

std::size_t TGrowingLetterTree::MemoryBytes() const {
  std::size_t bytes = Nodes.capacity() * sizeof(TNode);
  for (const TNode& node : Nodes) bytes += node.Children.capacity() * sizeof(std::uint32_t);
  return bytes;
}
