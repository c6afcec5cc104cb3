/*
 * Edits one budget movement (addition, transfer, reduction or appropriation) in the working table
 * asientoPptal and saves it through tv::motor::GrabarMovimiento. "Traer o Crear" must run first:
 * it opens the working table, captures the number and type, and reads the version, header counter
 * and stored date. It also copies any stored lines into the table. The grid edits those rows while
 * Totalice keeps the income, expense and difference labels current from the stored rows plus the
 * row being typed. "Grabar" cleans the rows and checks permissions, the date and a closed year,
 * then builds the movement with MovimientoDe and hands it to the engine. After a successful save
 * the working table is closed, so the next document needs another "Traer o Crear".
 */
#include "budget/FrmAsientosPptal.h"

#include <memory>

#include "app/AnioCerrado.h"
#include "app/DataModule.h"
#include "app/Permisos.h"
#include "app/Sesion.h"
#include "app/Validaciones.h"
#include "budget/CalculosPptal.h"
#include "budget/NumeroDocumento.h"
#include "budget/FrmExplAsientosPptal.h"
#include "budget/VersionPptal.h"
#include "budget/motor/MovimientoMotor.h"
#include "platform/db/Engine.h"
#include "platform/db/DBTables.h"
#include "platform/db/PrivateTable.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"
#include "platform/os/Launch.h"
#include "shared/dialogs/BuscTabla.h"
#include "shared/dialogs/Calendar.h"
#include "shared/general/BdeUtil.h"
#include "shared/general/Numeros.h"
#include "shared/general/SqlUtil.h"
#include "shared/general/FallaAlGrabar.h"

// Global instance pointer; this file only initializes it to null.
TfrmAsientosPptal* frmAsientosPptal = nullptr;

namespace {

// Database alias shared by the working table and every SQL statement in this form, so all of them
// read and write the same database.
const char* const kAlias = "Contabilidad";
// What edFecha's mask shows with nothing typed: two blanks, a slash, two blanks, a slash and four
// blanks, because the mask keeps literals and uses a space as the blank character.
const char* const kFechaVacia = "  /  /    ";

// La rejilla recibe Enter: pasa de columna y agrega renglones en vez de pulsar "&Grabar".
class TRejillaPptal : public TDBGrid {
 public:
  using TDBGrid::TDBGrid;
  // Only Enter is claimed in addition to the base grid's keys, so arrows and Tab keep their usual
  // behaviour.
  bool WantsKey(Word key, TShiftState shift) const override {
    return key == VK_RETURN || TDBGrid::WantsKey(key, shift);
  }
};

// Creates a label on padre with the given component name and caption.
TLabel* Etiqueta(TWinControl* padre, const char* nombre, const char* texto) {
  auto* l = Make<TLabel>(padre, nombre);
  l->Caption = texto;
  return l;
}

// An ancho of 0 leaves the control's width alone; the labels pass 0 so they keep their own size.
void Lugar(TControl* c, int izquierda, int arriba, int ancho) {
  c->Left = izquierda;
  c->Top = arriba;
  if (ancho) c->Width = ancho;
}

// Columns are appended in call order. The four calls below therefore give SelectedIndex 0 rubro, 1
// tipo, 2 ingreso and 3 egreso, which DBGrid1KeyDown and DBGrid1DrawColumnCell depend on.
TColumn* Columna(TDBGrid* g, const char* campo, const char* titulo, int ancho) {
  TColumn* c = g->Columns->Add();
  c->FieldName = campo;
  c->Title->Caption = titulo;
  c->Width = ancho;
  return c;
}

// A null amount reads as 0, so an empty ingreso or egreso adds nothing to the totals or to the
// BeforeEdit snapshot.
double Monto(TDataSet* d, const char* campo) {
  TField* f = d->FieldByName(campo);
  return f->IsNull ? 0.0 : static_cast<double>(f->AsFloat);
}

const char* const kEjemplos =
    "ADICIÓN: aumenta el ingreso y también el egreso\n"
    "  1125-15  I  ingreso 50000\n"
    "  2115-15  E  egreso 50000\n"
    "TRASLADO: un egreso disminuye y el otro aumenta\n"
    "  2115-15  E  egreso -50000\n"
    "  2440-25  E  egreso 50000\n"
    "REDUCCIÓN: disminuyen el ingreso y el egreso\n"
    "  2115-15  E  egreso -50000\n"
    "  1125-15  I  ingreso -50000";

}  // namespace

