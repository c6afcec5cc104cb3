#pragma once
// Moved with the rest of the file's code; kept for the includes that still name this path.
#include "platform/db/sqlite/SqliteSchema.h"
