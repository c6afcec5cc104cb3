/*
 * Creates a tercero or, with Modif set to 1, edits the current row of DM->TblTerceros, and hands
 * the data to tv::motor::GrabarTercero. FormActivate loads the row and keeps the stored document,
 * department and city, so they survive when the user picks nothing new. The department and city
 * combos are linked: the city list is rebuilt from getMunicipios for the chosen department code.
 * Grabacion turns the controls into a GrabacionTercero. BtnAceptarClick saves it, offers a merge
 * when a changed document already belongs to another tercero, repositions the table and sets
 * Aceptado, iTercero and ModalResult.
 */
#include "ledger/FrmNuevoTercero.h"

#include "app/DataModule.h"
#include "app/Validaciones.h"
#include "platform/db/DBTables.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"
#include "shared/general/SqlUtil.h"
#include "shared/general/Utiles.h"

TFrmNuevoTercero* FrmNuevoTercero = nullptr;

namespace {

// Each entry is "code:label". TipoDoc keeps the part before the colon, so "10:NIT" gives "10", the
// value Grabacion treats as a NIT.
const char* const kTiposDoc[] = {"1:Cédula",        "2:Tarjeta identidad",
                                 "3:Cédula extranjería", "5:Registro civil",
                                 "6:NIP",           "7:NUIP",
                                 "8:Dado por la institución", "9:Certificado cabildo",
                                 "10:NIT"};

// Each entry starts with a two-digit department code and a comma. CodigoDpto and cbCiudadEnter
// take the first two characters, so "05,ANTIOQUIA" yields "05".
const char* const kDptos[] = {
    "05,ANTIOQUIA", "08,ATLANTICO",  "11,BOGOTA",       "13,BOLIVAR",        "15,BOYACA",
    "17,CALDAS",    "18,CAQUETA",    "19,CAUCA",        "20,CESAR",          "23,CORDOBA",
    "25,CUNDINAMARCA", "27,CHOCO",   "41,HUILA",        "44,GUAJIRA",        "47,MAGDALENA",
    "50,META",      "52,NARIÑO",     "54,N DE SANTANDER", "63,QUINDIO",      "66,RISARALDA",
    "68,SANTANDER", "70,SUCRE",      "73,TOLIMA",       "76,VALLE DEL CAUCA", "81,ARAUCA",
    "85,CASANARE",  "86,PUTUMAYO",   "88,SAN ANDRES",   "91,AMAZONAS",       "94,GUAINIA",
    "95,GUAVIARE",  "97,VAUPES",     "99,VICHADA"};

TLabel* Rotulo(TComponent* owner, const char* nombre, const char* texto) {
  auto* l = Make<TLabel>(owner, nombre);
  l->Caption = texto;
  return l;
}

TEdit* Casilla(TComponent* owner, const char* nombre, TLabel* rotulo, int ancho = 200) {
  auto* e = Make<TEdit>(owner, nombre);
  e->Width = ancho;
  rotulo->FocusControl = e;
  return e;
}

TRadioGroup* GrupoSiNo(TComponent* owner, const char* nombre, const char* titulo) {
  auto* g = Make<TRadioGroup>(owner, nombre);
  g->Caption = titulo;
  g->Columns = 2;
  g->Items->Add("Sí");
  g->Items->Add("No");
  // The group starts on No, and index 0 always means Sí for every reader in this file.
  g->ItemIndex = 1;
  return g;
}

// An empty address, phone, grade or group is stored as the word "no" rather than as empty text.
AnsiString NoSiVacio(const AnsiString& s) { return s.IsEmpty() ? AnsiString("no") : s; }

// Entrada del combo que empieza por el código; -1 cuando ninguna.
int EntradaQueEmpiezaPor(TComboBox* cb, const AnsiString& codigo) {
  if (codigo.IsEmpty()) return -1;
  for (int i = 0; i < cb->Items->Count(); ++i)
    if ((*cb->Items)[i].Pos(codigo) == 1) return i;
  return -1;
}

bool ExisteTercero(const AnsiString& id) {
  // Lookup yields a null Variant when no row has that document, so any non-null result means the
  // document is taken.
  return !DM->TblTerceros->Lookup("CedulaNIT", Variant(id), "CedulaNIT").IsNull();
}

}  // namespace

