#include "SystemText.h"

#include <system_error>

std::string TrimSystemMessage(std::string message) {
  if (message.size() > 256) message.resize(256);
  while (!message.empty()) {
    const auto last = static_cast<unsigned char>(message.back());
    if (last == ' ' || last == '.' || last < 0x20 || last == 0x7F) {
      message.pop_back();
    } else {
      break;
    }
  }
  return message;
}

std::string GetSystemErrorText(int code) {
  std::string message = std::system_category().message(code);
  // The C library names codes it does not know "Unknown error N".
  if (message.rfind("Unknown error", 0) == 0) return {};
  return TrimSystemMessage(std::move(message));
}
