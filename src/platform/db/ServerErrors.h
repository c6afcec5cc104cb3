#pragma once
// The codes of a server's books found changed when a seat connected again (DB.h holds the
// engine's other codes; these few are apart so the many files that read DB.h need not know).
using DBIResult = unsigned short;
inline constexpr DBIResult DBIERR_COMMITFOUND = 0x210E;  // the commit of unknown outcome was saved: this save wrote nothing
inline constexpr DBIResult DBIERR_WORKLOST = 0x210F;     // the seat's work tables were gone from the server
