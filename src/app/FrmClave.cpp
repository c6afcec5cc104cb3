/*
 * Login dialog for the books in PathCont. The constructor opens permisos.db, adds an administrator
 * row when the table is empty, and fills the combo with the users. BtnAceptarClick finds the
 * chosen login and checks the typed password. It can then save a new password through
 * ActualizarClave, which uses TFrmNuevaClave when the administrator has none. Finally it writes
 * the session ini and sets UserValid. Three failures end the dialog with mrCancel when changing
 * books (AlCambiar), or terminate the program at startup; only a valid entry or AlCambiar lets the
 * form close.
 */
#include "app/FrmClave.h"

#include "app/Claves.h"
#include "app/Permisos.h"
#include "app/Sesion.h"
#include "app/schema/Schema.h"
#include "platform/core/IniFiles.h"
#include "platform/db/DBTables.h"
#include "platform/db/Server.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "shared/general/SqlUtil.h"
#include "shared/general/Utiles.h"

TFrmClave* FrmClave = nullptr;
TFrmNuevaClave* FrmNuevaClave = nullptr;

TFrmClave::TFrmClave(TComponent* Owner, bool alCambiar) : TForm(Owner), AlCambiar(alCambiar) {
  Name = "FrmClave";
  Caption = "Tallivar";
  BorderStyle = bsToolWindow;
  BorderIcons = {};
  Position = poScreenCenter;

  Panel1 = Make<TPanel>(this, "Panel1");
  Panel1->BevelOuter = bvLowered;
  Label1 = Make<TLabel>(Panel1, "Label1");
  Label1->Caption = "Escoja su nombre de usuario:";
  CBLogin = Make<TComboBox>(Panel1, "CBLogin");
  CBLogin->Style = csDropDownList;
  // Ancho para "login:nombre" entero, como "gestordelibro:Administrador".
  CBLogin->Width = 240;
  Label2 = Make<TLabel>(Panel1, "Label2");
  Label2->Caption = "Entre su Clave de acceso:";
  EdPassword = Make<TEdit>(Panel1, "EdPassword");
  EdPassword->PasswordChar = '*';
  Label1->FocusControl = CBLogin;
  Label2->FocusControl = EdPassword;
  BtnAceptar = Make<TBitBtn>(this, "BtnAceptar");
  BtnAceptar->Caption = "&Aceptar";
  BtnAceptar->Default = true;
  BtnCancelar = Make<TBitBtn>(this, "BtnCancelar");
  BtnCancelar->Kind = bkCancel;
  BtnCancelar->Caption = "&Cancelar";
  // Cancel and Escape exist only when changing books; at startup the user either enters or fails
  // three times.
  BtnCancelar->Visible = AlCambiar;
  BtnCancelar->Cancel = AlCambiar;
  tblPermisos = Make<TTable>(this, "tblPermisos");
  tblPermisos->TableName = "permisos.db";

  BtnAceptar->OnClick = [this](TObject* s) { BtnAceptarClick(s); };
  CBLogin->OnChange = [this](TObject* s) { CBLoginChange(s); };
  OnCloseQuery = [this](TObject* s, bool& c) { FormCloseQuery(s, c); };

  resultado = true;
  Intentos = 0;
  UserValid = false;
  // After an abandoned startup the form is built but opens no table and lists no user.
  if (abortar) return;
  if (!tblPermisos->Active) {
    // The table is opened straight from the books folder, not through the "Contabilidad" alias.
    tblPermisos->DatabaseName = PathCont;
    tblPermisos->Open();
  }
  // Una tabla de usuarios vacía recibe al administrador, que escoge su clave al entrar.
  if (tblPermisos->IsEmpty()) {
    tblPermisos->Append();
    tblPermisos->FieldByName("LOGIN")->AsString = kLoginAdministrador;
    tblPermisos->FieldByName("NUSUARIO")->AsString = kNombreAdministrador;
    tblPermisos->FieldByName("BBorrar")->AsBoolean = true;
    tblPermisos->FieldByName("BModificar")->AsBoolean = true;
    tblPermisos->FieldByName("BGrabar")->AsBoolean = true;
    tblPermisos->Post();
  }
  // Shows entries as "login:nombre" (see the CBLogin width note), which BtnAceptarClick splits at
  // the colon.
  FillCBFromTbl(CBLogin, tblPermisos, "LOGIN", "NUSUARIO");
  if (CBLogin->Items->Count() > 0) CBLogin->ItemIndex = 0;
  ActiveControl = EdPassword;
}

void TFrmClave::CBLoginChange(TObject*) { EdPassword->SetFocus(); }

void TFrmClave::ContarFallo() {
  ++Intentos;
  // Example: a third wrong login or password takes Intentos from 2 to 3, so resultado becomes
  // false and the dialog or the program ends.
  if (Intentos >= 3) {
    resultado = false;
    // Al cambiar de contabilidad se vuelve a la abierta; al arrancar, el programa termina.
    if (AlCambiar)
      ModalResult = mrCancel;
    else
      Application->Terminate();
  }
}

