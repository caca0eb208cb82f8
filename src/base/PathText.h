#pragma once

#include <string>

// Path texts. Windows style: "\" delimits, ":" ends a drive, "/" is an ordinary character.
// Native style (POSIX): "/" delimits and there are no drives.
enum class TPathStyle { Windows, Posix };

#ifdef _WIN32
inline constexpr TPathStyle NativePathStyle = TPathStyle::Windows;
#else
inline constexpr TPathStyle NativePathStyle = TPathStyle::Posix;
#endif

char PathDelimiter(TPathStyle style = NativePathStyle);

// The path in folder form (ending with the delimiter); the empty text stays empty.
std::string AddPathDelimiter(const std::string& path, TPathStyle style = NativePathStyle);
// Two or more characters ending with the drive delimiter; never in the POSIX style.
bool IsDrive(const std::string& path, TPathStyle style = NativePathStyle);
// Up to and including the last delimiter (or drive colon); empty for a bare drive.
std::string ExtractDirectory(const std::string& path, TPathStyle style = NativePathStyle);
// After the last delimiter (or drive colon); a bare drive is its own name.
std::string ExtractName(const std::string& path, TPathStyle style = NativePathStyle);
// From the last "." of the name part, dot included; empty when the name has none.
std::string ExtractExtension(const std::string& path, TPathStyle style = NativePathStyle);
// The name part without its extension.
std::string RemoveExtension(const std::string& name, TPathStyle style = NativePathStyle);
