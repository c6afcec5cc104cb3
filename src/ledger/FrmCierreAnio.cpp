#include "ledger/FrmCierreAnio.h"

#include <filesystem>

#include "app/Contabilidades.h"
#include "app/DataModule.h"
#include "app/Sesion.h"
#include "app/Validaciones.h"
#include "ledger/motor/CierreAnio.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/db/Storage.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/StdCtrls.h"
#include "platform/os/Files.h"
#include "shared/dialogs/Aviso.h"
#include "shared/general/SqlUtil.h"
#include "shared/general/Utiles.h"

namespace fs = std::filesystem;

TFrmCierreAnio* FrmCierreAnio = nullptr;

namespace {

bool MismaCarpeta(const AnsiString& a, const AnsiString& b) {
  if (tv::db::IsServerLocation(a.str()) || tv::db::IsServerLocation(b.str())) return a.str() == b.str();
  auto normal = [](const AnsiString& r) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::path(r.str()), ec);
    if (ec) p = fs::absolute(fs::path(r.str()), ec).lexically_normal();
    std::string t = p.string();
    while (t.size() > 1 && t.back() == '/') t.pop_back();
    return t;
  };
  return normal(a) == normal(b);
}

}  // namespace

TFrmCierreAnio::TFrmCierreAnio(TComponent* Owner) : TForm(Owner) {
  Name = "FrmCierreAnio";
  Caption = "Cerrar Año";
  BorderStyle = bsDialog;
  Position = poScreenCenter;

  Label1 = Make<TLabel>(this, "Label1");
  Label1->Caption = "Este cierre es totalmente automático!";
  Label1->Font->Style = {fsBold};
  Label2 = Make<TLabel>(this, "Label2");
  Label2->Caption = "Puede repetirlo cuantas veces quiera sin ninguna acción previa";
  Label3 = Make<TLabel>(this, "Label3");
  Label3->Caption = "inclusive cambiar información y volver a cerrar!";
  Label4 = Make<TLabel>(this, "Label4");
  Label4->Caption = "Cuenta para la utilidad:";
  edCtaUtilidad = Make<TEdit>(this, "edCtaUtilidad");
  Label4->FocusControl = edCtaUtilidad;
  BtnAceptar = Make<TBitBtn>(this, "BtnAceptar");
  BtnAceptar->Kind = bkOK;
  BtnAceptar->Caption = "&Proceder";
  BitBtn1 = Make<TBitBtn>(this, "BitBtn1");
  BitBtn1->Kind = bkCancel;
  BitBtn1->Caption = "Salir";
  Query1 = Make<TQuery>(this, "Query1");
  Query1->DatabaseName = "Contabilidad";

  BtnAceptar->OnClick = [this](TObject* s) { BtnAceptarClick(s); };

  edCtaUtilidad->Text = DM->TblConfigContab->FieldByName("Utilidad")->AsString;
  NewPath = tv::motor::LibrosDelAnioSiguiente(PathCont.str(), PathOrigen.str(), NContabilidad.str(), anioGlobal + 1)
                .c_str();
}

