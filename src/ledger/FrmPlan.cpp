/*
 * Shows the chart of accounts in a grid bound to the shared DM->TblPlan and routes every change
 * through tv::motor functions instead of writing the table. The constructor installs its own
 * BeforePost and BeforeInsert handlers, so a grid edit goes to CambiarCuenta and a grid insert is
 * refused; the destructor restores the previous handlers. versionTraida_ is reread whenever the
 * row changes or after a save, and travels with each change or deletion. Each button first calls
 * GrabarPendiente, so an unfinished grid edit is sent or dropped before the button acts.
 */
#include "ledger/FrmPlan.h"

#include <filesystem>

#include "app/DataModule.h"
#include "app/Sesion.h"
#include "app/Validaciones.h"
#include "ledger/FrmNuevaCuenta.h"
#include "ledger/motor/CambioCodigoCuenta.h"
#include "ledger/motor/PlanCuentas.h"
#include "platform/db/DBTables.h"
#include "platform/db/sql/Translator.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"
#include "platform/os/Launch.h"
#include "shared/dialogs/BuscTabla.h"
#include "shared/general/Exportar.h"
#include "shared/general/SqlUtil.h"

TFrmPlan* FrmPlan = nullptr;

namespace {

const char* const kHintTercero =
    "En requiere tercero:\nEscriba S: para hacerlo oligatorio, \nN: para obligarlo a vacio,\n"
    "Vacio: queda libre de digitar o no ";

struct Columna {
  const char* titulo;
  const char* campo;
  bool soloLectura;
};

// The order of this array fixes the column indexes. kColTercero, kColRubro and kColNaturaleza must
// keep pointing at exigterc, rubro and naturaleza, and index 1 at nombcuen.
const Columna kColumnas[] = {
    {"Código", "numecuen", true},          {"Descripción", "nombcuen", false},
    {"Req. cantidad", "cantidad", false},  {"unid.", "unidades", false},
    {"Req. centro costo", "centcost", false}, {"Req. tercero", "exigterc", false},
    {"Rubro Pptal asoc.", "rubro", true},  {"Tipo Rubro", "tipoRubro", true},
    {"Naturaleza", "naturaleza", false}};

constexpr int kColTercero = 5;
constexpr int kColRubro = 6;
constexpr int kColNaturaleza = 8;

}  // namespace