// Builds every control in code. DBGrid1 is aligned alClient, so it takes the space left between
// the top, right and bottom panels.
TfrmAsientosPptal::TfrmAsientosPptal(TComponent* Owner) : TForm(Owner) {
  Name = "frmAsientosPptal";
  Caption = "Movimiento presupuestal";
  Position = poScreenCenter;
  ClientWidth = 820;
  ClientHeight = 560;
  // KeyPreview lets FormKeyDown see F1 before the focused control does.
  KeyPreview = true;

  Panel1 = Make<TPanel>(this, "Panel1");
  Panel1->Align = alTop;
  Panel1->Height = 76;
  Label1 = Etiqueta(Panel1, "Label1", "Tipo:");
  cbTipoMvtPptal = Make<TComboBox>(Panel1, "cbTipoMvtPptal");
  cbTipoMvtPptal->Style = csDropDownList;
  cbTipoMvtPptal->Width = 150;
  // Each item is "CODE:Label"; TipoElegido keeps only the code. Index 0 is selected at the end of
  // the constructor, so a new form starts on ADD.
  for (const char* t : {"ADD:Adición", "TRA:Traslado", "RED:Reducción", "APR:Apropiación"})
    cbTipoMvtPptal->Items->Add(t);
  Label2 = Etiqueta(Panel1, "Label2", "Número documento:");
  edNumDoc = Make<TEdit>(Panel1, "edNumDoc");
  edNumDoc->MaxLength = 10;
  edNumDoc->Width = 90;
  btnLintRegPptal = Make<TButton>(Panel1, "btnLintRegPptal");
  btnLintRegPptal->Caption = "...";
  btnLintRegPptal->Width = 28;
  btnLintRegPptal->Hint = "Especificar datos de búsqueda";
  btnLintRegPptal->ShowHint = true;
  Label3 = Etiqueta(Panel1, "Label3", "Fecha:");
  edFecha = Make<TMaskEdit>(Panel1, "edFecha");
  // The trailing "1; " keeps the slashes in the text and uses a space for empty positions, which
  // is why an untouched field matches kFechaVacia.
  edFecha->EditMask = "!99/99/0000;1; ";
  edFecha->Width = 90;
  BtnFechaDesde = Make<TButton>(Panel1, "BtnFechaDesde");
  BtnFechaDesde->Caption = "...";
  BtnFechaDesde->Width = 28;
  Label4 = Etiqueta(Panel1, "Label4", "Descripción:");
  edDetalle = Make<TEdit>(Panel1, "edDetalle");
  edDetalle->MaxLength = 254;
  edDetalle->Width = 420;
  BtnTraerCrear = Make<TButton>(Panel1, "BtnTraerCrear");
  BtnTraerCrear->Caption = "Traer o Crear";
  // Dos renglones de campos con posición propia.
  Lugar(Label1, 8, 12, 0);
  Lugar(cbTipoMvtPptal, 60, 8, 160);
  Lugar(Label2, 240, 12, 0);
  Lugar(edNumDoc, 380, 8, 100);
  Lugar(btnLintRegPptal, 484, 8, 28);
  Lugar(BtnTraerCrear, 530, 7, 120);
  Lugar(Label3, 8, 44, 0);
  Lugar(edFecha, 60, 40, 100);
  Lugar(BtnFechaDesde, 164, 40, 28);
  Lugar(Label4, 240, 44, 0);
  Lugar(edDetalle, 380, 40, 420);
  Label1->FocusControl = cbTipoMvtPptal;
  Label2->FocusControl = edNumDoc;
  Label3->FocusControl = edFecha;
  Label4->FocusControl = edDetalle;

  // Ejemplos a la derecha de la rejilla.
  Panel2 = Make<TPanel>(this, "Panel2");
  Panel2->Align = alRight;
  Panel2->Width = 280;
  Label5 = Etiqueta(Panel2, "Label5", "EJEMPLOS");
  Label5->Font->Style = TFontStyles{fsBold};
  Label5->Align = alTop;
  MemoEjemplos = Make<TMemo>(Panel2, "MemoEjemplos");
  MemoEjemplos->ReadOnly = true;
  MemoEjemplos->TabStop = false;
  MemoEjemplos->Align = alClient;
  MemoEjemplos->Lines->SetText(kEjemplos);

  Panel4 = Make<TPanel>(this, "Panel4");
  Panel4->Align = alBottom;
  Panel4->Height = 44;
  BtnGrabar = Make<TBitBtn>(Panel4, "BtnGrabar");
  BtnGrabar->Caption = "&Grabar";
  // As the default button, BtnGrabar would take Enter everywhere except the grid, which claims
  // Enter through TRejillaPptal.
  BtnGrabar->Default = true;
  BitBtn2 = Make<TBitBtn>(Panel4, "BitBtn2");
  BitBtn2->Kind = bkClose;
  BitBtn2->Caption = "&Cancelar";
  btnNavegar = Make<TBitBtn>(Panel4, "btnNavegar");
  btnNavegar->Caption = "&Explorar los ya realizados";

  Panel3 = Make<TPanel>(this, "Panel3");
  Panel3->Align = alBottom;
  Panel3->Height = 56;
  Label6 = Etiqueta(Panel3, "Label6", "Rubro:");
  LblNCuenta = Etiqueta(Panel3, "LblNCuenta", "");
  LblNCuenta->Font->Color = clBlue;
  LblNCuenta->Width = 300;
  LblNCuenta->AutoSize = false;
  // Long rubro names are cut with an ellipsis instead of spilling over Label10.
  LblNCuenta->EllipsisPosition = epEndEllipsis;
  Label10 = Etiqueta(Panel3, "Label10", "F2: rubros");
  Label7 = Etiqueta(Panel3, "Label7", "Ingreso:");
  // The totals start at zero in the same format Totalice uses later.
  lblIngreso = Etiqueta(Panel3, "lblIngreso", Punto(0.0, 2));
  lblIngreso->Alignment = taRightJustify;
  lblIngreso->Width = 110;
  Label8 = Etiqueta(Panel3, "Label8", "Egreso:");
  lblEgreso = Etiqueta(Panel3, "lblEgreso", Punto(0.0, 2));
  lblEgreso->Alignment = taRightJustify;
  lblEgreso->Width = 110;
  Label9 = Etiqueta(Panel3, "Label9", "Diferencia:");
  lblDiferencia = Etiqueta(Panel3, "lblDiferencia", Punto(0.0, 2));
  lblDiferencia->Alignment = taRightJustify;
  lblDiferencia->Width = 110;
  LblError = Etiqueta(Panel3, "LblError", "");
  LblError->Font->Color = clRed;
  Lugar(Label6, 8, 8, 0);
  Lugar(LblNCuenta, 60, 8, 360);
  Lugar(Label10, 440, 8, 0);
  Lugar(Label7, 8, 32, 0);
  Lugar(lblIngreso, 64, 32, 110);
  Lugar(Label8, 196, 32, 0);
  Lugar(lblEgreso, 250, 32, 110);
  Lugar(Label9, 384, 32, 0);
  Lugar(lblDiferencia, 460, 32, 110);
  Lugar(LblError, 590, 32, 220);

  // The table is only configured here; BtnTraerCrearClick opens it after switching to the private
  // copy.
  tblAsientoPptal = Make<TTable>(this, "tblAsientoPptal");
  tblAsientoPptal->DatabaseName = kAlias;
  tblAsientoPptal->TableName = "asientoPptal.db";
  dsAsientosPptal = Make<TDataSource>(this, "dsAsientosPptal");
  dsAsientosPptal->DataSet = tblAsientoPptal;
  dsMaestro = Make<TDataSource>(this, "dsMaestro");
  // dsMaestro is used only by the number search in btnLintRegPptalClick.
  dsMaestro->DataSet = DM->tblMvtPptalMaestro;
  // Query1 serves totals and cleanup, Query3 loads the header and lines, and Query4 serves the
  // permission checks in BtnGrabarClick.
  Query1 = Make<TQuery>(this, "Query1");
  Query2 = Make<TQuery>(this, "Query2");
  Query3 = Make<TQuery>(this, "Query3");
  Query4 = Make<TQuery>(this, "Query4");

  DBGrid1 = Make<TRejillaPptal>(this, "DBGrid1");
  DBGrid1->Align = alClient;
  // With default drawing off, DBGrid1DrawColumnCell paints every cell, delegating all columns
  // except the two amount columns.
  DBGrid1->DefaultDrawing = false;
  DBGrid1->DataSource = dsAsientosPptal;
  Columna(DBGrid1, "icuenta", "Rubro", 150);
  Columna(DBGrid1, "tipocuenta", "tipo", 40);
  Columna(DBGrid1, "ingreso", "ingreso", 120);
  Columna(DBGrid1, "egreso", "egreso", 120);

  BtnTraerCrear->OnClick = [this](TObject* s) { BtnTraerCrearClick(s); };
  BtnGrabar->OnClick = [this](TObject* s) { BtnGrabarClick(s); };
  BtnFechaDesde->OnClick = [this](TObject* s) { BtnFechaDesdeClick(s); };
  btnLintRegPptal->OnClick = [this](TObject* s) { btnLintRegPptalClick(s); };
  btnNavegar->OnClick = [this](TObject* s) { btnNavegarClick(s); };
  DBGrid1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { DBGrid1KeyDown(s, k, sh); };
  DBGrid1->OnColEnter = [this](TObject* s) { DBGrid1ColEnter(s); };
  DBGrid1->OnColExit = [this](TObject* s) { DBGrid1ColExit(s); };
  DBGrid1->OnDrawColumnCell = [this](TObject* s, const TRect& r, int c, TColumn* col, TGridDrawState st) {
    DBGrid1DrawColumnCell(s, r, c, col, st);
  };
  dsAsientosPptal->OnDataChange = [this](TObject* s, TField* f) { dsAsientosPptalDataChange(s, f); };
  // Los totales siguen a cada línea grabada o borrada, se llegue como se llegue a grabarla.
  tblAsientoPptal->AfterPost = [this](TDataSet*) { Totalice(); };
  tblAsientoPptal->AfterDelete = [this](TDataSet*) { Totalice(); };
  // Keeps the stored amounts of the row about to be edited so Totalice can replace them with the
  // typed ones instead of counting them twice.
  tblAsientoPptal->BeforeEdit = [this](TDataSet* d) {
    ingresoGuardado_ = Monto(d, "ingreso");
    egresoGuardado_ = Monto(d, "egreso");
  };
  OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  cbTipoMvtPptal->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { cbTipoMvtPptalKeyDown(s, k, sh); };
  edFecha->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { edFechaKeyDown(s, k, sh); };
  OnCloseQuery = [this](TObject* s, bool& c) { FormCloseQuery(s, c); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };

  // Starting state: no document loaded, and zero dates mean no stored date to compare against when
  // saving.
  cbTipoMvtPptal->ItemIndex = 0;
  edFecha->Text = "";
  iMvtPptal = "";
  tipoMvtPptal = "";
  FechaOriginal = 0;
  fecha = 0;
}

