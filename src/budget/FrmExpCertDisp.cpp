/*
 * Builds a browser over the shared certificate table DM->tblMvtCertDisp, with a main grid of
 * certificates and, below it, the PAC rows and budget registrations (mvtRegPptal) of the current
 * certificate. Buttons delete, shift the numbering, print the current certificate and export a
 * listing. Each move of the table's cursor runs DataSource1DataChange, which reruns the three
 * lower queries and reads the certificate's stored version into version_. Delete and numbering
 * shifts hand that version to tv::motor, so they act on the certificate as last shown. After each
 * motor call the table and DM->tblPAC are refreshed so every grid sees the result.
 */
#include "budget/FrmExpCertDisp.h"

#include <cmath>

#include "app/DataModule.h"
#include "app/Sesion.h"
#include "app/Validaciones.h"
#include "budget/CalculosPptal.h"
#include "budget/Explorado.h"
#include "budget/FrmRptCertDisp.h"
#include "budget/motor/Guardados.h"
#include "platform/report/QuickRpt.h"
#include <memory>
#include "budget/FrmAudPpto.h"
#include "platform/db/DBTables.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"
#include "platform/os/Launch.h"
#include "shared/general/BdeUtil.h"
#include "shared/general/Exportar.h"
#include "shared/general/Numeros.h"
#include "shared/general/SqlUtil.h"
#include "reports/ConsultasComun.h"

// Cleared by the destructor only while it still points at that instance, so a newer form assigned
// here is not lost.
TfrmExpCertDisp* frmExpCertDisp = nullptr;

namespace {

// Database alias for every HagaSQL call in this form.
const char* const kAlias = "Contabilidad";

// Returns the added column so the caller can change it further, as the constructor does with
// alignment.
TColumn* Columna(TDBGrid* g, const char* campo, const char* titulo, int ancho) {
  TColumn* c = g->Columns->Add();
  c->FieldName = campo;
  c->Title->Caption = titulo;
  c->Width = ancho;
  return c;
}

TBitBtn* Boton(TWinControl* padre, const char* nombre, const char* texto) {
  auto* b = Make<TBitBtn>(padre, nombre);
  b->Caption = texto;
  return b;
}

}  // namespace

