#include "TLetterTree.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

#include "engine/rules/TWordsList.h"

TLetterAlphabet::TLetterAlphabet() : TLetterAlphabet(std::array<bool, 256>{}) {}

TLetterAlphabet::TLetterAlphabet(const std::array<bool, 256>& bytes,
                                 const std::array<unsigned char, 256>& fold)
    : Fold(&fold) {
  Codes.fill(static_cast<std::int8_t>(NoLetter));
  for (int letter = 0; letter < 26; ++letter) {
    Codes[static_cast<std::size_t>('A' + letter)] = static_cast<std::int8_t>(letter);
    Codes[static_cast<std::size_t>('a' + letter)] = static_cast<std::int8_t>(letter);
    Letters[static_cast<std::size_t>(letter)] = static_cast<char>('A' + letter);
  }
  Size = 26;
  for (std::size_t byte = 0x80; byte < 256 && Size < MaxLetters; ++byte) {
    if (!bytes[byte] || fold[byte] != byte) continue;
    Codes[byte] = static_cast<std::int8_t>(Size);
    Letters[static_cast<std::size_t>(Size)] = static_cast<char>(byte);
    ++Size;
  }
  // Every other byte takes the code of the letter it folds to (in Turkish, "i" that of "İ").
  for (std::size_t byte = 0; byte < 256; ++byte) {
    if (fold[byte] != byte) Codes[byte] = Codes[fold[byte]];
  }
}

int TLetterTree::CountBits(std::uint64_t bits) {
  int count = 0;
  for (; bits != 0; bits &= bits - 1) ++count;
  return count;
}

void TLetterTree::Clear() {
  NarrowNodes.assign(1, TNarrowNode{});
  Wide.clear();
  Wide.shrink_to_fit();
}

struct TLetterTree::TSource {
  const TLetterAlphabet& Alphabet;
  const TWordsList& List;
  const std::vector<std::uint32_t>& Entries;
  const std::vector<std::uint8_t>& Common;
  const std::vector<char>& After;
  const std::uint64_t* Prefixes;
  std::size_t Length(std::size_t i) const { return List.Entry(Entries[i]).size(); }
  int Code(std::size_t i, std::size_t depth) const {
    if (Prefixes != nullptr && depth < 8) {
      return Alphabet.Code(static_cast<char>(Prefixes[i] >> (56 - 8 * depth)));
    }
    return Alphabet.Code(List.Entry(Entries[i])[depth]);
  }
};

void TLetterTree::Build(const TLetterAlphabet& alphabet, const TWordsList& list,
                        const std::vector<std::uint32_t>& entries,
                        const std::vector<std::uint8_t>& common, const std::vector<char>& after,
                        std::size_t nodesCount, const std::vector<std::uint64_t>* prefixes) {
  const TSource source{alphabet, list, entries, common, after,
                       prefixes != nullptr ? prefixes->data() : nullptr};
  auto build = [&](auto& nodes) {
    nodes.clear();
    // The wide layout takes a slot more for every node followed by letters from the 33rd
    // on: some room for them.
    const std::size_t count = std::max<std::size_t>(nodesCount, 1);
    if constexpr (std::is_same_v<std::remove_reference_t<decltype(nodes)>, std::vector<TWideNode>>) {
      nodes.reserve(count + count / 8);
    }
    nodes.resize(count);
    Used = 1;
    if (!entries.empty()) BuildNode(nodes, 0, source, 0, entries.size(), 0);
    nodes.resize(Used);
    if (nodes.capacity() > Used + Used / 4) nodes.shrink_to_fit();
  };
  if (alphabet.Count() <= 32) {
    Wide.clear();
    Wide.shrink_to_fit();
    build(NarrowNodes);
  } else {
    NarrowNodes.clear();
    NarrowNodes.shrink_to_fit();
    build(Wide);
  }
}