// "TRA:Traslado" gives "TRA"; text without a colon is returned whole.
AnsiString TfrmAsientosPptal::TipoElegido() const {
  AnsiString t = cbTipoMvtPptal->Text;
  int p = t.Pos(":");
  return p > 0 ? t.SubString(1, p - 1) : t;
}

bool TfrmAsientosPptal::HayRenglones() const {
  // Un renglón que se está escribiendo también cuenta.
  if (!tblAsientoPptal->Active) return false;
  // Modified excludes a blank row opened with Ctrl+N or Enter, so that row alone does not trigger
  // the discard or exit prompts.
  return tblAsientoPptal->RecordCount > 0 || (tblAsientoPptal->State == dsInsert && tblAsientoPptal->Modified);
}

bool TfrmAsientosPptal::FechaVacia() const {
  AnsiString t = edFecha->EditText;
  // Treats as empty an empty edit text, the untouched mask, or a text that trims to just the
  // separators.
  return t.IsEmpty() || t == kFechaVacia || AnsiString(edFecha->Text).Trim() == "/  /";
}

// ---- Ayuda --------------------------------------------------------------------------------

void TfrmAsientosPptal::Ayuda(const AnsiString& ancla) {
  AnsiString error;
  // The anchor picks the section of the help page; an empty anchor opens the page itself.
  AnsiString ruta = PathOrigen + "/help/asientoPresupuestal.html";
  if (!tv::os::OpenHelpPage(ruta, ancla, &error)) ShowMessage("No se pudo abrir la ayuda " + ruta + ": " + error);
}

