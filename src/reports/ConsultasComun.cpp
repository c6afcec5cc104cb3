/*
 * Shared helpers for the query, ledger and listing forms: a SQL prefix condition, opening help
 * pages, the company header text, right-aligned amounts in grids, lookup dialogs for accounts and
 * third parties, a date picker, the period group box, and builders for report bands, labels and
 * data fields. Each lookup and the calendar show a modal form, set the matching global form
 * pointer while it is open, copy the result into the caller's control and free the form on return.
 * A TFrmConPeriodo subclass calls CrearPeriodo once to build its date group. Both calendar buttons
 * share one handler, which picks the target edit by the sender's name.
 */
#include "reports/ConsultasComun.h"

#include <vector>

#include "app/DataModule.h"
#include "app/Sesion.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DBTables.h"
#include "platform/forms/Grids.h"
#include "platform/db/sql/Translator.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"
#include "platform/os/Launch.h"
#include "platform/report/QuickRpt.h"
#include "shared/dialogs/BuscTabla.h"
#include "shared/dialogs/Calendar.h"
#include "shared/general/Numeros.h"

// Because the escape clause names backslash, the prefix's wildcards only match literally when
// EscapeLikePattern escapes them with it. An empty prefix gives "like '%'", which matches any
// non-null value.
AnsiString CondicionPrefijo(const AnsiString& aCampo, const AnsiString& aPrefijo) {
  return aCampo + " like '" + AnsiString(tv::db::EscapeLikePattern(aPrefijo.str())) +
         "%' escape '\\'";
}

void AbrirPaginaAyuda(const AnsiString& aPagina) {
  AnsiString pagina = aPagina;
  // Only names longer than four characters that end in ".htm" change, so "x.htm" becomes "x.html".
  // A bare ".htm" or a name already ending in ".html" is left as it is.
  if (pagina.str().size() > 4 && pagina.str().substr(pagina.str().size() - 4) == ".htm")
    pagina += "l";
  AnsiString ruta = PathOrigen + "/help/" + pagina;
  AnsiString error;
  // On failure the user sees the full path together with the error text returned by the opener.
  if (!tv::os::OpenHelpPage(ruta, AnsiString(), &error))
    ShowMessage("No se pudo abrir la ayuda " + ruta + ": " + error);
}

AnsiString EmpresaConNit(const char* aSeparador, const char* aCampoNit) {
  // Reads the first record of the accounting configuration and opens the table first if it is
  // closed. For example, separator " - " gives the company name, " - ", then the chosen
  // identification field.
  TTable* t = DM->TblConfigContab;
  if (!t->Active) t->Open();
  t->First();
  return t->FieldByName("IEmpresa")->AsString + aSeparador + t->FieldByName(aCampoNit)->AsString;
}

void DibujarMonto(TDBGrid* aGrid, const TRect& aRect, const AnsiString& aTexto) {
  TCanvas* c = aGrid->Canvas.get();
  // The rectangle grows by one pixel on every side so the fill paints over the cell's edges. The
  // text is then right-aligned with 2 pixels of padding.
  c->FillRect(TRect{aRect.Left - 1, aRect.Top - 1, aRect.Right + 1, aRect.Bottom + 1});
  c->TextOut(aRect.Right - c->TextWidth(aTexto) - 2, aRect.Top + 2, aTexto);
}

void DibujarCeldaMonto(TStringGrid* aGrid, int aCol, int aRow, const TRect& aRect) {
  AnsiString texto = AnsiString(aGrid->Cells[aCol][aRow]).Trim();
  double v = 0;
  // Blank text and text that does not parse as a number are drawn unchanged. Only parsed numbers
  // are reformatted to two decimals.
  if (!texto.IsEmpty() && TryStrToFloat(texto, v)) texto = Punto(v, 2);
  TCanvas* c = aGrid->Canvas.get();
  // Unlike DibujarMonto, this fills exactly the cell rectangle.
  c->FillRect(TRect{aRect.Left, aRect.Top, aRect.Right, aRect.Bottom});
  c->TextOut(aRect.Right - c->TextWidth(texto) - 2, aRect.Top + 2, texto);
}

