/*
 * Copies a set of books from a folder into a new schema on a database server, and separately backs
 * up server books to a folder. Callers may fill the connection fields with UsarConexion, must call
 * Preparar to set the source folder, name and year, and then show the form. BtnSubirClick
 * validates the input, runs the copy with a progress callback, adds the server entry to the list
 * of contabilidades and stores the password apart from that entry. Subida blocks a second upload,
 * and Marcada and Ubicacion keep the outcome. CopiaDeSeguridadDelServidor works on the currently
 * open server books through PathCont.
 */
#include "main/FrmSubirServidor.h"

#include <cctype>
#include <ctime>
#include <map>
#include <vector>

#include "app/DataModule.h"
#include "app/Servidores.h"
#include "app/Sesion.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/db/Server.h"
#include "platform/db/Upload.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/StdCtrls.h"

TFrmSubirServidor* FrmSubirServidor = nullptr;

namespace {

// Shown when EsquemaValido rejects the trimmed schema text.
const char* const kEsquemaInvalido =
    "El nombre del esquema nuevo debe empezar por una letra minúscula y tener solo letras minúsculas sin tilde, "
    "números y el signo _ (hasta 63).";
const char* const kNadaEnElServidor = "No se copió nada al servidor.";

// Valor de un conninfo entre comillas simples, con \ y ' escapados.
std::string Comillas(const AnsiString& v) {
  // The value is quoted and each backslash or single quote gets a backslash first, so a'b\c
  // becomes 'a\'b\\c'. Conninfo uses this for the password.
  std::string out = "'";
  for (char c : v.str()) {
    if (c == '\\' || c == '\'') out += '\\';
    out += c;
  }
  return out + "'";
}

// Con el separador de miles del usuario.
AnsiString Miles(long long n) { return FormatFloat("#,##0", static_cast<double>(n)); }
// Una cuenta con su palabra en singular o en plural: "1 fila", "2 filas".
AnsiString Cuenta(long long n, const char* una, const char* varias) { return Miles(n) + " " + (n == 1 ? una : varias); }

// La fila de la lista de contabilidades para unos libros nuevos.
void AgregarALaLista(const AnsiString& nombre, const AnsiString& ruta, unsigned short anio) {
  // The table is refreshed before the row is appended, and Post writes the new row with activa set
  // to "S".
  TTable* contabs = DM->TblContabs;
  contabs->Refresh();
  contabs->Append();
  contabs->FieldByName("NContabilidad")->AsString = nombre;
  contabs->FieldByName("rutaContabilidad")->AsString = ruta;
  contabs->FieldByName("anio")->AsInteger = anio;
  contabs->FieldByName("activa")->AsString = "S";
  contabs->Post();
}

// One row of the form's label and edit layout. campo points at the member that receives the
// created edit.
struct Etiquetado {
  const char* nombre;
  const char* texto;
  TEdit** campo;
  const char* nombreCampo;
};

}  // namespace