TFrmNuevoTercero::TFrmNuevoTercero(TComponent* Owner) : TForm(Owner) {
  Name = "FrmNuevoTercero";
  Caption = "Nuevo Tercero";
  BorderStyle = bsDialog;
  Position = poScreenCenter;

  Label1 = Rotulo(this, "Label1", "Nro. identidad:");
  EdCedula = Casilla(this, "EdCedula", Label1, 150);
  Label2 = Rotulo(this, "Label2", "Tipo Doc.:");
  cbTipoDoc = Make<TComboBox>(this, "cbTipoDoc");
  cbTipoDoc->Width = 200;
  for (const char* t : kTiposDoc) cbTipoDoc->Items->Add(t);
  cbTipoDoc->ItemIndex = 0;
  Label2->FocusControl = cbTipoDoc;
  Label3 = Rotulo(this, "Label3", "Dígito verificación:");
  edDigVer = Casilla(this, "edDigVer", Label3, 30);
  Label4 = Rotulo(this, "Label4", "Primer nombre:");
  edNombre1 = Casilla(this, "edNombre1", Label4);
  Label5 = Rotulo(this, "Label5", "Segundo nombre:");
  edNombre2 = Casilla(this, "edNombre2", Label5);
  Label6 = Rotulo(this, "Label6", "Primer Apellido:");
  edApellido1 = Casilla(this, "edApellido1", Label6);
  Label7 = Rotulo(this, "Label7", "Segundo Apellido:");
  edApellido2 = Casilla(this, "edApellido2", Label7);
  Label8 = Rotulo(this, "Label8", "Razón social:");
  edRazonSocial = Casilla(this, "edRazonSocial", Label8, 360);
  Label9 = Rotulo(this, "Label9", "Razón comercial:");
  edRazonComercial = Casilla(this, "edRazonComercial", Label9, 360);
  Label10 = Rotulo(this, "Label10", "Direccion:");
  EdDireccion = Casilla(this, "EdDireccion", Label10, 360);
  Label11 = Rotulo(this, "Label11", "Telefono:");
  EdTelefono = Casilla(this, "EdTelefono", Label11, 150);
  Label12 = Rotulo(this, "Label12", "Departamento:");
  cbDpto = Make<TComboBox>(this, "cbDpto");
  cbDpto->Style = csDropDownList;
  cbDpto->Width = 200;
  for (const char* d : kDptos) cbDpto->Items->Add(d);
  Label12->FocusControl = cbDpto;
  Label13 = Rotulo(this, "Label13", "Ciudad:");
  cbCiudad = Make<TComboBox>(this, "cbCiudad");
  cbCiudad->Style = csDropDownList;
  cbCiudad->Width = 200;
  Label13->FocusControl = cbCiudad;
  Label14 = Rotulo(this, "Label14", "Grado:");
  edIGrado = Casilla(this, "edIGrado", Label14, 60);
  edIGrado->Text = "0";
  Label15 = Rotulo(this, "Label15", "Grupo:");
  edIGrupo = Casilla(this, "edIGrupo", Label15, 60);
  edIGrupo->Text = "0";
  RGIVA = GrupoSiNo(this, "RGIVA", "AutoRetenedor IVA");
  RGFuente = GrupoSiNo(this, "RGFuente", "AutoRetenedor Fuente");
  BtnAceptar = Make<TBitBtn>(this, "BtnAceptar");
  BtnAceptar->Caption = "&Aceptar";
  BtnAceptar->Default = true;
  BitBtn2 = Make<TBitBtn>(this, "BitBtn2");
  BitBtn2->Kind = bkCancel;
  BitBtn2->Caption = "&Cancelar";
  Query1 = Make<TQuery>(this, "Query1");

  OnActivate = [this](TObject* s) { FormActivate(s); };
  EdCedula->OnExit = [this](TObject* s) { EdCedulaExit(s); };
  edRazonSocial->OnEnter = [this](TObject* s) { edRazonSocialEnter(s); };
  cbDpto->OnChange = [this](TObject* s) { cbDptoChange(s); };
  cbCiudad->OnEnter = [this](TObject* s) { cbCiudadEnter(s); };
  BtnAceptar->OnClick = [this](TObject* s) { BtnAceptarClick(s); };
}

// Lo que va antes de ":"; un tipo escrito sin ":" vale entero.
AnsiString TFrmNuevoTercero::TipoDoc() const {
  AnsiString texto = cbTipoDoc->Text;
  int p = texto.Pos(":");
  return p > 0 ? texto.SubString(1, p - 1) : texto.Trim();
}

