/*
 * Clears the amount field's edit mask, rewrites a parsable finite amount with two ungrouped
 * decimals and turns on grouped display; any other text stays trimmed.
 */
#include "budget/MontoEnMascara.h"

#include <cmath>
#include <string>

#include "platform/forms/Mask.h"

void EnmascararMonto(TMaskEdit* aCampo) {
  AnsiString t = AnsiString(aCampo->Text).Trim();
  aCampo->EditMask = "";
  double v = 0;
  aCampo->Text = !t.IsEmpty() && TryStrToAmount(t, v) && std::isfinite(v) ? FormatFloat("0.00", v) : t;
  aCampo->AmountDisplay = true;
}

void MostrarMonto(TMaskEdit* aCampo, const AnsiString& aTexto) {
  aCampo->EditMask = "";
  aCampo->Text = aTexto;
  EnmascararMonto(aCampo);
}
