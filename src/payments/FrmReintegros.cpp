/*
 * Lists the reintegro rows of DM->tblReintegros in a grid and lets the user add, correct, delete
 * and print them. The grid is read-only in effect: every write goes through tv::motor, and the
 * table is only refreshed afterwards. New entries are typed into the hidden Panel1, and
 * corrections are typed over the current grid row plus Memo2; both are checked by Revisar first.
 * Each correction or delete sends the row's id along with the version held in versiones_. After
 * every write attempt, Traer reloads those versions and then refreshes the table.
 */
#include "payments/FrmReintegros.h"

#include <cmath>
#include <memory>

#include "app/AnioCerrado.h"
#include "app/DataModule.h"
#include "app/Sesion.h"
#include "app/Validaciones.h"
#include "budget/CalculosPptal.h"
#include "ledger/motor/DuenoDiario.h"
#include "payments/FrmRptReintegro.h"
#include "payments/motor/Reintegros.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DBTables.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"
#include "platform/report/QuickRpt.h"
#include "reports/ConsultasComun.h"
#include "shared/dialogs/BuscTabla.h"
#include "shared/general/SqlUtil.h"

TfrmReintegros* frmReintegros = nullptr;

namespace {
// Database alias passed to each tv::motor call in this file.
const char* const kAlias = "Contabilidad";

// Lo tecleado, antes del motor: cada falla agrega su línea. Que el rubro sea de egreso lo revisa
// el motor sobre lo guardado.
AnsiString Revisar(const AnsiString& rubro, const AnsiString& valor, const AnsiString& fecha) {
  // An empty result means every check passed, and callers test only for that. For example, an
  // empty rubro with valor "0" yields two lines: the rubro message and the "mayor que cero"
  // message.
  AnsiString msg;
  if (rubro.IsEmpty()) msg += "Debe digitar el rubro.\n";
  if (valor.IsEmpty())
    msg += "Debe digitar el valor.\n";
  else if (!(StrToAmount(valor) > 0))
    msg += "El valor debe ser mayor que cero.\n";
  AnsiString motivo;
  // ValidarFecha fills motivo when it rejects the date, and that reason becomes one more line.
  if (!ValidarFecha(fecha, motivo)) msg += motivo + "\n";
  return msg;
}
}  // namespace