// The letters that follow a node; in the wide layout, letters from the 33rd on take the
// next free slot, before the node's first child.
template <class Node>
void TLetterTree::SetLetters(std::vector<Node>& nodes, std::uint32_t node, std::uint64_t letters) {
  nodes[node].Low = static_cast<std::uint32_t>(letters);
  if constexpr (std::is_same_v<Node, TWideNode>) {
    if ((letters >> 32) != 0) {
      if (Used + 1 > nodes.size()) nodes.resize(Used + 1);
      nodes[Used].Low = static_cast<std::uint32_t>(letters >> 32);
      ++Used;
      nodes[node].First |= TWideNode::HasHigh;
    }
  }
}

// The words from begin to end share their first depth letters, the path to the node. The
// words that follow one letter further lie together; a group begins where a word shares
// no more than depth letters with the one before.
template <class Node>
void TLetterTree::BuildNode(std::vector<Node>& nodes, std::uint32_t node, const TSource& source,
                            std::size_t begin, std::size_t end, std::size_t depth) {
  if (source.Length(begin) == depth) {
    nodes[node].First |= WordEnd;
    ++begin;
  }
  if (begin == end) {
    nodes[node].First |= static_cast<std::uint32_t>(Used);
    return;
  }
  // One word left: the rest of it is a chain of nodes with a child each, made in a loop.
  if (end - begin == 1) {
    const std::string_view word = source.List.Entry(source.Entries[begin]);
    for (; depth < word.size(); ++depth) {
      SetLetters(nodes, node, std::uint64_t{1} << source.Alphabet.Code(word[depth]));
      nodes[node].First |= static_cast<std::uint32_t>(Used);
      node = static_cast<std::uint32_t>(Used++);
      if (Used > nodes.size()) nodes.resize(Used);
    }
    nodes[node].First |= WordEnd | static_cast<std::uint32_t>(Used);
    return;
  }
  std::array<std::uint32_t, TLetterAlphabet::MaxLetters + 1> groups;
  std::size_t count = 0;
  groups[count++] = static_cast<std::uint32_t>(begin);
  const std::uint8_t* const common = source.Common.data();
  std::size_t i = begin + 1;
  if constexpr (std::endian::native == std::endian::little) {
    // Eight at a time: the bytes equal to depth are those that become 0 in the exclusive or.
    constexpr std::uint64_t Ones = 0x0101010101010101ull;
    constexpr std::uint64_t Low7 = 0x7F * Ones;
    const std::uint64_t depths = depth * Ones;
    for (; i + 8 <= end; i += 8) {
      std::uint64_t bytes;
      std::memcpy(&bytes, common + i, 8);
      const std::uint64_t differ = bytes ^ depths;
      for (std::uint64_t same = ~(((differ & Low7) + Low7) | differ | Low7); same != 0;
           same &= same - 1) {
        groups[count++] = static_cast<std::uint32_t>(i + static_cast<std::size_t>(std::countr_zero(same)) / 8);
      }
    }
  }
  for (; i < end; ++i) {
    groups[count] = static_cast<std::uint32_t>(i);
    count += common[i] == depth;
  }
  groups[count] = static_cast<std::uint32_t>(end);
  // The first group's word was read just now; the others begin where their word parts
  // from the one before, at the letter kept for it.
  std::uint64_t letters = std::uint64_t{1} << source.Code(begin, depth);
  for (std::size_t group = 1; group < count; ++group) {
    letters |= std::uint64_t{1} << source.Alphabet.Code(source.After[groups[group]]);
  }
  SetLetters(nodes, node, letters);
  const auto first = static_cast<std::uint32_t>(Used);
  nodes[node].First |= first;
  Used += count;
  if (Used > nodes.size()) nodes.resize(Used);
  for (std::size_t group = 0; group < count; ++group) {
    BuildNode(nodes, first + static_cast<std::uint32_t>(group), source, groups[group],
              groups[group + 1], depth + 1);
  }
}
