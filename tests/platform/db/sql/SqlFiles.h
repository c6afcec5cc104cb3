#pragma once
// The statement files kept beside these tests, read from the source tree.
#include <filesystem>
#include <string>

#include "support/Files.h"

namespace tv::test {

inline std::string ReadSqlFile(const std::string& name) {
  return ReadAll(std::filesystem::path(TALLIVAR_SOURCE_DIR) / "tests/platform/db/sql" / name);
}

}  // namespace tv::test