void TFrmNuevoTercero::FormActivate(TObject*) {
  // With Modif at 0, the controls keep their constructor values: the first document type, no
  // department, no cities, and both groups on No.
  if (Modif != 1) return;
  Caption = "Modificar Tercero";
  TTable* t = DM->TblTerceros;
  // Lo guardado con blancos de más se muestra sin ellos.
  auto campo = [t](const char* n) -> AnsiString { return AnsiString(t->FieldByName(n)->AsString).Trim(); };
  // El documento, tal como está guardado: es la clave con que se busca la fila.
  AnsiString cedula = t->FieldByName("cedulanit")->AsString;
  EdCedula->Text = cedula;
  edApellido1->Text = campo("apellido1");
  edApellido2->Text = campo("apellido2");
  edNombre1->Text = campo("nombre1");
  edNombre2->Text = campo("nombre2");
  EdDireccion->Text = campo("direccion");
  EdTelefono->Text = campo("telefono");
  edDigVer->Text = campo("digitoVerificacion");
  edRazonSocial->Text = campo("razonSocial");
  edRazonComercial->Text = campo("razonComercial");
  edIGrupo->Text = campo("grupo");
  edIGrado->Text = campo("grado");
  SalvaCedula = cedula;
  // La fila "sin tercero" conserva su documento vacío.
  EdCedula->ReadOnly = SalvaCedula.IsEmpty();

  AnsiString tipo = campo("tipoDocumento");
  // The ':' is added so a stored type "1" matches "1:Cédula" and not "10:NIT". A type with no
  // entry is put in as free text.
  int i = EntradaQueEmpiezaPor(cbTipoDoc, tipo + ":");
  if (i >= 0)
    cbTipoDoc->ItemIndex = i;
  else
    cbTipoDoc->Text = tipo;
  salvaDpto = campo("dpto");
  salvaCiudad = campo("ciudad");
  // Selects the stored department, or none when its code has no entry, and then fills the city
  // list. With no city chosen yet, cbCiudadEnter falls back to salvaCiudad because the department
  // still equals salvaDpto.
  cbDpto->ItemIndex = EntradaQueEmpiezaPor(cbDpto, salvaDpto);
  cbCiudadEnter(cbCiudad);
  RGFuente->ItemIndex = t->FieldByName("autoretret")->AsBoolean ? 0 : 1;
  RGIVA->ItemIndex = t->FieldByName("autoretiva")->AsBoolean ? 0 : 1;
}

void TFrmNuevoTercero::EdCedulaExit(TObject*) {
  // This is only a warning on leaving the field when creating; the save is not blocked here.
  if (Modif == 1) return;
  AnsiString id = EdCedula->Text;
  if (!id.IsEmpty() && ExisteTercero(id)) ShowMessage("Nota: Tercero ya Existe.");
}

void TFrmNuevoTercero::edRazonSocialEnter(TObject*) {
  // Runs on entering the field and fills it only while it is blank, so a business name already
  // typed is kept. For example, Ana, blank, Ruiz, blank gives "Ana Ruiz".
  if (!edRazonSocial->Text.get().Trim().IsEmpty()) return;
  // Solo las partes escritas, con un blanco entre ellas: un NIT sin nombres queda vacío.
  AnsiString razon;
  for (TEdit* e : {edNombre1, edNombre2, edApellido1, edApellido2}) {
    AnsiString parte = AnsiString(e->Text).Trim();
    if (parte.IsEmpty()) continue;
    razon += (razon.IsEmpty() ? "" : " ") + parte;
  }
  edRazonSocial->Text = razon;
}

// Código del departamento escogido, o el guardado cuando no se escogió ninguno.
AnsiString TFrmNuevoTercero::CodigoDpto() const {
  // For example, a selected "11,BOGOTA" gives "11". With nothing selected, a new tercero gets ""
  // and a modified one keeps salvaDpto.
  return cbDpto->ItemIndex >= 0 ? cbDpto->Text.get().SubString(1, 2) : (Modif == 1 ? salvaDpto : AnsiString());
}

// Los códigos de municipio se repiten de un departamento a otro: la ciudad escogida no pasa
// al departamento nuevo.
void TFrmNuevoTercero::cbDptoChange(TObject*) {
  // Clearing the selection first makes cbCiudadEnter carry nothing over, unless the newly chosen
  // department is the stored one; in that case the stored city comes back.
  cbCiudad->ItemIndex = -1;
  cbCiudadEnter(cbCiudad);
}

void TFrmNuevoTercero::cbCiudadEnter(TObject*) {
  // Al rehacer la lista se conserva la ciudad ya escogida, o la guardada mientras el
  // departamento sea el guardado.
  AnsiString antes = cbCiudad->ItemIndex >= 0          ? cbCiudad->Text.get().SubString(1, 3)
                     : CodigoDpto() == salvaDpto ? salvaCiudad
                                                          : AnsiString();
  cbCiudad->Items->Clear();
  cbCiudad->ItemIndex = -1;
  if (cbDpto->ItemIndex < 0) return;
  getMunicipios(cbDpto->Text.get().SubString(1, 2), cbCiudad->Items.get());
  // Cities match on their first three characters: a kept code "001" selects the first entry that
  // begins with "001". A code missing from the new list leaves nothing selected, and with no
  // department the list stays empty.
  cbCiudad->ItemIndex = EntradaQueEmpiezaPor(cbCiudad, antes);
}

