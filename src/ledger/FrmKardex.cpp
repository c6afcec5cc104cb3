/*
 * Shows a kardex of quantities for the accounts whose code starts with a given text: opening
 * quantity, entries, exits and balance for a date range, plus the movement lines with a nonzero
 * quantity in that range. BtnAceptarClick checks the inputs, fills the four figures through Cifras
 * and the line list through Query1, and enables BtnInforme only when lines were found.
 * TFrmRepKardex then prints those lines from the kardex form's DSQuery1. It takes the header and
 * the four figures as text fields that must be set before Preview, because its BeforePrint copies
 * them into its labels.
 */
#include "ledger/FrmKardex.h"

#include "app/DataModule.h"
#include "app/Sesion.h"
#include "app/Validaciones.h"
#include "platform/db/DBTables.h"
#include "platform/db/sql/Translator.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"
#include "platform/report/QuickRpt.h"
#include "shared/dialogs/BuscTabla.h"
#include "shared/dialogs/Calendar.h"
#include "shared/general/Numeros.h"
#include "shared/general/SqlUtil.h"

TFrmKardex* FrmKardex = nullptr;
TFrmRepKardex* FrmRepKardex = nullptr;

namespace {

// Puts double quotes around the dates written into the SQL text.
AnsiString EntreComillas(const AnsiString& s) { return "\"" + s + "\""; }

// Códigos que empiezan por el texto, como LIKE 'texto%', pero en un rango que el índice de
// cuentas del movimiento puede recorrer sin leer todo el año.
AnsiString CondicionPrefijo(const AnsiString& codigo) {
  // Example: "1435" gives NumeCuen like '1435%' escape '\' and NumeCuen>='1435' and
  // NumeCuen<'1436'; the upper bound is the code with its last byte raised by one.
  std::string desde = codigo.str();
  // The code passes through EscapeLikePattern to pair with the escape '\' clause; the LIKE decides
  // the prefix match and the range below is ANDed to it.
  AnsiString cond = "NumeCuen like '" + AnsiString(tv::db::EscapeLikePattern(desde)) + "%' escape '\\'";
  // A last byte of 0xFF cannot be raised, so it is dropped and the byte before it is raised
  // instead: "14" followed by 0xFF gives an upper bound of "15".
  std::string hasta = desde;
  while (!hasta.empty() && static_cast<unsigned char>(hasta.back()) == 0xFF) hasta.pop_back();
  // An empty code, or one made only of 0xFF bytes, has no upper bound and falls back to the LIKE
  // alone; for an empty code that is like '%'.
  if (hasta.empty()) return cond;
  hasta.back() = static_cast<char>(static_cast<unsigned char>(hasta.back()) + 1);
  return cond + " and NumeCuen>=" + TextoSQL(desde.c_str()) + " and NumeCuen<" + TextoSQL(hasta.c_str());
}

// Creates a label owned by owner, with the given name and caption.
TLabel* Rotulo(TComponent* owner, const char* nombre, const char* texto) {
  auto* l = Make<TLabel>(owner, nombre);
  l->Caption = texto;
  return l;
}

// Creates a label for one of the four figures: a fixed 110-pixel width, right-aligned so the
// numbers line up, starting at "0.0".
TLabel* Cifra(TComponent* owner, const char* nombre) {
  auto* l = Make<TLabel>(owner, nombre);
  l->Caption = "0.0";
  l->AutoSize = false;
  l->Width = 110;
  l->Alignment = taRightJustify;
  return l;
}

}  // namespace

