#include "TLetterTree.h"

void TLetterTree::Clear() { Nodes.assign(1, TNode{}); }

void TLetterTree::Build(const std::vector<std::string>& sortedWords) {
  Nodes.assign(1, TNode{});
  if (sortedWords.empty()) return;
  BuildNode(0, sortedWords, 0, sortedWords.size(), 0);
  Nodes.shrink_to_fit();
}

// The words from begin to end share their first depth letters, the path to the node.
void TLetterTree::BuildNode(std::uint32_t node, const std::vector<std::string>& words,
                            std::size_t begin, std::size_t end, std::size_t depth) {
  if (words[begin].size() == depth) {
    Nodes[node].Letters |= WordEnd;
    ++begin;
  }
  std::uint32_t letters = 0;
  for (std::size_t i = begin; i < end; ++i) {
    letters |= std::uint32_t{1} << (words[i][depth] - 'A');
  }
  const auto first = static_cast<std::uint32_t>(Nodes.size());
  Nodes[node].Letters |= letters;
  Nodes[node].FirstChild = first;
  Nodes.resize(Nodes.size() + static_cast<std::size_t>(std::popcount(letters)));
  std::uint32_t child = first;
  std::size_t i = begin;
  while (i < end) {
    const char letter = words[i][depth];
    std::size_t next = i + 1;
    while (next < end && words[next][depth] == letter) ++next;
    BuildNode(child++, words, i, next, depth + 1);
    i = next;
  }
}
