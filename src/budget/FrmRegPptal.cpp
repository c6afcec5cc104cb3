/*
 * Edits one budget registration (registro presupuestal) tied to an availability certificate (CDP).
 * Leaving the number field either loads a saved row from DM->tblMvtRegPptal or resets the form for
 * a new one. The certificate's remaining amount is recomputed as the value changes. On Grabar the
 * fields are validated and sent to tv::motor::GrabarRegistro, along with what was loaded. The
 * Nueva and Modificar buttons open the service or supply order forms. The members nuevo,
 * versionTraida, valorOriginal, tipoOrdenOriginal and ordenOriginal are set on load and read on
 * save, so a registro must pass through edIregPptalExit before it is saved as a modification.
 * Digitado/TomarDigitado take a snapshot of the typed data, which is used to warn about unsaved
 * changes on close.
 */
#include "budget/FrmRegPptal.h"

#include <cmath>
#include <functional>
#include <memory>

#include "app/AnioCerrado.h"
#include "app/DataModule.h"
#include "app/Sesion.h"
#include "app/Validaciones.h"
#include "budget/CalculosPptal.h"
#include "budget/FrmExplRegPptal.h"
#include "budget/FrmOrdenServicios.h"
#include "budget/FrmOrdenSuministro.h"
#include "budget/FrmRptRegistroPptal.h"
#include "budget/MontoEnMascara.h"
#include "budget/NumeroDocumento.h"
#include "budget/motor/RegistroMotor.h"
#include "ledger/FrmNuevoTercero.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"
#include "platform/report/QuickRpt.h"
#include "shared/general/KitDocumento.h"
#include "shared/dialogs/BuscTabla.h"
#include "shared/dialogs/Calendar.h"
#include "shared/general/BdeUtil.h"
#include "shared/general/MyException.h"
#include "shared/general/Numeros.h"
#include "shared/general/SqlUtil.h"
#include "shared/general/Utiles.h"
#include "shared/motor/Numeracion.h"
#include "shared/general/FallaAlGrabar.h"

// Global handle to the open form. The destructor clears it only while it still points to this
// instance.
TfrmRegPptal* frmRegPptal = nullptr;

namespace {

// Database alias passed to HagaSQL for the certificate lookup.
const char* const kAlias = "Contabilidad";
// EditText of a date field with nothing typed. With the mask "!99/99/0000;1; " the slashes are
// kept as literals and each blank shows as a space, so validar compares EditText against this
// exact text.
const char* const kFechaVacia = "  /  /    ";
// Background color for a registro not yet saved; a loaded one is painted clBtnFace instead.
const TColor kVerdeNuevo = static_cast<TColor>(10143652);
// Appended by validar and by btnNuevaOrdenServClick. The second trims the trailing newline because
// it adds its own sentence before it.
const char* const kComoCrearLaOrden =
    "Para crear la orden: grabe el registro con \"Solo voy a describirlo, no lo voy a crear\", tráigalo de nuevo, "
    "elija la clase de orden y pulse \"Nueva\".\n";

using documento::Etiqueta;
using documento::Campo;
using documento::Dato;
using documento::Lugar;

// Creates a button with a caption; the default width of 28 fits the "..." lookup buttons.
TButton* Boton(TWinControl* padre, const char* nombre, const char* texto, int ancho = 28) {
  auto* b = Make<TButton>(padre, nombre);
  b->Caption = texto;
  b->Width = ancho;
  return b;
}

using tv::motor::CentavosDe;
using tv::motor::CentavosDeTexto;
using tv::motor::PesosDe;

// Número de documento exacto de un campo; false cuando está vacío o no es un número de documento.
bool NumeroDocDe(TCustomEdit* e, std::int64_t& n) {
  // True only when the trimmed text is non-empty and ErrorNumeroDoc reports no error message;
  // callers start n at 0 and use it only on true.
  AnsiString t = AnsiString(e->Text).Trim();
  return !t.IsEmpty() && ErrorNumeroDoc("", t, n).IsEmpty();
}

std::int64_t CentavosTexto(const AnsiString& t) { return CentavosDeTexto(t); }

// A null field shows as empty text, never as a default value.
AnsiString Texto(TField* f) { return f->IsNull ? AnsiString() : AnsiString(f->AsString); }
AnsiString Fecha(TField* f) { return f->IsNull ? AnsiString() : DateToStr(f->AsDateTime); }
AnsiString Recortado(TCustomEdit* e) { return AnsiString(e->Text).Trim(); }

// Un monto se compara por su valor: la máscara de miles cambia el texto, no lo digitado.
AnsiString ValorDigitado(TCustomEdit* e) {
  // A parsable amount is re-rendered by FloatToStr, so the masked and unmasked spellings of the
  // same number compare equal; text that does not parse is compared as typed.
  double v = 0;
  AnsiString t = Recortado(e);
  return !t.IsEmpty() && TryStrToAmount(t, v) ? FloatToStr(v) : t;
}

}  // namespace

// Los botones de órdenes: un error propio del programa sale en su caja "Error"; los demás, en
// la caja de errores de siempre. El registro sigue abierto.
static void ConErrorPropio(const std::function<void()>& accion) {
  // Only MyException and Exception are caught here; anything else still propagates out of the
  // click handler.
  try {
    accion();
  } catch (MyException& e) {
    Application->MessageBox(e.Mensaje(), "Error", MB_OK | MB_ICONERROR);
  } catch (Exception& e) {
    Application->ShowException(&e);
  }
}

