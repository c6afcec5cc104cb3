/*
 * Builds and drives the main window. The constructor creates the menu, toolbar panel and status
 * bar, forces the system short date format to dd/MM/yyyy and checks the installation. It then runs
 * the splash, the accounting selector and the session INI before the form appears. FormCreate asks
 * for the password, FormPaint keeps the status text and the menu in step with the open accounting,
 * and FormClose records the session and restores the date format that was found.
 */
#include "main/FrmMain.h"

#include "app/DataModule.h"
#include "app/FrmClave.h"
#include "main/FrmMainMenu.h"
#include "app/FrmPresentacion.h"
#include "app/FrmSelContab.h"
#include "app/Servidores.h"
#include "app/Sesion.h"
#include "platform/core/IniFiles.h"
#include "platform/db/DBTables.h"
#include "platform/db/Storage.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Menus.h"
#include "platform/os/Files.h"
#include "shared/general/MyException.h"
#include "shared/general/Utiles.h"

TFrmMain* FrmMain = nullptr;

namespace {
const char* const kFormatoFecha = "dd/MM/yyyy";
}

TFrmMain::TFrmMain(TComponent* Owner) : TForm(Owner) {
  Name = "FrmMain";
  Caption = "TALLIVAR-P";
  WindowState = wsMaximized;
  // Maximizada: su área es la pantalla (el logo se centra contra ella).
  Width = Screen->Width;
  Height = Screen->Height;
  ShowHint = true;
  MainMenu1 = Make<TMainMenu>(this, "MainMenu1");
  Menu = MainMenu1;
  Panel1 = Make<TPanel>(this, "Panel1");
  Panel1->Align = alTop;
  Panel1->Height = 28;
  Panel1->Caption = "";
  Image1 = Make<TImage>(this, "Image1");
  Image1->SetBounds(8, 40, 96, 48);
  Label3 = Make<TLabel>(this, "Label3");
  Label3->Caption = "";
  StatusBar1 = Make<TStatusBar>(this, "StatusBar1");
  StatusBar1->Align = alBottom;
  StatusBar1->SimplePanel = true;
  ConstruirMenuPrincipal(this);

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnPaint = [this](TObject* s) { FormPaint(s); };
  // Showing reuses the paint handler, so the status bar is filled before the first paint.
  OnShow = [this](TObject* s) { FormPaint(s); };

  mesGlobal = 0;
  configDateChanged = false;
  configDateOrig = getSystemShortDate();
  // The format found is kept in configDateOrig, and configDateChanged is set only when it
  // differed, so FormClose restores the format only in that case.
  if (configDateOrig != kFormatoFecha) {
    setSystemShortDate(kFormatoFecha);
    configDateChanged = true;
  }
  Application->HintHidePause = 8000;
  Application->HintPause = 100;
  PathOrigen = GetExeDir();
  // Los nombres de archivo relativos se resuelven contra la carpeta del programa.
  SetCurrentDir(PathOrigen);
  // Sin su instalación no hay lista de contabilidades: se dice qué falta y cómo hacerlo.
  // Se mira el archivo antes que la tabla: abrir una carpeta vacía la crearía.
  if (!FileExists(PathOrigen + "/" + tv::db::kDatabaseFileName) || !tv::db::TableExists(PathOrigen, "contabs"))
    throw MyException(("La carpeta " + PathOrigen +
                       " no tiene la instalación del programa. Hágala con la orden: tallivar-instalar " + PathOrigen)
                          .str());
  ConfigurarSesion("");
  Application->ShowHint = true;
  AnsiString logo = PathOrigen + "/images/logo.bmp";
  if (FileExists(logo)) Image1->Picture->LoadFromFile(logo);

  // Each modal helper is deleted on both paths: the catch deletes it and rethrows, and the normal
  // path deletes it after it closes.
  FrmPresentacion = new TFrmPresentacion(this);
  try {
    FrmPresentacion->Timer1->Enabled = true;
    FrmPresentacion->Duracion = 1500;
    FrmPresentacion->ShowModal();
  } catch (...) {
    delete FrmPresentacion;
    throw;
  }
  delete FrmPresentacion;

  FrmSelContab = new TFrmSelContab(this);
  try {
    FrmSelContab->ShowModal();
    Application->ProcessMessages();
    PathCont = FrmSelContab->Path;
  } catch (...) {
    delete FrmSelContab;
    throw;
  }
  delete FrmSelContab;
  // Server locations are kept as written and local paths are made absolute; trailing slashes are
  // then stripped, so "/datos/cont//" becomes "/datos/cont" while a lone "/" is kept.
  AnsiString completa = RutaEnServidor(PathCont) ? PathCont : ExpandFileName(PathCont);
  if (completa.IsEmpty())
    ShowMessage("Error construyendo ruta de las tablas");
  else
    PathCont = completa;
  while (PathCont.ByteLength() > 1 && PathCont.str().back() == '/') PathCont.str().pop_back();

  if (abortar) {
    Close();
    Application->Terminate();
    return;
  }
  archivoIni = ArchivoIniSesion();
  if (FileExists(archivoIni)) {
    TIniFile ini(archivoIni);
    // The session dates fall back to "STR" when the keys are missing.
    FechasInf.GFechaInicial = ini.ReadString("ACTION", "FechaInicio", "STR");
    FechasInf.GFechaFinal = ini.ReadString("ACTION", "FechaFinal", "STR");
    // Exit is written false here and true in FormClose, so a false value left in the file means
    // the last run did not end through FormClose.
    GuardarAjustes(archivoIni, [](TIniFile& escribe) { escribe.WriteBool("ACTION", "Exit", false); });
    Centra(Image1);
  } else {
    ShowMessage("Debe crear el INI dentro de la carpeta");
  }
}

