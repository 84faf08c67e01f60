// The variables file's reader on arbitrary bytes (deep nesting included): it never fails, and what
// it reads writes back as one line that reads the same again.
#include "shell/plix_vars.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto list = shell::decodeVariablesFile(text);
  if (list && shell::isVariablesFileInitial(text)) std::abort();
  if (!list) return 0;
  const std::string line = shell::encodeVariablesFile(*list);
  if (line.find('\n') != std::string::npos) std::abort();
  auto again = shell::decodeVariablesFile(line);
  if (!again || *again != *list) std::abort();
  return 0;
}
