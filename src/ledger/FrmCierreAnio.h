#pragma once
// Cierre del año: comprobante de cierre en el año que se cierra, contabilidad del año
// siguiente con sus saldos iniciales y paso del usuario a ella.
#include <cstdint>

#include "ledger/motor/CierreAnio.h"
#include "platform/core/DateTime.h"
#include "platform/forms/Forms.h"

class TLabel;
class TEdit;
class TBitBtn;
class TQuery;

class TFrmCierreAnio : public TForm {
 public:
  explicit TFrmCierreAnio(TComponent* Owner);
  AnsiString ClassName() const override { return "TFrmCierreAnio"; }

  TLabel* Label1;
  TLabel* Label2;
  TLabel* Label3;
  TLabel* Label4;
  TEdit* edCtaUtilidad;
  TBitBtn* BtnAceptar;
  TBitBtn* BitBtn1;
  TQuery* Query1;

  AnsiString CuentaUtilidad;
  AnsiString NewPath;     // carpeta de la contabilidad del año siguiente
  TDateTime FechaCierre;  // 31 de diciembre del año que se cierra
  int itemsCSI = 0;
  std::int64_t valorCSI = 0;  // centavos

  void BtnAceptarClick(TObject* Sender);
};

extern TFrmCierreAnio* FrmCierreAnio;

using tv::motor::kTablasMovimiento;