TfrmReintegros::TfrmReintegros(TComponent* Owner) : TForm(Owner) {
  Name = "frmReintegros";
  Caption = "Reintegros";
  Position = poScreenCenter;
  Width = 760;
  Height = 560;

  lblAyuda = Make<TLabel>(this, "lblAyuda");
  lblAyuda->Caption = "Para corregir un reintegro escriba sobre la fila y oprima \"Grabar modificación\"";
  lblAyuda->Align = alTop;
  PnlBotones = Make<TPanel>(this, "PnlBotones");
  PnlBotones->Align = alBottom;
  PnlBotones->BevelOuter = bvNone;
  PnlBotones->Height = 40;
  btnNuevo = Make<TBitBtn>(PnlBotones, "btnNuevo");
  btnNuevo->Caption = "&Nuevo";
  btnNuevo->SetBounds(8, 6, 100, 28);
  btnBorrar = Make<TBitBtn>(PnlBotones, "btnBorrar");
  btnBorrar->Caption = "&Borrar";
  btnBorrar->SetBounds(116, 6, 100, 28);
  btnImprimir = Make<TBitBtn>(PnlBotones, "btnImprimir");
  btnImprimir->Caption = "&Imprimir";
  btnImprimir->SetBounds(224, 6, 100, 28);
  btnGrabMod = Make<TBitBtn>(PnlBotones, "btnGrabMod");
  btnGrabMod->Caption = "Grabar modificación";
  btnGrabMod->SetBounds(332, 6, 150, 28);
  btnSalir = Make<TBitBtn>(PnlBotones, "btnSalir");
  btnSalir->Kind = bkCancel;
  btnSalir->Caption = "&Salir";
  btnSalir->SetBounds(490, 6, 100, 28);

  Panel1 = Make<TPanel>(this, "Panel1");
  Panel1->Align = alBottom;
  Panel1->Height = 200;
  // Panel1 holds the fields for a new reintegro and stays hidden until btnNuevo shows it.
  Panel1->Visible = false;
  Label1 = Make<TLabel>(Panel1, "Label1");
  Label1->Caption = "Rubro:";
  Label1->SetBounds(8, 12, 130, 16);
  edRubro = Make<TEdit>(Panel1, "edRubro");
  edRubro->SetBounds(140, 8, 180, 24);
  bitBtnCDP = Make<TBitBtn>(Panel1, "bitBtnCDP");
  bitBtnCDP->Caption = "...";
  bitBtnCDP->SetBounds(324, 8, 28, 24);
  Label2 = Make<TLabel>(Panel1, "Label2");
  Label2->Caption = "Valor del reintegro:";
  Label2->SetBounds(8, 42, 130, 16);
  edValor = Make<TEdit>(Panel1, "edValor");
  edValor->SetBounds(140, 38, 180, 24);
  Label3 = Make<TLabel>(Panel1, "Label3");
  Label3->Caption = "Fecha:";
  Label3->SetBounds(8, 72, 130, 16);
  edFecha = Make<TMaskEdit>(Panel1, "edFecha");
  // The mask keeps the slashes in Text, so StrToDate can read edFecha->Text directly later on.
  edFecha->EditMask = "!99/99/0000;1; ";
  edFecha->SetBounds(140, 68, 100, 24);
  btnFecha = Make<TSpeedButton>(Panel1, "btnFecha");
  btnFecha->Caption = "...";
  btnFecha->SetBounds(244, 68, 28, 24);
  Label4 = Make<TLabel>(Panel1, "Label4");
  Label4->Caption = "Justificación:";
  Label4->SetBounds(8, 102, 130, 16);
  Memo1 = Make<TMemo>(Panel1, "Memo1");
  Memo1->SetBounds(140, 98, 440, 90);
  btnGrabar = Make<TBitBtn>(Panel1, "btnGrabar");
  btnGrabar->Caption = "&Grabar";
  btnGrabar->SetBounds(600, 98, 130, 28);
  btnCancelarNuevo = Make<TBitBtn>(Panel1, "btnCancelarNuevo");
  btnCancelarNuevo->Caption = "Cancelar nuevo";
  btnCancelarNuevo->SetBounds(600, 132, 130, 28);
  Label1->FocusControl = edRubro;
  Label2->FocusControl = edValor;
  Label3->FocusControl = edFecha;
  Label4->FocusControl = Memo1;

  Memo2 = Make<TMemo>(this, "Memo2");
  Memo2->Align = alBottom;
  Memo2->Height = 80;
  DBGrid1 = Make<TDBGrid>(this, "DBGrid1");
  DBGrid1->Align = alClient;
  dsReintegros = Make<TDataSource>(this, "dsReintegros");

  // The table must be open before Traer, because Traer calls Refresh on it.
  if (!DM->tblReintegros->Active) DM->tblReintegros->Open();
  Traer();
  dsReintegros->DataSet = DM->tblReintegros;
  DBGrid1->DataSource = dsReintegros;
  MostrarMontos(DBGrid1, {"valor"});

  dsReintegros->OnDataChange = [this](TObject* s, TField* f) { dsReintegrosDataChange(s, f); };
  btnNuevo->OnClick = [this](TObject* s) { btnNuevoClick(s); };
  bitBtnCDP->OnClick = [this](TObject* s) { bitBtnCDPClick(s); };
  btnFecha->OnClick = [this](TObject* s) { btnFechaClick(s); };
  btnGrabar->OnClick = [this](TObject* s) { btnGrabarClick(s); };
  btnCancelarNuevo->OnClick = [this](TObject* s) { btnCancelarNuevoClick(s); };
  btnBorrar->OnClick = [this](TObject* s) { btnBorrarClick(s); };
  // Ctrl+Supr de la rejilla borraría sin las revisiones de "Borrar": queda apagado.
  DBGrid1->OnKeyDown = [](TObject*, Word& key, TShiftState shift) {
    // Only Ctrl+Delete is swallowed by zeroing the key. Every other key reaches the grid
    // unchanged.
    if (key == VK_DELETE && shift.Contains(ssCtrl)) key = 0;
  };
  btnGrabMod->OnClick = [this](TObject* s) { btnGrabModClick(s); };
  btnImprimir->OnClick = [this](TObject* s) { btnImprimirClick(s); };
  // Called once by hand so that Memo2 shows the justification of the row that is current when the
  // form opens.
  dsReintegrosDataChange(dsReintegros, nullptr);
}

