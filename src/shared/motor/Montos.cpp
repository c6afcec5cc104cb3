/*
 * Turns integer cents into display text, using the user's thousands separator and the program's
 * decimal separator. It also builds the SQL that sums amounts and reads that sum's result back as
 * cents.
 */
#include "shared/motor/Montos.h"

#include <cmath>

#include "platform/core/SysUtils.h"
#include "platform/os/Regional.h"

namespace tv::motor {

std::string TextoMonto(std::int64_t centavos) {
  // El valor absoluto sin desbordar el mínimo de 64 bits.
  std::uint64_t abs = centavos < 0 ? 0 - static_cast<std::uint64_t>(centavos) : static_cast<std::uint64_t>(centavos);
  // For example, -123456789 splits into "1234567" and 89, which becomes "-1.234.567" plus the
  // decimal separator and "89" when '.' is the thousands separator.
  std::string enteros = std::to_string(abs / 100);
  unsigned dec = static_cast<unsigned>(abs % 100);
  AnsiString miles = tv::os::GetUserThousandSeparator();
  // Without a user thousands separator, '.' is used.
  char sep = miles.IsEmpty() ? '.' : miles.c_str()[0];
  std::string t = centavos < 0 ? "-" : "";
  for (size_t i = 0; i < enteros.size(); ++i) {
    if (i > 0 && (enteros.size() - i) % 3 == 0) t += sep;
    t += enteros[i];
  }
  t += DecimalSeparator;
  t += static_cast<char>('0' + dec / 10);
  t += static_cast<char>('0' + dec % 10);
  return t;
}

std::string SumaCentavosSql(const std::string& expr) {
  return "sum(encentavos(" + expr + "))";
}

std::int64_t CentavosDeSuma(const tv::db::Cell& c) {
  if (c.kind == tv::db::Cell::Int) return c.i;
  if (c.kind == tv::db::Cell::Null) return 0;
  // A non-integer numeric result is rounded to the nearest cent, with halves going away from zero.
  return static_cast<std::int64_t>(std::llround(c.Number()));
}

}  // namespace tv::motor
