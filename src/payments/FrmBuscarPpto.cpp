/*
 * Builds and runs a search over four budget tables from one free text typed by the user.
 * BitBtn1Click clears the previous state, and clasificar decides whether the text can also be read
 * as a date or as a whole number. The builder chosen in the radio group then appends one `where`
 * clause to the shared stream `os`, joining every condition with `or`: dates and numbers are
 * compared exactly, and the text is always matched with LIKE. The query fills the grid, and for
 * the two kinds of order the memo shows that order's long description.
 */
#include "payments/FrmBuscarPpto.h"

#include "platform/db/DBTables.h"
#include "platform/db/sql/Translator.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DBCtrls.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"
#include "reports/ConsultasComun.h"
#include "shared/general/SqlUtil.h"
#include "shared/general/Utiles.h"

TfrmBuscarPpto* frmBuscarPpto = nullptr;

TfrmBuscarPpto::TfrmBuscarPpto(TComponent* Owner) : TForm(Owner) {
  Name = "frmBuscarPpto";
  Caption = "Buscar en la información presupuestal";
  Position = poScreenCenter;
  Width = 760;
  Height = 520;

  PnlArriba = Make<TPanel>(this, "PnlArriba");
  PnlArriba->Align = alTop;
  PnlArriba->BevelOuter = bvNone;
  PnlArriba->Height = 132;
  Label1 = Make<TLabel>(PnlArriba, "Label1");
  Label1->Caption = "Información a buscar:";
  Label1->SetBounds(8, 10, 150, 16);
  edTexto = Make<TEdit>(PnlArriba, "edTexto");
  edTexto->Hint = "Escriba un valor, una fecha o un texto";
  edTexto->ShowHint = true;
  edTexto->SetBounds(8, 28, 300, 24);
  Label1->FocusControl = edTexto;
  RG = Make<TRadioGroup>(PnlArriba, "RG");
  RG->Caption = "Buscar por:";
  RG->Items->Add("Certificados de disponibilidad");
  RG->Items->Add("Registros presupuestales");
  RG->Items->Add("Ordenes de servicio");
  RG->Items->Add("Ordenes de suministro");
  RG->ItemIndex = 0;
  RG->SetBounds(320, 4, 260, 122);
  BitBtn1 = Make<TBitBtn>(PnlArriba, "BitBtn1");
  BitBtn1->Caption = "&Aceptar";
  BitBtn1->Default = true;
  BitBtn1->SetBounds(600, 20, 110, 28);
  BitBtn2 = Make<TBitBtn>(PnlArriba, "BitBtn2");
  BitBtn2->Kind = bkCancel;
  BitBtn2->Caption = "&Cancelar";
  BitBtn2->SetBounds(600, 56, 110, 28);

  DBMemo1 = Make<TDBMemo>(this, "DBMemo1");
  DBMemo1->Align = alBottom;
  DBMemo1->Height = 90;
  DBMemo1->ReadOnly = true;
  DBGrid1 = Make<TDBGrid>(this, "DBGrid1");
  DBGrid1->Align = alClient;
  DBGrid1->ReadOnly = true;
  Query1 = Make<TQuery>(this, "Query1");
  DataSource1 = Make<TDataSource>(this, "DataSource1");
  DataSource1->DataSet = Query1;
  DBGrid1->DataSource = DataSource1;
  MostrarMontos(DBGrid1, {"valor", "func", "inv", "valorTotal"});
  DBMemo1->DataSource = DataSource1;

  // Only Aceptar needs a handler; Cancelar closes the modal form through its bkCancel kind.
  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
}

void TfrmBuscarPpto::clasificar() {
  AnsiString t = edTexto->Text, motivo;
  // The error text in motivo is not used: the only result kept is whether the text is a date.
  esFecha_ = ValidarFecha(t, motivo);
  fecha_ = esFecha_ ? MesDiaAnio(t).str() : std::string();
  // The raw text is pasted into the numeric comparisons only when this flag is set. For example,
  // "150", if it is not also taken as a date, gives `Valor=150 or func=150 or inv=150 or
  // upper(ObjetoGasto) like '%150%' escape '\' or rubroPptal like '%150%' escape '\'`.
  esNumero_ = IsAllDigit(t.c_str());
  numero_ = t.str();
  // El texto se busca tal cual: sus comillas, "%" y "_" no cambian la consulta.
  patron_ = tv::db::EscapeLikePattern(t.str());
  // The uppercase pattern is used against upper(ObjetoGasto) so that match ignores case; the other
  // columns are compared as stored.
  patronMayus_ = tv::db::EscapeLikePattern(t.UpperCase().str());
}

namespace {
// Wraps the pattern in `%` on both sides, so it matches anywhere in the field, and declares the
// backslash as the LIKE escape character.
std::string Like(const char* campo, const std::string& patron) {
  return std::string(campo) + " like '%" + patron + "%' escape '\\'";
}
}  // namespace

void TfrmBuscarPpto::buidSQLCertDisp() {
  os << "select * from mvtCertDisp where ";
  if (esFecha_) os << "fechaExped='" << fecha_ << "' or " << "fechaVenc='" << fecha_ << "' or ";
  if (esNumero_) os << "Valor=" << numero_ << " or " << "func=" << numero_ << " or " << "inv=" << numero_ << " or ";
  os << Like("upper(ObjetoGasto)", patronMayus_) << " or " << Like("rubroPptal", patron_);
}

void TfrmBuscarPpto::buidSQLRegPptal() {
  os << "select * from mvtRegPptal where ";
  if (esFecha_) os << "fechaExped='" << fecha_ << "' or " << "fechaVenc='" << fecha_ << "' or ";
  if (esNumero_)
    os << "Valor=" << numero_ << " or " << "func=" << numero_ << " or " << "inv=" << numero_ << " or " << "icd="
       << numero_ << " or ";
  os << Like("itercero", patronMayus_);
}

void TfrmBuscarPpto::buidSQLOrdServ() {
  os << "select * from mvtOrdenServicio where ";
  if (esFecha_) os << "fecha='" << fecha_ << "' or ";
  if (esNumero_) os << "irp=" << numero_ << " or ";
  os << Like("descServicio", patronMayus_) << " or " << Like("itercero", patronMayus_);
}

void TfrmBuscarPpto::buidSQLOrdSum() {
  os << "select * from mvtOrdenSumiMaestro where ";
  if (esFecha_) os << "fecha='" << fecha_ << "' or ";
  if (esNumero_) os << "irp=" << numero_ << " or ";
  os << Like("detalle", patronMayus_) << " or " << Like("itercero", patronMayus_);
}

void TfrmBuscarPpto::BitBtn1Click(TObject*) {
  // The binding is cleared before the query changes, because the new result set may not have the
  // memo's field.
  DBMemo1->DataField = "";
  os.str("");
  // str("") empties the text, and clear() resets the error flags that an earlier use may have
  // left.
  os.clear();
  clasificar();
  switch (RG->ItemIndex) {
    case 0: buidSQLCertDisp(); break;
    case 1: buidSQLRegPptal(); break;
    case 2: buidSQLOrdServ(); break;
    case 3: buidSQLOrdSum(); break;
    // An unknown choice leaves the previous query and grid as they were.
    default: return;
  }
  Query1->Close();
  HagaSQL("Contabilidad", Query1, os.str().c_str());
  AngostarTextosLargos(DBGrid1);
  // Only service and supply orders have a long description to show in the memo.
  if (RG->ItemIndex == 2) DBMemo1->DataField = "DescServicio";
  if (RG->ItemIndex == 3) DBMemo1->DataField = "detalle";
}