TFrmKardex::TFrmKardex(TComponent* Owner) : TForm(Owner) {
  Name = "FrmKardex";
  Caption = "Kardex";
  Position = poScreenCenter;
  ClientWidth = 820;
  ClientHeight = 540;

  auto* Panel1 = Make<TPanel>(this, "Panel1");
  Panel1->Align = alTop;
  Panel1->Height = 170;
  Label1 = Rotulo(Panel1, "Label1", "Cuenta en la que maneja kárdex (puede especificar  cualquier nivel)");
  EdICuenta = Make<TEdit>(Panel1, "EdICuenta");
  EdICuenta->MaxLength = 18;
  EdICuenta->Width = 150;
  Label1->FocusControl = EdICuenta;
  BitBtn1 = Make<TBitBtn>(Panel1, "BitBtn1");
  BitBtn1->Caption = "...";
  BitBtn1->Hint = "Especificar datos de búsqueda";
  BitBtn1->ShowHint = true;
  // Holds the account name at a fixed width, with an ellipsis at the end when the name is longer
  // than the label.
  LblNCuenta = Rotulo(Panel1, "LblNCuenta", "");
  LblNCuenta->AutoSize = false;
  LblNCuenta->Width = 360;
  LblNCuenta->EllipsisPosition = epEndEllipsis;
  GroupBox1 = Make<TGroupBox>(Panel1, "GroupBox1");
  GroupBox1->Caption = "Fechas: ";
  Label2 = Rotulo(GroupBox1, "Label2", "Desde:");
  EdFechaInicio = Make<TMaskEdit>(GroupBox1, "EdFechaInicio");
  EdFechaInicio->EditMask = "!99/99/0000;1; ";
  BtnFechaDesde = Make<TBitBtn>(GroupBox1, "BtnFechaDesde");
  BtnFechaDesde->Caption = "...";
  Label3 = Rotulo(GroupBox1, "Label3", "Hasta:");
  EdFechaFinal = Make<TMaskEdit>(GroupBox1, "EdFechaFinal");
  EdFechaFinal->EditMask = "!99/99/0000;1; ";
  BtnFechaHasta = Make<TBitBtn>(GroupBox1, "BtnFechaHasta");
  BtnFechaHasta->Caption = "...";
  Label2->FocusControl = EdFechaInicio;
  Label3->FocusControl = EdFechaFinal;
  BtnAceptar = Make<TBitBtn>(Panel1, "BtnAceptar");
  BtnAceptar->Caption = "&Aceptar";
  BtnAceptar->Default = true;
  BtnCancelar = Make<TBitBtn>(Panel1, "BtnCancelar");
  BtnCancelar->Kind = bkCancel;
  BtnCancelar->Caption = "&Cancelar";
  BtnInforme = Make<TBitBtn>(Panel1, "BtnInforme");
  BtnInforme->Caption = "&Informe";
  BtnInforme->Enabled = false;
  // Cada "..." junto a la casilla que llena, con su sugerencia; los botones de la ventana debajo.
  BtnFechaDesde->Hint = "Escoger en el calendario la fecha inicial";
  BtnFechaHasta->Hint = "Escoger en el calendario la fecha final";
  BtnFechaDesde->ShowHint = BtnFechaHasta->ShowHint = true;
  BitBtn1->Hint = "Buscar la cuenta en el plan de cuentas";
  Label1->SetBounds(8, 8, 520, 18);
  EdICuenta->SetBounds(8, 30, 150, 24);
  BitBtn1->SetBounds(162, 30, 28, 24);
  LblNCuenta->SetBounds(198, 34, 360, 18);
  GroupBox1->SetBounds(8, 62, 420, 64);
  Label2->SetBounds(8, 30, 46, 18);
  EdFechaInicio->SetBounds(56, 26, 100, 24);
  BtnFechaDesde->SetBounds(158, 26, 28, 24);
  Label3->SetBounds(204, 30, 42, 18);
  EdFechaFinal->SetBounds(248, 26, 100, 24);
  BtnFechaHasta->SetBounds(350, 26, 28, 24);
  BtnAceptar->SetBounds(8, 134, 110, 30);
  BtnCancelar->SetBounds(126, 134, 110, 30);
  BtnInforme->SetBounds(244, 134, 110, 30);

  auto* Panel2 = Make<TPanel>(this, "Panel2");
  Panel2->Align = alBottom;
  Panel2->Height = 34;
  LblVienen = Rotulo(Panel2, "LblVienen", "Vienen:");
  LblIVienen = Cifra(Panel2, "LblIVienen");
  LblEntradas = Rotulo(Panel2, "LblEntradas", "Entradas:");
  LblIEntradas = Cifra(Panel2, "LblIEntradas");
  LblSalidas = Rotulo(Panel2, "LblSalidas", "Salidas:");
  LblISalidas = Cifra(Panel2, "LblISalidas");
  LblSaldo = Rotulo(Panel2, "LblSaldo", "Saldo:");
  LblISaldo = Cifra(Panel2, "LblISaldo");
  // All figures and their captions start hidden; BtnAceptarClick shows them once Cifras has run.
  for (TLabel* l : {LblVienen, LblIVienen, LblEntradas, LblIEntradas, LblSalidas, LblISalidas,
                    LblSaldo, LblISaldo})
    l->Visible = false;
  LblResultado = Rotulo(this, "LblResultado", "No Hay informacion para mostrar aun");
  LblResultado->Align = alTop;
  LblResultado->Visible = false;
  DBGrid1 = Make<TDBGrid>(this, "DBGrid1");
  DBGrid1->Align = alClient;
  DBGrid1->ReadOnly = true;
  DBGrid1->Visible = false;

  Query1 = Make<TQuery>(this, "Query1");
  DSQuery1 = Make<TDataSource>(this, "DSQuery1");
  // QueryPlan, filled below, holds only the accounts with cantidad='S' and feeds the search dialog
  // through DSPlan.
  QueryPlan = Make<TQuery>(this, "QueryPlan");
  DSPlan = Make<TDataSource>(this, "DSPlan");
  DSPlan->DataSet = QueryPlan;
  QueryCifras = Make<TQuery>(this, "QueryCifras");

  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
  EdICuenta->OnExit = [this](TObject* s) { EdICuentaExit(s); };
  EdICuenta->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { EdICuentaKeyDown(s, k, sh); };
  BtnFechaDesde->OnClick = [this](TObject* s) { BtnFechaDesdeClick(s); };
  // Both date buttons share BtnFechaDesdeClick, which picks the target field from Sender.
  BtnFechaHasta->OnClick = [this](TObject* s) { BtnFechaDesdeClick(s); };
  BtnAceptar->OnClick = [this](TObject* s) { BtnAceptarClick(s); };
  BtnInforme->OnClick = [this](TObject* s) { BtnInformeClick(s); };
  DBGrid1->OnDrawColumnCell = [this](TObject* s, const TRect& r, int dc, TColumn* c, TGridDrawState st) {
    DBGrid1DrawColumnCell(s, r, dc, c, st);
  };

  HagaSQL("Contabilidad", QueryPlan, "select * from pl where cantidad='S'");
  // El periodo recordado de los libros de otro año no se propone en estos.
  EdFechaInicio->Text = FechaRecordada(true);
  EdFechaFinal->Text = FechaRecordada(false);
}