TfrmExpCertDisp::TfrmExpCertDisp(TComponent* Owner) : TForm(Owner) {
  Name = "frmExpCertDisp";
  Caption = "Explorar certificados de disponibilidad";
  Position = poScreenCenter;
  ClientWidth = 900;
  ClientHeight = 560;

  Panel2 = Make<TPanel>(this, "Panel2");
  Panel2->Align = alBottom;
  Panel2->Height = 44;
  btnImprimir = Boton(Panel2, "btnImprimir", "&Imprimir actual");
  btnBorrar = Boton(Panel2, "btnBorrar", "&Borrar");
  btnBorrar->Hint =
      "Borra el certificado de disponibilidad y el PAC asociado. No modifica los registros presupuestales ni "
      "órdenes de servicio/suministro.";
  btnBorrar->ShowHint = true;
  btnConsMas = Boton(Panel2, "btnConsMas", "Consecutivo +");
  BitBtn1 = Boton(Panel2, "BitBtn1", "Consecutivo -");
  BitBtn2 = Boton(Panel2, "BitBtn2", "&Imprimir listado");
  btnSalir = Make<TBitBtn>(Panel2, "btnSalir");
  btnSalir->Kind = bkCancel;
  btnSalir->Caption = "&Salir";

  Panel1 = Make<TPanel>(this, "Panel1");
  Panel1->Align = alBottom;
  Panel1->Height = 250;
  Label1 = Make<TLabel>(Panel1, "Label1");
  Label1->Caption = "Pendiente de comprometer:";
  Label1->Left = 8;
  Label1->Top = 6;
  lblPagoPendiente = Make<TLabel>(Panel1, "lblPagoPendiente");
  lblPagoPendiente->Left = 200;
  lblPagoPendiente->Top = 6;
  lblPagoPendiente->Width = 160;
  Label2 = Make<TLabel>(Panel1, "Label2");
  Label2->Caption = "PAC (0)";
  Label2->Left = 8;
  Label2->Top = 30;
  DBGrid4 = Make<TDBGrid>(Panel1, "DBGrid4");
  DBGrid4->Left = 8;
  DBGrid4->Top = 50;
  DBGrid4->Width = 884;
  DBGrid4->Height = 60;
  DBGrid4->ReadOnly = true;
  Label4 = Make<TLabel>(Panel1, "Label4");
  Label4->Left = 8;
  Label4->Top = 116;
  Label4->Width = 500;
  DBGrid2 = Make<TDBGrid>(Panel1, "DBGrid2");
  DBGrid2->Left = 8;
  DBGrid2->Top = 136;
  DBGrid2->Width = 884;
  DBGrid2->Height = 108;
  DBGrid2->ReadOnly = true;

  // Bound straight to the shared table, so moving in DBGrid1 moves that table's cursor for any
  // other code using DM->tblMvtCertDisp.
  DataSource1 = Make<TDataSource>(this, "DataSource1");
  DataSource1->DataSet = DM->tblMvtCertDisp;
  QueryRegPptal = Make<TQuery>(this, "QueryRegPptal");
  QueryPAC = Make<TQuery>(this, "QueryPAC");
  queryGral = Make<TQuery>(this, "queryGral");
  DSRegPptal = Make<TDataSource>(this, "DSRegPptal");
  DSRegPptal->DataSet = QueryRegPptal;
  DSPAC = Make<TDataSource>(this, "DSPAC");
  DSPAC->DataSet = QueryPAC;
  DBGrid2->DataSource = DSRegPptal;
  MostrarMontos(DBGrid2, {"valor"});
  MostrarMontos(DBGrid4, {"m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9", "m10", "m11", "m12"});
  DBGrid4->DataSource = DSPAC;

  DBGrid1 = Make<TDBGrid>(this, "DBGrid1");
  DBGrid1->Align = alClient;
  DBGrid1->ReadOnly = true;
  DBGrid1->DataSource = DataSource1;
  Columna(DBGrid1, "icd", "icd", 70);
  // Cabe su título entero, "Fecha de expedición".
  Columna(DBGrid1, "fechaexped", "fechaexped", 150);
  Columna(DBGrid1, "rubropptal", "rubropptal", 110);
  Columna(DBGrid1, "valor", "valor", 110);
  Columna(DBGrid1, "objetogasto", "objetogasto", 420);
  // El valor se ve como todo monto: dos decimales, separadores del usuario, a la derecha.
  DBGrid1->Columns->Items[3]->Alignment = taRightJustify;
  DBGrid1->OnDrawColumnCell = [this](TObject*, const TRect& r, int dc, TColumn* c, TGridDrawState) {
    // Null values skip DibujarMonto.
    if (dc == 3 && c && c->Field() && !c->Field()->IsNull) DibujarMonto(DBGrid1, r, Punto(c->Field()->AsFloat, 2));
  };

  DataSource1->OnDataChange = [this](TObject* s, TField* f) { DataSource1DataChange(s, f); };
  DBGrid1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { DBGrid1KeyDown(s, k, sh); };
  btnBorrar->OnClick = [this](TObject* s) { btnBorrarClick(s); };
  btnConsMas->OnClick = [this](TObject* s) { btnConsMasClick(s); };
  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
  btnImprimir->OnClick = [this](TObject* s) { btnImprimirClick(s); };
  BitBtn2->OnClick = [this](TObject* s) { BitBtn2Click(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  // Sin modal (junto al formulario del certificado) "Salir" solo lo oculta.
  btnSalir->OnClick = [this](TObject*) {
    if (!IsModal()) Close();
  };

  // Refreshed before the explicit DataSource1DataChange below, so the first labels and lower grids
  // match current data.
  DM->tblMvtCertDisp->Refresh();
  // Owned by this form; shown only after a successful delete.
  audPpto = new TfrmAudPpto(this);
  // Called by hand with a null field because assigning the handler does not fire it for the record
  // already current.
  DataSource1DataChange(DataSource1, nullptr);
}

TfrmExpCertDisp::~TfrmExpCertDisp() {
  if (frmExpCertDisp == this) frmExpCertDisp = nullptr;
}

// An inactive table leaves labels and queries untouched. An empty table gives n = 0, pendiente 0
// and version_ 0, and the queries then filter on icd=0. pendiente is in cents: 123456 shows as
// Punto(1234.56, 2), and any negative amount switches the label from clBlack to another colour.
void TfrmExpCertDisp::DataSource1DataChange(TObject*, TField*) {
  TTable* cd = DM->tblMvtCertDisp;
  if (!cd->Active) return;
  double n = cd->IsEmpty() ? 0.0 : static_cast<double>(cd->FieldByName("icd")->AsFloat);
  std::int64_t pendiente = cd->IsEmpty() ? 0 : getCompromisoPendiente(0, true);
  // This version is what btnBorrarClick and both numbering buttons send, so it must be reread on
  // every record change.
  version_ = cd->IsEmpty() ? 0 : tv::motor::VersionGuardada("CD", TextoEntero(NumeroDocDe(cd->FieldByName("icd"))).str());
  lblPagoPendiente->Caption = Punto(static_cast<double>(pendiente) / 100.0, 2);
  lblPagoPendiente->Font->Color = pendiente < 0 ? static_cast<TColor>(255) : clBlack;
  // The PAC count in Label2 comes from RecordCount right after this query.
  HagaSQL(kAlias, QueryPAC, "select * from pac where icd=" + NumeroSQL(n));
  Label2->Caption = "PAC (" + AnsiString(QueryPAC->RecordCount) + ")";
  HagaSQL(kAlias, QueryRegPptal, "select * from mvtRegPptal where icd=" + NumeroSQL(n));
  int registros = QueryRegPptal->RecordCount;
  // Each value is turned into cents before summing and divided back once, so the total adds whole
  // cents; with no rows the sum is null and shows as 0.
  HagaSQL(kAlias, queryGral, "select sum(encentavos(valor))/100.0 as total from mvtRegPptal where icd=" + NumeroSQL(n));
  TField* total = queryGral->FieldByName("total");
  Label4->Caption = FloatToStr(registros) + " Registros presupuestales, que suman: " +
                    Punto(total->IsNull ? 0.0 : static_cast<double>(total->AsFloat), 2);
}

// Ctrl+Delete is swallowed so the grid cannot delete a row itself; deleting goes through btnBorrar
// and the motor.
void TfrmExpCertDisp::DBGrid1KeyDown(TObject*, Word& Key, TShiftState Shift) {
  if (Key == VK_DELETE && Shift.Contains(ssCtrl)) Key = 0;
}

// An empty table does nothing. The audit form is shown only when Hecho reports success, but both
// tables are refreshed either way so the grids reflect whatever the motor left.
void TfrmExpCertDisp::btnBorrarClick(TObject*) {
  TTable* cd = DM->tblMvtCertDisp;
  if (cd->IsEmpty()) return;
  std::int64_t n = NumeroDocDe(cd->FieldByName("iCD"));
  // Certificado, sus rubros y su PAC, o nada.
  bool hecho = Hecho(tv::motor::BorrarCertificado(n, version_));
  if (hecho) audPpto->MostrarAutomatica();
  cd->Refresh();
  DM->tblPAC->Refresh();
}

// The confirmation comes before the empty check, so on an empty table the question is asked and
// then nothing happens.
void TfrmExpCertDisp::btnConsMasClick(TObject*) {
  if (Application->MessageBox("¿Realmente desea continuar? Esto va a aumentar el consecutivo de los CDPs abriendo un "
                              "hueco a partir del CDP actual",
                              "Cuidado", MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
    return;
  TTable* cd = DM->tblMvtCertDisp;
  if (cd->IsEmpty()) return;
  std::int64_t n = NumeroDocDe(cd->FieldByName("iCD"));
  bool hecho = Hecho(
      tv::motor::CorrerNumeracion(tv::motor::Numerado::Certificado, n, +1, version_));
  cd->Refresh();
  DM->tblPAC->Refresh();
  // On success the certificate that was current now has number n + 1, e.g. 57 becomes 58 and the
  // cursor lands on 58; on failure it goes back to n.
  cd->Locate("icd", Variant(static_cast<double>(hecho ? n + 1 : n)));
}

void TfrmExpCertDisp::BitBtn1Click(TObject*) {
  if (Application->MessageBox(
          "¿Realmente desea continuar? Esto va a disminuir el consecutivo de los CDPs  a partir del CDP actual",
          "Cuidado", MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
    return;
  TTable* cd = DM->tblMvtCertDisp;
  // With no certificates there is nothing to shift down.
  if (cd->IsEmpty()) {
    ShowMessage("Inicio de la numeración.");
    return;
  }
  std::int64_t n = NumeroDocDe(cd->FieldByName("iCD"));
  // El motor exige libre el número de abajo, en toda la tabla.
  if (!Hecho(tv::motor::CorrerNumeracion(tv::motor::Numerado::Certificado, n, -1,
                                         version_)))
    return;
  cd->Refresh();
  // After a shift down the cursor goes to the first record instead of following the moved
  // certificate.
  cd->First();
  DM->tblPAC->Refresh();
}

// Needs exactly one PAC row for the current certificate; zero or several rows show the message and
// print nothing.
void TfrmExpCertDisp::btnImprimirClick(TObject*) {
  TTable* cd = DM->tblMvtCertDisp;
  if (cd->IsEmpty()) return;
  HagaSQL(kAlias, queryGral, "select * from pac where icd=" + NumeroSQL(cd->FieldByName("iCD")->AsFloat));
  if (queryGral->RecordCount != 1) {
    ShowMessage("No existe PAC asociado a este certificado de disponibilidad.");
    return;
  }
  frmRptCertDisp = new TfrmRptCertDisp(this);
  // The unique_ptr frees the report after Preview returns; the global points at it only during the
  // preview.
  std::unique_ptr<TfrmRptCertDisp> impreso(frmRptCertDisp);
  impreso->DataSource2->DataSet = queryGral;
  impreso->QuickReport1->Preview();
  frmRptCertDisp = nullptr;
}

// The left join yields one row per certificate and rubro pair; a certificate without rubros
// appears once with rubroPptal_1 null.
void TfrmExpCertDisp::BitBtn2Click(TObject*) {
  HagaSQL(kAlias, queryGral,
          "select a.icd as icd, a.fechaexped as fechaexped, a.valor as valor, a.rubroPPtal as rubroPPtal, "
          "b.rubroPptal as rubroPptal_1, a.objetogasto as objetogasto from mvtCertDisp as a "
          "left join certdisprubros as b on a.icd=b.icd ");
  AnsiString archivo = PathOrigen + "/mvtCertDisp.txt";
  DataSetToTxtNice("Listado de CDPs realizados", queryGral, archivo, false, 5000, 0);
  AnsiString error;
  // A viewer that cannot open the file gets its error text shown next to the file path.
  if (!tv::os::OpenInTextViewer(archivo, &error)) ShowMessage("No se pudo abrir " + archivo + ": " + error);
}

// Assigned as OnClose but leaves the close action as received.
void TfrmExpCertDisp::FormClose(TObject*, TCloseAction&) {}