TFrmPlan::TFrmPlan(TComponent* Owner) : TForm(Owner) {
  Name = "FrmPlan";
  Caption = "Plan de cuentas";
  Position = poScreenCenter;
  ClientWidth = 900;
  ClientHeight = 520;

  DSPlan = Make<TDataSource>(this, "DSPlan");
  DSPlan->DataSet = DM->TblPlan;
  DBGrid1 = Make<TDBGrid>(this, "DBGrid1");
  DBGrid1->Align = alClient;
  for (const Columna& c : kColumnas) {
    TColumn* col = DBGrid1->Columns->Add();
    col->FieldName = c.campo;
    col->Title->Caption = c.titulo;
    col->ReadOnly = c.soloLectura;
  }
  // The rubro column is read-only but has an ellipsis button, which opens the picker in
  // DBGrid1EditButtonClick.
  DBGrid1->Columns->Items[kColRubro]->ButtonStyle = cbsEllipsis;
  DBGrid1->Columns->Items[kColNaturaleza]->PickList->Add("D");
  DBGrid1->Columns->Items[kColNaturaleza]->PickList->Add("C");
  DBGrid1->Columns->Items[1]->Width = 300;
  DBGrid1->DataSource = DSPlan;

  auto* Panel1 = Make<TPanel>(this, "Panel1");
  Panel1->Align = alBottom;
  Panel1->Height = 44;
  auto boton = [Panel1](const char* nombre, const char* texto) {
    auto* b = Make<TBitBtn>(Panel1, nombre);
    b->Caption = texto;
    return b;
  };
  BtnNuevo = boton("BtnNuevo", "Nuevo");
  BtnBorrar = boton("BtnBorrar", "&Borrar");
  BtnBuscar = boton("BtnBuscar", "Buscar");
  BtnCambCodi = boton("BtnCambCodi", "Cambiar código");
  LblNuevCodi = Make<TLabel>(Panel1, "LblNuevCodi");
  LblNuevCodi->Caption = "Nuevo código:";
  LblNuevCodi->Visible = false;
  EdNuevCodi = Make<TEdit>(Panel1, "EdNuevCodi");
  EdNuevCodi->MaxLength = 18;
  EdNuevCodi->Visible = false;
  EdNuevCodi->Hint = "Escriba el nuevo código de la cuenta y pulse Enter o \"Confirmar\"";
  EdNuevCodi->ShowHint = true;
  LblNuevCodi->FocusControl = EdNuevCodi;
  BtnConfirmar = boton("BtnConfirmar", "&Confirmar");
  BtnConfirmar->Visible = false;
  // Enter en el código nuevo confirma; mientras no se recodifica el botón no se ve y no cuenta.
  BtnConfirmar->Default = true;
  btnExportar = boton("btnExportar", "Exportar a Excel");
  BitBtn1 = boton("BitBtn1", "&Cerrar");
  BitBtn1->Kind = bkClose;
  BitBtn1->Caption = "&Cerrar";
  Query1 = Make<TQuery>(this, "Query1");
  Table1 = Make<TTable>(this, "Table1");

  DSPlan->OnDataChange = [this](TObject* s, TField* f) { DSPlanDataChange(s, f); };
  // Lo que se escribe en la rejilla lo graba el motor: la tabla compartida no escribe mientras
  // el plan está abierto.
  antesDeGrabar_ = DM->TblPlan->BeforePost;
  DM->TblPlan->BeforePost = [this](TDataSet*) { GrabarFilaEditada(); };
  // Las cuentas nuevas las crea "Nuevo": la rejilla no abre filas en blanco que nadie grabaría.
  antesDeAgregar_ = DM->TblPlan->BeforeInsert;
  // Abort raises the silent EAbort, which cancels the insert before a blank row appears.
  DM->TblPlan->BeforeInsert = [](TDataSet*) { Abort(); };
  // This reads the version for the row that is current when the grid opens; later rows are handled
  // by DSPlanDataChange.
  TraerVersion();
  DSPlan->OnUpdateData = [this](TObject* s) { DSPlanUpdateData(s); };
  DBGrid1->OnColEnter = [this](TObject* s) { DBGrid1ColEnter(s); };
  DBGrid1->OnEditButtonClick = [this](TObject* s) { DBGrid1EditButtonClick(s); };
  BtnNuevo->OnClick = [this](TObject* s) { BtnNuevoClick(s); };
  BtnBorrar->OnClick = [this](TObject* s) { BtnBorrarClick(s); };
  // Ctrl+Supr de la rejilla borraría sin las revisiones de "Borrar": queda apagado.
  DBGrid1->OnKeyDown = [](TObject*, Word& key, TShiftState shift) {
    // Zeroing the key hides Ctrl+Delete from the grid; a plain Delete is left alone.
    if (key == VK_DELETE && shift.Contains(ssCtrl)) key = 0;
  };
  BtnBuscar->OnClick = [this](TObject* s) { BtnBuscarClick(s); };
  BtnCambCodi->OnClick = [this](TObject* s) { BtnCambCodiClick(s); };
  BtnConfirmar->OnClick = [this](TObject* s) { BtnConfirmarClick(s); };
  btnExportar->OnClick = [this](TObject* s) { btnExportarClick(s); };

  KeyPreview = true;
  OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };

  // This pause is set on the Application object, so it holds for every form; it keeps the long
  // multi-line tercero hint up for ten seconds.
  Application->HintHidePause = 10000;
  DBGrid1->Hint = kHintTercero;
  DBGrid1->ShowHint = false;
}

void TFrmPlan::FormKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key != VK_F1) return;
  AnsiString pagina = PathOrigen + "/help/planCuentas.html", error;
  if (!tv::os::OpenHelpPage(pagina, AnsiString(), &error))
    ShowMessage("No se pudo abrir la ayuda " + pagina + ": " + error);
}

// ---- banderas -------------------------------------------------------------------------