void TFrmKardex::MostrarNombre(const AnsiString& codigo) {
  // Looks the code up in DM->TblPlan; when nothing is found, the label keeps whatever it showed
  // before.
  Variant nombre = DM->TblPlan->Lookup("NumeCuen", Variant(codigo), "NombCuen");
  if (!nombre.IsNull()) LblNCuenta->Caption = nombre.AsString();
}

void TFrmKardex::BitBtn1Click(TObject*) {
  // The search lists DSPlan, so the choice is limited to accounts marked cantidad='S'; both the
  // code and the name are copied back after the dialog closes.
  auto* busca = new TFrmBuscTabla(this, DSPlan, "Código", "Cuenta", "NumeCuen", "NombCuen", false, "");
  try {
    busca->ShowModal();
    EdICuenta->Text = busca->GetContenido1();
    LblNCuenta->Caption = busca->GetContenido2();
  } catch (...) {
    delete busca;
    throw;
  }
  delete busca;
}

void TFrmKardex::EdICuentaExit(TObject*) { MostrarNombre(EdICuenta->Text); }

void TFrmKardex::EdICuentaKeyDown(TObject*, Word& Key, TShiftState) {
  // Delete empties the whole field, and Key is set to 0 so the edit does not also handle the key.
  if (Key == VK_DELETE) {
    EdICuenta->Text = "";
    Key = 0;
  }
}

void TFrmKardex::BtnFechaDesdeClick(TObject* Sender) {
  // The calendar opens on the year anioGlobal and is deleted on both paths, with the exception
  // rethrown.
  auto* cal = new TFrmCalendar(this);
  try {
    cal->year = static_cast<unsigned short>(anioGlobal);
    cal->ShowModal();
    cal->GetDateAsString(Sender == BtnFechaDesde ? EdFechaInicio : EdFechaFinal);
  } catch (...) {
    delete cal;
    throw;
  }
  delete cal;
}