tv::motor::GrabacionTercero TFrmNuevoTercero::Grabacion() const {
  tv::motor::GrabacionTercero g;
  g.modificar = Modif == 1;
  // cedulaTraida carries the document as it was loaded, so the motor gets both the old and the new
  // document; for a new tercero it is empty.
  g.cedulaTraida = SalvaCedula.str();
  tv::motor::Tercero& t = g.tercero;
  bool nit = TipoDoc() == "10";
  auto texto = [](const AnsiString& s) { return s.str(); };
  t.cedula = texto(EdCedula->Text);
  t.digitoVerificacion = texto(edDigVer->Text);
  t.tipoDocumento = texto(TipoDoc());
  t.apellido1 = texto(edApellido1->Text);
  t.apellido2 = texto(edApellido2->Text);
  t.nombre1 = texto(edNombre1->Text);
  t.nombre2 = texto(edNombre2->Text);
  // For a NIT the name is the business name. Otherwise it is the surnames then the given names,
  // joined by single blanks that stay even for empty parts: "Ruiz", "", "Ana", "" gives "Ruiz  Ana
  // ".
  t.nombre = nit ? texto(edRazonSocial->Text)
                 : texto(edApellido1->Text + " " + edApellido2->Text + " " + edNombre1->Text + " " + edNombre2->Text);
  t.direccion = texto(NoSiVacio(EdDireccion->Text));
  t.telefono = texto(NoSiVacio(EdTelefono->Text));
  // Sin entrada escogida se conserva el código guardado; la ciudad guardada, solo con su
  // departamento.
  AnsiString dpto = CodigoDpto();
  // For example, a tercero stored with 05 and 001 whose department stays at 05 with no city picked
  // keeps 001. Switching to 08 without picking a city sends an empty city.
  t.ciudad = texto(cbCiudad->ItemIndex >= 0 ? cbCiudad->Text.get().SubString(1, 3)
                                            : (Modif == 1 && dpto == salvaDpto ? salvaCiudad : AnsiString()));
  t.dpto = texto(dpto);
  t.razonSocial = texto(edRazonSocial->Text);
  t.razonComercial = texto(edRazonComercial->Text);
  t.autoretiva = RGIVA->ItemIndex == 0;
  t.autoretret = RGFuente->ItemIndex == 0;
  t.grado = texto(NoSiVacio(edIGrado->Text));
  t.grupo = texto(NoSiVacio(edIGrupo->Text));
  return g;
}

void TFrmNuevoTercero::BtnAceptarClick(TObject*) {
  // Cleared first, so a declined merge or a refused save leaves Aceptado false and ModalResult
  // unchanged.
  Aceptado = false;
  tv::motor::GrabacionTercero g = Grabacion();
  AnsiString id = EdCedula->Text;
  // A merge is offered only when modifying, when the document differs from the loaded one, when
  // the new one is not empty, and when another tercero already has it.
  bool unir = g.modificar && g.tercero.cedula != g.cedulaTraida && !id.IsEmpty() && ExisteTercero(id);
  if (unir &&
      Application->MessageBox("Ya existe un tercero con el documento " + id +
                                  ". ¿Desea unir los dos terceros?",
                              "Advertencia", MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
    return;
  TTable* t = DM->TblTerceros;
  // Tras una unión la tabla queda en la fila que seguía a la borrada.
  TBookmark traida = t->GetBookmark(), marca = traida;
  // The row after the current one is bookmarked, and the cursor is then returned to the current
  // row. At the end of the table no successor exists, so marca stays empty.
  if (unir) {
    t->Next();
    marca = t->Eof ? TBookmark() : t->GetBookmark();
    t->GotoBookmark(traida);
  }
  tv::motor::Resultado r = tv::motor::GrabarTercero("Contabilidad", g);
  if (!r.Grabado()) {
    AnsiString msg;
    for (const auto& e : r.errores) msg += AnsiString(e.texto.c_str()) + "\n";
    // A non-zero result code shows its own text. Otherwise every validation error is listed on its
    // own line under "Debe Corregir".
    ShowMessage(r.codigo ? AnsiString(r.Texto().c_str()) : "Debe Corregir \n" + msg);
    return;
  }
  t->Refresh();
  // A new tercero is found by its document. A modified one returns to its bookmark, or to the last
  // row after a merge that left no valid successor.
  if (!g.modificar) t->Locate("CedulaNIT", Variant(id));
  else if (marca && t->BookmarkValid(marca)) t->GotoBookmark(marca);
  else if (unir) t->Last();
  Aceptado = true;
  iTercero = id;
  ModalResult = mrOk;
}