void TfrmAsientosPptal::FormKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key != VK_F1) return;
  // El tipo, la fecha y la rejilla abren su propia sección; los demás campos la página.
  TWinControl* activo = ActiveControl;
  // Returning without clearing Key lets the focused control's own KeyDown handler open its
  // section, such as "grid" in DBGrid1KeyDown.
  if (activo == cbTipoMvtPptal || activo == edFecha || activo == DBGrid1) return;
  Ayuda("");
  Key = 0;
}

void TfrmAsientosPptal::cbTipoMvtPptalKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key != VK_F1) return;
  Ayuda("cbTipoMvtPptal");
  Key = 0;
}

void TfrmAsientosPptal::edFechaKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key != VK_F1) return;
  Ayuda("edFecha");
  Key = 0;
}

// ---- Traer o crear ------------------------------------------------------------------------

void TfrmAsientosPptal::vaciarAsiento() {
  // Delete leaves the cursor on the following row, so repeating it from the first row empties the
  // whole working table.
  tblAsientoPptal->First();
  while (!tblAsientoPptal->IsEmpty()) tblAsientoPptal->Delete();
}

void TfrmAsientosPptal::limpiarAsiento() {
  // Removes rows that never got a rubro, such as a blank row appended with Enter or Ctrl+N.
  HagaSQL(kAlias, Query1, "delete  from asientoPptal where icuenta is null");
}

void TfrmAsientosPptal::BtnTraerCrearClick(TObject*) {
  // Replacing the document would wipe the typed rows, so the user must confirm first.
  if (HayRenglones() &&
      Application->MessageBox("Realmente quiere perder lo digitado?", "Error", MB_YESNO | MB_ICONSTOP) != IDYES)
    return;
  if (AnsiString(edNumDoc->Text).IsEmpty()) {
    ShowMessage("Debe digitar un Numero de documento");
    return;
  }
  // The number and type are captured here. Changing the edit or the combo afterwards has no effect
  // on what Grabar saves until the next "Traer o Crear".
  iMvtPptal = edNumDoc->Text;
  tipoMvtPptal = TipoElegido();
  tblAsientoPptal->DatabaseName = kAlias;
  // A pending row is discarded rather than posted into a table that is about to be emptied.
  if (tblAsientoPptal->State == dsEdit || tblAsientoPptal->State == dsInsert) tblAsientoPptal->Cancel();
  // Cada puesto tiene sus propios renglones de trabajo: vaciarlos no toca los de otro.
  tv::db::UsePrivateTable(kAlias, "asientoPptal");
  tblAsientoPptal->Open();
  vaciarAsiento();
  // La versión se toma antes que el documento: grabar rehúsa si otro puesto lo grabó después.
  versionTraida_ = VersionMovimientoPptal(iMvtPptal, tipoMvtPptal);
  HagaSQL(kAlias, Query3,
          "select * from MvtPptalMaestro where iMvtPptal=" + TextoSQL(iMvtPptal) +
              " and tipoMvtPptal=" + TextoSQL(tipoMvtPptal) + " ");
  // No stored header means a new document. It needs a typed date, and zero for the counter and
  // original date mark it as new for the save.
  if (Query3->IsEmpty()) {
    if (FechaVacia()) {
      ShowMessage("Debe escribir la fecha.");
      edFecha->SetFocus();
      return;
    }
    FechaOriginal = 0;
    contadorEncabezado_ = 0;
  } else {
    // A null version column counts as 0.
    TField* contador = Query3->FieldByName("version");
    contadorEncabezado_ = contador->IsNull ? 0 : static_cast<int>(contador->AsInteger);
    FechaOriginal = Query3->FieldByName("Fecha")->AsDateTime;
    edDetalle->Text = Query3->FieldByName("detalle")->AsString;
    // A stored document brings its own date and description, overwriting whatever was typed.
    edFecha->Text = DateToStr(FechaOriginal);
  }
  fecha = StrToDate(edFecha->Text);
  HagaSQL(kAlias, Query3,
          "select * from MvtPptal where iMvtPptal=" + TextoSQL(iMvtPptal) + "and tipoMvtPptal=" +
              TextoSQL(tipoMvtPptal) + " order by tipocuenta, icuenta");
  if (!Query3->IsEmpty()) {
    // Without modify permission the load stops here. The working table stays open and empty, and
    // the version has already been read.
    if (!Permisos.GetPermisoModificar()) {
      Application->MessageBox("No tiene permisos para modificar asientos.", "Error", MB_ICONSTOP);
      return;
    }
    // Los renglones pasan de a muchos por sentencia, en el orden de la consulta: no una ida y
    // vuelta (y una suma) por renglón.
    // (por la conexión: en el SQL de las consultas "check" sería un texto, no la columna)
    InsercionPorLotes lote(
        "insert into asientoPptal (icuenta, tipoCuenta, ingreso, egreso, cuentaDebito, cuentaCredito, \"check\") "
        "values ",
        [](const std::string& sql) { tv::db::ConnectionFor(kAlias)->Exec(sql); });
    // A null column stays SQL null rather than becoming an empty text.
    auto texto = [this](const char* campo) {
      TField* f = Query3->FieldByName(campo);
      return f->IsNull ? std::string("null") : TextoSQL(f->AsString).str();
    };
    // Same as texto, for the numeric columns.
    auto numero = [this](const char* campo) {
      TField* f = Query3->FieldByName(campo);
      return f->IsNull ? std::string("null") : NumeroSQL(f->AsFloat).str();
    };
    for (Query3->First(); !Query3->Eof; Query3->Next())
      lote.Fila("(" + texto("icuenta") + ", " + texto("tipoCuenta") + ", " + numero("ingreso") + ", " +
                numero("egreso") + ", " + texto("cuentaDebito") + ", " + texto("cuentaCredito") + ", 1)");
    lote.Enviar();
    // The rows were written by SQL, not through tblAsientoPptal. The table must be refreshed to
    // show them, and Totalice is called because no AfterPost fired.
    tblAsientoPptal->Refresh();
    Totalice();
  }
  DBGrid1->SetFocus();
  BtnGrabar->Default = true;
  // Leaves the grid focused on the first row.
  tblAsientoPptal->First();
}