// Las versiones se leen antes que las filas: lo que se muestra nunca es más viejo que ellas.
void TfrmReintegros::Traer() {
  // The whole map is replaced. It maps a row id to the version the engine reports for it.
  versiones_ = tv::motor::VersionesReintegros(kAlias);
  DM->tblReintegros->Refresh();
}

long long TfrmReintegros::VersionDe(std::int64_t fila) const {
  auto v = versiones_.find(fila);
  // A row missing from the map gets version 0, which is passed to the engine as is.
  return v == versiones_.end() ? 0 : v->second;
}

void TfrmReintegros::dsReintegrosDataChange(TObject*, TField*) {
  TTable* t = DM->tblReintegros;
  // Memo2 is cleared first, so a closed or empty table leaves it blank.
  Memo2->Lines->Clear();
  if (!t->Active || t->IsEmpty()) return;
  Memo2->Lines->SetText(AnsiString(t->FieldByName("justificacion")->AsString).c_str());
}

void TfrmReintegros::btnNuevoClick(TObject*) {
  Panel1->Visible = true;
  // Memo2 is hidden while the panel is up; Cancelar nuevo shows it again.
  Memo2->Visible = false;
  // El reintegro nuevo se empieza por su rubro.
  if (edRubro->CanFocus()) edRubro->SetFocus();
}

void TfrmReintegros::bitBtnCDPClick(TObject*) {
  FrmBuscTabla = new TFrmBuscTabla(this, DM->dsPlanPpto, "Rubro", "Descripción", "icuenta", "ncuenta", true, "");
  // The unique_ptr owns the dialog, so it is deleted on both returns, including the early one when
  // the plan has no rows.
  std::unique_ptr<TFrmBuscTabla> dialogo(FrmBuscTabla);
  if (dialogo->ceroRegistros) return;
  dialogo->ShowModal();
  edRubro->Text = dialogo->GetContenido1();
  edRubro->SetFocus();
}

void TfrmReintegros::btnFechaClick(TObject*) { TraerFecha(this, edFecha); }

bool TfrmReintegros::validar() {
  // Rubro and valor are trimmed; the date comes from the mask as is.
  AnsiString msg = Revisar(AnsiString(edRubro->Text).Trim(), AnsiString(edValor->Text).Trim(), edFecha->Text);
  if (msg.IsEmpty()) return true;
  ShowMessage(msg);
  return false;
}

void TfrmReintegros::btnGrabarClick(TObject*) {
  if (!validar()) return;
  tv::motor::Reintegro r;
  r.rubro = AnsiString(edRubro->Text).Trim().str();
  r.valor = tv::motor::CentavosDe(StrToAmount(AnsiString(edValor->Text).Trim()));
  r.justificacion = AnsiString(Memo1->Text).str();
  // validar has already passed the date through ValidarFecha before StrToDate reads it here.
  r.fecha = FormatDateTime("yyyy-mm-dd", StrToDate(edFecha->Text)).str();
  r.usuario = Login.str();
  // Un año cerrado se pregunta antes de escribir, como en el diario.
  if (!ConfirmarAnioCerrado(StrToDate(edFecha->Text))) return;
  // Las reglas del reintegro son del motor: lo que rehúsa se muestra y el panel queda abierto.
  tv::motor::Resultado res = tv::motor::GrabarReintegro(kAlias, r);
  // On refusal nothing is refreshed, and the panel keeps what was typed so it can be corrected.
  if (!res.Grabado()) {
    ShowMessage(AnsiString(res.Texto().c_str()) + "\n");
    return;
  }
  Panel1->Visible = false;
  Traer();
  // After Traer, the cursor moves to the table's last row.
  DM->tblReintegros->Last();
}