// Las cuatro cifras en una sentencia que recorre solo las líneas del prefijo por el índice de
// cuenta; las fechas se miran fila a fila. Cada suma es una columna con su propio tipo.
void TFrmKardex::Cifras(const AnsiString& d, const AnsiString& h, double cifras[4]) {
  // Each sum adds Cantidad only for rows that meet its condition; other rows give null, which sum
  // skips. d and h arrive already quoted.
  auto suma = [](const AnsiString& condicion, const char* nombre) {
    return "sum(case when " + condicion + " then Cantidad end) as " + nombre;
  };
  TQuery q(nullptr);
  // Example for a range of Feb 1 to Mar 31, with +10 on Jan 5, -3 on Feb 2 and +4 on Mar 1: Vienen
  // 10, Entradas 4, Salidas -3, Saldo 11. Salidas stays negative, and Saldo equals the other three
  // added together.
  HagaSQL("Contabilidad", &q,
          "select " + suma("Fecha<" + d, "Vienen") + ", " +
              suma("Cantidad>0 and Fecha>=" + d + " and Fecha<=" + h, "Entradas") + ", " +
              suma("Cantidad<0 and Fecha>=" + d + " and Fecha<=" + h, "Salidas") + ", " + suma("Fecha<=" + h, "Saldo") +
              " from mvt where " + CondicionPrefijo(EdICuenta->Text));
  const char* nombres[] = {"Vienen", "Entradas", "Salidas", "Saldo"};
  // An empty result gives 0 for all four figures.
  for (int i = 0; i < 4; ++i) cifras[i] = q.IsEmpty() ? 0.0 : double(q.FieldByName(nombres[i])->AsFloat);
}

void TFrmKardex::BtnAceptarClick(TObject*) {
  // Disabled first, so the report can only be opened on a run that found lines.
  BtnInforme->Enabled = false;
  AnsiString codigo = EdICuenta->Text;
  AnsiString desde = EdFechaInicio->Text, hasta = EdFechaFinal->Text;
  if (!ValidarInformes(desde, hasta, codigo, "", "", true, false, false)) return;
  MostrarNombre(codigo);
  TLabel* cifras[] = {LblVienen, LblIVienen, LblEntradas, LblIEntradas,
                      LblSalidas, LblISalidas, LblSaldo, LblISaldo};
  // The figures, the grid and the empty-result label are hidden while the new figures and lines
  // are computed, and shown again below.
  for (TLabel* l : cifras) l->Visible = false;
  DBGrid1->Visible = false;
  DBGrid1->DataSource = nullptr;
  LblResultado->Visible = false;

  AnsiString d = EntreComillas(MesDiaAnio(desde)), h = EntreComillas(MesDiaAnio(hasta));
  double cifra[4];
  Cifras(d, h, cifra);
  // One decimal place on screen; these captions are also the texts the report prints for the four
  // figures.
  LblIVienen->Caption = Punto(cifra[0], 1);
  LblIEntradas->Caption = Punto(cifra[1], 1);
  LblISalidas->Caption = Punto(cifra[2], 1);
  LblISaldo->Caption = Punto(cifra[3], 1);

  // Column order matters: Cant is column 1, and debito and credito are columns 5 and 6, the ones
  // DBGrid1DrawColumnCell formats; the report also binds to the Cant alias. The quantity test
  // leaves out rows whose quantity is zero or null.
  HagaSQL("Contabilidad", Query1,
          "select Fecha, Cantidad as Cant, CedulaNit,descDocu as doc,"
          "numeDocu as NumDoc, debito, credito,detalle from mvt where " + CondicionPrefijo(codigo) +
              // el signo + deja las fechas fuera del índice: se recorre el prefijo por el de cuenta
              " and (cantidad<0 or cantidad>0) and +Fecha>=" + d + " and +Fecha<=" + h + " order by fecha",
          true);
  // The figures are shown even when no line falls in the range, since Vienen and Saldo can still
  // be nonzero.
  for (TLabel* l : cifras) l->Visible = true;
  if (Query1->IsEmpty()) {
    LblResultado->Visible = true;
    return;
  }
  DSQuery1->DataSet = Query1;
  DBGrid1->DataSource = DSQuery1;
  DBGrid1->Visible = true;
  BtnInforme->Enabled = true;
}