// ---- Rejilla ------------------------------------------------------------------------------

void TfrmAsientosPptal::Totalice() {
  // Only posted rows are in the database table, so the sums leave out the row being typed or
  // edited.
  HagaSQL(kAlias, Query1, "select sum(encentavos(ingreso))/100.0 as ingreso, sum(encentavos(egreso))/100.0 as egreso from asientoPptal ");
  double ingreso = Monto(Query1, "ingreso");
  double egreso = Monto(Query1, "egreso");
  // El renglón que se está digitando aún no está en la tabla: cuenta con lo digitado.
  TDataSetState estado = tblAsientoPptal->Active ? tblAsientoPptal->State : dsInactive;
  // Example: a stored row with ingreso 100 is being edited to 150. The SQL sum already holds 100,
  // and 150 - 100 adds the remaining 50. An inserted row adds its full typed amount.
  if (estado == dsEdit || estado == dsInsert) {
    ingreso += Monto(tblAsientoPptal, "ingreso") - (estado == dsEdit ? ingresoGuardado_ : 0.0);
    egreso += Monto(tblAsientoPptal, "egreso") - (estado == dsEdit ? egresoGuardado_ : 0.0);
  }
  MostrarTotales(ingreso, egreso);
}

// The difference is ingreso minus egreso. It shows blue when it is zero or positive and red when
// negative; for example 50000 against 60000 gives -10000 in red.
void TfrmAsientosPptal::MostrarTotales(double ingreso, double egreso) {
  lblIngreso->Caption = Punto(ingreso, 2);
  lblEgreso->Caption = Punto(egreso, 2);
  lblDiferencia->Caption = Punto(ingreso - egreso, 2);
  lblDiferencia->Font->Color = ingreso >= egreso ? clBlue : clRed;
}

// F2 search over the rubro plan. When the table is empty it adds a row; otherwise it overwrites
// the rubro of the current row. The tipo is taken from DM->tblPlanPpto's current row once the
// dialog closes, and the immediate Post triggers Totalice.
void TfrmAsientosPptal::Buscar() {
  FrmBuscTabla = new TFrmBuscTabla(this, DM->dsPlanPpto, "Código", "Cuenta", "iCuenta", "nCuenta", true, "");
  std::unique_ptr<TFrmBuscTabla> dialogo(FrmBuscTabla);
  if (dialogo->ceroRegistros) return;
  if (dialogo->ShowModal() != mrOk) return;
  TTable* plan = DM->tblPlanPpto;
  if (tblAsientoPptal->State != dsEdit && tblAsientoPptal->State != dsInsert) {
    if (tblAsientoPptal->IsEmpty()) tblAsientoPptal->Append();
    else tblAsientoPptal->Edit();
  }
  tblAsientoPptal->FieldByName("icuenta")->AsString = dialogo->GetContenido1();
  tblAsientoPptal->FieldByName("tipoCuenta")->AsString = plan->FieldByName("tipoCuenta")->AsString;
  tblAsientoPptal->Post();
  LblNCuenta->Caption = dialogo->GetContenido2();
}