void TFrmCierreAnio::BtnAceptarClick(TObject*) {
  // La ventana queda abierta con su aviso mientras el cierre no termine: solo un cierre hecho la cierra.
  ModalResult = mrNone;
  CuentaUtilidad = edCtaUtilidad->Text;
  DM->TblPlan->Refresh();
  if (CuentaUtilidad.IsEmpty() || !DM->TblPlan->Locate("numecuen", Variant(CuentaUtilidad))) {
    ShowMessage("La cuenta de utilidad no está definida en el plan de cuentas");
    return;
  }
  // El cierre lleva la utilidad también a 590501: sin ella en el plan el balance no cuadraría.
  if (!DM->TblPlan->Locate("numecuen", Variant(AnsiString("590501")))) {
    ShowMessage("La cuenta de cierre 590501 no está definida en el plan de cuentas");
    return;
  }
  // La carpeta nueva lleva el nombre de la contabilidad: nada de rutas dentro de él.
  const std::string& nombre = NContabilidad.str();
  if (nombre.find('/') != std::string::npos || nombre.find('\\') != std::string::npos ||
      nombre.find("..") != std::string::npos) {
    ShowMessage("El nombre de la contabilidad contiene caracteres no permitidos: / \\ o ..");
    return;
  }
  // NewPath se fijó al crear la ventana: tras un cierre es la carpeta de los libros abiertos.
  if (MismaCarpeta(NewPath, PathCont)) {
    ShowMessage("La contabilidad del año siguiente no puede quedar en la carpeta de la contabilidad abierta: " +
                NewPath);
    return;
  }
  AnsiString loginAntes = Login;
  FechaCierre = EncodeDate(anioGlobal, 12, 31);
  TAviso aviso;
  tv::motor::CierreAnio cierre;
  cierre.cuentaUtilidad = CuentaUtilidad.str();
  cierre.anio = anioGlobal;
  cierre.carpetaNueva = NewPath.str();
  bool conAviso = false;
  cierre.paso = [&](const std::string& texto) {
    if (conAviso) aviso.PutMsg(texto.c_str());
    else aviso.Inicie(texto.c_str(), true, false, 0, 0, 0);
    conAviso = true;
  };
  auto deshacer = [&] {
    aviso.Termine();
    Login = loginAntes;
    for (TTable* t : {DM->TblMovimiento, DM->tblMvtMaestro, DM->TblDocumentos})
      if (t->Active) t->Refresh();
  };
  // Si mientras se esperaba el bloqueo otro puesto creó el año siguiente, se entra a él y se
  // repite sobre lo que dejó.
  bool existia = false;  // el año siguiente ya estaba: se conservan sus documentos
  for (bool pedirEntrada = true;;) {
    bool nueva, usable;
    if (tv::db::IsServerLocation(NewPath.str())) {
      nueva = !tv::db::BooksExist(NewPath, "Contabilidad");
      usable = nueva || tv::db::TableExists(NewPath, "mvt");
    } else {
      nueva = !ExisteArchivo(NewPath.c_str(), 1) && !FileExists(NewPath);
      usable = nueva || (FileExists(NewPath + "/" + tv::db::kDatabaseFileName) && tv::db::TableExists(NewPath, "mvt"));
    }
    if (!usable) {
      ShowMessage("No se pudo crear la nueva contabilidad en " + NewPath);
      return;
    }
    // Quien no puede entrar a la contabilidad del año siguiente no la cambia.
    if (!nueva && pedirEntrada &&
        !EntrarEnContabilidad(this, NewPath,
                              "Repetir el cierre: entre a la contabilidad de " + IntToStr(anioGlobal + 1)))
      return;
    pedirEntrada = nueva;
    cierre.nueva = nueva;
    tv::motor::ResumenCierre resumen;
    tv::motor::Resultado r;
    try {
      r = tv::motor::CerrarAnio("Contabilidad", cierre, &resumen);
    } catch (...) {
      deshacer();
      throw;
    }
    if (r.Tiene("nueva")) continue;
    if (!r.Grabado()) {
      deshacer();
      ShowMessage(r.Texto().c_str());
      return;
    }
    itemsCSI = resumen.lineasCSI;
    valorCSI = resumen.valorCSI;
    existia = !nueva;
    break;
  }

  aviso.PutMsg("Activando nuevo año...");
  unsigned short anioNuevo = static_cast<unsigned short>(anioGlobal + 1);
  TTable* contabs = DM->TblContabs;
  contabs->Refresh();
  if (!contabs->Locate("nContabilidad;anio", VarArrayOf({NContabilidad, static_cast<int>(anioNuevo)}),
                       {loCaseInsensitive})) {
    contabs->Append();
    contabs->FieldByName("NContabilidad")->AsString = NContabilidad;
    // Relativa a la carpeta del programa: una copia de la carpeta abre su propio año nuevo.
    contabs->FieldByName("rutaContabilidad")->AsString = RutaParaGuardar(NewPath);
    contabs->FieldByName("anio")->AsInteger = anioNuevo;
    contabs->FieldByName("activa")->AsString = "S";
    contabs->Post();
  }
  aviso.Termine();
  // La entrada a una contabilidad que ya existía se pidió antes de escribir en ella; una
  // recién hecha tiene los usuarios del año cerrado.
  if (AbrirContabilidad(this, NewPath, NContabilidad, anioNuevo, false)) {
    if (!existia) {
      ShowMessage("La nueva contabilidad ha sido creada y es la que está usando en este momento.");
    } else {
      // Quien repite el cierre debe saber que lo registrado en el año siguiente sigue allí.
      HagaSQL("Contabilidad", Query1,
              "select count(*) as n from (select distinct descdocu, numedocu from mvt where descdocu<>'CSI') d");
      int documentos = Query1->FieldByName("n")->AsInteger;
      Query1->Close();
      AnsiString conservados =
          documentos == 0 ? AnsiString("no tenía otros documentos")
          : documentos == 1 ? AnsiString("se conservó el documento que ya tenía")
                            : "se conservaron los " + AnsiString(documentos) + " documentos que ya tenía";
      ShowMessage("La contabilidad de " + AnsiString(static_cast<int>(anioNuevo)) +
                  " ya existía: se rehicieron sus saldos iniciales (CSI) y " + conservados +
                  ". Es la que está usando en este momento.");
    }
  }
  ModalResult = mrOk;
}