void TFrmKardex::DBGrid1DrawColumnCell(TObject*, const TRect& Rect, int DataCol, TColumn* Column,
                                       TGridDrawState) {
  // Only Cant, debito and credito are redrawn, right-aligned with one decimal; a null value paints
  // an empty cell.
  if ((DataCol != 1 && DataCol != 5 && DataCol != 6) || !Column->Field()) return;
  TCanvas* c = DBGrid1->Canvas.get();
  AnsiString s = Column->Field()->IsNull ? AnsiString() : AnsiString(Punto(Column->Field()->AsFloat, 1));
  c->FillRect(Rect);
  // x is Rect.Right minus the text width minus 2: a 40-pixel text in a cell ending at 300 starts
  // at 258.
  c->TextOut(Rect.Right - c->TextWidth(s) - 2, Rect.Top + 2, s);
}

void TFrmKardex::BtnInformeClick(TObject*) {
  // The global points to the report while it exists and is reset to null on both paths; the report
  // is deleted after Preview returns.
  FrmRepKardex = new TFrmRepKardex(this);
  try {
    // These texts must be set before Preview, because the report's BeforePrint copies them into
    // its labels.
    FrmRepKardex->ICuenta = EdICuenta->Text;
    FrmRepKardex->NCuenta = LblNCuenta->Caption;
    FrmRepKardex->FechaDesde = EdFechaInicio->Text;
    FrmRepKardex->FechaHasta = EdFechaFinal->Text;
    FrmRepKardex->Vienen = LblIVienen->Caption;
    FrmRepKardex->Entradas = LblIEntradas->Caption;
    FrmRepKardex->Salidas = LblISalidas->Caption;
    FrmRepKardex->Saldo = LblISaldo->Caption;
    FrmRepKardex->QuickRep1->Preview();
  } catch (...) {
    delete FrmRepKardex;
    FrmRepKardex = nullptr;
    throw;
  }
  delete FrmRepKardex;
  FrmRepKardex = nullptr;
}

// ---- informe impreso -------------------------------------------------------------------

namespace {

TQRBand* Banda(TComponent* owner, const char* nombre, TQuickRep* rep, TQRBandType tipo, int alto) {
  // Attaches the band to the report with the given band type and height.
  auto* b = Make<TQRBand>(owner, nombre);
  b->Parent = rep;
  b->BandType = tipo;
  b->Height = alto;
  return b;
}

template <class T>
T* Poner(TComponent* owner, const char* nombre, TQRBand* banda, int left, int top, int width,
         const char* texto = nullptr) {
  T* e = Make<T>(owner, nombre);
  e->Parent = banda;
  e->Left = left;
  e->Top = top;
  e->Width = width;
  // Only labels get a caption; for TQRDBText the texto argument is ignored, and its content comes
  // from its DataField.
  if constexpr (std::is_same_v<T, TQRLabel>) {
    if (texto) e->Caption = texto;
  }
  return e;
}

}  // namespace