void TfrmReintegros::btnCancelarNuevoClick(TObject*) {
  Panel1->Visible = false;
  Memo2->Visible = true;
  // A nonzero ModalResult closes the form when it is shown modally.
  ModalResult = mrCancel;
}

void TfrmReintegros::btnBorrarClick(TObject*) {
  TTable* t = DM->tblReintegros;
  // An empty table makes Borrar do nothing.
  if (t->IsEmpty()) return;
  // Si el dinero del reintegro sigue sin usarse se decide al borrar, dentro de la transacción.
  std::int64_t fila = t->GetBookmark().id;
  tv::motor::Resultado r = tv::motor::BorrarReintegro(kAlias, fila, VersionDe(fila));
  // Traer runs whether or not the engine deleted the row, so the grid and versions_ match the
  // engine either way.
  Traer();
  if (!r.Grabado()) ShowMessage(r.Texto().c_str());
}

void TfrmReintegros::btnGrabModClick(TObject*) {
  TTable* t = DM->tblReintegros;
  if (t->IsEmpty()) return;
  // The edit is opened only so the justification field can take Memo2's text. Values typed into
  // the grid have already put the table in edit state.
  if (t->State != dsEdit && t->State != dsInsert) t->Edit();
  t->FieldByName("justificacion")->AsString = Memo2->Text;
  AnsiString rubro = AnsiString(t->FieldByName("rubro")->AsString).Trim();
  double valor = t->FieldByName("valor")->AsFloat;
  // A null date or valor becomes an empty string, so Revisar reports it as missing instead of it
  // being converted.
  AnsiString fecha = t->FieldByName("fecha")->IsNull ? AnsiString("") : DateToStr(t->FieldByName("fecha")->AsDateTime);
  AnsiString msg = Revisar(rubro, t->FieldByName("valor")->IsNull ? AnsiString("") : FloatToStr(valor), fecha);
  if (!msg.IsEmpty()) {
    // On a failed check the row's edits are discarded, and the row shows its stored values again.
    t->Cancel();
    ShowMessage(msg);
    return;
  }
  // La fila corregida pasa al motor; lo que el cambio deja en el rubro se mide al escribirla.
  tv::motor::Reintegro r;
  r.rubro = rubro.str();
  r.valor = tv::motor::CentavosDe(valor);
  r.fecha = t->FieldByName("fecha")->IsNull ? std::string()
                                            : FormatDateTime("yyyy-mm-dd", t->FieldByName("fecha")->AsDateTime).str();
  r.justificacion = AnsiString(t->FieldByName("justificacion")->AsString).str();
  // The bookmark is taken before Cancel, so the row id and the position to return to survive the
  // revert.
  TBookmark fila = t->GetBookmark();
  r.nuevo = false;
  r.fila = fila.id;
  r.versionTraida = VersionDe(fila.id);
  // Cancel reverts the table row, so the only write is the one the engine makes.
  t->Cancel();
  tv::motor::Resultado res = tv::motor::GrabarReintegro(kAlias, r);
  Traer();
  if (!res.Grabado()) {
    ShowMessage(res.Texto().c_str());
    return;
  }
  // The cursor returns to the corrected row only on success; after a refusal it stays where
  // Refresh left it.
  t->GotoBookmark(fila);
}

void TfrmReintegros::btnImprimirClick(TObject*) {
  frmRptReintegro = new TfrmRptReintegro(this);
  // The report is deleted when this method returns. The global pointer is cleared after the
  // preview so it never points at the deleted form.
  std::unique_ptr<TfrmRptReintegro> dueno(frmRptReintegro);
  frmRptReintegro->QuickRep1->Preview();
  frmRptReintegro = nullptr;
}
