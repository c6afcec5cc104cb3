#pragma once
// Reading a whole file in the tests that do not link the application's test support.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tv::test {

// The file's bytes; empty when it cannot be read.
inline std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace tv::test
