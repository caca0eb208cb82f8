#include "TGrowingLetterTree.h"

void TGrowingLetterTree::Clear() { Nodes.assign(1, TNode{}); }

void TGrowingLetterTree::Add(std::string_view word) {
  std::uint32_t node = 0;
  for (const char letter : word) {
    const auto index = static_cast<std::size_t>(letter - 'A');
    if (Nodes[node].Children[index] == NoNode) {
      Nodes[node].Children[index] = static_cast<std::uint32_t>(Nodes.size());
      Nodes.emplace_back();
    }
    node = Nodes[node].Children[index];
  }
  Nodes[node].EndsWord = true;
}