TFrmMain::~TFrmMain() {
  // Solo la corrida que creó (o heredó) la marca la borra.
  if (marcaDeEstaCorrida) {
    BorrarMarca();
    marcaDeEstaCorrida = false;
  }
  if (FrmMain == this) FrmMain = nullptr;
}

void TFrmMain::FormCreate(TObject*) {
  // Skips the password dialog when start-up was aborted or the application is already ending.
  if (abortar || Application->Terminated()) return;
  FrmClave = new TFrmClave(this);
  try {
    FrmClave->ShowModal();
    // A failed or cancelled login closes the main window.
    if (!FrmClave->resultado) Close();
  } catch (...) {
    delete FrmClave;
    throw;
  }
  delete FrmClave;
}

AnsiString TFrmMain::TextoEstado() const {
  AnsiString texto = "Contabilidad actual: " + NContabilidad + ", año: " + AnsiString(static_cast<int>(anioGlobal));
  // Unos libros del servidor y los de una carpeta pueden llamarse igual: se dice dónde están.
  if (RutaEnServidor(PathCont)) texto += ", en el " + UbicacionLegible(PathCont);
  return texto;
}

void TFrmMain::FormPaint(TObject*) {
  StatusBar1->SimpleText = TextoEstado();
  // El estado y las opciones de "Contabilidad" siguen a la contabilidad abierta.
  if (MenuPrincipal) MenuPrincipal->ActualizarContabilidad();
}

void TFrmMain::FormClose(TObject*, TCloseAction&) {
  // Nothing is saved when archivoIni was never set.
  if (!archivoIni.IsEmpty()) {
    StatusBar1->SimpleText = TextoEstado();
    GuardarAjustes(archivoIni, [this](TIniFile& ini) {
      ini.WriteString("ACTION", "Date", DateToStr(Date()));
      ini.WriteString("ACTION", "Time", TimeToStr(Now()));
      ini.WriteString("ACTION", "FechaInicio", FechasInf.GFechaInicial);
      ini.WriteString("ACTION", "FechaFinal", FechasInf.GFechaFinal);
      // LastCont stores the same status text shown in the bar, refreshed just above.
      ini.WriteString("ACTION", "LastCont", StatusBar1->SimpleText);
      ini.WriteBool("ACTION", "Exit", true);
    });
  }
  if (configDateChanged) {
    // Restores the format that was found at start-up, and only once.
    setSystemShortDate(configDateOrig.c_str());
    configDateChanged = false;
  }
}