bool TFrmPlan::Validar(const char* campo, const char* permitidos) {
  // Accepts the value, upper-cased, when it is empty or is one letter from permitidos. Any other
  // value is cleared in the field and false is returned. For example, "s" passes "SN", while "x"
  // and "SI" are cleared. The upper-case form is not written back here; DSPlanUpdateData does
  // that.
  TField* f = DM->TblPlan->FieldByName(campo);
  AnsiString v = f->AsString;
  v = v.UpperCase();
  bool ok = v.IsEmpty() || (v.Length() == 1 && std::string(permitidos).find(v[1]) != std::string::npos);
  if (!ok) f->AsString = "";
  return ok;
}

bool TFrmPlan::ValidarCantidad() { return Validar("Cantidad", "SN"); }
bool TFrmPlan::ValidarCentCost() { return Validar("CentCost", "SN"); }
bool TFrmPlan::ValidarExigTerc() { return Validar("ExigTerc", "SN"); }
bool TFrmPlan::ValidarNaturaleza() { return Validar("Naturaleza", "DC"); }

// Without this, the shared table would keep calling handlers that capture this destroyed form.
TFrmPlan::~TFrmPlan() {
  DM->TblPlan->BeforePost = antesDeGrabar_;
  DM->TblPlan->BeforeInsert = antesDeAgregar_;
}

void TFrmPlan::GrabarFilaEditada() {
  TTable* plan = DM->TblPlan;
  // Read before Cancel, which ends the insert or edit state.
  bool nueva = plan->State == dsInsert;
  tv::motor::CambioCuenta c;
  c.codigo = plan->FieldByName("numecuen")->AsString.str();
  c.versionTraida = versionTraida_;
  auto campo = [plan](const char* nombre) { return plan->FieldByName(nombre)->AsString.str(); };
  c.nombre = campo("nombcuen");
  c.cantidad = campo("Cantidad");
  c.unidades = campo("unidades");
  c.centcost = campo("centcost");
  c.exigterc = campo("exigterc");
  c.naturaleza = campo("naturaleza");
  // Lo escrito pasa al motor; la fila muestra luego lo guardado.
  plan->Cancel();
  // Una fila nueva de la rejilla no es una cuenta: esas las crea "Nuevo".
  if (!nueva) {
    tv::motor::Resultado r = tv::motor::CambiarCuenta("Contabilidad", c);
    plan->Refresh();
    TraerVersion();  // lo grabado, o lo que otro grabó, ya se ve
    if (r.Grabado()) return;
    ShowMessage(r.Texto().c_str());
  }
  // Reached after a refusal or for a new row. Abort makes Post stop with EAbort, which
  // GrabarPendiente swallows.
  Abort();
}

void TFrmPlan::GrabarPendiente() {
  TTable* plan = DM->TblPlan;
  if (plan->State != dsEdit && plan->State != dsInsert) return;
  try {
    plan->Post();
  } catch (const EAbort&) {
    // el motor ya la grabó o la rehusó y lo dijo
  }
}

void TFrmPlan::TraerVersion() {
  TTable* plan = DM->TblPlan;
  // An empty plan has no current account, so the version is 0.
  versionTraida_ =
      plan->IsEmpty()
          ? 0
          : tv::motor::VersionCuenta("Contabilidad", plan->FieldByName("numecuen")->AsString.str());
}

void TFrmPlan::DSPlanDataChange(TObject*, TField* Field) {
  // A null field means the record itself changed, as on scrolling, so the version is reread for
  // the new row.
  if (!Field) TraerVersion();  // otra fila
  if (!Field || revisando_) return;
  AnsiString nombre = AnsiString(Field->FieldName).UpperCase();
  // Only the three flag columns start the checks, but all four validations then run, so a bad
  // naturaleza is reported too.
  if (nombre != "CANTIDAD" && nombre != "CENTCOST" && nombre != "EXIGTERC") return;
  // Vaciar un campo vuelve a avisar de un cambio: no se revisa dos veces.
  revisando_ = true;
  struct Revision {
    bool (TFrmPlan::*validar)();
    const char* mensaje;
  };
  const Revision revisiones[] = {
      {&TFrmPlan::ValidarCantidad, "En cantidad debe digitar S o N"},
      {&TFrmPlan::ValidarCentCost, "En centro de costo debe digitar S o N"},
      {&TFrmPlan::ValidarExigTerc,
       "En requiere tercero:\nEscriba S: para hacerlo obligatorio, \nN: para obligarlo a vacio,\n"
       "Vacio: queda libre de digitar o no "},
      {&TFrmPlan::ValidarNaturaleza, "En naturaleza\nEscriba D: para débito, \nC: para Crédito"}};
  // Messages are collected and shown only after revisando_ is cleared, so each failing check gives
  // its own message once every field is cleaned.
  std::vector<const char*> fallas;
  try {
    for (const Revision& r : revisiones)
      if (!(this->*r.validar)()) fallas.push_back(r.mensaje);
  } catch (...) {
    // The guard is cleared when an exception leaves, so later edits are still checked.
    revisando_ = false;
    throw;
  }
  revisando_ = false;
  for (const char* m : fallas) ShowMessage(m);
}