// Builds every control in code, lays them out, wires the events, then leaves the form in the
// new-registro state with the next free number proposed.
TfrmRegPptal::TfrmRegPptal(TComponent* Owner) : TForm(Owner) {
  Name = "frmRegPptal";
  Caption = "Registros presupuestales";
  Position = poScreenCenter;
  ClientWidth = 900;
  ClientHeight = 520;

  Label1 = Etiqueta(this, "Label1", "Cert. de disponibilidad:");
  edICD = Make<TEdit>(this, "edICD");
  btnLintCertDisp = Boton(this, "btnLintCertDisp", "...");
  btnRegistros = Boton(this, "btnRegistros", "&Registros", 90);
  Label23 = Etiqueta(this, "Label23", "*");
  Label23->Font->Color = clRed;
  Label2 = Etiqueta(this, "Label2", "Fecha CDP:");
  Label9 = Etiqueta(this, "Label9", "");
  Label3 = Etiqueta(this, "Label3", "Objeto CDP:");
  Label10 = Etiqueta(this, "Label10", "");
  Label4 = Etiqueta(this, "Label4", "Rubros:");
  lblRubroPptal = Etiqueta(this, "lblRubroPptal", "");
  Label5 = Etiqueta(this, "Label5", "Disponible en el CDP para comprometer:");
  lblPendientePago = Etiqueta(this, "lblPendientePago", "");
  lblPendientePago->Font->Color = clBlue;
  Label6 = Etiqueta(this, "Label6", "Registro presupuestal:");
  edIregPptal = Make<TEdit>(this, "edIregPptal");
  btnLintRegPptal = Boton(this, "btnLintRegPptal", "...");
  Label7 = Etiqueta(this, "Label7", "Fecha expedición:");
  edFechaExp = Make<TMaskEdit>(this, "edFechaExp");
  // Literals are stored in the text and blanks show as spaces; kFechaVacia depends on this exact
  // mask.
  edFechaExp->EditMask = "!99/99/0000;1; ";
  btnFechaExp = Boton(this, "btnFechaExp", "...");
  Label8 = Etiqueta(this, "Label8", "Fecha vencimiento:");
  edFechaVenc = Make<TMaskEdit>(this, "edFechaVenc");
  edFechaVenc->EditMask = "!99/99/0000;1; ";
  btnFechaVenc = Boton(this, "btnFechaVenc", "...");
  Label11 = Etiqueta(this, "Label11", "Tercero:");
  edItercero = Make<TEdit>(this, "edItercero");
  edItercero->MaxLength = 18;
  btnLintCedula = Boton(this, "btnLintCedula", "...");
  btnNuevTerc = Boton(this, "btnNuevTerc", "Nuevo", 70);
  lblNTercero = Etiqueta(this, "lblNTercero", "");
  lblNTercero->Font->Color = clBlue;
  Label12 = Etiqueta(this, "Label12", "Valor solicitado:");
  edValor = Make<TMaskEdit>(this, "edValor");
  Label13 = Etiqueta(this, "Label13", "Funcionamiento:");
  edFunc = Make<TMaskEdit>(this, "edFunc");
  Label14 = Etiqueta(this, "Label14", "Inversión:");
  edInv = Make<TMaskEdit>(this, "edInv");
  Label16 = Etiqueta(this, "Label16", "Vigencia fiscal:");
  edVigFisc = Make<TEdit>(this, "edVigFisc");
  edVigFisc->MaxLength = 10;
  Label17 = Etiqueta(this, "Label17", "Objeto del gasto:");
  edObjetoGasto = Make<TEdit>(this, "edObjetoGasto");
  edObjetoGasto->MaxLength = 254;

  // The item order matters: RegistroDe casts ItemIndex straight to tv::motor::TipoOrden, and index
  // 2 is the "describe only" case that rgTipoClick and validar treat specially.
  rgTipo = Make<TRadioGroup>(this, "rgTipo");
  rgTipo->Caption = "Documento asociado";
  rgTipo->Items->Add("Crear Prestación de servicio");
  rgTipo->Items->Add("Crear Orden de Suministro");
  rgTipo->Items->Add("Solo voy a describirlo, no lo voy a crear");
  // Panel2 (order number and buttons) and Panel1 (free description) are placed on the same
  // rectangle; rgTipoClick shows exactly one of them.
  Panel2 = Make<TPanel>(this, "Panel2");
  Panel2->Caption = "";
  Label18 = Etiqueta(Panel2, "Label18", "Número orden:");
  edIorden = Make<TEdit>(Panel2, "edIorden");
  btnLintOrden = Boton(Panel2, "btnLintOrden", "...");
  Label19 = Etiqueta(Panel2, "Label19", "Fecha:");
  Label15 = Etiqueta(Panel2, "Label15", "");
  btnNuevaOrdenServ = Boton(Panel2, "btnNuevaOrdenServ", "Nueva", 90);
  btnModOrd = Boton(Panel2, "btnModOrd", "Modificar", 90);
  Panel1 = Make<TPanel>(this, "Panel1");
  Panel1->Caption = "";
  // Hidden at start because ItemIndex is set to 0 (services) below.
  Panel1->Visible = false;
  Label20 = Etiqueta(Panel1, "Label20", "Descripción:");
  edDocAsociado = Make<TEdit>(Panel1, "edDocAsociado");
  edDocAsociado->MaxLength = 254;

  // Botones al pie, siempre a la vista.
  auto* pie = Make<TPanel>(this, "Panel3");
  // Docked to the bottom so the action buttons stay visible whatever the form height.
  pie->Align = alBottom;
  pie->Height = 44;
  pie->Caption = "";
  btnAceptar = Make<TBitBtn>(pie, "btnAceptar");
  btnAceptar->Caption = "&Grabar";
  btnAceptar->Default = true;
  btnNavegar = Make<TBitBtn>(pie, "btnNavegar");
  btnNavegar->Caption = "&Explorar";
  btnImprimir = Make<TBitBtn>(pie, "btnImprimir");
  btnImprimir->Caption = "&Imprimir";
  btnCancelar = Make<TBitBtn>(pie, "btnCancelar");
  btnCancelar->Kind = bkCancel;
  btnCancelar->Caption = "&Salir";
  // queryGral serves the certificate SQL; the three data sources below feed the lookup dialogs.
  queryGral = Make<TQuery>(this, "queryGral");
  dsTerceros = Make<TDataSource>(this, "dsTerceros");
  dsTerceros->DataSet = DM->TblTerceros;
  dsCertDisp = Make<TDataSource>(this, "dsCertDisp");
  dsCertDisp->DataSet = DM->tblMvtCertDisp;
  dsRegPptal = Make<TDataSource>(this, "dsRegPptal");
  dsRegPptal->DataSet = DM->tblMvtRegPptal;

  // Izquierda: certificado y registro; derecha: documento asociado.
  Campo(Label1, 12, edICD, 170, 12, 90, {btnLintCertDisp, btnRegistros});
  Lugar(Label23, 396, 16, 150);
  Dato(Label2, 12, Label9, 170, 44, 120);
  Dato(Label4, 300, lblRubroPptal, 360, 44, 190);
  Dato(Label3, 12, Label10, 170, 66, 380);
  Dato(Label5, 12, lblPendientePago, 300, 88, 150);
  Campo(Label6, 12, edIregPptal, 170, 120, 90, {btnLintRegPptal});
  Campo(Label7, 12, edFechaExp, 170, 152, 100, {btnFechaExp});
  Campo(Label8, 12, edFechaVenc, 170, 184, 100, {btnFechaVenc});
  Campo(Label11, 12, edItercero, 170, 216, 130, {btnLintCedula, btnNuevTerc});
  Lugar(lblNTercero, 170, 244, 380);
  Campo(Label12, 12, edValor, 170, 268, 130);
  Campo(Label13, 12, edFunc, 170, 300, 130);
  Campo(Label14, 320, edInv, 420, 300, 130);
  Campo(Label16, 12, edVigFisc, 170, 332, 80);
  Campo(Label17, 12, edObjetoGasto, 170, 364, 380);
  Lugar(rgTipo, 580, 12, 308);
  rgTipo->Height = 110;
  // Same position as Panel1 below; only visibility decides which one the user sees.
  Lugar(Panel2, 580, 132, 308);
  Panel2->Height = 130;
  Campo(Label18, 8, edIorden, 110, 10, 100, {btnLintOrden});
  Dato(Label19, 8, Label15, 110, 46, 150);
  Lugar(btnNuevaOrdenServ, 8, 84, 90);
  Lugar(btnModOrd, 110, 84, 90);
  Lugar(Panel1, 580, 132, 308);
  Panel1->Height = 130;
  Lugar(Label20, 8, 14, 0);
  Lugar(edDocAsociado, 8, 40, 290);
  Lugar(btnAceptar, 450, 8, 100);
  Lugar(btnNavegar, 560, 8, 100);
  Lugar(btnImprimir, 670, 8, 100);
  Lugar(btnCancelar, 780, 8, 100);
  // Lo guardado (objeto, rubros, nombre) se corta en su espacio: nunca corre los campos.
  documento::Cortado({Label9, Label10, lblRubroPptal, lblNTercero, Label15});
  // Each label's accelerator key moves focus to its edit.
  Label1->FocusControl = edICD;
  Label6->FocusControl = edIregPptal;
  Label11->FocusControl = edItercero;
  Label12->FocusControl = edValor;
  Label13->FocusControl = edFunc;
  Label14->FocusControl = edInv;
  Label16->FocusControl = edVigFisc;
  Label17->FocusControl = edObjetoGasto;
  Label20->FocusControl = edDocAsociado;
  // The certificate field takes focus first, since the pending amount and objeto depend on it.
  edICD->TabOrder = 0;

  edICD->OnExit = [this](TObject* s) { edICDExit(s); };
  edIregPptal->OnExit = [this](TObject* s) { edIregPptalExit(s); };
  edValor->OnEnter = [this](TObject* s) { edValorEnter(s); };
  edFunc->OnEnter = [this](TObject* s) { edFuncEnter(s); };
  edInv->OnEnter = [this](TObject* s) { edInvEnter(s); };
  edFunc->OnExit = [this](TObject* s) { edFuncExit(s); };
  // edFunc and edInv share one exit handler, which works out the field from Sender; btnFechaVenc
  // likewise reuses btnFechaExpClick.
  edInv->OnExit = [this](TObject* s) { edFuncExit(s); };
  edValor->OnExit = [this](TObject* s) { edValorExit(s); };
  edObjetoGasto->OnEnter = [this](TObject* s) { edObjetoGastoEnter(s); };
  edItercero->OnExit = [this](TObject* s) { edIterceroExit(s); };
  btnAceptar->OnClick = [this](TObject* s) { btnAceptarClick(s); };
  btnFechaExp->OnClick = [this](TObject* s) { btnFechaExpClick(s); };
  btnFechaVenc->OnClick = [this](TObject* s) { btnFechaExpClick(s); };
  btnLintCedula->OnClick = [this](TObject* s) { btnLintCedulaClick(s); };
  btnLintCertDisp->OnClick = [this](TObject* s) { btnLintCertDispClick(s); };
  btnLintRegPptal->OnClick = [this](TObject* s) { btnLintRegPptalClick(s); };
  btnNuevTerc->OnClick = [this](TObject* s) { btnNuevTercClick(s); };
  btnNavegar->OnClick = [this](TObject* s) { btnNavegarClick(s); };
  btnRegistros->OnClick = [this](TObject* s) { btnRegistrosClick(s); };
  btnImprimir->OnClick = [this](TObject* s) { btnImprimirClick(s); };
  rgTipo->OnClick = [this](TObject* s) { rgTipoClick(s); };
  btnLintOrden->OnClick = [this](TObject* s) { btnLintOrdenClick(s); };
  // Only the two order buttons are wrapped, so errors raised while opening an order form show
  // without closing this form.
  btnNuevaOrdenServ->OnClick = [this](TObject* s) { ConErrorPropio([&] { btnNuevaOrdenServClick(s); }); };
  btnModOrd->OnClick = [this](TObject* s) { ConErrorPropio([&] { btnModOrdClick(s); }); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnCloseQuery = [this](TObject* s, bool& c) { FormCloseQuery(s, c); };

  // Set before initNuevo; Panel1 already starts hidden to match index 0.
  rgTipo->ItemIndex = 0;
  initNuevo();
  // The explorer is owned by this form and kept in both the member and the global that it reads.
  frmExplRegPptal = explorador = new TfrmExplRegPptal(this);
  // Default due date is 31 December of the working year.
  edFechaVenc->Text = FormatDateTime("dd/MM/yyyy", EncodeDate(anioGlobal, 12, 31));
  // El número de un registro borrado que sus órdenes nombran todavía no se propone.
  edIregPptal->Text = TextoNumeroDoc(tv::motor::SiguienteLibre(tv::motor::Numerado::Registro));
  // Cleared so leaving the number field without editing does not try to load that number.
  edIregPptal->Modified = false;
  // Snapshot of the initial state, so closing an untouched form asks nothing.
  TomarDigitado();
}

// ---- Lo digitado sin grabar --------------------------------------------------------------

AnsiString TfrmRegPptal::Digitado() const {
  // Joins trimmed texts with a \x1f separator, so moving characters between neighbouring fields
  // still changes the result. The registro number is not part of it; the radio index goes last.
  AnsiString t;
  for (TCustomEdit* e : std::initializer_list<TCustomEdit*>{edICD, edFechaExp, edFechaVenc, edItercero, edVigFisc,
                                                            edObjetoGasto, edIorden, edDocAsociado})
    t += AnsiString(e->Text).Trim() + "\x1f";
  // Amounts are compared by value, so adding or removing the thousands mask does not count as a
  // change.
  for (TCustomEdit* e : std::initializer_list<TCustomEdit*>{edValor, edFunc, edInv}) t += ValorDigitado(e) + "\x1f";
  return t + AnsiString(static_cast<int>(rgTipo->ItemIndex));
}

void TfrmRegPptal::TomarDigitado() { digitadoGuardado_ = Digitado(); }

void TfrmRegPptal::FormCloseQuery(TObject*, bool& CanClose) {
  // With no change CanClose is left as the caller set it; otherwise the user decides.
  if (Digitado() == digitadoGuardado_) return;
  CanClose = Application->MessageBox("Los datos del registro presupuestal " + Recortado(edIregPptal) +
                                         " no se han grabado. ¿Los descarta?",
                                     "Advertencia", MB_YESNO | MB_ICONWARNING) == IDYES;
}

TfrmRegPptal::~TfrmRegPptal() {
  if (frmRegPptal == this) frmRegPptal = nullptr;
}

void TfrmRegPptal::Colorear(TColor color) {
  Color = color;
  Panel1->Color = color;
  Panel2->Color = color;
}

// Returns the form to the new-registro state: it forgets what was loaded, takes icd from the
// certificate field if that holds a valid number, and clears the other fields. The limpiarEdits
// arguments keep the certificate and registro numbers, which edIregPptalExit still reads
// afterwards.
void TfrmRegPptal::initNuevo() {
  tipoOrdenOriginal = 0;
  ordenOriginal = 0;
  versionTraida = 0;
  std::int64_t n = 0;
  icd = NumeroDocDe(edICD, n) ? n : 0;
  nuevo = true;
  valorOriginal = comprPend = 0;
  Colorear(kVerdeNuevo);
  limpiarEdits(this, "edICD", "edIregPptal");
  edValor->Text = "";
  edFunc->Text = "";
  lblNTercero->Caption = "";
  Label15->Caption = "";
  // A new registro proposes the working year as its fiscal year.
  edVigFisc->Text = AnsiString(static_cast<int>(anioGlobal));
}

// ---- Certificado -------------------------------------------------------------------------

std::int64_t TfrmRegPptal::getPendientePago(std::int64_t aValor) {
  // p is what the certificate still has uncommitted. A saved registro already takes up its
  // valorOriginal inside p, so that amount is added back. Example in centavos: p=1,000,000,
  // valorOriginal=300,000, typed 400,000 gives 900,000; a new registro would give 600,000. A
  // negative result means the value exceeds what is available.
  std::int64_t p = getCompromisoPendiente(icd, false);
  comprPend = nuevo ? p - aValor : p - aValor + valorOriginal;
  return comprPend;
}

// comprPend is in centavos; it is shown in pesos with two decimals.
void TfrmRegPptal::MostrarPendiente() { lblPendientePago->Caption = Punto(PesosDe(comprPend), 2); }

// El valor escrito en centavos; 0 cuando está vacío o no se lee.
std::int64_t TfrmRegPptal::ValorDigitadoCentavos() {
  // Unlike CentavosTexto, empty or unparsable text here yields 0 explicitly.
  double valor = 0;
  AnsiString t = Recortado(edValor);
  return !t.IsEmpty() && TryStrToAmount(t, valor) ? CentavosDe(valor) : 0;
}

// Lo que queda del certificado vuelve a leerse de lo guardado, con el valor del formulario.
void TfrmRegPptal::LeerPendienteCertificado() {
  std::int64_t n = 0;
  // Does nothing when the certificate field has no valid number, or when the last lookup marked
  // the certificate as missing.
  if (!NumeroDocDe(edICD, n) || AnsiString(Label23->Caption) == "CDP Inexistente") return;
  icd = n;
  if (getPendientePago(ValorDigitadoCentavos()) < 0) lblPendientePago->Caption = "Valor excede lo disponible";
  else MostrarPendiente();
}

void TfrmRegPptal::PasoCertificado() {
  // The value is read before icd changes, so the pending amount reflects the value typed now.
  std::int64_t valor = CentavosTexto(Recortado(edValor));
  // Un texto que no es número se rechaza aquí; uno con fracción no es certificado que se pueda tomar.
  std::int64_t n = 0;
  // Called only to raise an error for non-numeric text; when the text is numeric but not a valid
  // document number, n stays 0.
  if (!NumeroDocDe(edICD, n)) StrToNumber(Recortado(edICD));
  icd = n;
  getPendientePago(valor);
  MostrarPendiente();
  // The SQL is built from the integer icd, never from the typed text.
  HagaSQL(kAlias, queryGral, "select * from mvtCertDisp where icd=" + AnsiString(std::to_string(icd).c_str()));
  if (!queryGral->IsEmpty()) {
    Label9->Caption = Fecha(queryGral->FieldByName("fechaExped"));
    Label10->Caption = Texto(queryGral->FieldByName("objetoGasto"));
    Label23->Caption = "";
    AnsiString rubros;
    // All rubros of the certificate, joined with ", ".
    for (const RubroCertificado& r : RubrosDeCertificado(icd)) rubros += (rubros.IsEmpty() ? "" : ", ") + r.rubro;
    lblRubroPptal->Caption = rubros;
    // Se propone el objeto del certificado elegido, no el del último documento grabado.
    edObjetoGasto->Text = Label10->Caption;
  } else {
    Label9->Caption = "";
    Label10->Caption = "";
    lblRubroPptal->Caption = "";
    lblPendientePago->Caption = "";
    // This caption doubles as a state flag: LeerPendienteCertificado, validar and edIregPptalExit
    // test this exact text.
    Label23->Caption = "CDP Inexistente";
  }
}

void TfrmRegPptal::edICDExit(TObject*) {
  // Runs only after the user edited the field and left it non-empty, so tabbing through does not
  // re-query.
  if (!edICD->Modified || Recortado(edICD).IsEmpty()) return;
  PasoCertificado();
}

// ---- Registro ----------------------------------------------------------------------------

void TfrmRegPptal::edIregPptalExit(TObject*) {
  // Only an edited number triggers a load or reset; btnAceptarClick sets Modified and calls this
  // to move on after saving.
  if (!edIregPptal->Modified) return;
  TTable* rp = DM->tblMvtRegPptal;
  // La versión se toma antes que la fila: lo que otro grabe entretanto hace rechazar la grabación.
  std::int64_t numero = 0;
  bool esNumero = NumeroDocDe(edIregPptal, numero);
  long long version = esNumero ? tv::motor::LeerVersionRegistro(numero).version : 0;
  // A non-number, or a number with no saved row, starts a new registro under the typed number,
  // keeping the certificate already written.
  if (!esNumero || !rp->Locate("irp", Variant(static_cast<long long>(numero)))) {
    initNuevo();
    // El objeto del certificado escrito, no el de la fila en que quedó la tabla.
    edObjetoGasto->Text = AnsiString(Label23->Caption) == "CDP Inexistente" ? AnsiString() : AnsiString(Label10->Caption);
    LeerPendienteCertificado();
    TomarDigitado();
    return;
  }
  // From here the form shows a saved registro; nuevo=false makes a save a modification checked
  // against versionTraida.
  limpiarEdits(this, "edICD", "edIregPptal");
  nuevo = false;
  versionTraida = version;
  Colorear(clBtnFace);
  edIregPptal->Text = TextoNumeroDoc(numero);
  edIregPptal->Modified = false;
  edFechaExp->Text = Fecha(rp->FieldByName("FechaExped"));
  edFechaVenc->Text = Fecha(rp->FieldByName("fechaVenc"));
  edItercero->Text = Texto(rp->FieldByName("itercero"));
  AnsiString icdGuardado = Texto(rp->FieldByName("ICD"));
  // Warns only; the stored certificate then replaces the typed one.
  if (!Recortado(edICD).IsEmpty() && Recortado(edICD) != icdGuardado)
    Application->MessageBox("Observe que va a cambiar el número del certificado. Este registro pertenece a él.",
                            "Advertencia", MB_OK | MB_ICONWARNING);
  // El valor propio va antes del paso del certificado: el pendiente lo descuenta una sola vez.
  valorOriginal = rp->FieldByName("valor")->IsNull ? 0 : CentavosDe(rp->FieldByName("valor")->AsFloat);
  MostrarMonto(edValor, FloatToStr(PesosDe(valorOriginal)));
  // Read into locals before PasoCertificado, which overwrites edObjetoGasto with the certificate's
  // objeto; the saved values are put back afterwards.
  AnsiString func = Texto(rp->FieldByName("func")), inv = Texto(rp->FieldByName("inv"));
  AnsiString vig = Texto(rp->FieldByName("vigFiscal")), objeto = Texto(rp->FieldByName("objetoGasto"));
  AnsiString doc = Texto(rp->FieldByName("docAsociado"));
  edICD->Text = icdGuardado;
  if (!icdGuardado.IsEmpty()) PasoCertificado();
  MostrarMonto(edFunc, func);
  MostrarMonto(edInv, inv);
  edVigFisc->Text = vig;
  edObjetoGasto->Text = objeto;
  lblNTercero->Caption = Tercero(edItercero->Text).getNtercero();
  AnsiString fecha;
  // tipo stays 2 (described only) when getOrden finds no order.
  int tipo = 2;
  std::int64_t orden = getOrden(rp->FieldByName("irp"), fecha, tipo);
  if (orden < 0) {
    ShowMessage(MensajeVariasOrdenes(orden));
    // Varias órdenes: se muestra la clase, sin número.
    tipo = orden == -1 ? 0 : 1;
    ordenOriginal = 0;
    edIorden->Text = "";
  } else {
    ordenOriginal = orden;
    edIorden->Text = TextoNumeroDoc(ordenOriginal);
  }
  // Kept as loaded; GrabarRegistro receives these to tell whether the linked order changed.
  tipoOrdenOriginal = tipo;
  rgTipo->ItemIndex = tipo;
  // Called explicitly so the visible panel matches the loaded type.
  rgTipoClick(rgTipo);
  Label15->Caption = fecha;
  edDocAsociado->Text = doc;
  // The loaded row becomes the baseline for the unsaved-changes check.
  TomarDigitado();
}

// ---- Montos ------------------------------------------------------------------------------

void TfrmRegPptal::edValorEnter(TObject*) { edValor->EditMask = ""; }
// Entering an amount field removes its mask so the raw number can be edited; the exit handlers put
// the mask back.
void TfrmRegPptal::edFuncEnter(TObject*) { edFunc->EditMask = ""; }
void TfrmRegPptal::edInvEnter(TObject*) { edInv->EditMask = ""; }

// La máscara de miles solo lleva enteros: un monto con centavos queda sin ella.
// Un monto con centavos, signo u otra cosa queda sin máscara para no cortarlo.
static void Mascara(TMaskEdit* e) { EnmascararMonto(e); }

void TfrmRegPptal::edFuncExit(TObject* Sender) {
  // Shared by edFunc and edInv; the field comes from Sender.
  if (auto* e = dynamic_cast<TMaskEdit*>(Sender)) Mascara(e);
}

void TfrmRegPptal::edValorExit(TObject*) {
  // An empty value leaves the pending amount and funcionamiento untouched.
  if (Recortado(edValor).IsEmpty()) return;
  if (getPendientePago(CentavosTexto(Recortado(edValor))) < 0) lblPendientePago->Caption = "Valor excede lo disponible";
  else MostrarPendiente();
  Mascara(edValor);
  // An empty funcionamiento is filled with the whole value, which suits the common case of
  // inversión 0; validar still requires func+inv=valor.
  if (Recortado(edFunc).IsEmpty()) MostrarMonto(edFunc, edValor->Text);
}

void TfrmRegPptal::edObjetoGastoEnter(TObject*) {
  // Proposes the certificate's objeto only when the field is empty, so typed text is never
  // replaced.
  if (AnsiString(edObjetoGasto->Text).IsEmpty()) edObjetoGasto->Text = Label10->Caption;
}

void TfrmRegPptal::edIterceroExit(TObject*) { lblNTercero->Caption = Tercero(edItercero->Text).getNtercero(); }

// ---- Validación --------------------------------------------------------------------------

bool TfrmRegPptal::validar() {
  // Collects every problem into one message and shows it once; returns true only when nothing was
  // found.
  AnsiString msg;
  std::int64_t irp = 0, icdTexto = 0;
  msg += ErrorNumeroDoc("El número del registro presupuestal", Recortado(edIregPptal), irp);
  if (Recortado(edIregPptal).IsEmpty()) msg += "Digite el número del registro presupuestal.\n";
  if (Recortado(edICD).IsEmpty()) msg += "Digite el número del certificado de disponibilidad.\n";
  else msg += ErrorNumeroDoc("El número del certificado de disponibilidad", Recortado(edICD), icdTexto);
  if (AnsiString(edFechaExp->EditText) == kFechaVacia) msg += "Digite la fecha de expedición.\n";
  if (AnsiString(edFechaVenc->EditText) == kFechaVacia) msg += "Digite la fecha de vencimiento.\n";
  AnsiString valor = Recortado(edValor), func = Recortado(edFunc), inv = Recortado(edInv);
  double montoValor = 0;
  if (valor.IsEmpty()) msg += "Digite el valor.\n";
  else msg += ErrorMayorQueCero("El valor", valor, montoValor);
  if (func.IsEmpty()) msg += "Digite el valor correspondiente al gasto de funcionamiento.\n";
  int tipo = rgTipo->ItemIndex;
  // Services (0) and supply (1) need an existing order of that kind; index 2 needs none.
  if (tipo == 0 || tipo == 1) {
    AnsiString orden = Recortado(edIorden);
    std::int64_t n = 0;
    // A literal "0" is rejected like a blank, since 0 means "no order" in ordenOriginal and
    // RegistroDe.
    if (orden.IsEmpty() || orden == "0") {
      msg += tipo == 0 ? "La orden de servicios no puede ser cero ni dejarse en blanco.\n"
                       : "La orden de suministro no puede ser cero ni dejarse en blanco.\n";
      // La orden nueva necesita el registro grabado: se dice cómo salir del círculo.
      if (nuevo) msg += kComoCrearLaOrden;
    } else if (tipo == 0) {
      if (!NumeroDocTecleado(orden, n) ||
          !DM->tblMvtOrdenServicio->Locate("iOrdenServicio", Variant(static_cast<long long>(n))))
        msg += "Orden de servicio inexistente\n";
    } else if (!NumeroDocTecleado(orden, n) ||
               !DM->tblMvtOrdenSumiMaestro->Locate("iOrdenSuministro", Variant(static_cast<long long>(n)))) {
      msg += "Orden de suministro inexistente\n";
    }
  }
  if (inv.IsEmpty()) msg += "Digite el valor correspondiente al gasto de inversión.\n";
  // Checked in centavos only when all three are present. Example: func 600.000 + inv 400.000 must
  // equal valor 1.000.000 exactly.
  if (!valor.IsEmpty() && !func.IsEmpty() && !inv.IsEmpty() &&
      CentavosTexto(func) + CentavosTexto(inv) != CentavosTexto(valor))
    msg += "El valor del gasto no corresponde a la suma de la inversión  mas funcionamiento.\n";
  if (Recortado(edVigFisc).IsEmpty()) msg += "Digite el valor correspondiente a la vigencia fiscal.\n";
  if (AnsiString(Label23->Caption) == "CDP Inexistente") msg += "Certificado de disponibilidad inexistente.\n";
  AnsiString tercero = Recortado(edItercero);
  // Locate also moves the current row of DM->TblTerceros.
  if (tercero.IsEmpty() || !DM->TblTerceros->Locate("cedulanit", Variant(tercero))) msg += "Tercero inexistente.\n";
  // Lo que queda del certificado se revisa al grabar, dentro de la transacción.
  if (AnsiString(edFechaExp->EditText) != kFechaVacia) {
    AnsiString motivo;
    if (!ValidarFecha(edFechaExp->Text, motivo)) {
      msg += motivo;
    } else if (!(motivo = ErrorFechaFueraDelAnio("La fecha de expedición", edFechaExp->Text)).IsEmpty()) {
      msg += motivo;
    } else if (!ValidarFecha(Label9->Caption, motivo)) {
      msg += motivo;
    } else if (StrToDate(edFechaExp->Text).Val < StrToDate(Label9->Caption).Val) {
      msg += "La fecha no puede ser menor que la del certificado de disponibilidad.\n";
    }
  }
  if (msg.IsEmpty()) return true;
  Application->MessageBox(msg, "Error", MB_OK);
  return false;
}

// ---- Grabar ------------------------------------------------------------------------------

// Lo escrito en el formulario, como lo graba el motor.
static tv::motor::RegistroPptal RegistroDe(TfrmRegPptal* f) {
  // Assumes validar passed: dates go through StrToDate and amounts are converted to centavos.
  // ItemIndex -1 is saved as type 2, and an order type without a valid order number is saved with
  // orden 0.
  tv::motor::RegistroPptal r;
  NumeroDocDe(f->edIregPptal, r.irp);
  NumeroDocDe(f->edICD, r.icd);
  r.fechaExped = tv::db::DateTimeToIsoText(StrToDate(f->edFechaExp->Text), false);
  r.fechaVenc = tv::db::DateTimeToIsoText(StrToDate(f->edFechaVenc->Text), false);
  r.tercero = Recortado(f->edItercero).str();
  r.valor = CentavosTexto(Recortado(f->edValor));
  r.func = CentavosTexto(Recortado(f->edFunc));
  r.inv = CentavosTexto(Recortado(f->edInv));
  r.vigFiscal = AnsiString(f->edVigFisc->Text).str();
  r.objetoGasto = AnsiString(f->edObjetoGasto->Text).str();
  r.docAsociado = AnsiString(f->edDocAsociado->Text).str();
  r.tipoOrden = static_cast<tv::motor::TipoOrden>(f->rgTipo->ItemIndex < 0 ? 2 : f->rgTipo->ItemIndex);
  if (r.tipoOrden != tv::motor::TipoOrden::Descrito && !NumeroDocDe(f->edIorden, r.orden)) r.orden = 0;
  return r;
}

void TfrmRegPptal::btnAceptarClick(TObject*) {
  // Con Enter el botón por omisión actúa sin que el número pierda el foco: el número de un
  // registro guardado se carga, como al salir del campo, en lugar de grabar encima.
  if (ActiveControl == edIregPptal && edIregPptal->Modified) {
    std::int64_t n = 0;
    if (NumeroDocDe(edIregPptal, n) && DM->tblMvtRegPptal->Locate("irp", Variant(static_cast<long long>(n)))) {
      edIregPptalExit(edIregPptal);
      return;
    }
  }
  // Nothing is written unless every field check passes.
  if (!validar()) return;
  TTable* rp = DM->tblMvtRegPptal;
  // Saved now because the reload after a successful save changes nuevo.
  bool eraNuevo = nuevo;
  tv::motor::RegistroPptal registro = RegistroDe(this);
  // A new registro whose number is already saved is not written; the next free number is proposed
  // instead and the user must press Grabar again.
  if (nuevo && rp->Locate("irp", Variant(static_cast<long long>(registro.irp)))) {
    AnsiString siguiente = TextoNumeroDoc(tv::motor::SiguienteLibre(tv::motor::Numerado::Registro));
    Application->MessageBox(MensajeNumeroExistente(kNumRegistro, registro.irp, siguiente),
                            "Error", MB_OK);
    edIregPptal->Text = siguiente;
    edIregPptal->Modified = false;
    return;
  }
  // Un año cerrado se pregunta antes de escribir, como en el diario.
  if (!ConfirmarAnioCerrado(StrToDate(edFechaExp->Text))) return;
  // Describes what was loaded, so the engine can turn down a save when the row's version changed
  // since edIregPptalExit read it.
  tv::motor::RegistroTraido traido;
  traido.nuevo = nuevo;
  traido.version = versionTraida;
  traido.tipoOrden = static_cast<tv::motor::TipoOrden>(tipoOrdenOriginal);
  traido.orden = ordenOriginal;
  tv::motor::Resultado res;
  try {
    res = tv::motor::GrabarRegistro(registro, traido);
  } catch (Exception& e) {
    // The refresh callback lets the table show whatever is now saved after the failure.
    MostrarFallaAlGrabar(e, [rp] { rp->Refresh(); });
    return;
  }
  // Warnings are shown whether or not the save succeeded.
  for (const std::string& aviso : res.avisos) ShowMessage(aviso.c_str());
  if (!res.Grabado()) {
    rp->Refresh();
    // Each failure kind is handled differently: a taken number gets a new proposal, limit and
    // version conflicts only inform, and a value problem re-reads the certificate's pending
    // amount.
    if (res.Tiene("numero")) {
      // Otro puesto grabó el número propuesto: se propone el siguiente libre.
      edIregPptal->Text = TextoNumeroDoc(res.siguiente);
      edIregPptal->Modified = false;
      Application->MessageBox(res.Texto().c_str(), "Error", MB_OK);
    } else if (res.Tiene(tv::motor::kCampoLimite) || res.Tiene("version")) {
      ShowMessage(res.Texto().c_str());
    } else {
      if (res.Tiene("valor")) LeerPendienteCertificado();
      Application->MessageBox(res.Texto().c_str(), "Error", MB_OK);
    }
    return;
  }
  // The order tables are refreshed too, because saving can link or unlink orders.
  rp->Refresh();
  DM->tblMvtOrdenServicio->Refresh();
  DM->tblMvtOrdenSumiMaestro->Refresh();
  Application->MessageBox(eraNuevo ? "Registro presupuestal adicionado." : "Registro presupuestal MODIFICADO.",
                          "Tallivar", MB_OK);
  TomarDigitado();
  // Lo grabado pasa a ser lo que el registro ya compromete.
  if (!eraNuevo) valorOriginal = registro.valor;
  // El siguiente, salvo que lo nombren todavía órdenes de uno borrado.
  std::int64_t siguiente = registro.irp + 1;
  // irp+1 is kept when it is free or when it is an existing registro, which the reload below then
  // opens. Example: after saving 15, 16 is proposed unless 16 is neither free nor saved, and then
  // SiguienteLibre picks another.
  if (!tv::motor::NumeroLibre(tv::motor::Numerado::Registro, siguiente) &&
      !rp->Locate("irp", Variant(static_cast<long long>(siguiente))))
    siguiente = tv::motor::SiguienteLibre(tv::motor::Numerado::Registro);
  edIregPptal->Text = TextoNumeroDoc(siguiente);
  // Marked modified so the call below treats the number as a fresh entry, then loads it or resets
  // the form.
  edIregPptal->Modified = true;
  edIregPptalExit(edIregPptal);
  // Run after the reload so the pending amount reflects what was just saved.
  LeerPendienteCertificado();
  objetoGasto = edObjetoGasto->Text;
}

// ---- Fechas, búsquedas y tercero nuevo ---------------------------------------------------

void TfrmRegPptal::btnFechaExpClick(TObject* Sender) {
  // The global FrmCalendar is owned by the unique_ptr and freed on return; the chosen month is
  // remembered in mesGlobal for the next call.
  FrmCalendar = new TFrmCalendar(this);
  std::unique_ptr<TFrmCalendar> calendario(FrmCalendar);
  calendario->year = anioGlobal;
  calendario->month = mesGlobal;
  calendario->ShowModal();
  auto* boton = dynamic_cast<TComponent*>(Sender);
  // The sender's Name picks the field; any other sender fills the due date.
  calendario->GetDateAsString(boton && boton->Name == "btnFechaExp" ? edFechaExp : edFechaVenc);
  mesGlobal = calendario->month;
}

void TfrmRegPptal::btnLintCedulaClick(TObject*) {
  FrmBuscTabla = new TFrmBuscTabla(this, dsTerceros, "Cédula", "nombre", "cedulaNit", "nombre", true, "");
  std::unique_ptr<TFrmBuscTabla> dialogo(FrmBuscTabla);
  // With no terceros the dialog is never shown and the fields keep their values.
  if (dialogo->ceroRegistros) return;
  dialogo->ShowModal();
  edItercero->Text = dialogo->GetContenido1();
  lblNTercero->Caption = dialogo->GetContenido2();
}

void TfrmRegPptal::btnLintCertDispClick(TObject*) {
  FrmBuscTabla = new TFrmBuscTabla(this, dsCertDisp, "Cert. Disp.", "Fecha Exped.", "iCD", "fechaExped", true, "");
  std::unique_ptr<TFrmBuscTabla> dialogo(FrmBuscTabla);
  if (dialogo->ceroRegistros) return;
  AnsiString antes = edICD->Text;
  dialogo->ShowModal();
  edICD->Text = dialogo->GetContenido1();
  // Marked modified only on a real change, so edICDExit re-reads the certificate when focus leaves
  // the field.
  if (antes != AnsiString(edICD->Text)) edICD->Modified = true;
  edICD->SetFocus();
}

void TfrmRegPptal::btnLintRegPptalClick(TObject*) {
  std::int64_t n = 0;
  // A valid certificate number limits the lookup to that certificate's registros.
  AnsiString filtro = NumeroDocDe(edICD, n) ? "icd=" + TextoNumeroDoc(n) : AnsiString();
  FrmBuscTabla = new TFrmBuscTabla(this, dsRegPptal, "Número", "Fecha", "irp", "fechaExped", true, filtro);
  std::unique_ptr<TFrmBuscTabla> dialogo(FrmBuscTabla);
  if (dialogo->ceroRegistros) return;
  AnsiString antes = edIregPptal->Text;
  dialogo->ShowModal();
  edIregPptal->Text = dialogo->GetContenido1();
  // Same as for the certificate: only a changed number makes edIregPptalExit load it.
  if (antes != AnsiString(edIregPptal->Text)) edIregPptal->Modified = true;
  edIregPptal->SetFocus();
}

void TfrmRegPptal::btnNuevTercClick(TObject*) {
  FrmNuevoTercero = new TFrmNuevoTercero(this);
  std::unique_ptr<TFrmNuevoTercero> dialogo(FrmNuevoTercero);
  // Opens the tercero dialog for a new tercero; iTercero comes back empty when nothing was saved.
  dialogo->Modif = 0;
  dialogo->ShowModal();
  // Sin tercero grabado el campo queda como estaba.
  if (!dialogo->iTercero.IsEmpty()) {
    edItercero->Text = dialogo->iTercero;
    lblNTercero->Caption = Tercero(edItercero->Text).getNtercero();
  }
}

// ---- Explorador e impresión --------------------------------------------------------------

void TfrmRegPptal::btnNavegarClick(TObject*) {
  frmExplRegPptal = explorador;
  // Shows every registro, whatever certificate is typed.
  explorador->filtrado = false;
  explorador->setIcd(0);
  explorador->Show();
}

void TfrmRegPptal::btnRegistrosClick(TObject*) {
  std::int64_t n = 0;
  // With an empty field n stays 0 and filtrado keeps its last value.
  if (Recortado(edICD).IsEmpty()) {
    icd = 0;
  } else {
    // Un texto que no es número se rechaza aquí y no llega al texto SQL.
    if (!NumeroDocDe(edICD, n)) StrToNumber(Recortado(edICD));
    explorador->filtrado = true;
    icd = n;
  }
  frmExplRegPptal = explorador;
  explorador->setIcd(n);
  explorador->Show();
}

void TfrmRegPptal::btnImprimirClick(TObject*) {
  std::int64_t n = 0;
  // Only a warning: printing goes on without a PAC.
  if (!NumeroDocDe(edICD, n) || !DM->tblPAC->Locate("icd", Variant(static_cast<long long>(n))))
    ShowMessage("El certificado asociado no tiene definido PAC");
  // Se imprime el registro del número escrito cuando está grabado.
  if (NumeroDocDe(edIregPptal, n)) DM->tblMvtRegPptal->Locate("irp", Variant(static_cast<long long>(n)));
  frmRptRegistroPptal = new TfrmRptRegistroPptal(this);
  std::unique_ptr<TfrmRptRegistroPptal> impreso(frmRptRegistroPptal);
  impreso->QuickReport1->Preview();
  // The global is cleared before the unique_ptr frees the report at the end of the scope.
  frmRptRegistroPptal = nullptr;
}

// ---- Documento asociado ------------------------------------------------------------------

void TfrmRegPptal::rgTipoClick(TObject*) {
  // Index 2 shows the description panel; any other index, including -1, shows the order panel.
  bool describir = rgTipo->ItemIndex == 2;
  Panel1->Visible = describir;
  Panel2->Visible = !describir;
}

void TfrmRegPptal::btnLintOrdenClick(TObject*) {
  int tipo = rgTipo->ItemIndex;
  if (tipo != 0 && tipo != 1) return;
  // Declared before the dialog, so it is destroyed after it; the dialog never outlives its data
  // source.
  auto fuente = std::make_unique<TDataSource>(nullptr);
  fuente->DataSet = tipo == 0 ? DM->tblMvtOrdenServicio : DM->tblMvtOrdenSumiMaestro;
  FrmBuscTabla = new TFrmBuscTabla(this, fuente.get(), "Número", "Fecha",
                                   tipo == 0 ? "iOrdenServicio" : "iOrdenSuministro", "fecha", true, "");
  std::unique_ptr<TFrmBuscTabla> dialogo(FrmBuscTabla);
  if (dialogo->ceroRegistros) return;
  dialogo->ShowModal();
  edIorden->Text = dialogo->GetContenido1();
  edIorden->SetFocus();
}

void TfrmRegPptal::btnNuevaOrdenServClick(TObject*) {
  // A registro number must be present before any order is created.
  if (Recortado(edIregPptal).IsEmpty()) {
    ShowMessage("Llame primero el número del registro presupuestal al cual pertenece la orden.");
    return;
  }
  // Una orden nueva pertenece a un registro grabado: nunca a un número que otro podría grabar después.
  if (nuevo) {
    ShowMessage(AnsiString("Grabe primero el registro presupuestal al cual pertenece la orden.\n") +
                AnsiString(kComoCrearLaOrden).TrimRight());
    return;
  }
  // La orden nueva lleva el número libre siguiente (no el de la orden que el registro ya tiene)
  // y el tercero del registro.
  auto numeroNuevo = [this](tv::motor::Numerado clase, TTable* t, const char* campo) {
    std::int64_t n = 0;
    if (NumeroDocDe(edIorden, n) && !t->Locate(campo, Variant(static_cast<long long>(n)))) return TextoNumeroDoc(n);
    return TextoNumeroDoc(tv::motor::SiguienteLibre(clase));
  };
  AnsiString tercero = Recortado(edItercero);
  // Any index except 0 opens the supply form; index 2 never gets here because Panel2, which holds
  // this button, is hidden then.
  if (rgTipo->ItemIndex != 0) {
    frmOrdenSuministro = new TfrmOrdenSuministro(this);
    std::unique_ptr<TfrmOrdenSuministro> f(frmOrdenSuministro);
    f->edIordenSuministro->Text =
        numeroNuevo(tv::motor::Numerado::OrdenSuministro, DM->tblMvtOrdenSumiMaestro, "iOrdenSuministro");
    f->edItercero->Text = tercero;
    f->lblNtercero->Caption = lblNTercero->Caption;
    std::int64_t irp = 0;
    // The supply form receives the registro as a number in regPptal, while the services form below
    // gets the text of the number field.
    f->regPptal = NumeroDocDe(edIregPptal, irp) ? irp : 0;
    f->setNuevo(true);
    f->ShowModal();
    // The order is linked only if the supply form reports a save.
    if (f->grabado) {
      edIorden->Text = f->edIordenSuministro->Text;
      Label15->Caption = f->edFecha->Text;
    }
    frmOrdenSuministro = nullptr;
    return;
  }
  frmOrdenServicios = new TfrmOrdenServicios(this);
  std::unique_ptr<TfrmOrdenServicios> f(frmOrdenServicios);
  f->edIordenServicio->Text =
      numeroNuevo(tv::motor::Numerado::OrdenServicio, DM->tblMvtOrdenServicio, "iOrdenServicio");
  f->edIregPptal->Text = edIregPptal->Text;
  f->edItercero->Text = tercero;
  f->lblNtercero->Caption = lblNTercero->Caption;
  f->setNuevo(true);
  f->ShowModal();
  // Solo una orden grabada se enlaza: "Salir" deja el registro como estaba.
  if (f->grabado) {
    edIorden->Text = f->edIordenServicio->Text;
    Label15->Caption = f->edFecha->Text;
  }
  frmOrdenServicios = nullptr;
}

void TfrmRegPptal::btnModOrdClick(TObject*) {
  // Same preconditions as for a new order, plus a digits-only order number.
  if (Recortado(edIregPptal).IsEmpty()) {
    ShowMessage("Llame primero el número del registro presupuestal al cual pertenece la orden.");
    return;
  }
  if (Recortado(edIorden).IsEmpty()) {
    ShowMessage("Especifique cual orden desea modificar.");
    return;
  }
  if (!IsAllDigit(Recortado(edIorden).c_str())) {
    ShowMessage("Las órdenes de servicio o suministro deben ser numéricas.");
    return;
  }
  if (rgTipo->ItemIndex != 0) {
    // Opened if needed, because Locate needs an active table.
    if (!DM->tblMvtOrdenSumiMaestro->Active) DM->tblMvtOrdenSumiMaestro->Open();
    std::int64_t orden = 0;
    if (!NumeroDocTecleado(edIorden->Text, orden) ||
        !DM->tblMvtOrdenSumiMaestro->Locate("iOrdenSuministro", Variant(static_cast<long long>(orden)))) {
      ShowMessage("Esta orden de suministro aún no ha sido creada.");
      return;
    }
    frmOrdenSuministro = new TfrmOrdenSuministro(this);
    std::unique_ptr<TfrmOrdenSuministro> f(frmOrdenSuministro);
    f->edIordenSuministro->Text = edIorden->Text;
    std::int64_t irp = 0;
    f->regPptal = NumeroDocDe(edIregPptal, irp) ? irp : 0;
    // setNuevo(false) makes the order form work on the existing order named in edIordenSuministro.
    f->setNuevo(false);
    f->ShowModal();
    // The order field takes the number back only after a save in the order form.
    if (f->grabado) edIorden->Text = f->edIordenSuministro->Text;
    frmOrdenSuministro = nullptr;
    return;
  }
  std::int64_t orden = 0;
  if (!NumeroDocTecleado(edIorden->Text, orden) ||
      !DM->tblMvtOrdenServicio->Locate("iOrdenServicio", Variant(static_cast<long long>(orden)))) {
    ShowMessage("Esta orden de servicio aún no ha sido creada.");
    return;
  }
  frmOrdenServicios = new TfrmOrdenServicios(this);
  std::unique_ptr<TfrmOrdenServicios> f(frmOrdenServicios);
  f->edIordenServicio->Text = edIorden->Text;
  f->edIregPptal->Text = edIregPptal->Text;
  f->setNuevo(false);
  f->ShowModal();
  if (f->grabado) edIorden->Text = f->edIordenServicio->Text;
  frmOrdenServicios = nullptr;
}

// El explorador se va con el formulario (es su dueño); al cerrar solo se oculta.
void TfrmRegPptal::FormClose(TObject*, TCloseAction&) {
  // The close action is left unchanged; the explorer is only hidden here, and btnNavegarClick or
  // btnRegistrosClick shows it again.
  if (explorador) explorador->Hide();
}