// Enter moves through the columns and is consumed. On egreso (column 3) it posts the row, and on
// the last row it also appends a new one starting at the rubro. For example, with 3 rows and RecNo
// 3 a fourth row opens.
void TfrmAsientosPptal::DBGrid1KeyDown(TObject*, Word& Key, TShiftState Shift) {
  if (Key == VK_F1) {
    Ayuda("grid");
    Key = 0;
    return;
  }
  if (!tblAsientoPptal->Active) return;
  int col = DBGrid1->SelectedIndex;
  switch (Key) {
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      // Key is not cleared, so the grid still moves after the totals update.
      Totalice();
      return;
    case VK_RETURN: {
      // A row in edit or insert is posted before the last-row check, so RecordCount already
      // includes it.
      if (col == 3) {
        if (tblAsientoPptal->State == dsEdit || tblAsientoPptal->State == dsInsert) tblAsientoPptal->Post();
        if (tblAsientoPptal->RecNo == tblAsientoPptal->RecordCount) {
          tblAsientoPptal->Append();
          DBGrid1->SelectedIndex = 0;
        }
      } else if (col == 1) {
        // La letra tecleada se queda; solo un tipo vacío se toma del plan, y del rubro de la
        // línea (no del registro en que haya quedado el plan).
        TField* tipo = tblAsientoPptal->FieldByName("tipoCuenta");
        AnsiString tecleado = AnsiString(tipo->AsString).Trim().UpperCase();
        AnsiString delPlan;
        if (tecleado.IsEmpty()) {
          TTable* plan = DM->tblPlanPpto;
          if (plan->Locate("icuenta", Variant(tblAsientoPptal->FieldByName("icuenta")->AsString)))
            delPlan = plan->FieldByName("TipoCuenta")->AsString;
        }
        AnsiString nuevo = tecleado.IsEmpty() ? delPlan : tecleado;
        if (!nuevo.IsEmpty() && nuevo != AnsiString(tipo->AsString)) {
          if (tblAsientoPptal->State != dsEdit && tblAsientoPptal->State != dsInsert) tblAsientoPptal->Edit();
          tipo->AsString = nuevo;
        }
        // Moving to column 2 passes through DBGrid1ColExit, which acts only when leaving column 0.
        DBGrid1->SelectedIndex = col + 1;
      } else {
        DBGrid1->SelectedIndex = col + 1;
      }
      Key = 0;
      Totalice();
      return;
    }
    case VK_F2:
      Buscar();
      Key = 0;
      return;
    default:
      break;
  }
  // Ctrl+N opens a new row; Ctrl+B drops the row being inserted or deletes the current stored row.
  if (Shift.Contains(ssCtrl) && (Key == 'N' || Key == 'n')) {
    tblAsientoPptal->Append();
    DBGrid1->SelectedIndex = 0;  // la línea nueva empieza por el rubro
    Key = 0;
  } else if (Shift.Contains(ssCtrl) && (Key == 'B' || Key == 'b')) {
    if (tblAsientoPptal->State == dsInsert) tblAsientoPptal->Cancel();
    else if (!tblAsientoPptal->IsEmpty()) tblAsientoPptal->Delete();
    Totalice();
    Key = 0;
  }
}

// Sets the form's Hint text while the ingreso column is selected and clears it for the others.
void TfrmAsientosPptal::DBGrid1ColEnter(TObject*) {
  TField* f = DBGrid1->SelectedField();
  Hint = f && f->FieldName.LowerCase() == "ingreso" ? "En las cuentas de ingreso debe llenarse el ingreso y viceversa"
                                                    : "";
}

// The amount columns are painted right-aligned in Punto format with a null value shown as 0. The
// fill extends one pixel beyond each side of the cell before the text is drawn.
void TfrmAsientosPptal::DBGrid1DrawColumnCell(TObject*, const TRect& Rect, int DataCol, TColumn* Column,
                                              TGridDrawState State) {
  if (DataCol == 2 || DataCol == 3) {
    TCanvas* c = DBGrid1->Canvas;
    c->FillRect(TRect{Rect.Left - 1, Rect.Top - 1, Rect.Right + 1, Rect.Bottom + 1});
    TField* f = Column->Field();
    AnsiString texto = Punto(f ? static_cast<double>(f->AsFloat) : 0.0, 2);
    c->TextOut(Rect.Right - c->TextWidth(texto) - 2, Rect.Top + 2, texto);
  } else {
    DBGrid1->DefaultDrawColumnCell(Rect, DataCol, Column, State);
  }
}

// A non-null Field means one field changed, while a null Field means the whole record changed, for
// example after scrolling.
void TfrmAsientosPptal::dsAsientosPptalDataChange(TObject*, TField* Field) {
  if (Field) {
    AnsiString campo = Field->FieldName.UpperCase();
    if (campo == "INGRESO" || campo == "EGRESO") {
      // Assigning the rounded value fires this handler again. By then the value already equals its
      // rounding, so the second pass only recomputes the totals.
      if (!Field->IsNull && RoundToCents(Field->AsFloat) != Field->AsFloat)
        Field->AsFloat = RoundToCents(Field->AsFloat);  // al centavo, como se digita
      Totalice();  // los totales siguen al valor digitado, también en un renglón ya grabado
    } else if (campo == "ICUENTA") {
      MostrarRubro();  // el nombre sigue al rubro digitado
    }
    return;
  }
  // On a record change the name label follows the new current row.
  if (tblAsientoPptal->Active) MostrarRubro();
}

// Acts only when leaving the rubro column of a row that exists or is being inserted.
void TfrmAsientosPptal::DBGrid1ColExit(TObject*) {
  if (!tblAsientoPptal->Active || DBGrid1->SelectedIndex != 0) return;
  if (tblAsientoPptal->IsEmpty() && tblAsientoPptal->State != dsInsert) return;
  AnsiString codigo = AnsiString(tblAsientoPptal->FieldByName("icuenta")->AsString).Trim();
  TField* tipo = tblAsientoPptal->FieldByName("tipoCuenta");
  AnsiString actual = AnsiString(tipo->AsString).Trim().UpperCase();
  if (codigo.IsEmpty()) return;
  // Otro rubro trae su tipo: el de la línea solo se queda si el rubro nuevo también lo tiene.
  TTable* plan = DM->tblPlanPpto;
  // Example: a row typed E whose rubro appears in the plan with tipo E keeps E. If the plan lists
  // that code only as I, the row becomes I. A code missing from the plan leaves the tipo
  // untouched.
  if (!actual.IsEmpty() && plan->Locate("icuenta;tipoCuenta", VarArrayOf({Variant(codigo), Variant(actual)}))) return;
  if (!plan->Locate("icuenta", Variant(codigo))) return;
  AnsiString delPlan = plan->FieldByName("tipoCuenta")->AsString;
  if (delPlan == AnsiString(tipo->AsString)) return;
  if (tblAsientoPptal->State != dsEdit && tblAsientoPptal->State != dsInsert) tblAsientoPptal->Edit();
  tipo->AsString = delPlan;
}

