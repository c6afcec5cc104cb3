/*
 * Startup dialog that lists the active rows of contabs.db in PathOrigen and lets the user open
 * one, add one found on a server, or quit. The constructor builds the controls, binds the grid to
 * tblContabs and opens the table filtered to Activa='S'. BtnAbrirClick copies the selected row
 * into Path, NContabilidad, anio and anioGlobal and closes with mrOk. BitBtn2Click sets abortar
 * and the "_mal_" path and terminates the application. The private salida_ flag, set only by those
 * two handlers, decides in OnCloseQuery whether the form may close.
 */
#include "app/FrmSelContab.h"

#include "app/Contabilidades.h"
#include "app/FrmServidor.h"
#include "app/Servidores.h"
#include "app/Sesion.h"
#include "platform/db/DBTables.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Files.h"

TFrmSelContab* FrmSelContab = nullptr;
void (*AbrirEditorContabs)(TComponent* Owner) = nullptr;

TFrmSelContab::TFrmSelContab(TComponent* Owner) : TForm(Owner) {
  Name = "FrmSelContab";
  Caption = "Bienvenido a Tallivar versión para Zidudodi Vazidazo";
  BorderStyle = bsDialog;
  BorderIcons = {};
  Position = poScreenCenter;
  ClientWidth = 640;
  ClientHeight = 300;

  Label1 = Make<TLabel>(this, "Label1");
  Label1->Caption = "Seleccione una contabilidad";
  Label1->Font->Size = 10;
  Label1->Font->Style = {fsBold};
  Label1->SetBounds(12, 10, 616, 20);
  tblContabs = Make<TTable>(this, "tblContabs");
  DataSource1 = Make<TDataSource>(this, "DataSource1");
  DataSource1->DataSet = tblContabs;
  DBGrid1 = Make<TDBGrid>(this, "DBGrid1");
  DBGrid1->SetBounds(12, 36, 616, 212);
  DBGrid1->DataSource = DataSource1;
  DBGrid1->ReadOnly = true;
  DBGrid1->Options = TDBGridOptions{dgTitles, dgColLines, dgRowLines, dgRowSelect, dgAlwaysShowSelection};
  TColumn* c = DBGrid1->Columns->Add();
  c->FieldName = "NContabilidad";
  c->Title->Caption = "Contabilidad";
  c->ReadOnly = true;
  c->Width = 130;
  c = DBGrid1->Columns->Add();
  c->FieldName = "Anio";
  c->Title->Caption = "Año";
  c->ReadOnly = true;
  c->Width = 60;
  c = DBGrid1->Columns->Add();
  c->FieldName = "rutaContabilidad";
  c->Title->Caption = "Ubicación";
  c->ReadOnly = true;
  c->Width = 400;
  MostrarUbicaciones(DBGrid1);
  BtnAbrir = Make<TBitBtn>(this, "BtnAbrir");
  BtnAbrir->Caption = "&Aceptar";
  BtnAbrir->Default = true;
  BtnAbrir->SetBounds(166, 260, 90, 28);
  BitBtn2 = Make<TBitBtn>(this, "BitBtn2");
  BitBtn2->Caption = "Salir";
  BitBtn2->Cancel = true;
  BitBtn2->SetBounds(272, 260, 90, 28);
  BtnServidor = Make<TBitBtn>(this, "BtnServidor");
  BtnServidor->Caption = "&Servidor...";
  BtnServidor->Hint = "Agregar a la lista una contabilidad que está en un servidor";
  BtnServidor->SetBounds(378, 260, 110, 28);

  BtnAbrir->OnClick = [this](TObject* s) { BtnAbrirClick(s); };
  BitBtn2->OnClick = [this](TObject* s) { BitBtn2Click(s); };
  BtnServidor->OnClick = [this](TObject* s) { BtnServidorClick(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  // Any close that is not preceded by a successful BtnAbrirClick or by BitBtn2Click is refused,
  // because salida_ stays false until one of them sets it; Escape goes through BitBtn2Click
  // because that button is Cancel.
  OnCloseQuery = [this](TObject*, bool& puede) { puede = salida_; };
  ActiveControl = DBGrid1;

  abortar = false;
  // Las claves de los servidores, en los ajustes del usuario, sirven desde aquí.
  UsarClavesServidores();
  // PathOrigen must already hold the program folder here, since the table is opened from it inside
  // the constructor.
  tblContabs->DatabaseName = PathOrigen;
  tblContabs->TableName = "contabs.db";
  // The filter hides rows whose Activa is not 'S'; BtnServidorClick can bring such a row back by
  // reactivating it in the server dialog.
  tblContabs->Filter = "Activa='S'";
  tblContabs->Filtered = true;
  tblContabs->Open();
}

void TFrmSelContab::BtnAbrirClick(TObject*) {
  // An empty table leaves Path empty, which skips the open and falls through to the route warning;
  // RutaDelPrograma resolves a relative folder against PathOrigen and returns server locations
  // unchanged.
  Path = tblContabs->IsEmpty() ? AnsiString()
                               : RutaDelPrograma(tblContabs->FieldByName("rutaContabilidad")->AsString);
  bool avisado = false;
  // avisado starts false and is read after the call, so LibrosDeLaFila can report through it that
  // it already told the user something.
  if (!Path.IsEmpty() && LibrosDeLaFila(Path, avisado)) {
    NContabilidad = tblContabs->FieldByName("NContabilidad")->AsString;
    // The year is narrowed to unsigned short and mirrored into anioGlobal.
    anio = static_cast<unsigned short>(tblContabs->FieldByName("anio")->AsInteger);
    anioGlobal = anio;
    salida_ = true;
    ModalResult = mrOk;
    return;
  }
  // Un servidor que no se deja usar ya dijo qué hacer: la ruta no es lo que falla.
  if (avisado) return;
  ShowMessage("Hay un problema con la ruta de las tablas. Por favor corrijalas.");
  // The editor hook is optional; with no hook only the message is shown, and the refresh makes any
  // edits visible in the grid.
  if (AbrirEditorContabs) AbrirEditorContabs(this);
  tblContabs->Refresh();
}

void TFrmSelContab::BtnServidorClick(TObject*) {
  AnsiString ubicacion = tblContabs->IsEmpty() ? AnsiString() : AnsiString(tblContabs->FieldByName("rutaContabilidad")->AsString);
  int anioFila = 0;
  // The current row's location is passed in so the dialog can propose its server; on success
  // ubicacion and anioFila come back holding the added or found row.
  if (!AgregarContabilidadDelServidor(this, ubicacion, anioFila)) return;
  tblContabs->Refresh();
  // Refresh alone can leave the cursor elsewhere, so the grid is moved onto the row the dialog
  // just added or reactivated.
  UbicarFila(tblContabs, ubicacion, anioFila);
  // Con la agregada escogida, Enter la abre (no vuelve a abrir el diálogo del servidor).
  if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

void TFrmSelContab::BitBtn2Click(TObject*) {
  abortar = true;
  // "_mal_" marks the quit in Path, and salida_ is set before Close so that OnCloseQuery lets the
  // form go.
  Path = "_mal_";
  salida_ = true;
  Application->Terminate();
  Close();
}

// The table is closed whichever handler ended the dialog.
void TFrmSelContab::FormClose(TObject*, TCloseAction&) { tblContabs->Close(); }