bool TFrmClave::ActualizarClave(const AnsiString& guardada) {
  // When the stored value already passes EsClaveCifrada, nothing is rewritten; otherwise the typed
  // password is saved through GuardarClave.
  if (EsClaveCifrada(guardada)) return true;
  // En libros de solo lectura (un disco de solo lectura, una carpeta ajena) no se puede guardar
  // ninguna clave: quien la dio bien entra sin que se le pida otra.
  if (tv::schema::BooksReadOnly(PathCont.str())) return true;
  AnsiString nueva = EdPassword->Text;
  // An administrator whose stored password is empty must choose one now; other users keep the text
  // they typed.
  if (EsAdministrador(Login) && guardada.IsEmpty()) {
    FrmNuevaClave = new TFrmNuevaClave(this);
    bool aceptada = false;
    try {
      aceptada = FrmNuevaClave->ShowModal() == mrOk;
      nueva = FrmNuevaClave->EdClave->Text;
    } catch (...) {
      delete FrmNuevaClave;
      throw;
    }
    delete FrmNuevaClave;
    // Cancelling the new password returns false, which keeps the login dialog open without
    // counting a failure.
    if (!aceptada) return false;
  }
  GuardarClave(PathCont, Login, nueva);
  // Refresh makes the table show the password just saved.
  tblPermisos->Refresh();
  return true;
}

void TFrmClave::BtnAceptarClick(TObject*) {
  // The login is the text before the colon of the chosen "login:nombre" entry; it is kept in the
  // global Login.
  Login = ExtractString(CBLogin->Text, ':', true);
  if (!tblPermisos->Locate("LOGIN", Variant(Login))) {
    ShowMessage("Usuario no autorizado");
    ContarFallo();
    return;
  }
  AnsiString guardada = tblPermisos->FieldByName("PASSWORD")->AsString;
  if (!ClaveCoincide(EdPassword->Text, guardada)) {
    ShowMessage("Password Incorrecto");
    ContarFallo();
    return;
  }
  // Nothing is recorded and UserValid stays false until the password step succeeds.
  if (!ActualizarClave(guardada)) return;
  // Si falta "data.ini" se crea aquí, como lo hace el cierre.
  GuardarAjustes(ArchivoIniSesion(), [](TIniFile& ini) {
    ini.WriteString("ACTION", "User", Login);
    ini.WriteString("ACTION", "Date", DateToStr(Date()));
    ini.WriteString("ACTION", "Time", TimeToStr(Now()));
    ini.WriteBool("ACTION", "Exit", false);
  });
  // El servidor muestra en su lista de conexiones qué puesto y qué usuario tiene cada una.
  tv::db::SetProgramUser(Login.str());
  UserValid = true;
  ModalResult = mrOk;
}

void TFrmClave::FormCloseQuery(TObject*, bool& CanClose) {
  // At startup the dialog refuses to close until a user is valid; permisos.db is closed only when
  // closing is allowed.
  CanClose = UserValid || AlCambiar;
  if (CanClose) tblPermisos->Close();
}

TFrmNuevaClave::TFrmNuevaClave(TComponent* Owner) : TForm(Owner) {
  Name = "FrmNuevaClave";
  Caption = "Clave del administrador";
  BorderStyle = bsDialog;
  Position = poScreenCenter;

  Label1 = Make<TLabel>(this, "Label1");
  Label1->Caption = "El administrador aún no tiene clave. Escoja una:";
  EdClave = Make<TEdit>(this, "EdClave");
  EdClave->PasswordChar = '*';
  Label2 = Make<TLabel>(this, "Label2");
  Label2->Caption = "Escríbala de nuevo:";
  EdConfirmar = Make<TEdit>(this, "EdConfirmar");
  EdConfirmar->PasswordChar = '*';
  BtnAceptar = Make<TBitBtn>(this, "BtnAceptar");
  BtnAceptar->Caption = "&Aceptar";
  BtnAceptar->Default = true;
  BtnCancelar = Make<TBitBtn>(this, "BtnCancelar");
  BtnCancelar->Kind = bkCancel;
  BtnCancelar->Caption = "&Cancelar";

  BtnAceptar->OnClick = [this](TObject* s) { BtnAceptarClick(s); };
}

void TFrmNuevaClave::BtnAceptarClick(TObject*) {
  // An empty password is refused first, then one that differs from the confirmation; only both
  // checks passing set mrOk.
  if (EdClave->Text.get().IsEmpty()) {
    ShowMessage("La clave no puede quedar vacía.");
    return;
  }
  if (EdClave->Text.get() != EdConfirmar->Text.get()) {
    ShowMessage("Las claves no coinciden.");
    return;
  }
  ModalResult = mrOk;
}