void AngostarTextosLargos(TDBGrid* aGrid) {
  for (int i = 0; i < aGrid->Columns->Count(); ++i) {
    TColumn* c = (*aGrid->Columns)[i];
    TField* f = c->Field();
    // Only string fields declared longer than 40 characters are narrowed, to 160 px. Columns with
    // no field and all other types keep their width.
    if (f && f->DataType() == ftString && f->Size() > 40) c->Width = 160;
  }
}

void MostrarMontos(TDBGrid* aGrid, std::initializer_list<const char*> aCampos) {
  std::vector<AnsiString> campos(aCampos.begin(), aCampos.end());
  // The names are copied into the lambda, so the initializer_list need not outlive the call. This
  // replaces any earlier OnDrawColumnCell on the grid.
  aGrid->OnDrawColumnCell = [aGrid, campos](TObject*, const TRect& r, int, TColumn* c, TGridDrawState) {
    TField* f = c ? c->Field() : nullptr;
    // For null fields, or columns whose field is not named, nothing is drawn here, so the grid's
    // own drawing stands. Names are matched case-insensitively.
    if (!f || f->IsNull) return;
    for (const AnsiString& campo : campos)
      if (SameText(campo, f->FieldName)) {
        DibujarMonto(aGrid, r, Punto(f->AsFloat, 2));
        return;
      }
  };
}

namespace {
void Buscar(TComponent* aOwner, TDataSource* aDS, const char* aTit1, const char* aTit2,
            const char* aCampo1, const char* aCampo2, TCustomEdit* aCodigo, TLabel* aNombre) {
  FrmBuscTabla = new TFrmBuscTabla(aOwner, aDS, aTit1, aTit2, aCampo1, aCampo2, false, "");
  // The unique_ptr frees the form when Buscar returns, or if ShowModal throws.
  std::unique_ptr<TFrmBuscTabla> f(FrmBuscTabla);
  f->ShowModal();
  aCodigo->Text = f->GetContenido1();
  // The name label is optional; with a null label only the code is written.
  if (aNombre) aNombre->Caption = f->GetContenido2();
  FrmBuscTabla = nullptr;
}
}  // namespace

void BuscarCuenta(TComponent* aOwner, TCustomEdit* aCodigo, TLabel* aNombre) {
  Buscar(aOwner, DM->DSPlan, "Código", "Cuenta", "NumeCuen", "NombCuen", aCodigo, aNombre);
}

void BuscarTercero(TComponent* aOwner, TCustomEdit* aCodigo, TLabel* aNombre) {
  Buscar(aOwner, DM->DSTerceros, "Cedula", "Nombre", "CedulaNit", "Nombre", aCodigo, aNombre);
}

void TraerFecha(TComponent* aOwner, TCustomEdit* aDestino) {
  FrmCalendar = new TFrmCalendar(aOwner);
  std::unique_ptr<TFrmCalendar> f(FrmCalendar);
  // The calendar opens on the session's working year.
  f->year = anioGlobal;
  f->ShowModal();
  f->GetDateAsString(aDestino);
  FrmCalendar = nullptr;
}

void TFrmConPeriodo::CrearPeriodo(TWinControl* aPadre) {
  GBFechas = Make<TGroupBox>(aPadre, "GBFechas");
  GBFechas->Caption = "Fechas: ";
  LblDesde = Make<TLabel>(GBFechas, "LblDesde");
  LblDesde->Caption = "Desde:";
  EdFechaInicio = Make<TMaskEdit>(GBFechas, "EdFechaInicio");
  EdFechaInicio->EditMask = "!99/99/0000;1; ";
  EdFechaInicio->MaxLength = 10;
  BtnFechaDesde = Make<TSpeedButton>(GBFechas, "BtnFechaDesde");
  BtnFechaDesde->Caption = "...";
  LblHasta = Make<TLabel>(GBFechas, "LblHasta");
  LblHasta->Caption = "Hasta:";
  EdFechaFinal = Make<TMaskEdit>(GBFechas, "EdFechaFinal");
  EdFechaFinal->EditMask = "!99/99/0000;1; ";
  EdFechaFinal->MaxLength = 10;
  BtnFechaHasta = Make<TSpeedButton>(GBFechas, "BtnFechaHasta");
  BtnFechaHasta->Caption = "...";
  LblDesde->FocusControl = EdFechaInicio;
  LblHasta->FocusControl = EdFechaFinal;
  // Las dos fechas en una línea, cada una con su calendario al lado.
  GBFechas->SetBounds(8, 4, 420, 56);
  LblDesde->SetBounds(10, 26, 44, 16);
  EdFechaInicio->SetBounds(58, 22, 100, 24);
  BtnFechaDesde->SetBounds(162, 22, 28, 24);
  LblHasta->SetBounds(212, 26, 44, 16);
  EdFechaFinal->SetBounds(260, 22, 100, 24);
  BtnFechaHasta->SetBounds(364, 22, 28, 24);

  BtnFechaDesde->OnClick = [this](TObject* s) { BtnFechaDesdeClick(s); };
  // Both buttons route to one handler, which tells them apart by component Name.
  BtnFechaHasta->OnClick = [this](TObject* s) { BtnFechaDesdeClick(s); };

  // Both edits start with the remembered period.
  EdFechaInicio->Text = FechaRecordada(true);
  EdFechaFinal->Text = FechaRecordada(false);
}