// Lowercases ASCII letters and digits and turns two-byte accented letters into their plain letter.
// Every other run of characters becomes one underscore. Trailing underscores are dropped, a result
// that does not start with a letter gets the "libros" prefix, and then "_" plus the year is
// appended. For example, "Alcaldía Municipal" with 2024 gives alcaldia_municipal_2024, "2024
// Hospital" gives libros_2024_hospital_2024, and an empty name gives libros_2024.
AnsiString EsquemaSugerido(const AnsiString& nombre, unsigned short anio) {
  static const std::map<std::string, char> tildes = {
      {"á", 'a'}, {"é", 'e'}, {"í", 'i'}, {"ó", 'o'}, {"ú", 'u'}, {"ü", 'u'}, {"ñ", 'n'},
      {"Á", 'a'}, {"É", 'e'}, {"Í", 'i'}, {"Ó", 'o'}, {"Ú", 'u'}, {"Ü", 'u'}, {"Ñ", 'n'}};
  std::string s = nombre.str(), out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // A lead byte of 0x80 or more is read as UTF-8. The step length comes from its top bits:
    // 110xxxxx skips 2 bytes, 1110xxxx skips 3, 11110xxx skips 4, and anything else skips 1. A
    // non-ASCII byte at the very end falls through to the ASCII branch.
    if (c >= 0x80 && i + 1 < s.size()) {
      auto it = tildes.find(s.substr(i, 2));
      if (it != tildes.end()) out += it->second;
      else if (!out.empty() && out.back() != '_') out += '_';
      i += (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
      continue;
    }
    if (std::isalnum(c)) out += static_cast<char>(std::tolower(c));
    else if (!out.empty() && out.back() != '_') out += '_';
    ++i;
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  if (out.empty() || !std::isalpha(static_cast<unsigned char>(out[0]))) out = "libros" + (out.empty() ? "" : "_" + out);
  std::string ano = std::to_string(anio);
  // Leaves room for "_" and the year within 63 bytes. With a four-digit year the body is cut to 58
  // bytes.
  if (out.size() > 63 - ano.size() - 1) out.resize(63 - ano.size() - 1);
  return AnsiString(out + "_" + ano);
}

// Accepts only 1 to 63 bytes of ASCII a–z, 0–9 and _, starting with a–z and not starting with
// "pg_". Accented letters therefore fail.
bool EsquemaValido(const AnsiString& esquema) {
  const std::string& s = esquema.str();
  if (s.empty() || s.size() > 63 || s[0] < 'a' || s[0] > 'z' || s.rfind("pg_", 0) == 0) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// Lays out six label and edit rows 30 px apart starting at y 12, with the progress memo and the
// result label below them. Enter triggers Subir, and Escape closes the form with mrCancel.
TFrmSubirServidor::TFrmSubirServidor(TComponent* Owner) : TForm(Owner) {
  Name = "FrmSubirServidor";
  Caption = "Subir al servidor";
  BorderStyle = bsDialog;
  Position = poScreenCenter;
  ClientWidth = 520;
  ClientHeight = 482;

  const Etiquetado campos[] = {
      {"LblServidor", "Servidor:", &EdServidor, "EdServidor"},
      {"LblPuerto", "Puerto:", &EdPuerto, "EdPuerto"},
      {"LblBase", "Base de datos:", &EdBase, "EdBase"},
      {"LblUsuario", "Usuario:", &EdUsuario, "EdUsuario"},
      {"LblClave", "Clave:", &EdClave, "EdClave"},
      {"LblEsquema", "Esquema nuevo:", &EdEsquema, "EdEsquema"},
  };
  TLabel** etiquetas[] = {&LblServidor, &LblPuerto, &LblBase, &LblUsuario, &LblClave, &LblEsquema};
  int top = 12;
  // Each label goes at x 12 and its edit at x 136. Both are written back through the stored member
  // pointers. After the six rows top is 192.
  for (size_t i = 0; i < std::size(campos); ++i) {
    auto* l = Make<TLabel>(this, campos[i].nombre);
    l->Caption = campos[i].texto;
    l->SetBounds(12, top + 4, 120, 18);
    *etiquetas[i] = l;
    auto* e = Make<TEdit>(this, campos[i].nombreCampo);
    e->SetBounds(136, top, 372, 24);
    *campos[i].campo = e;
    top += 30;
  }
  EdPuerto->Text = "5432";
  EdPuerto->Width = 80;
  EdClave->PasswordChar = '*';

  LblAvance = Make<TLabel>(this, "LblAvance");
  LblAvance->Caption = "Avance:";
  LblAvance->SetBounds(12, top + 4, 120, 18);
  MemoAvance = Make<TMemo>(this, "MemoAvance");
  MemoAvance->ReadOnly = true;
  MemoAvance->WordWrap = false;
  MemoAvance->ScrollBars = ssBoth;
  MemoAvance->SetBounds(12, top + 24, 496, 180);
  LblResultado = Make<TLabel>(this, "LblResultado");
  LblResultado->WordWrap = true;
  LblResultado->Font->Style = {fsBold};
  LblResultado->SetBounds(12, top + 210, 496, 36);

  BtnSubir = Make<TButton>(this, "BtnSubir");
  BtnSubir->Caption = "&Subir";
  BtnSubir->Default = true;
  BtnSubir->SetBounds(316, 444, 90, 28);
  BtnCerrar = Make<TButton>(this, "BtnCerrar");
  BtnCerrar->Caption = "&Cerrar";
  BtnCerrar->Cancel = true;
  BtnCerrar->ModalResult = mrCancel;
  BtnCerrar->SetBounds(418, 444, 90, 28);
  BtnSubir->OnClick = [this](TObject* s) { BtnSubirClick(s); };
  ActiveControl = EdServidor;
}

// Only the host, port, database and user are taken from the conninfo, so the password stays empty.
// A conninfo without a port keeps the 5432 default.
void TFrmSubirServidor::UsarConexion(const AnsiString& conninfo) {
  tv::db::ServerAddress a = tv::db::ServerAddressOf(conninfo.str());
  EdServidor->Text = a.host;
  if (!a.port.empty()) EdPuerto->Text = a.port;
  EdBase->Text = a.dbname;
  EdUsuario->Text = a.user;
}

// BtnSubirClick uses Origen, Nombre and Anio, so this must run before the form is used.
void TFrmSubirServidor::Preparar(const AnsiString& origen, const AnsiString& nombre, unsigned short anio) {
  Origen = origen;
  Nombre = nombre;
  Anio = anio;
  EdEsquema->Text = EsquemaSugerido(nombre, anio);
}

AnsiString TFrmSubirServidor::Conninfo() const {
  std::string c = ConexionServidor(EdServidor->Text, EdPuerto->Text, EdBase->Text, EdUsuario->Text).str();
  // La clave sirve a esta copia; tras subir queda solo en el archivo de claves del usuario.
  if (!EdClave->Text.IsEmpty()) c += " password=" + Comillas(EdClave->Text);
  return AnsiString(c);
}

void TFrmSubirServidor::BtnSubirClick(TObject*) {
  // After a successful upload, further clicks do nothing.
  if (Subida) return;
  AnsiString esquema = EdEsquema->Text.Trim();
  if (!EsquemaValido(esquema)) {
    ShowMessage(kEsquemaInvalido);
    return;
  }
  if (EdServidor->Text.Trim().IsEmpty() || EdBase->Text.Trim().IsEmpty()) {
    ShowMessage("Escriba el servidor y la base de datos.");
    return;
  }
  UsarClavesServidores();
  std::string ubicacion = tv::db::ServerLocationText(Conninfo().str(), esquema.str());
  MemoAvance->Lines->Clear();
  LblResultado->Caption = "";
  LblResultado->Font->Color = clWindowText;
  std::vector<std::string> tablas;
  std::map<std::string, std::int64_t> filas;
  // A repeated report for the same table rewrites the memo's last line, and a new table appends a
  // line. filas keeps the last count for each table so the total can be summed afterwards.
  // ProcessMessages lets the form repaint during the copy.
  auto avance = [&](const std::string& tabla, std::int64_t n) {
    AnsiString linea = AnsiString(tabla) + ": " + Cuenta(n, "fila", "filas");
    if (!tablas.empty() && tablas.back() == tabla)
      MemoAvance->Lines->Put(MemoAvance->Lines->Count() - 1, linea);
    else
      MemoAvance->Lines->Add(linea);
    if (tablas.empty() || tablas.back() != tabla) tablas.push_back(tabla);
    filas[tabla] = n;
    if (OnAvance) OnAvance(tabla, n);
    Application->ProcessMessages();
  };
  // Filled by the move with values the server refused. When it is non-empty after a failure, the
  // memo lists these values instead of the progress lines.
  std::vector<tv::db::RefusedValue> rechazados;
  BtnSubir->Enabled = false;
  Screen->Cursor = crHourGlass;
  bool marcada = false;
  try {
    marcada = tv::db::MoveBooksToServer(Origen.str(), ubicacion, &rechazados, avance);
  } catch (const EDBEngineError& e) {
    Screen->Cursor = crDefault;
    BtnSubir->Enabled = true;
    LblResultado->Font->Color = clRed;
    if (!rechazados.empty()) {
      MemoAvance->Lines->Clear();
      MemoAvance->Lines->Add("Valores que el servidor no acepta (tabla, fila, columna: valor):");
      for (const auto& r : rechazados)
        MemoAvance->Lines->Add(AnsiString(r.table) + ", fila " + IntToStr(r.rowId) + ", " + AnsiString(r.column) +
                               ": \"" + AnsiString(r.value) + "\"");
      MemoAvance->Lines->Add(kNadaEnElServidor);
      LblResultado->Caption =
          "El servidor no acepta valores de estos libros: no se copió nada al servidor. Corríjalos y vuelva a subirlos.";
    } else {
      MemoAvance->Lines->Add(kNadaEnElServidor);
      LblResultado->Caption = kNadaEnElServidor;
      ShowMessage(AnsiString(kNadaEnElServidor) + "\n" + e.Message);
    }
    return;
  }
  Screen->Cursor = crDefault;
  Subida = true;
  Marcada = marcada;
  // The stored location leaves out the password. It is the value added to the list and the key
  // passed to GuardarClaveServidor. A failure to save the password does not undo the upload.
  Ubicacion = tv::db::LocationWithoutPassword(ubicacion);
  AgregarALaLista(Nombre, Ubicacion, Anio);
  if (!EdClave->Text.IsEmpty()) {
    try {
      GuardarClaveServidor(Ubicacion, EdClave->Text);
    } catch (const EDBEngineError& e) {
      ShowMessage("No se pudo guardar la clave del servidor: " + e.Message);
    }
  }
  // The total sums the last count for each table. For example, 120 and 3 give "123 filas de 2
  // tablas".
  std::int64_t total = 0;
  for (const auto& [t, n] : filas) total += n;
  AnsiString texto = "Se copiaron al servidor " + Cuenta(total, "fila", "filas") + " de " +
                     Cuenta(static_cast<long long>(filas.size()), "tabla", "tablas") + ", en el esquema \"" + esquema +
                     "\", y la contabilidad del servidor se agregó a la lista.";
  texto += marcada ? AnsiString(" Los libros de la carpeta quedan marcados como trasladados al servidor: desde ahora "
                                "se abren solo para consultar.")
                   : AnsiString(" Los libros de la carpeta quedan como estaban.");
  LblResultado->Font->Color = clGreen;
  LblResultado->Caption = "Subida terminada.";
  MemoAvance->Lines->Add(texto);
  ShowMessage(texto);
  ModalResult = mrOk;
}

void CopiaDeSeguridadDelServidor(TComponent*) {
  // Only books opened from a server location can be backed up here.
  if (!tv::db::IsServerLocation(PathCont.str())) {
    ShowMessage("La copia de seguridad de esta opción es para contabilidades en un servidor.");
    return;
  }
  std::time_t ahora = std::time(nullptr);
  std::tm t{};
  localtime_r(&ahora, &t);
  char sello[32];
  // The stamp has the form YYYYMMDD-HHMM. The default folder is
  // PathOrigen/copias/<schema>-<stamp>, which the user may edit. Cancelling or leaving the folder
  // blank stops without copying.
  std::strftime(sello, sizeof sello, "%Y%m%d-%H%M", &t);
  auto where = tv::db::ParseServerLocation(PathCont.str());
  AnsiString carpeta = PathOrigen + "/copias/" + AnsiString(where.schema) + "-" + sello;
  if (!InputQuery("Copia de seguridad", "Carpeta donde se escribe la copia (una carpeta sin libros):", carpeta)) return;
  carpeta = carpeta.Trim();
  if (carpeta.IsEmpty()) return;
  std::int64_t filas = 0;
  UsarClavesServidores();
  Screen->Cursor = crHourGlass;
  try {
    filas = tv::db::CopyBooksFromServer(PathCont.str(), carpeta.str());
  } catch (const EDBEngineError& e) {
    Screen->Cursor = crDefault;
    ShowMessage("No se hizo la copia de seguridad: " + e.Message);
    return;
  }
  Screen->Cursor = crDefault;
  // El nombre de la lista tiene diez letras: "Copia" y el día y el mes de la copia.
  char nombre[16];
  // Uses the same time t as the folder stamp, so the list name and the folder agree on day and
  // month.
  std::strftime(nombre, sizeof nombre, "Copia %d%m", &t);
  AgregarALaLista(nombre, RutaParaGuardar(carpeta), anioGlobal);
  ShowMessage("La copia de seguridad quedó en " + carpeta + " con " + Cuenta(filas, "fila", "filas") +
              " y se agregó a la lista de contabilidades; se abre solo para consultar, y para restaurarla se "
              "sube al servidor con otro nombre.");
}
