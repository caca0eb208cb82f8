/*
 * Splits and joins path texts by delimiter without touching the file system. The extension
 * functions build on the name split, and a bare drive such as "C:" is tested first, because its
 * colon would otherwise count as a cut.
 */
#include "PathText.h"

namespace {
const char* Separators(TPathStyle style) { return style == TPathStyle::Windows ? "\\:" : "/"; }
}  // namespace

char PathDelimiter(TPathStyle style) { return style == TPathStyle::Windows ? '\\' : '/'; }

std::string AddPathDelimiter(const std::string& path, TPathStyle style) {
  if (path.empty()) return path;
  const char delimiter = PathDelimiter(style);
  return path.back() == delimiter ? path : path + delimiter;
}

bool IsDrive(const std::string& path, TPathStyle style) {
  return style == TPathStyle::Windows && path.size() >= 2 && path.back() == ':';
}

std::string ExtractDirectory(const std::string& path, TPathStyle style) {
  if (IsDrive(path, style)) return {};
  // The cut falls at the last delimiter of either kind: in Windows style "C:a.txt" gives "C:", and
  // "C:\d\a.txt" gives "C:\d\".
  const auto cut = path.find_last_of(Separators(style));
  return cut == std::string::npos ? std::string{} : path.substr(0, cut + 1);
}

std::string ExtractName(const std::string& path, TPathStyle style) {
  if (IsDrive(path, style)) return path;
  const auto cut = path.find_last_of(Separators(style));
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string ExtractExtension(const std::string& path, TPathStyle style) {
  const std::string name = ExtractName(path, style);
  if (IsDrive(path, style)) return {};
  // Only the last dot counts: "a.tar.gz" gives ".gz", and ".profile" is all extension.
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? std::string{} : name.substr(dot);
}

std::string RemoveExtension(const std::string& name, TPathStyle style) {
  const std::string extension = ExtractExtension(name, style);
  // Cuts from the end of the whole argument, so a directory in front stays.
  return name.substr(0, name.size() - extension.size());
}
