/*
 * A form that replaces one account code with another throughout the movement, either for real or
 * as a preview on a copy. The first box holds a prefix, optionally followed by the % wildcard; the
 * second holds the replacement prefix; the combo limits the change to one voucher type or covers
 * them all. Before any change, the grid lists the matching lines of the real table. After a
 * change, the engine's result is listed by querying the target table for the new prefix. The
 * nameTblTarget field decides whether the engine writes to the real table or to the copy.
 */
#include "ledger/FrmCambioMasivoCta.h"

#include "platform/forms/ExtCtrls.h"

#include "app/DataModule.h"
#include "app/Validaciones.h"
#include "ledger/motor/CambioMasivoCuenta.h"
#include "platform/db/Engine.h"
#include "platform/db/DBTables.h"
#include "platform/db/sql/Translator.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/StdCtrls.h"
#include "shared/general/SqlUtil.h"
#include "shared/general/Utiles.h"

TfrmCambioMasivoCta* frmCambioMasivoCta = nullptr;

namespace {

// The leading blank keeps this entry distinct from any document item read from the table.
const char* const kTodos = " Todos";
const char* const kCopia = "copiaMvt.db";

// Patrón de LIKE para un prefijo escrito por el usuario, con el comodín o sin él.
AnsiString Patron(const AnsiString& aPrefijo, const AnsiString& aComodin) {
  // Escaping keeps the user's _ and % from acting as wildcards; only the suffix given as aComodin
  // does. For example, "11_5" with "%" becomes '11\_5%' escape '\'.
  return "'" + AnsiString(tv::db::EscapeLikePattern(aPrefijo.str())) + aComodin + "' escape '\\'";
}

}  // namespace

