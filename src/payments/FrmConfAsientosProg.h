#pragma once
// Plantillas de los asientos programados: cada una, un tipo de documento y sus cuentas con su
// naturaleza (y un rubro de ingresos opcional); de ellas se arman los comprobantes programados
// y las órdenes de pago.
#include "platform/db/DB.h"
#include "shared/motor/Resultado.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Grids.h"

class TDBGrid;
class TDataSource;
class TLabel;
class TBitBtn;
class TQuery;
class TField;
class TColumn;
class TTable;

class TfrmConfAsientosProg : public TForm {
 public:
  explicit TfrmConfAsientosProg(TComponent* Owner);
  ~TfrmConfAsientosProg() override;
  AnsiString ClassName() const override { return "TfrmConfAsientosProg"; }

  TDataSource* dsAsientosProgCfg;
  TDataSource* dsAsientosProg;
  TDBGrid* DBGrid2;
  TLabel* Label3;
  TLabel* Label2;
  TDBGrid* DBGrid1;
  TLabel* Label1;
  TBitBtn* btnAgregarComp;
  TBitBtn* btnBorrar;
  TBitBtn* btnEscCuenta;
  TBitBtn* btnAddCta;
  TBitBtn* btnBorrarCuenta;
  TBitBtn* btnGrabar;
  TBitBtn* BitBtn1;
  TQuery* Query1;

  int iAstoProg = 0;
  AnsiString descDocu;
  AnsiString filtro;

  bool validar();
  void btnAgregarCompClick(TObject* Sender);
  void btnEscCuentaClick(TObject* Sender);
  void btnBorrarCuentaClick(TObject* Sender);
  void btnBorrarClick(TObject* Sender);
  void btnGrabarClick(TObject* Sender);
  void DBGrid1EditButtonClick(TObject* Sender);
  void dsAsientosProgCfgDataChange(TObject* Sender, TField* Field);
  void dsAsientosProgUpdateData(TObject* Sender);
  void dsAsientosProgDataChange(TObject* Sender, TField* Field);
  void DBGrid2DrawColumnCell(TObject* Sender, const TRect& Rect, int DataCol, TColumn* Column,
                             TGridDrawState State);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void GridKeyDown(TDBGrid* Grid, Word& Key, TShiftState Shift);

 private:
  void Filtrar();
  // La versión de la plantilla en mano: se lee al llegar a su fila y tras cada escritura de este
  // formulario; borrarla exige que siga en ella.
  void TraerVersion();
  long long versionTraida_ = 0;
  // Lo escrito en cada grilla, grabado por el motor en lugar de la tabla, que no escribe nada:
  // grabado, la grilla sigue a donde iba; rehusado, Abort() la deja en la fila.
  void GrabarPlantillaEditada();
  void GrabarLineaEditada();
  // Graba la fila en edición de `tabla`, si la hay, por el motor.
  void GrabarPendiente(TTable* tabla);
  // Muestra lo guardado tras una escritura del motor y, rehusada, su mensaje; dice si se grabó.
  bool MostrarGuardado(TTable* tabla, const tv::motor::Resultado& r);
  // Lo que las tablas compartidas hacían antes de grabar y de agregar, para devolvérselo.
  TDataSetNotifyEvent antesDeGrabarCfg_, antesDeGrabarLineas_, antesDeAgregarCfg_, antesDeAgregarLineas_;
};

extern TfrmConfAsientosProg* frmConfAsientosProg;
