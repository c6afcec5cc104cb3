/*
 * Shared pieces for the budget prints: header data from the session INI, fields of the accounting
 * configuration row, and a loose match between a title line and the entity's name or NIT. It also
 * loads images while tolerating missing files, creates report components owned by owner and placed
 * on a band, and formats amount text with grouping and two decimals.
 */
#include "budget/ImpresoPptal.h"

#include <string>

#include "app/DataModule.h"
#include "app/Sesion.h"
#include "platform/core/IniFiles.h"
#include "platform/db/DBTables.h"
#include "platform/forms/Dialogs.h"
#include "platform/os/Files.h"
#include "platform/report/QuickRpt.h"
#include "shared/general/Numeros.h"

// Returns the default EncabezadoPptal, with hayIni false and empty strings, when the file is
// missing; missing keys read as empty.
EncabezadoPptal LeerEncabezadoPptal() {
  EncabezadoPptal e;
  AnsiString ruta = ArchivoIniSesion();
  if (!FileExists(ruta)) {
    ShowMessage("Debe crear el INI dentro de la carpeta");
    return e;
  }
  TIniFile ini(ruta);
  e.hayIni = true;
  e.rutaLogo = ini.ReadString("ACTION", "rutaLogo", "");
  e.titulo1 = ini.ReadString("ACTION", "titulo1", "");
  e.titulo2 = ini.ReadString("ACTION", "titulo2", "");
  e.titulo3 = ini.ReadString("ACTION", "titulo3", "");
  return e;
}

AnsiString ConfigPptal(const char* campo) {
  TTable* t = DM->TblConfigContab;
  // Opens the configuration table on demand and leaves it open; only its first row is read.
  if (!t->Active) t->Open();
  if (t->IsEmpty()) return AnsiString();
  t->First();
  TField* f = t->FieldByName(campo);
  return f->IsNull ? AnsiString() : AnsiString(f->AsString);
}

namespace {
// Solo letras y cifras, en minúscula: "NIT 800.000.000-1" y "nit: 8000000001" son lo mismo.
std::string Nucleo(const AnsiString& t) {
  std::string n;
  for (char c : t.str())
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) n += c;
    else if (c >= 'A' && c <= 'Z') n += static_cast<char>(c - 'A' + 'a');
  return n;
}
}  // namespace

// An empty title never matches, and an empty NIT allows only the plain name match. Example: the
// title "NIT: 800.000.000-1" and nit "800000000-1" reduce to "nit8000000001" and "8000000001", so
// t == "nit" + n holds.
bool RepiteEncabezado(const AnsiString& titulo, const AnsiString& empresa, const AnsiString& nit) {
  std::string t = Nucleo(titulo), e = Nucleo(empresa), n = Nucleo(nit);
  if (t.empty()) return false;
  return t == e || (!n.empty() && (t == n || t == "nit" + n || t == e + "nit" + n || t == e + n));
}

void CargarImagen(TQRImage* imagen, const AnsiString& ruta) {
  if (ruta.IsEmpty() || !FileExists(ruta)) return;
  try {
    imagen->Picture->LoadFromFile(ruta);
  } catch (...) {
    // Una imagen dañada no detiene el impreso.
  }
}

TQRImage* NuevaImagen(TComponent* owner, TQRCustomBand* banda, const char* nombre, int izq, int arriba, int ancho,
                      int alto) {
  auto* i = new TQRImage(owner);
  i->Name = nombre;
  i->Left = izq;
  i->Top = arriba;
  i->Width = ancho;
  i->Height = alto;
  i->Stretch = true;
  i->Parent = banda;
  return i;
}

TQRMemo* NuevoMemo(TComponent* owner, TQRCustomBand* banda, const char* nombre, int izq, int arriba, int ancho,
                   int alto) {
  auto* m = new TQRMemo(owner);
  m->Name = nombre;
  m->Left = izq;
  m->Top = arriba;
  m->Width = ancho;
  m->Height = alto;
  m->Parent = banda;
  return m;
}

void NuevaLinea(TComponent* owner, TQRCustomBand* banda, int izq, int arriba, int ancho) {
  auto* s = new TQRShape(owner);
  s->Shape = qrsHorLine;
  s->Left = izq;
  s->Top = arriba;
  s->Width = ancho;
  s->Height = 2;
  s->Parent = banda;
}

AnsiString MontoPptal(const AnsiString& texto) {
  AnsiString t = AnsiString(texto).Trim();
  if (t.IsEmpty()) return t;
  double v = 0;
  // Text that does not parse as a number comes back trimmed but unformatted.
  if (!TryStrToFloat(t, v)) return t;
  return Punto(v, 2);
}