// Before the grid writes its edit into the fields, valid lower-case flags are upper-cased, so "n"
// becomes "N". Invalid flags are cleared by the validator and empty ones are left alone.
// revisando_ stops these writes from rerunning the checks in DSPlanDataChange.
void TFrmPlan::DSPlanUpdateData(TObject*) {
  revisando_ = true;
  struct Bandera {
    const char* campo;
    bool (TFrmPlan::*validar)();
  };
  const Bandera banderas[] = {{"Cantidad", &TFrmPlan::ValidarCantidad},
                              {"CentCost", &TFrmPlan::ValidarCentCost},
                              {"ExigTerc", &TFrmPlan::ValidarExigTerc},
                              {"naturaleza", &TFrmPlan::ValidarNaturaleza}};
  try {
    for (const Bandera& b : banderas) {
      TField* f = DM->TblPlan->FieldByName(b.campo);
      AnsiString v = f->AsString;
      if (v.IsEmpty() || !(this->*b.validar)()) continue;
      if (v != v.UpperCase()) f->AsString = v.UpperCase();
    }
  } catch (...) {
    revisando_ = false;
    throw;
  }
  revisando_ = false;
}

void TFrmPlan::DBGrid1ColEnter(TObject*) { DBGrid1->ShowHint = DBGrid1->SelectedIndex == kColTercero; }

// ---- botones ---------------------------------------------------------------------------

void TFrmPlan::DBGrid1EditButtonClick(TObject*) {
  // Opens a picker over DM->dsPlanPpto; the two values it returns are sent as the rubro and
  // tipoRubro of the current account.
  auto* busca = new TFrmBuscTabla(this, DM->dsPlanPpto, "Código", "tipo", "icuenta", "tipoCuenta",
                                  true, "");
  try {
    busca->ShowModal();
    // Salir sin escoger devuelve valores vacíos: la cuenta queda sin rubro.
    TTable* plan = DM->TblPlan;
    // A pending grid edit is sent after the picker closes and before this change, so the change
    // goes out with the version that the edit left.
    GrabarPendiente();
    if (plan->IsEmpty()) {
      // busca is deleted on every exit: the early return, an exception, and the normal end.
      delete busca;
      return;
    }
    // Only the code, version, rubro and tipoRubro are set; the rest of the CambioCuenta keeps its
    // defaults.
    tv::motor::CambioCuenta c;
    c.codigo = plan->FieldByName("numecuen")->AsString.str();
    c.versionTraida = versionTraida_;
    c.rubro = busca->GetContenido1().str();
    c.tipoRubro = busca->GetContenido2().str();
    tv::motor::Resultado r = tv::motor::CambiarCuenta("Contabilidad", c);
    plan->Refresh();
    TraerVersion();
    if (!r.Grabado()) ShowMessage(r.Texto().c_str());
  } catch (...) {
    delete busca;
    throw;
  }
  delete busca;
}

void TFrmPlan::BtnNuevoClick(TObject*) {
  GrabarPendiente();
  FrmNuevaCuenta = new TFrmNuevaCuenta(this);
  try {
    // The current account's code and name seed the new form, so a new account can be typed from
    // its parent's code.
    FrmNuevaCuenta->EdICuenta->Text = DM->TblPlan->FieldByName("Numecuen")->AsString;
    FrmNuevaCuenta->EdNombre->Text = DM->TblPlan->FieldByName("Nombcuen")->AsString;
    FrmNuevaCuenta->ShowModal();
  } catch (...) {
    delete FrmNuevaCuenta;
    FrmNuevaCuenta = nullptr;
    throw;
  }
  delete FrmNuevaCuenta;
  FrmNuevaCuenta = nullptr;
}

