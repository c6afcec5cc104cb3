#pragma once
// Resumen presupuestal: movimientos y ejecuciones del periodo por rubro, de gasto o de
// ingreso, en una sola consulta ordenada por rubro y fecha.
#include <memory>
#include <vector>

#include "platform/db/DBTables.h"
#include "reports/ConsultasComun.h"

namespace tv::motor {
class PartesCertificados;
}

class TEdit;
class TDBGrid;
class TDataSource;
class TQuery;
class TPanel;
class TSaveDialog;
class TRadioGroup;
class TCheckBox;
class TColumn;
struct TRect;

// La consulta del resumen. En el gasto la sentencia trae en `ejecutado` la orden de pago entera
// y cada fila, al leerse, lleva la parte de su rubro: el reparto en centavos de budget/motor/Partes,
// el mismo de "Saldo rubros" y de la ejecución del presupuesto, igual en los dos motores; y en
// `Comprometido`, lo que todas las filas del certificado piden para el rubro.
class TConsultaResumenPptal : public TQuery {
 public:
  explicit TConsultaResumenPptal(TComponent* AOwner);
  ~TConsultaResumenPptal() override;
  // Antes de abrir: con el tipo "E" las filas se reparten (al abrir se leen los rubros de los
  // certificados); con otro tipo quedan como vienen.
  void Preparar(const AnsiString& aTipo);

 protected:
  void DoOpen(std::vector<ColumnDef>& columns) override;
  bool ReadRecord(std::int64_t id, tv::db::Record& out, const std::int64_t* hint, int hintCount) override;

 private:
  void LeerCertificados();
  bool repartir_ = false;
  std::unique_ptr<tv::motor::PartesCertificados> partes_;
  int rubro_ = -1, icd_ = -1, comprometido_ = -1, ejecutado_ = -1;
};

class TfrmInformePptal : public TFrmConPeriodo {
 public:
  explicit TfrmInformePptal(TComponent* Owner);
  AnsiString ClassName() const override { return "TfrmInformePptal"; }

  TPanel* PnlFiltro;
  TLabel* Label1;
  TEdit* edRubroInicial;
  TBitBtn* BtnCuenta1;
  TLabel* Label2;
  TEdit* edRubroFinal;
  TBitBtn* BtnCuenta2;
  TRadioGroup* rgTipoCuentas;
  TCheckBox* chbVistaPrevia;
  TLabel* Label3;
  TDBGrid* DBGrid1;
  TPanel* PnlBotones;
  TBitBtn* BtnAceptar;
  TBitBtn* BtnInforme;
  TBitBtn* btnExportar;
  TBitBtn* BtnCancelar;
  TSaveDialog* SaveDialog1;
  TQuery* Query1;
  TDataSource* DataSource1;
  AnsiString tipoCuentas;

  void BtnCuenta1Click(TObject* Sender);
  void BtnAceptarClick(TObject* Sender);
  void BtnInformeClick(TObject* Sender);
  void btnExportarClick(TObject* Sender);
  void DBGrid1DrawColumnCell(TObject* Sender, const TRect& Rect, int DataCol, TColumn* Column);
};

// Texto de la consulta del resumen: tipo "E" o "I", fechas día/mes/año y rango de rubros
// (vacíos los dos: sin rango).
AnsiString ConsultaResumenPptal(const AnsiString& aTipo, const AnsiString& aDesde, const AnsiString& aHasta,
                                const AnsiString& aRubro1, const AnsiString& aRubro2);

extern TfrmInformePptal* frmInformePptal;