// Locate moves DM->tblPlanPpto's cursor when it succeeds, so the shared plan table is left on the
// shown rubro.
void TfrmAsientosPptal::MostrarRubro() {
  AnsiString codigo = tblAsientoPptal->FieldByName("icuenta")->AsString;
  // Un renglón sin rubro todavía no nombra ninguno.
  if (codigo.Trim().IsEmpty()) {
    LblNCuenta->Caption = "";
    return;
  }
  TTable* plan = DM->tblPlanPpto;
  LblNCuenta->Caption = plan->Locate("icuenta", Variant(codigo)) ? plan->FieldByName("ncuenta")->AsString
                                                                 : AnsiString("inexistente");
}

// ---- Validación ---------------------------------------------------------------------------

// Las reglas del documento son del motor, que las revisa al grabar sobre lo guardado; aquí
// solo queda lo que la ventana pone de suyo y la etiqueta del rubro.
bool TfrmAsientosPptal::validar() {
  // An empty description takes the type code, for example "ADD". The function returns true in
  // every case.
  if (AnsiString(edDetalle->Text).IsEmpty()) edDetalle->Text = tipoMvtPptal;
  return true;
}

// ---- Grabar -------------------------------------------------------------------------------

// Los renglones de trabajo y el encabezado, como los graba el motor.
tv::motor::MovimientoPptal TfrmAsientosPptal::MovimientoDe() {
  tv::motor::MovimientoPptal m;
  m.numero = iMvtPptal.str();
  m.tipo = tipoMvtPptal.str();
  // The date goes to the engine as ISO text built from fecha, which BtnGrabarClick may have
  // swapped for the original date.
  m.fecha = tv::db::DateTimeToIsoText(fecha, false);
  m.detalle = AnsiString(edDetalle->Text).str();
  m.usuario = AnsiString(Login).str();
  m.contadorEncabezado = contadorEncabezado_;
  m.anio = anioGlobal;
  auto centavos = [this](const char* campo) -> std::optional<std::int64_t> {
    TField* f = tblAsientoPptal->FieldByName(campo);
    if (f->IsNull) return std::nullopt;
    return tv::motor::CentavosDe(f->AsFloat);
  };
  for (tblAsientoPptal->First(); !tblAsientoPptal->Eof; tblAsientoPptal->Next()) {
    tv::motor::RenglonMovimiento r;
    r.rubro = AnsiString(tblAsientoPptal->FieldByName("icuenta")->AsString).str();
    r.tipo = AnsiString(tblAsientoPptal->FieldByName("tipoCuenta")->AsString).UpperCase().str();
    r.ingreso = centavos("ingreso");
    r.egreso = centavos("egreso");
    r.cuentaDebito = AnsiString(tblAsientoPptal->FieldByName("cuentaDebito")->AsString).str();
    r.cuentaCredito = AnsiString(tblAsientoPptal->FieldByName("cuentaCredito")->AsString).str();
    m.renglones.push_back(r);
  }
  return m;
}