void TFrmPlan::BtnBorrarClick(TObject*) {
  GrabarPendiente();
  TTable* plan = DM->TblPlan;
  if (plan->IsEmpty()) return;
  AnsiString codigo = plan->FieldByName("numecuen")->AsString;
  tv::motor::Resultado r = tv::motor::BorrarCuenta("Contabilidad", codigo.str(), versionTraida_);
  // An account with movements is reported in a message box and the table is not refreshed. Other
  // refusals are shown, and the refresh still runs.
  if (r.Tiene("movimiento")) {
    Application->MessageBox(r.Texto().c_str(), "Información", MB_ICONEXCLAMATION);
    return;
  }
  if (!r.Grabado()) ShowMessage(r.Texto().c_str());
  plan->Refresh();
}

void TFrmPlan::BtnBuscarClick(TObject*) {
  GrabarPendiente();
  auto* busca = new TFrmBuscTabla(this, DSPlan, "Código", "Cuenta", "NumeCuen", "NombCuen", true, "");
  try {
    busca->ShowModal();
  } catch (...) {
    delete busca;
    throw;
  }
  delete busca;
}

void TFrmPlan::MostrarRecodificacion(bool recodificando) {
  BtnConfirmar->Visible = recodificando;
  LblNuevCodi->Visible = recodificando;
  EdNuevCodi->Visible = recodificando;
  BtnCambCodi->Visible = !recodificando;
}

void TFrmPlan::BtnCambCodiClick(TObject*) {
  GrabarPendiente();
  AnsiString codigo = DM->TblPlan->FieldByName("numecuen")->AsString;
  if (!EsAuxiliar(codigo)) {
    Application->MessageBox("La cuenta que quiere recodificar no es una cuenta auxiliar", "Error",
                            MB_ICONSTOP);
    return;
  }
  MostrarRecodificacion(true);
  EdNuevCodi->Text = codigo;
  // Modified is cleared after the edit is seeded with the current code, so confirming without
  // typing ends the recode with no change.
  EdNuevCodi->Modified = false;
  EdNuevCodi->SetFocus();
}

void TFrmPlan::BtnConfirmarClick(TObject*) {
  GrabarPendiente();
  TTable* plan = DM->TblPlan;
  AnsiString viejo = plan->FieldByName("Numecuen")->AsString;
  AnsiString nuevo = EdNuevCodi->Text.get().Trim();
  bool editado = EdNuevCodi->Modified;
  MostrarRecodificacion(false);
  if (!editado) return;
  // Aviso rápido; el motor lo revisa de nuevo sobre el plan guardado.
  if (!nuevo.IsEmpty() && !plan->Lookup("NumeCuen", Variant(nuevo), "NumeCuen").IsNull()) {
    Application->MessageBox("Ya existe una cuenta con ese código", "Error", MB_ICONSTOP);
    return;
  }
  tv::motor::Resultado r = tv::motor::CambiarCodigoCuenta("Contabilidad", {viejo.str(), nuevo.str()});
  if (!r.Grabado()) {
    Application->MessageBox(r.Texto().c_str(), "Error", MB_ICONSTOP);
    // The table is refreshed after a refusal as well, so the grid shows the stored plan.
    plan->Refresh();
    return;
  }
  plan->Refresh();
  plan->Locate("NumeCuen", Variant(nuevo));
}

void TFrmPlan::btnExportarClick(TObject*) {
  GrabarPendiente();
  std::error_code ec;
  std::filesystem::path carpeta = std::filesystem::current_path(ec);
  try {
    // The export opens its own table on the stored file rather than TblPlan, which is why
    // GrabarPendiente runs first.
    Table1->DatabaseName = PathCont;
    Table1->TableName = "pl.db";
    Table1->Open();
    exportarToExcel(Table1);
    Table1->Close();
  } catch (...) {
    Table1->Close();
    // The working folder from before the export is restored whether the export succeeds or throws.
    // When it could not be read, carpeta is empty and nothing is restored.
    if (!carpeta.empty()) std::filesystem::current_path(carpeta, ec);
    throw;
  }
  if (!carpeta.empty()) std::filesystem::current_path(carpeta, ec);
}