TfrmCambioMasivoCta::TfrmCambioMasivoCta(TComponent* Owner) : TForm(Owner) {
  Name = "frmCambioMasivoCta";
  Caption = "Cambio masivo de una cuenta en el movimiento";
  Position = poScreenCenter;
  ClientWidth = 760;
  ClientHeight = 520;

  Label1 = Make<TLabel>(this, "Label1");
  Label1->Caption = "Patrón de la cuenta a cambiar:";
  edNumeCuen1 = Make<TEdit>(this, "edNumeCuen1");
  // The pattern box caps its input at 51 characters.
  edNumeCuen1->MaxLength = 51;
  Label2 = Make<TLabel>(this, "Label2");
  Label2->Caption = "por:";
  edNumeCuen2 = Make<TEdit>(this, "edNumeCuen2");
  Label1->FocusControl = edNumeCuen1;
  Label2->FocusControl = edNumeCuen2;
  Label3 = Make<TLabel>(this, "Label3");
  Label3->Caption = "Cambiar 111005 por la 111010, cambiará en el movimiento todas las cuentas 111005 por 111010";
  Label4 = Make<TLabel>(this, "Label4");
  Label4->Caption = "AYUDA:";
  Label4->Font->Style = {fsBold};
  Label5 = Make<TLabel>(this, "Label5");
  Label5->Caption = "El caracter % es el comodín y significa \"lo que sea\"";
  Label6 = Make<TLabel>(this, "Label6");
  Label6->Caption = "Cambiar las cuentas 036% por la cuenta 0371, cambiará por ejemplo la cuenta";
  // La cuenta del ejemplo, 036 en negrilla y 1010, se lee en una sola línea.
  auto* ejemplo = Make<TPanel>(this, "PnlEjemplo");
  ejemplo->BevelOuter = bvNone;
  Label7 = Make<TLabel>(ejemplo, "Label7");
  Label7->Caption = "036";
  Label7->Font->Style = {fsBold};
  Label7->SetBounds(1, 1, 0, 0);
  Label8 = Make<TLabel>(ejemplo, "Label8");
  Label8->Caption = "1010 por la cuenta 0371010 en todo el movimiento y así sucesivamente";
  Label8->SetBounds(2, 1, 0, 0);
  Label9 = Make<TLabel>(this, "Label9");
  Label9->Caption = "En los comprobantes siguientes:";
  CBDocumentos = Make<TComboBox>(this, "CBDocumentos");
  CBDocumentos->Style = csDropDownList;
  CBDocumentos->Sorted = true;
  Label9->FocusControl = CBDocumentos;
  DBGrid1 = Make<TDBGrid>(this, "DBGrid1");
  DBGrid1->ReadOnly = true;
  btnAceptar = Make<TBitBtn>(this, "btnAceptar");
  btnAceptar->Caption = "&Hacer el cambio";
  btnAceptar->ModalResult = mrOk;
  btnOnlyVer = Make<TBitBtn>(this, "btnOnlyVer");
  btnOnlyVer->Caption = "Ver resultados sin hacer el cambio";
  btnSalir = Make<TBitBtn>(this, "btnSalir");
  btnSalir->Kind = bkCancel;
  btnSalir->Caption = "&Salir";
  DataSource1 = Make<TDataSource>(this, "DataSource1");
  tblDummy = Make<TTable>(this, "tblDummy");
  tblDummy->DatabaseName = "Contabilidad";
  Query1 = Make<TQuery>(this, "Query1");
  Query1->DatabaseName = "Contabilidad";
  Query2 = Make<TQuery>(this, "Query2");
  Query2->DatabaseName = "Contabilidad";
  DBGrid1->DataSource = DataSource1;

  CBDocumentos->OnChange = [this](TObject* s) { CBDocumentosChange(s); };
  edNumeCuen1->OnExit = [this](TObject* s) { CBDocumentosChange(s); };
  btnOnlyVer->OnClick = [this](TObject* s) { btnOnlyVerClick(s); };
  btnAceptar->OnClick = [this](TObject* s) { btnAceptarClick(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };

  // The "all" entry is added before the document types, and it is the one selected at start.
  CBDocumentos->Items->Add(kTodos);
  FillCBFromTbl(CBDocumentos, DM->TblDocumentos, "CodiDocu", "NombDocu");
  CBDocumentos->ItemIndex = CBDocumentos->Items->IndexOf(kTodos);
  DataSource1->DataSet = DM->TblMovimiento;
  // By default the target is the real movement table, which means the change is not a preview.
  nameTblTarget = "mvt.db";
}

AnsiString TfrmCambioMasivoCta::Prefijo() const {
  const std::string& p = edNumeCuen1->Text.get().str();
  // Everything from the first % on is dropped: "036%" gives "036", and "11%05" gives "11".
  return AnsiString(p.substr(0, p.find('%')));
}

AnsiString TfrmCambioMasivoCta::Comodin() const {
  // A % anywhere in the pattern turns the filter into a prefix match; without one, only exact
  // codes match.
  return edNumeCuen1->Text.get().str().find('%') != std::string::npos ? "%" : "";
}

AnsiString TfrmCambioMasivoCta::TipoEscogido() const {
  AnsiString item = CBDocumentos->Text;
  // Choosing "all" yields an empty type. Any other item yields its code, cut to 79 characters.
  return item == kTodos ? AnsiString() : CodigoDeItem(item).SubString(1, 79);
}

bool TfrmCambioMasivoCta::cambiarCuentas() {
  tv::motor::CambioMasivoCuenta c;
  c.patron = edNumeCuen1->Text.get().str();
  c.nuevo = edNumeCuen2->Text.get().str();
  c.tipo = TipoEscogido().str();
  // Any target other than the real table is treated as a preview.
  c.vistaPrevia = nameTblTarget != "mvt.db";
  tv::motor::Resultado r = tv::motor::CambiarCuentaMasivo("Contabilidad", c);
  if (!r.Grabado()) {
    AnsiString msg;
    // Each engine error goes on its own line of a single message; nothing is reopened on failure.
    for (const auto& e : r.errores) msg += AnsiString(e.texto.c_str()) + "\n";
    ShowMessage(msg);
    return false;
  }
  tblDummy->Close();
  tblDummy->DatabaseName = "Contabilidad";
  tblDummy->TableName = nameTblTarget;
  // The target table stays open on tblDummy until the form closes, even though the grid ends up
  // showing Query2.
  tblDummy->Open();
  DataSource1->DataSet = tblDummy;
  // The result is listed by the new prefix with the wildcard taken from the first box, so "036%"
  // replaced by "0371" lists the codes like '0371%'.
  mostrarCuentas(nameTblTarget, edNumeCuen2->Text);
  return true;
}

void TfrmCambioMasivoCta::mostrarCuentas(const AnsiString& aNameTbl, const AnsiString& aSubcuenta) {
  bool todos = CBDocumentos->Text.get() == kTodos;
  bool conPatron = !edNumeCuen1->Text.get().IsEmpty();
  AnsiString sql = "select * from " + aNameTbl;
  // The account filter is applied only when the first box is not empty; otherwise every line, or
  // every line of the chosen type, is listed.
  if (conPatron) sql += " where numecuen like " + Patron(aSubcuenta, Comodin());
  if (!todos) sql += AnsiString(conPatron ? " and" : " where") + " descDocu=" + TextoSQL(TipoEscogido());
  sql += todos ? " order by descdocu,numedocu,numecuen" : " order by descDocu,numedocu,numecuen";
  HagaSQL("Contabilidad", Query2, sql);
  DataSource1->DataSet = Query2;
}

// Fires on a type change and when leaving the pattern box, so the grid previews the real table's
// lines that the pattern would touch.
void TfrmCambioMasivoCta::CBDocumentosChange(TObject*) { mostrarCuentas("mvt.db", Prefijo()); }

void TfrmCambioMasivoCta::btnOnlyVerClick(TObject*) {
  nameTblTarget = kCopia;
  // La grilla suelta la copia vieja antes de que el cambio la reemplace; rehusado, vuelve a
  // mostrar lo que mostraba.
  TDataSet* antes = DataSource1->DataSet;
  bool conTabla = tblDummy->Active, conConsulta = Query2->Active;
  DataSource1->DataSet = nullptr;
  tblDummy->Close();
  Query2->Close();
  if (cambiarCuentas()) return;
  if (conTabla) tblDummy->Open();
  if (conConsulta) Query2->Open();
  DataSource1->DataSet = antes;
}

void TfrmCambioMasivoCta::btnAceptarClick(TObject*) {
  nameTblTarget = "mvt.db";
  // After a real change, the data module's movement table is refreshed so other views see the new
  // codes.
  if (!cambiarCuentas()) return;
  if (DM->TblMovimiento->Active) DM->TblMovimiento->Refresh();
  ShowMessage("Cambio realizado");
}

// Closing the form releases the target table held open by tblDummy.
void TfrmCambioMasivoCta::FormClose(TObject*, TCloseAction&) { tblDummy->Close(); }
