#pragma once
// The common-SQL check over tokens already read, for a pass that reads the text once for both.
#include <optional>
#include <string>
#include <vector>

#include "platform/db/sql/Lexer.h"

namespace tv::db::sql {

// As OutsidePortableSql, for the text's tokens.
std::optional<std::string> OutsidePortable(const std::vector<Token>& toks);

}  // namespace tv::db::sql