void TFrmConPeriodo::BtnFechaDesdeClick(TObject* Sender) {
  auto* c = dynamic_cast<TComponent*>(Sender);
  // Any sender not named "BtnFechaDesde", including a null or non-component sender, fills the end
  // date.
  bool desde = c && c->Name == "BtnFechaDesde";
  TraerFecha(this, desde ? EdFechaInicio : EdFechaFinal);
}

TQRCustomBand* NuevaBanda(TComponent* aOwner, TQuickRep* aRep, int aTipo, int aAlto) {
  TQRCustomBand* b;
  // A group header needs the TQRGroup class. Every other band type is a plain TQRBand with
  // BandType taken from aTipo.
  if (aTipo == rbGroupHeader)
    b = new TQRGroup(aOwner);
  else {
    b = new TQRBand(aOwner);
    b->BandType = static_cast<TQRBandType>(aTipo);
  }
  b->Height = aAlto;
  // Setting Parent to the report attaches the band, so it is laid out and printed.
  b->Parent = aRep;
  return b;
}

TQRLabel* NuevaEtiqueta(TComponent* aOwner, TQRCustomBand* aBanda, const char* aNombre,
                        const AnsiString& aTexto, int aLeft, int aTop, int aWidth, bool aDerecha,
                        bool aNegrita) {
  auto* l = new TQRLabel(aOwner);
  // A null or empty name leaves the component unnamed, so several unnamed labels can share one
  // owner.
  if (aNombre && *aNombre) l->Name = aNombre;
  l->Caption = aTexto;
  l->Left = aLeft;
  l->Top = aTop;
  // A positive width turns off AutoSize, so right alignment works inside that fixed width. A width
  // of 0 keeps the label sized to its text.
  if (aWidth > 0) {
    l->AutoSize = false;
    l->Width = aWidth;
  }
  if (aDerecha) l->Alignment = taRightJustify;
  if (aNegrita) l->Font->Style = TFontStyles{fsBold};
  // With a null band the label stays unparented until the caller places it.
  if (aBanda) l->Parent = aBanda;
  return l;
}

TQRDBText* NuevoCampo(TComponent* aOwner, TQRCustomBand* aBanda, const char* aNombre,
                      TDataSource* aDS, const char* aCampo, int aLeft, int aTop, int aWidth,
                      bool aDerecha) {
  auto* t = new TQRDBText(aOwner);
  if (aNombre && *aNombre) t->Name = aNombre;
  t->DataSource = aDS;
  t->DataField = aCampo;
  t->Left = aLeft;
  t->Top = aTop;
  t->AutoSize = false;
  t->Width = aWidth;
  if (aDerecha) t->Alignment = taRightJustify;
  t->Parent = aBanda;
  return t;
}

AnsiString MontoImpreso(const AnsiString& aTexto) {
  // Blank input gives empty output. Non-numeric input is returned untrimmed, exactly as given. For
  // example, "1234.5" goes through Punto with 2 decimals.
  if (aTexto.Trim().IsEmpty()) return AnsiString();
  double v = 0;
  if (!TryStrToFloat(aTexto, v)) return aTexto;
  return Punto(v, 2);
}
