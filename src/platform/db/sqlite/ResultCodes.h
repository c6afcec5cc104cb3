#pragma once
// What a native error code of the file means, for the engine-neutral error texts.

namespace tv::db::sqlite {

// The file refused a write because it cannot be written (SQLite's READONLY, any extended code).
bool IsReadOnlyCode(int native);

}  // namespace tv::db::sqlite