TFrmRepKardex::TFrmRepKardex(TComponent* Owner) : TForm(Owner) {
  Name = "FrmRepKardex";
  Caption = "Reporte de Kardex";
  // The data source comes from the owning kardex form, or from the global FrmKardex when the owner
  // is another form; with neither, the report has no data source.
  auto* kardex = dynamic_cast<TFrmKardex*>(Owner);
  if (!kardex) kardex = FrmKardex;
  QuickRep1 = Make<TQuickRep>(this, "QuickRep1");
  QuickRep1->DataSource = kardex ? kardex->DSQuery1 : nullptr;
  QuickRep1->Page->PaperSize = qrpDefault;
  QuickRep1->Page->Orientation = poPortrait;
  QuickRep1->ReportTitle = "Reporte de Kardex";

  const int ancho = 720;
  TitleBand1 = Banda(this, "TitleBand1", QuickRep1, rbTitle, 76);
  QRLblEmpresa = Poner<TQRLabel>(this, "QRLblEmpresa", TitleBand1, 0, 0, ancho);
  QRLblEmpresa->AutoSize = false;
  QRLblEmpresa->Alignment = taCenter;
  QRLblEmpresa->Font->Style = {fsBold};
  QRLblEmpresa->Font->Size = 11;
  Poner<TQRLabel>(this, "QRLabel1", TitleBand1, 0, 26, 200, "Informe de kardex válido desde:");
  QRLblPeriodo = Poner<TQRLabel>(this, "QRLblPeriodo", TitleBand1, 205, 26, 300);
  Poner<TQRLabel>(this, "QRLabel2", TitleBand1, 0, 48, 120, "Cuenta analizada:");
  QRLblCuenta = Poner<TQRLabel>(this, "QRLblCuenta", TitleBand1, 125, 48, 500);

  ColumnHeaderBand1 = Banda(this, "ColumnHeaderBand1", QuickRep1, rbColumnHeader, 20);
  // Four column headings; the quantity heading at left 575 is right-aligned to sit over the
  // right-aligned quantities below it.
  for (auto [nombre, left, width, texto] :
       {std::tuple{"QRLabel3", 0, 80, "Fecha"}, std::tuple{"QRLabel4", 85, 100, "Cedula Nit"},
        std::tuple{"QRLabel5", 190, 380, "Detalle"}, std::tuple{"QRLabel6", 575, 145, "CANTIDAD ENTRADA"}}) {
    auto* l = Poner<TQRLabel>(this, nombre, ColumnHeaderBand1, left, 2, width, texto);
    l->Font->Style = {fsBold};
    if (left == 575) {
      l->AutoSize = false;
      l->Alignment = taRightJustify;
    }
  }
  DetailBand1 = Banda(this, "DetailBand1", QuickRep1, rbDetail, 17);
  // Every detail field reads from the report's DataSource, the kardex form's DSQuery1, and binds
  // to a column name of that query.
  auto dato = [&](const char* nombre, const char* campo, int left, int width) {
    auto* d = Poner<TQRDBText>(this, nombre, DetailBand1, left, 0, width);
    d->DataSource = QuickRep1->DataSource;
    d->DataField = campo;
    d->AutoSize = false;
    return d;
  };
  QRDBFecha = dato("QRDBFecha", "FECHA", 0, 80);
  QRDBCedula = dato("QRDBCedula", "CEDULANIT", 85, 100);
  QRDBDetalle = dato("QRDBDetalle", "detalle", 190, 380);
  // Cant is the alias Query1 gives to Cantidad.
  CantidadPrint = dato("CantidadPrint", "Cant", 575, 145);
  CantidadPrint->Alignment = taRightJustify;
  // Formats each quantity with Punto and two places before printing; an empty value is left empty.
  CantidadPrint->OnPrint = [](TObject*, AnsiString& v) {
    if (!v.IsEmpty()) v = Punto(v, 2);
  };

  SummaryBand1 = Banda(this, "SummaryBand1", QuickRep1, rbSummary, 90);
  // Pointers to the four label fields let one loop create each row and store it in its member. The
  // rows sit 20 pixels apart starting at top 4, so the last one starts at 64 in the 90-pixel band.
  TQRLabel** cifras[] = {&QRLblVienen, &QRLblEntradas, &QRLblSalidas, &QRLblSaldo};
  const char* rotulos[] = {"Vienen:", "Entradas:", "Salidas:", "Saldo:"};
  const char* nombres[] = {"QRLblVienen", "QRLblEntradas", "QRLblSalidas", "QRLblSaldo"};
  for (int i = 0; i < 4; ++i) {
    AnsiString n = "QRLabelR" + AnsiString(i + 1);
    Poner<TQRLabel>(this, n.c_str(), SummaryBand1, 470, 4 + i * 20, 90, rotulos[i]);
    *cifras[i] = Poner<TQRLabel>(this, nombres[i], SummaryBand1, 575, 4 + i * 20, 145);
    (*cifras[i])->AutoSize = false;
    (*cifras[i])->Alignment = taRightJustify;
  }

  TTable* cfg = DM->TblConfigContab;
  // The company name and NIT come from the configuration table when the report is built.
  QRLblEmpresa->Caption =
      cfg->FieldByName("IEmpresa")->AsString + "        NIT: " + cfg->FieldByName("Nit")->AsString;
  // Los textos los pone quien abre el informe después de crearlo.
  QuickRep1->BeforePrint = [this](TQuickRep*, bool&) {
    QRLblPeriodo->Caption = FechaDesde + "  hasta:  " + FechaHasta;
    QRLblCuenta->Caption = ICuenta + "  " + NCuenta;
    QRLblVienen->Caption = Vienen;
    QRLblEntradas->Caption = Entradas;
    QRLblSalidas->Caption = Salidas;
    QRLblSaldo->Caption = Saldo;
  };
}