// Checks run before anything is written: permission, an open table, a date, then cleanup of the
// rows.
void TfrmAsientosPptal::BtnGrabarClick(TObject*) {
  if (!Permisos.GetPermisoGrabar()) {
    Application->MessageBox("No tiene permisos para grabar asientos.", "Error", MB_ICONSTOP);
    return;
  }
  if (!tblAsientoPptal->Active) {
    ShowMessage("Debe completar información para poder grabar.");
    return;
  }
  if (FechaVacia()) {
    ShowMessage("Debe escribir la fecha.");
    edFecha->SetFocus();
    return;
  }
  fecha = StrToDate(edFecha->Text);
  if (tblAsientoPptal->State == dsEdit || tblAsientoPptal->State == dsInsert) tblAsientoPptal->Post();
  // Removes rows with no rubro and rows whose two amounts are both 0. Under SQL comparison a row
  // with one amount null and the other 0 does not match this condition.
  HagaSQL(kAlias, Query1, "delete  from asientoPptal where icuenta is null or (ingreso=0 and egreso=0)");
  tblAsientoPptal->Refresh();
  if (tblAsientoPptal->IsEmpty()) {
    ShowMessage("No hay información para grabar.");
    return;
  }
  // The grid stays disabled while saving, and every exit below enables it again.
  DBGrid1->Enabled = false;
  Totalice();
  if (!validar()) {
    DBGrid1->Enabled = true;
    return;
  }
  const AnsiString llave =
      "iMvtPptal=" + TextoSQL(iMvtPptal) + " and tipoMvtPptal=" + TextoSQL(tipoMvtPptal);
  // Sin permiso de modificar, un documento guardado nunca se reescribe.
  if (!Permisos.GetPermisoModificar()) {
    // A document counts as stored when either its header or any of its lines exists.
    HagaSQL(kAlias, Query4, "select iMvtPptal from MvtPptalMaestro where " + llave);
    bool guardado = !Query4->IsEmpty();
    HagaSQL(kAlias, Query4, "select iMvtPptal from mvtPptal where " + llave);
    if (guardado || !Query4->IsEmpty()) {
      Application->MessageBox("No tiene permisos para modificar asientos.", "Error", MB_ICONSTOP);
      DBGrid1->Enabled = true;
      return;
    }
  }
  // FechaOriginal is nonzero only for a loaded document. When the typed date differs, answering
  // Yes saves with the stored date instead.
  if (FechaOriginal.Val != 0 && FechaOriginal.Val != fecha.Val &&
      Application->MessageBox(Format("Fecha original del documento=%s, desea conservarla?",
                                     DateToStr(FechaOriginal).c_str()),
                              "Advertencia", MB_YESNO | MB_ICONEXCLAMATION) == IDYES)
    fecha = FechaOriginal;
  // Un año cerrado se pregunta antes de escribir, como en el diario.
  if (!ConfirmarAnioCerrado(fecha)) {
    DBGrid1->Enabled = true;
    return;
  }
  // Rows without a rubro are removed again and the table refreshed, so MovimientoDe reads only
  // what is stored.
  limpiarAsiento();
  tblAsientoPptal->Refresh();
  tv::motor::Resultado res;
  try {
    // Passes the version read at load time, so the engine can refuse the save when the document
    // changed since then.
    res = tv::motor::GrabarMovimiento(MovimientoDe(), versionTraida_);
  } catch (Exception& e) {
    DBGrid1->Enabled = true;
    // The callback refreshes the shared movement tables after the failure is shown.
    MostrarFallaAlGrabar(e, [] { for (TTable* t : {DM->tblMvtPptal, DM->tblMvtPptalMaestro}) t->Refresh(); });
    return;
  }
  if (!res.Grabado()) {
    // Nada quedó escrito: los renglones siguen en el editor para otro intento.
    for (TTable* t : {DM->tblMvtPptal, DM->tblMvtPptalMaestro}) t->Refresh();
    DBGrid1->Enabled = true;
    // Version and limit refusals show the result's own text; any other refusal shows the engine's
    // rules text.
    bool deLaVersion = res.Tiene("version") || res.Tiene(tv::motor::kCampoLimite);
    ShowMessage(deLaVersion ? res.Texto().c_str() : tv::motor::TextoReglasMovimiento(res).c_str());
    return;
  }
  DM->tblMvtPptal->Refresh();
  DM->tblMvtPptalMaestro->Refresh();
  // Proposes the next document number. Closing the table makes HayRenglones false, so leaving the
  // form no longer asks for confirmation.
  edNumDoc->Text = IncNumeDocu(edNumDoc->Text);
  DBGrid1->Enabled = true;
  FechaOriginal = 0;
  ShowMessage("Asiento Presupuestal Registrado");
  tblAsientoPptal->Close();
  // La rejilla queda vacía hasta el próximo "Traer o Crear": sus totales también.
  MostrarTotales(0, 0);
  LblNCuenta->Caption = "";
}

// ---- Búsqueda del número, calendario, explorador y cierre ---------------------------------

void TfrmAsientosPptal::btnLintRegPptalClick(TObject*) {
  // The search lists only stored documents of the type currently chosen in the combo.
  FrmBuscTabla = new TFrmBuscTabla(this, dsMaestro, "aaa", "bbb", "imvtPptal", "tipoMvtPptal", true,
                                   "tipoMvtPptal=" + TextoSQL(TipoElegido()));
  std::unique_ptr<TFrmBuscTabla> dialogo(FrmBuscTabla);
  if (dialogo->ceroRegistros) return;
  AnsiString antes = edNumDoc->Text;
  // The dialog's result is not checked; the number field takes GetContenido1 in either case.
  dialogo->ShowModal();
  edNumDoc->Text = dialogo->GetContenido1();
  // Modified is raised only when the search actually changed the number.
  if (antes != AnsiString(edNumDoc->Text)) edNumDoc->Modified = true;
  edNumDoc->SetFocus();
}

void TfrmAsientosPptal::BtnFechaDesdeClick(TObject*) {
  FrmCalendar = new TFrmCalendar(this);
  std::unique_ptr<TFrmCalendar> calendario(FrmCalendar);
  // The calendar opens on the working year, and GetDateAsString writes its date into edFecha after
  // it closes.
  calendario->year = anioGlobal;
  calendario->ShowModal();
  calendario->GetDateAsString(edFecha);
}

void TfrmAsientosPptal::btnNavegarClick(TObject*) {
  // Modal explorer of saved movements, freed when it closes.
  frmExplAsientosPptal = new TfrmExplAsientosPptal(this);
  std::unique_ptr<TfrmExplAsientosPptal> explorador(frmExplAsientosPptal);
  explorador->ShowModal();
}

// Asks for confirmation only when there are rows that would be lost.
bool TfrmAsientosPptal::salir() {
  if (!HayRenglones()) return true;
  return Application->MessageBox("¿Realmente desea salir?", "Información", MB_YESNO | MB_ICONINFORMATION) == IDYES;
}

void TfrmAsientosPptal::FormCloseQuery(TObject*, bool& CanClose) { CanClose = salir(); }

void TfrmAsientosPptal::FormClose(TObject*, TCloseAction&) {
  if (!tblAsientoPptal->Active) return;
  // A pending row is dropped instead of posted as the table closes.
  if (tblAsientoPptal->State == dsEdit || tblAsientoPptal->State == dsInsert) tblAsientoPptal->Cancel();
  tblAsientoPptal->Close();
}
