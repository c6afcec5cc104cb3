#pragma once
// The one check of a value each engine's Bind makes before the value reaches the books.
#include <string>

#include "platform/db/Engine.h"

namespace tv::db {

// Refuses a NaN or an infinite number bound as parameter i of `sql`: the file would keep it as
// NULL or 0 and the server as a value its sums cannot read. The error names the column the value
// goes to when the statement says it.
void RequireFiniteValue(const std::string& sql, int i, const Cell& c);

}  // namespace tv::db
